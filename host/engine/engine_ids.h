// Resource ids of the standard browser engine, its frames, the frame
// contents, the standard footers and the page-writer services.
#pragma once

#include "common/resource_ids.h"
#include "convert/convert_string_ids.h"

// Build reports of the engine and the page writers.
#define IDS_PROGRESS_BUILDING 20900
#define IDS_CANT_OPEN 20901
#define IDS_CANT_REPLACE_PAGE 20902
#define IDS_CANT_CREATE IDS_CONVERT_CANT_CREATE  // the topic writer's text, which modbase carries
#define IDS_CANT_WRITE 20904
#define IDS_PARSING_FILE_LINE 20907
#define IDS_PROGRESS_PARSING 20914
// Pass 2's "Tessifying" line is the common library's IDS_CURRENT_FILE_LINE.

// Footers.
#define IDS_FOOTER_RELATED_NAME 23009
#define IDS_FOOTER_CITATION_NAME 23010
#define IDS_FOOTER_FOOTFILE_NAME 23011
#define IDS_FOOTER_BREADCRUMB_NAME 23015

// Frames and frame contents.
#define IDS_FRAME_MAIN 23016
#define IDS_FRAME_NO_FILE 23019
#define IDS_FRAME_FILE_EXTERNAL 23020
#define IDS_NO_CONTENT_FRAME 23021
#define IDS_SECOND_CONTENT_FRAME 23022
#define IDS_FRAMETARGET_LABEL 23023
#define IDS_ENGINE_BROWSER_NAME 23038
#define IDS_CONTENT_FRAME_NAME 23043
#define IDS_EXTERNAL_PAGE_NAME 23044
#define IDS_ENGINE_PAGE_TITLE 23045
#define IDS_FRAME_MODULE_MISSING 23067

// The host's pages of the engine (EXTM_GETPAGEINFO items 1-3).
#define IDS_ENGINE_PAGE_COMPILE 23910
#define IDS_ENGINE_PAGE_LAYOUT 23911
#define IDS_ENGINE_PAGE_FRAMES 23912

// Page-writer services.
#define IDS_INCLUDE_MISSING 23900
#define IDS_BOOKMARK_SPECIAL 23901
#define IDS_LINK_UNRESOLVED 23902
#define IDS_POPUP_IN_POPUP 23903
#define IDS_CANT_COPY 23904
#define IDS_EXECUTE_FOLDER 23905
#define IDS_LINK_PAGE_MISSING 23906
#define IDS_CANT_CREATE_FOLDER 23907
#define IDS_CANT_COPY_BECAUSE 23908
#define IDS_FOLDER_NOT_LISTED 23913

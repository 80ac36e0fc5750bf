// The page procedures of modbase's built-in record types. Each is the
// dialog procedure of its type's property page and answers the type's
// record messages.
#pragma once

#include "interfaces/modbase.h"

extern "C" {

// Declares a family of procedures with the signature Windows expects of a dialog procedure, each
// tied to one record type. Their bodies come from a single macro, so they differ in nothing but
// the type they pass on. A message goes to the property page code first and, when that leaves it
// unhandled, to the record code. C linkage keeps C++ decoration off the names, so they cannot be
// overloaded.
MODBASE_API INT_PTR CALLBACK DoHelpMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
// Bound to REC_TABLE_OF_CONTENTS, although the name speaks of files.
MODBASE_API INT_PTR CALLBACK DoFileFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
// Bound to REC_TOC_ITEM; output file names and baggage files go through DoHtmlFileMsgs and
// DoBaggageFileMsgs.
MODBASE_API INT_PTR CALLBACK DoFileMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoTopicMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoUrlMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
// Bound to REC_PAGE_STYLES; REC_PAGE_PROPERTIES goes through DoPropFolderMsgs instead.
MODBASE_API INT_PTR CALLBACK DoPageFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoParaFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoCharFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoClassMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoPatternMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoHeadFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoFootFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoMetaFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoScriptFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoPropFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoActionMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
// Bound to the plural REC_CSS_RULES, while DoCssRuleMsgs takes the single REC_CSS_RULE; swapping
// them would send messages on under the wrong type.
MODBASE_API INT_PTR CALLBACK DoCssHeaderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoCssRuleMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoBkColorMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoWatermarkMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
// Bound to REC_OUTPUT_FILENAME, not to a type for HTML files in general.
MODBASE_API INT_PTR CALLBACK DoHtmlFileMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoOptionsMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoScriptInlineMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoScriptFileMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoMetaMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
// Bound to REC_HEADFOOT; REC_HEADERS and REC_FOOTERS have their own procedures, DoHeadFolderMsgs
// and DoFootFolderMsgs.
MODBASE_API INT_PTR CALLBACK DoFooterMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
// Bound to REC_GLOBAL_PROPERTIES, the type whose data also carries the output settings of a build.
MODBASE_API INT_PTR CALLBACK DoOutputMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoTagFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoTagMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoParameterMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoEventMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoSearchFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoSearchMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
// Bound to REC_LINKS; unlike targets or stylesheets, links have no second procedure for a folder
// type.
MODBASE_API INT_PTR CALLBACK DoLinkMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoBaggageFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoBaggageFileMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoTargetFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoTargetMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoStylesheetFolderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoStylesheetMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
// REC_UNKNOWN takes the same two steps as the other types, so its records need no special case in
// a caller.
MODBASE_API INT_PTR CALLBACK DoUnknownMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"

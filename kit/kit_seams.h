// The seams through which the kit reaches Word, the user's dialogs and the
// file system, and through which the tests stand in for them. Kept in the
// kit's context; a null call is the real one.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include "interfaces/records.h"

namespace kit {

struct KitContext;
struct ProjectDialogs;
struct KitContext;

// How the kit asks Word for work (command_state.cpp): the bridge sets it
// inside Word.
struct KitWordSeam {
  void (*journal)(KitContext& context, int command, int state, const char* path);
  void (*undockPanel)(KitContext& context);
  // Docks the panel into the Word window that is active.
  void (*dockPanel)(KitContext& context, HWND active);
};

// The open dialog of added files (add_files.cpp; kit_pages.h).
using OpenFilesDialog = BOOL(WINAPI*)(OPENFILENAMEA*);
// What sets a file's attributes (company_projects.cpp; company_projects.h).
using SetAttributesCall = BOOL (*)(const char* path, DWORD attributes);
// The picture page's image-map editor (picture_page.cpp; kit_pages.h).
using ImageMapEditor = void (*)(const KitContext& kit, HWND owner, RecordNode* picture);

struct KitSeams {
  const ProjectDialogs* dialogs;  // project_manager.cpp
  OpenFilesDialog openFiles;
  SetAttributesCall setAttributes;
  ImageMapEditor imageMapEditor;  // none: the button does nothing
  KitWordSeam word;               // command_state.cpp
};

}  // namespace kit

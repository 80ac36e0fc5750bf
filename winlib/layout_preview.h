// DD_LAYOUT, the window-layout preview of the designer's window-layout
// page and of the Trovix tool's layout page. A window layout is a small
// publishing project whose global properties name an output engine; the
// control reads and writes layout projects through the base module and
// shows the engine's own layout window inside itself, drawing a note in
// red while it shows none. Each program registers the class with its own
// host: where the control's callback table comes from, whose strings the
// notes are and how a failed save is told.
#pragma once

#include <windows.h>

#include <string>

#include "interfaces/modbase.h"

// The LAYOUTM_ messages of the control; it passes LAYOUTWM_ messages on to
// the engine's layout window.
enum : UINT {
  LAYOUTM_FILLENGINES = 2031,   // wParam a combo box: one line per engine, data proc id << 16 | module
  LAYOUTM_SELECTENGINE = 2037,  // wParam module | proc id << 16, lParam a path: a new layout project, never over
                                // anything already there (answers 0 then, and the preview stays as it was)
  LAYOUTM_OPENPROJECT = 2057,   // lParam a path, or 0 to close: show that project's layout
};

// What a program gives its DD_LAYOUT windows.
struct LayoutPreviewHost {
  // The module whose strings the notes are.
  HINSTANCE strings;
  // The notes drawn while no layout shows: no project chosen, a project
  // that cannot be read, one that names no engine, one whose engine is
  // not loaded.
  UINT noProject;
  UINT unreadable;
  UINT noEngine;
  UINT engineMissing;
  // How long the engine names of LAYOUTM_FILLENGINES may be.
  int engineNameChars;
  // Whether a project that holds no window layout of its own (a layout
  // made new and not edited) is given the one shown when it closes, so
  // that builds of it find one.
  bool keepsShownLayout;
  // A new window: its table and the host's data for the window in *data.
  // Null without modbase, with the note to draw in *note and, when the
  // note says more than its string (where modbase was looked for), its
  // words in *words.
  CallbackTable* (*bind)(HWND window, void** data, UINT* note, std::string* words);
  // Puts the window's project into the table's project slots before the
  // window uses them; null when the table serves this window alone.
  void (*useProject)(void* data);
  // The window is going; its project is freed already. table is what
  // bind gave.
  void (*unbind)(HWND window, void* data, CallbackTable* table);
  // The warning that a modified layout could not be written to its path,
  // with the reason (modbase's, such as an element whose values are too
  // long to be written whole, or the system's).
  void (*saveFailed)(HWND window, const char* path, const char* reason);
  // The reason saveFailed is given when the file was changed or replaced
  // after the control read the project, and so was not written over.
  UINT notAsRead;
};

// Registers the class for the program's host (one host per module; the
// host must outlive the windows). False when it could not be registered
// (UnregisteredControlClass names it).
[[nodiscard]] bool RegisterLayoutPreviewClass(HINSTANCE instance, const LayoutPreviewHost* host);
void UnregisterLayoutPreviewClass(HINSTANCE instance);

// Whether the shown layout has unsaved edits; marks them (the host's
// SetDirtyFlag service).
bool IsLayoutPreviewModified(HWND preview);
void MarkLayoutPreviewModified(HWND preview);
// The engine's layout window the preview shows, null without one.
HWND ShownEngineLayout(HWND preview);
// The table the preview reaches modbase through (null without modbase).
CallbackTable* LayoutPreviewTable(HWND preview);
// The string id of the note drawn, 0 while a layout shows; and its words
// as drawn.
UINT LayoutPreviewNote(HWND preview);
std::string LayoutPreviewNoteText(HWND preview);
// The preview the engines' calls to the host are about: the one passing a
// message to its engine now, else the one holding the keyboard focus or
// the mouse capture, else the one made last; null without any.
HWND ActiveLayoutPreview();

// What the hotspot editor's frame and canvas share besides ShedEditor.
#pragma once

#include "common/controls/hotspot_editor.h"

// Tells the parent of `window` (the frame, or the frame's host) about
// `code`, as WM_COMMAND with the window's control id.
void NotifyShedParent(HWND window, WORD code);

// Makes `record` (or nothing) the selection; a selected hotspot moves to
// the end of the list, which is drawn last and so on top.
void SelectShedHotspot(ShedEditor* editor, RecordNode* record);

// Releases the picture and its palette and frees every hotspot and the
// shape being drawn.
void ClearShedEditor(ShedEditor* editor);

// Registers the canvas class (RegisterShedClasses does both).
[[nodiscard]] bool RegisterShedChildClass(HINSTANCE instance);

// What the designer's windows share inside the library.
#pragma once

#include <windows.h>

#include "plugins/shared/layout_designer/layout_designer.h"

namespace tsldesigner {

// The format a frame was created for.
const LayoutFormat* FormatOfFrame(HWND frame);
// The frame's contents pane (its first child) and main pane (after the bar).
HWND ContentsPaneOf(HWND frame);
HWND MainPaneOf(HWND frame);
// The window's rectangle becomes its client area inside the insets, never
// turned inside out.
void ApplyInsets(RECT* rect, const Insets& insets);
// The rectangle WM_NCCALCSIZE hands over: the first of three when the
// window is told what stays valid (wParam true).
inline RECT* NonClientRect(WPARAM wParam, LPARAM lParam) {
  return wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
}

// Destroys the frame's children and shows the list's first two records
// (contents, main) in new panes, which own them from then on.
void ShowPanes(HWND frame, RecordNode* list);
void SetFocusedPane(HWND frame, HWND pane);
void ForgetPane(HWND pane);

inline PaneData* PaneFields(RecordNode* record) {
  return record ? RecordData<PaneData>(record) : nullptr;
}
// Frees a record with its properties and children through the host.
void FreeRecordTree(RecordNode* record);

// A class of the designer's windows in the plug-in's instance (parent DC,
// double clicks, redrawn when sized, one pointer of extra bytes).
[[nodiscard]] bool RegisterDesignerClass(const char* name, WNDPROC proc);
[[nodiscard]] bool RegisterFrameClass(const LayoutFormat& format);
[[nodiscard]] bool RegisterPaneClasses(const LayoutFormat& format, HINSTANCE barModule);

}  // namespace tsldesigner

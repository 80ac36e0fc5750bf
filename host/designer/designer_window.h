// The frames designer of the standard browser engine: a mock browser
// window whose panes show the frames layout. Each pane owns the frame or
// frameset record it shows; a pane showing a frameset holds its first pane,
// a splitter bar and its second pane as child windows, in that order.
#pragma once

#include <windows.h>

#include "interfaces/record_types.h"
#include "interfaces/layout_messages.h"
#include "interfaces/modbase.h"

namespace modbase {

constexpr int kSplitterId = 10;
constexpr int kSplitterThickness = 4;

// The one designer of the module and its focused frame pane.
struct DesignerState {
  HWND window = nullptr;
  HWND focused = nullptr;
};
extern DesignerState g_designer;

// An EXTM_GETTOOLBAR entry: one button of the host's toolbar.
using FrameToolbarEntry = LayoutToolbarRow;

// EXTM_GETTOOLBAR: the designer's buttons, in the order the host shows them.
const FrameToolbarEntry* DesignerToolbar();

// EXTM_INIT of the engine. False when one could not be registered
// (UnregisteredControlClass names it); both are tried.
[[nodiscard]] bool RegisterDesignerClasses();
[[nodiscard]] bool RegisterPaneClass();
// EXTM_CREATELAYOUTWINDOW.
HWND CreateDesignerWindow(HWND parent, int id);
// EXTM_GETLAYOUT: a copy of the layout the panes show; the caller owns it.
RecordNode* CopyDesignerLayout();
// EXTM_SETLAYOUT: the panes show a copy of `root`; the caller keeps it.
void SetDesignerLayout(RecordNode* root);

// Frames and framesets begin alike (window, attr, percent, width, name), so
// the designer reads those fields of either through FramesetData.
inline FramesetData* PaneFields(RecordNode* record) { return RecordData<FramesetData>(record); }
inline bool IsLayoutRecord(const RecordNode* record) {
  return record && (record->type == REC_FRAME || record->type == REC_FRAMESET);
}

RecordNode* PaneRecord(HWND pane);
// A pane of the designer showing `record` (it takes the record over).
HWND CreatePane(HWND parent, RecordNode* record, int id, const RECT& place);
HWND CreateSplitter(HWND pane, bool sideBySide);
// The three child windows of a pane showing a frameset; false for a frame.
bool SplitParts(HWND pane, HWND* first, HWND* splitter, HWND* second);
// Places the halves of a split pane by the first half's percent.
void LayOutPane(HWND pane);
// The frame (module, item, name) of each pane, re-linked into one tree.
RecordNode* LinkLayoutRecords(HWND pane, RecordNode** head, RecordNode* parent);

// The mock browser window around the panes (non-client area): the client
// area shrinks by its bars, hits inside count as client area.
void CalcMockFrame(LPARAM rects);
bool HitsMockClient(HWND designer, LPARAM screenPoint);
void PaintMockFrame(HWND designer);

// The pane's commands (311 to 316), or with `command` 0 its context menu
// at `at` (screen coordinates).
void RunFrameCommand(HWND pane, int command, POINT at);
// The host's menu gets the pane's context menu items, then a separator.
void AppendPaneMenu(HWND pane, HMENU target);
// Keys of a focused pane: arrows move the splitter beside it or the focus,
// the application key opens its context menu.
void RunFrameKey(HWND pane, WPARAM key);

}  // namespace modbase

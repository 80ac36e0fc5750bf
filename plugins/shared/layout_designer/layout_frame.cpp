// The designer's frame window: it places the contents pane, the splitter
// and the main pane by the contents pane's percent, draws the format's
// viewer around them and passes the host's commands to the focused pane.
#include <windows.h>

#include <algorithm>

#include "common/controls/control_class.h"
#include "common/controls/control_paint.h"
#include "common/controls/splitter_bar.h"
#include "common/win/handles.h"
#include "plugins/shared/layout_designer/layout_designer.h"
#include "plugins/shared/layout_designer/layout_geometry.h"
#include "plugins/shared/layout_designer/layout_internal.h"
#include "plugins/shared/plugin_module.h"
#include "common/text/text_encoding.h"

namespace tsldesigner {

namespace {

// Shared by all frames of the module: the frame created last and its focused pane. Code that sets
// the pane for a frame first compares that frame with this one, so an older frame cannot change
// the focus of the current one.
struct DesignerState {
  HWND frame = nullptr;
  HWND focused = nullptr;
};
DesignerState g_state;

RECT ClientOf(HWND window) {
  // Zeroed, so a window whose client area cannot be read counts as empty.
  RECT client{};
  GetClientRect(window, &client);
  return client;
}

HWND ChildWithId(HWND frame, int id) {
  for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(child) == id) return child;
  }
  return nullptr;
}

// Null when the pane is the last one in the direction of the step, or when the frame has no
// format.
HWND SeekPane(HWND frame, HWND pane, int step) {
  const LayoutFormat* format = FormatOfFrame(frame);
  if (!format) return nullptr;
  PaneSeek seek{format->paneType, step, pane, nullptr, nullptr, 0};
  EnumChildWindows(frame, SeekChildPane, reinterpret_cast<LPARAM>(&seek));
  return seek.found;
}

void DestroyChildren(HWND frame) {
  // Forgotten before the windows go, so that no command or focus is passed to a pane being
  // destroyed.
  if (g_state.frame == frame) g_state.focused = nullptr;
  while (HWND child = GetWindow(frame, GW_CHILD)) DestroyWindow(child);
}

void LayOut(HWND frame, int width, int height) {
  HWND contents = ContentsPaneOf(frame);
  HWND bar = ChildWithId(frame, kSplitterId);
  HWND main = MainPaneOf(frame);
  // A size message can arrive before all three children exist or after they were cleared; then
  // nothing is moved.
  if (!contents || !bar || !main) return;
  const PaneData* fields = PaneFields(PaneRecord(contents));
  const PaneColumns columns = ColumnsOf(fields ? fields->percent : kDefaultContentsPercent, width);
  // The three moves are applied together, so the panes and the splitter do not overlap in between.
  // SWP_NOZORDER matters beyond drawing: ContentsPaneOf and MainPaneOf find the panes by their
  // order among the children.
  HDWP moves = BeginDeferWindowPos(3);
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  moves = DeferWindowPos(moves, contents, nullptr, 0, 0, columns.contentsWidth, height, flags);
  moves = DeferWindowPos(moves, bar, nullptr, columns.barX, 0, kSplitterWidth, height, flags);
  moves = DeferWindowPos(moves, main, nullptr, columns.mainX, 0, columns.mainWidth, height, flags);
  EndDeferWindowPos(moves);
  // The splitter's left edge may go from 0 to the width less its own: a client width of 400 gives
  // 0 to 396.
  SendMessageA(bar, BARM_SETRANGE, 0, MAKELPARAM(0, std::max(width - kSplitterWidth, 0)));
}

// Windows first asks for this before WM_CREATE has made the panes, so the format's frameInsets has
// to cope with a frame that has none.
void CalcFrame(HWND frame, WPARAM calcValid, LPARAM lParam) {
  const LayoutFormat* format = FormatOfFrame(frame);
  if (!format) return;
  const Insets insets =
      format->frameInsets(PaneRecord(ContentsPaneOf(frame)), PaneRecord(MainPaneOf(frame)));
  ApplyInsets(NonClientRect(calcValid, lParam), insets);
}

void PaintFrame(HWND frame) {
  const LayoutFormat* format = FormatOfFrame(frame);
  if (!format || !format->paintFrame) return;
  const tsl::WindowDc whole(frame, tsl::WindowDc::Area::Whole);
  HDC dc = whole.get();
  if (!dc) return;
  RECT window{};
  GetWindowRect(frame, &window);
  // A window DC starts at the window's own corner, so a window at 300,200 to 700,500 is painted as
  // 0,0 to 400,300.
  OffsetRect(&window, -window.left, -window.top);
  format->paintFrame(dc, window, PaneRecord(ContentsPaneOf(frame)), PaneRecord(MainPaneOf(frame)));
}

LRESULT HitTest(HWND frame, LPARAM lParam) {
  // The signed casts keep screen points left of or above the main monitor: 0xFFF6 must be read as
  // -10, not 65526.
  POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ScreenToClient(frame, &point);
  const RECT client = ClientOf(frame);
  // The painted border answers HTNOWHERE, so the mouse finds no caption or sizing edge there.
  return PtInRect(&client, point) ? HTCLIENT : HTNOWHERE;
}

// Stores the dragged position as percent in both pane records, which LayOut then reads back; the
// project is marked as changed on the way.
void SplitterMoved(HWND frame, LPARAM position) {
  RecordNode* contents = PaneRecord(ContentsPaneOf(frame));
  RecordNode* main = PaneRecord(MainPaneOf(frame));
  if (!contents || !main) return;
  // The drag band is drawn over the panes.
  SetWindowLongPtrA(frame, GWL_STYLE, GetWindowLongPtrA(frame, GWL_STYLE) & ~WS_CLIPCHILDREN);
  const RECT client = ClientOf(frame);
  const int32_t percent = PercentOfSplitter(static_cast<short>(LOWORD(position)), client.right);
  PaneFields(contents)->percent = percent;
  // The two shares must add up to 100: a contents pane of 40 leaves 60 for the main pane.
  PaneFields(main)->percent = 100 - percent;
  if (tslplugin::Table() && tslplugin::Table()->SetDirtyFlag) tslplugin::Table()->SetDirtyFlag();
  // Posted, not sent, so the panes are laid out only after this handler has returned.
  PostMessageA(frame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void Refresh(HWND frame) {
  // Nothing is moved or sized; SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, so the border is
  // worked out anew from the current records.
  SetWindowPos(frame, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND pane : {ContentsPaneOf(frame), MainPaneOf(frame)}) {
    if (pane) RedrawWindow(pane, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
  }
}

void MakeDefaultPanes(HWND frame) {
  const LayoutFormat* format = FormatOfFrame(frame);
  if (!format) return;
  RecordNode* list = format->createPanes(kDefaultContentsPercent);
  // ShowPanes takes over the records. With a null list it only clears the frame.
  ShowPanes(frame, list);
}

LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      // The format comes in as the creation parameter and is kept in the window's extra bytes; the
      // handlers of later messages get it from there through FormatOfFrame.
      SetWindowLongPtrA(frame, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      return DefWindowProcA(frame, message, wParam, lParam);
    }
    case WM_CREATE:
      // Set before the panes are made, because ShowPanes records the focused pane only for the
      // current frame.
      g_state.frame = frame;
      MakeDefaultPanes(frame);
      return 0;
    case LAYOUTWM_RESET:
      MakeDefaultPanes(frame);
      return 0;
    case LAYOUTWM_CLEAR:
      DestroyChildren(frame);
      return 0;
    case LAYOUTWM_REDRAW:
      Refresh(frame);
      return 0;
    case LAYOUTWM_PREVIOUSPANE:
      return reinterpret_cast<LRESULT>(SeekPane(frame, reinterpret_cast<HWND>(wParam), -1));
    case LAYOUTWM_NEXTPANE:
      return reinterpret_cast<LRESULT>(SeekPane(frame, reinterpret_cast<HWND>(wParam), 1));
    case WM_SIZE:
      LayOut(frame, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case BARM_VERTMOVED:
      SplitterMoved(frame, lParam);
      return 0;
    case WM_SETFOCUS:
      if (g_state.frame == frame && g_state.focused) SetFocus(g_state.focused);
      return 0;
    case WM_COMMAND:
    case WM_INITMENUPOPUP:
      // Menu and command messages belong to the pane last focused; without one they are dropped.
      if (g_state.frame == frame && g_state.focused)
        return SendMessageA(g_state.focused, message, wParam, lParam);
      return 0;
    case WM_ERASEBKGND: {
      FillSolid(reinterpret_cast<HDC>(wParam), ClientOf(frame), kFrameBackground);
      return 1;
    }
    case WM_NCCALCSIZE:
      CalcFrame(frame, wParam, lParam);
      return 0;
    case WM_NCHITTEST:
      return HitTest(frame, lParam);
    case WM_NCPAINT:
      // DefWindowProcA is not called, so the border shows only what the format paints.
      PaintFrame(frame);
      return 0;
    case WM_DESTROY:
      // The panes go after this: the state must not point at them.
      if (g_state.frame == frame) g_state = {};
      return 0;
    default:
      return DefWindowProcA(frame, message, wParam, lParam);
  }
}

}  // namespace

// With the contents pane and the main pane in window order, step 1 from the contents pane sets
// passed there and finds the main pane next. Step -1 from the main pane answers the contents pane
// remembered in before. Returning FALSE ends the enumeration; a pane that is not met leaves found
// null.
BOOL CALLBACK SeekChildPane(HWND window, LPARAM lParam) {
  auto* seek = reinterpret_cast<PaneSeek*>(lParam);
  const RecordNode* record = PaneRecord(window);
  if (!seek || GetDlgCtrlID(window) == kSplitterId || !record || record->type != seek->paneType) return TRUE;
  if (window == seek->pane) {
    if (seek->step >= 0) {
      seek->passed = 1;
      return TRUE;
    }
    seek->found = seek->before;
    return FALSE;
  }
  if (seek->passed) {
    seek->found = window;
    return FALSE;
  }
  seek->before = window;
  return TRUE;
}

const LayoutFormat* FormatOfFrame(HWND frame) {
  if (!frame) return nullptr;
  return reinterpret_cast<const LayoutFormat*>(GetWindowLongPtrA(frame, 0));
}

// The contents pane is the frame's first child. If it could not be made, the splitter stands first
// and the answer is null.
HWND ContentsPaneOf(HWND frame) {
  HWND first = frame ? GetWindow(frame, GW_CHILD) : nullptr;
  return first && GetDlgCtrlID(first) != kSplitterId && PaneRecord(first) ? first : nullptr;
}

// The main pane is the sibling right after the splitter, so without a splitter it is not found.
HWND MainPaneOf(HWND frame) {
  HWND bar = frame ? ChildWithId(frame, kSplitterId) : nullptr;
  HWND main = bar ? GetWindow(bar, GW_HWNDNEXT) : nullptr;
  return main && PaneRecord(main) ? main : nullptr;
}

void ApplyInsets(RECT* rect, const Insets& insets) {
  rect->left += insets.left;
  rect->top += insets.top;
  rect->right -= insets.right;
  rect->bottom -= insets.bottom;
  // Insets larger than the window leave an empty rectangle instead of a reversed one: 0 to 10 with
  // 8 on both sides gives 8 to 2, which becomes 8 to 8.
  if (rect->right < rect->left) rect->right = rect->left;
  if (rect->bottom < rect->top) rect->bottom = rect->top;
}

// Replaces the frame's children by panes for the first two records of the list and takes over
// those records. The caller must not use or free them afterwards, so a list that belongs to
// someone else has to be copied first.
void ShowPanes(HWND frame, RecordNode* list) {
  const LayoutFormat* format = FormatOfFrame(frame);
  DestroyChildren(frame);
  if (!format || !list) return;
  RecordNode* contents = list;
  RecordNode* main = list->next;
  // Unlinked because each record now belongs to a window of its own; freeing one must not reach
  // the other through next. The main record was fetched above, before the link is cut.
  contents->next = contents->prev = nullptr;
  if (main) main->next = main->prev = nullptr;
  const RECT client = ClientOf(frame);
  const PaneColumns columns = ColumnsOf(PaneFields(contents)->percent, client.right);
  HINSTANCE module = tslplugin::Instance();
  // Each pane owns its record from its creation: a pane that cannot be
  // made leaves its record to be freed here.
  HWND toc = CreateWindowExW(0, tsl::WideText(format->tocClass).c_str(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, columns.contentsWidth, client.bottom, frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(-1)), module, contents);
  if (!toc) FreeRecordTree(contents);
  // Created between the two panes on purpose: Windows puts a new child last among its siblings,
  // and ContentsPaneOf and MainPaneOf depend on the order contents pane, splitter, main pane.
  HWND bar = CreateWindowExW(0, tsl::WideText(format->barClass).c_str(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, columns.barX, 0, kSplitterWidth, client.bottom, frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSplitterId)), module, nullptr);
  HWND child = nullptr;
  if (main) {
    child = CreateWindowExW(0, tsl::WideText(format->childClass).c_str(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, columns.mainX, 0, columns.mainWidth, client.bottom, frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(-1)), module, main);
    if (!child) FreeRecordTree(main);
  }
  if (bar)
    SendMessageA(bar, BARM_SETRANGE, 0, MAKELPARAM(0, std::max<int>(client.right - kSplitterWidth, 0)));
  // The main pane becomes the target of commands at once, without SetFocus. It is null when that
  // pane is missing.
  if (g_state.frame == frame) g_state.focused = child;
  // The border was last worked out without these panes, so it has to be computed again from their
  // records.
  SendMessageA(frame, LAYOUTWM_REDRAW, 0, 0);
}

void SetFocusedPane(HWND frame, HWND pane) {
  if (g_state.frame == frame) g_state.focused = pane;
}

// Needs no frame, since the handle alone tells whether the remembered pane is meant.
void ForgetPane(HWND pane) {
  if (g_state.focused == pane) g_state.focused = nullptr;
}

HWND CurrentFrame() { return g_state.frame; }
HWND FocusedPane() { return g_state.focused; }

bool RegisterDesignerClass(const char* name, WNDPROC proc) {
  WNDCLASSEXA window{};
  window.cbSize = sizeof(window);
  window.style = CS_PARENTDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  window.lpfnWndProc = proc;
  // Room for one pointer at offset 0, where FrameProc keeps the format; without it
  // SetWindowLongPtrA would have nowhere to store it.
  window.cbWndExtra = sizeof(LONG_PTR);
  window.hInstance = tslplugin::Instance();
  window.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window.lpszClassName = name;
  return RegisterWindowClass(window) != 0;
}

bool RegisterFrameClass(const LayoutFormat& format) {
  return RegisterDesignerClass(format.frameClass, FrameProc);
}

// The frame keeps the address of the format, not a copy, so the format must live as long as the
// window. The window is created without WS_VISIBLE and has to be shown by the caller. Null is
// returned after the report when creation fails.
HWND CreateLayoutWindow(const LayoutFormat& format, HWND parent, int id) {
  const RECT client = ClientOf(parent);
  HWND frame = CreateWindowExW(0, tsl::WideText(format.frameClass).c_str(), L"", WS_CHILD | WS_TABSTOP, 0, 0, client.right, client.bottom, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), tslplugin::Instance(), const_cast<LayoutFormat*>(&format));
  // The host shows its own note where the layout should be; which class
  // was missing is said here, in this module's texts.
  if (!frame) ReportWindowClassMissing(parent, tslplugin::Instance(), format.frameClass);
  return frame;
}

}  // namespace tsldesigner

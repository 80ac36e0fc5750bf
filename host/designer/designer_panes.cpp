// The panes of the frames designer (TESSALINE_CHILD): a frame pane lets its
// frame-content proc draw a preview; a split pane lays out its two halves
// around the splitter and re-splits when the splitter is dragged.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "common/dialogs/item_text.h"
#include "common/controls/control_class.h"
#include "common/controls/splitter_bar.h"
#include "common/win/handles.h"
#include "host/designer/designer_ids.h"
#include "host/designer/designer_window.h"
#include "host/engine/engine_internal.h"
#include "host/engine/frameset_layout.h"
#include "host/modbase_internal.h"
#include "common/text/text_encoding.h"

using namespace modbase;

// The designer reads window, percent and name through PaneFields for frames and framesets alike,
// which works only while both structures place these fields at the same offsets.
static_assert(offsetof(FrameData, window) == offsetof(FramesetData, window));
static_assert(offsetof(FrameData, attr) == offsetof(FramesetData, attr));
static_assert(offsetof(FrameData, percent) == offsetof(FramesetData, percent));
static_assert(offsetof(FrameData, width) == offsetof(FramesetData, width));
static_assert(offsetof(FrameData, name) == offsetof(FramesetData, name));

namespace {

constexpr char kPaneClass[] = "TESSALINE_CHILD";

// The first half's percent alone decides the split, and the second half takes the rest. Without a
// record the split is even; a stored 130 counts as 100.
int FirstPercent(HWND first) {
  RecordNode* record = PaneRecord(first);
  // A percent read from a project file may be anything.
  return record ? std::clamp<int>(PaneFields(record)->percent, 0, 100) : 50;
}

bool SideBySide(HWND pane) {
  RecordNode* record = PaneRecord(pane);
  return !record || record->image != FRAMESET_ABOVE_BELOW;
}

// Window words of a pane: whether its name tip follows the mouse, and the
// tip window.
constexpr int kTrackingWord = 0;
// Both words are byte offsets into the extra window memory, so cbWndExtra in RegisterPaneClass
// must cover them.
constexpr int kTipWord = sizeof(LONG_PTR);

HWND TipOf(HWND pane) { return reinterpret_cast<HWND>(GetWindowLongPtrA(pane, kTipWord)); }

// The tooltip control finds a tool by hwnd and uId, so adding, showing and hiding must all use the
// same pair. The text comes by callback, so a renamed frame shows its current name without an
// update here.
TTTOOLINFOW PaneTool(HWND pane) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = pane;
  tool.uId = reinterpret_cast<UINT_PTR>(pane);
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  return tool;
}

void CreateTip(HWND pane) {
  HWND tip = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, pane, nullptr, g_instance, nullptr);
  if (!tip) return;
  tsl::AddTool(tip, PaneTool(pane));
  SetWindowLongPtrA(pane, kTipWord, reinterpret_cast<LONG_PTR>(tip));
  SetWindowLongPtrA(pane, kTrackingWord, 0);
}

// The tip follows the mouse 15 pixels to the right and below, so a cursor at 200, 100 puts it at
// 215, 115. The tracking word keeps it from being activated again on further moves.
void ShowTip(HWND pane) {
  HWND tip = TipOf(pane);
  if (!tip) return;
  POINT at{};
  GetCursorPos(&at);
  SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x + 15, at.y + 15));
  if (!GetWindowLongPtrA(pane, kTrackingWord)) {
    TTTOOLINFOW tool = PaneTool(pane);
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    SetWindowLongPtrA(pane, kTrackingWord, 1);
  }
  // The pane hears nothing when the mouse leaves it for a neighbour, so a
  // timer checks where the mouse went.
  SetTimer(pane, IDT_PANE_HOVER, 100, nullptr);
}

void HideTip(HWND pane) {
  if (HWND tip = TipOf(pane)) {
    TTTOOLINFOW tool = PaneTool(pane);
    SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  }
  KillTimer(pane, IDT_PANE_HOVER);
  SetWindowLongPtrA(pane, kTrackingWord, 0);
}

// The rectangle alone is not enough, since another window may cover the pane at that point.
bool CursorOverPane(HWND pane) {
  POINT at{};
  GetCursorPos(&at);
  RECT visible;
  GetWindowRect(pane, &visible);
  return PtInRect(&visible, at) && WindowFromPoint(at) == pane;
}

// A split pane draws nothing itself, as its halves and splitter do that. The paint DC is opened
// all the same, because WM_PAINT keeps coming until the update region is validated.
void PaintPane(HWND pane) {
  const tsl::PaintDc paint(pane);
  HDC screen = paint.get();
  RecordNode* record = PaneRecord(pane);
  RECT client;
  GetClientRect(pane, &client);
  if (record && record->type == REC_FRAME && client.right > 0 && client.bottom > 0) {
    // Drawn off screen first so the preview does not flicker while the
    // splitter is dragged.
    const tsl::MemoryDc memory(CreateCompatibleDC(screen));
    const tsl::BitmapHandle bitmap(CreateCompatibleBitmap(screen, client.right, client.bottom));
    const tsl::SelectedObject bitmapSelected(memory.get(), bitmap.get());
    const tsl::FontHandle font(
        CreateFontA(14, 0, 0, 0, FW_THIN, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif"));
    const tsl::SelectedObject fontSelected(memory.get(), font.get());
    FillRect(memory.get(), &client, GetSysColorBrush(COLOR_WINDOW));
    const FrameData* frame = RecordData<FrameData>(record);
    SendToProc(frame->module, frame->item, reinterpret_cast<LPARAM>(pane), EXTM_DRAWPREVIEW,
               reinterpret_cast<WPARAM>(memory.get()), reinterpret_cast<LPARAM>(record));
    BitBlt(screen, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
    // Drawn after the copy, which would otherwise paint over it.
    if (GetFocus() == pane) {
      RECT focus = client;
      InflateRect(&focus, -1, -1);
      DrawFocusRect(screen, &focus);
    }
  }
}

// The splitter reports the bar's left (top) edge; the split follows its
// centre.
void Resplit(HWND pane, int position) {
  HWND first, splitter, second;
  if (!SplitParts(pane, &first, &splitter, &second)) return;
  RECT client;
  GetClientRect(pane, &client);
  const int extent = SideBySide(pane) ? client.right : client.bottom;
  if (extent <= 0) return;
  RecordNode* one = PaneRecord(first);
  RecordNode* two = PaneRecord(second);
  if (!one || !two) return;
  SetWindowLongPtrA(pane, GWL_STYLE, GetWindowLongPtrA(pane, GWL_STYLE) & ~WS_CLIPCHILDREN);
  // The added 200 shifts the position by 2 pixels, the same 2 that LayOutPane takes off. With an
  // extent of 400, position 98 gives (9800 + 200) / 400 = 25, and the layout puts the bar back at
  // 98. The division drops the fraction, so position 99 also gives 25.
  const int percent = std::clamp((position * 100 + 200) / extent, 0, 100);
  PaneFields(one)->percent = percent;
  PaneFields(two)->percent = 100 - percent;
  LayOutPane(pane);
  SetDirty();
}

// A pane owns its record and its tip and gives up both here. When Delete has already handed the
// record to another pane, the user data is 0 and no record is freed.
void ForgetPane(HWND pane) {
  HideTip(pane);
  // The tip is a popup: it would outlive the pane.
  if (HWND tip = TipOf(pane)) DestroyWindow(tip);
  SetWindowLongPtrA(pane, kTipWord, 0);
  if (RecordNode* record = PaneRecord(pane)) {
    SetWindowLongPtrA(pane, GWLP_USERDATA, 0);
    // A parent gets WM_DESTROY before its children, so the panes inside a split still need their
    // records. Clearing the links limits the deletion to this one.
    record->next = nullptr;
    record->child = nullptr;
    DeleteAllFromLinkedList(&record);
  }
  if (g_designer.focused == pane) g_designer.focused = nullptr;
}

POINT CursorPosition() {
  POINT at{};
  GetCursorPos(&at);
  return at;
}

LRESULT CALLBACK FrameChildWindowProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // CreatePane passes the record as the creation parameter. Messages that arrive before this
      // one find no record, so PaneRecord answers null for them.
      SetWindowLongPtrA(pane, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
      CreateTip(pane);
      return 0;
    case WM_MOUSEMOVE:
      ShowTip(pane);
      return 0;
    case WM_TIMER:
      if (wParam == IDT_PANE_HOVER && !CursorOverPane(pane)) HideTip(pane);
      return 0;
    case WM_NOTIFYFORMAT:
      // The tip asks for the pane's name in the wide form, whatever its
      // letters.
      return NFR_UNICODE;
    case WM_NOTIFY: {
      auto* request = reinterpret_cast<NMTTDISPINFOW*>(lParam);
      // Static so that the text outlives this handler; the panes share it, so one answer lasts
      // until the next.
      static std::wstring kept;
      if (request->hdr.code == TTN_GETDISPINFOW && PaneRecord(pane))
        tsl::AnswerTipText(request, PaneFields(PaneRecord(pane))->name, kept);
      return 0;
    }
    case WM_PAINT:
      PaintPane(pane);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      LayOutPane(pane);
      return 0;
    case BARM_VERTMOVED:
    case BARM_HORZMOVED:
      // The signed cast keeps a position left of or above the pane negative: a low word of 0xFFFB
      // becomes -5 rather than 65531, and Resplit then holds the share at 0.
      Resplit(pane, static_cast<int16_t>(LOWORD(lParam)));
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(pane);
      return 0;
    case WM_RBUTTONDOWN:
      HideTip(pane);
      SetFocus(pane);
      // The chosen command may destroy this pane, so nothing after it may touch the handle.
      RunFrameCommand(pane, 0, CursorPosition());
      return 0;
    case WM_GETDLGCODE:
      // In a dialog the arrow keys would otherwise move between controls and not arrive as
      // WM_KEYDOWN for RunFrameKey.
      return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      RunFrameKey(pane, wParam);
      return 0;
    case WM_SETFOCUS: {
      RecordNode* record = PaneRecord(pane);
      // A split pane that gets the focus leaves the last frame pane noted, and ShowProperties
      // sends the focus back to that one.
      if (record && record->type == REC_FRAME) {
        g_designer.focused = pane;
        if (g_designer.window) SendMessageA(g_designer.window, LAYOUTWM_ENABLEBUTTON, 0, 0);
      }
      InvalidateRect(pane, nullptr, FALSE);
      return 0;
    }
    case WM_KILLFOCUS:
      InvalidateRect(pane, nullptr, FALSE);
      return 0;
    case WM_COMMAND: {
      const int command = LOWORD(wParam);
      if (command >= IDM_FRAME_DELETE && command <= IDM_FRAME_PROPERTIES &&
          command != IDM_FRAME_NOTHING)
        RunFrameCommand(pane, command, CursorPosition());
      return 0;
    }
    case WM_INITMENUPOPUP:
      // Index 1 is the second popup of its menu; a nonzero high word would mean the window menu.
      if (LOWORD(lParam) == 1 && !HIWORD(lParam)) AppendPaneMenu(pane, reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_DESTROY:
      ForgetPane(pane);
      return 0;
    default:
      return DefWindowProcA(pane, message, wParam, lParam);
  }
}

}  // namespace

namespace modbase {

bool RegisterPaneClass() {
  WNDCLASSEXA pane{};
  pane.cbSize = sizeof(pane);
  pane.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  pane.lpfnWndProc = FrameChildWindowProc;
  pane.cbWndExtra = 2 * sizeof(LONG_PTR);
  pane.hInstance = g_instance;
  pane.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  pane.lpszClassName = kPaneClass;
  return RegisterWindowClass(pane) != 0;
}

RecordNode* PaneRecord(HWND pane) {
  return pane ? reinterpret_cast<RecordNode*>(GetWindowLongPtrA(pane, GWLP_USERDATA)) : nullptr;
}

// Once created, the pane owns the record and frees it when it is destroyed. On null the caller has
// to deal with the record itself, as Split does.
HWND CreatePane(HWND parent, RecordNode* record, int id, const RECT& place) {
  HWND pane = CreateWindowExW(0, tsl::WideText(kPaneClass).c_str(), tsl::WideText(PaneFields(record)->name).c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, place.left, place.top, place.right - place.left, place.bottom - place.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_instance, record);
  if (pane) PaneFields(record)->window = pane;
  return pane;
}

HWND CreateSplitter(HWND pane, bool sideBySide) {
  return CreateWindowExW(0, tsl::WideText(sideBySide ? DD_VERTBAR_CLASS : DD_HORZBAR_CLASS).c_str(), L"",
                         WS_CHILD | WS_VISIBLE,
                         0, 0, 0, 0, pane, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSplitterId)),
                         g_instance, nullptr);
}

// Takes the first three children in Z-order, so that order alone tells which half is first. False
// means there are fewer than three, as in a pane that is not split; the outputs are written in
// either case.
bool SplitParts(HWND pane, HWND* first, HWND* splitter, HWND* second) {
  *first = GetWindow(pane, GW_CHILD);
  *splitter = *first ? GetWindow(*first, GW_HWNDNEXT) : nullptr;
  *second = *splitter ? GetWindow(*splitter, GW_HWNDNEXT) : nullptr;
  return *second != nullptr;
}

void LayOutPane(HWND pane) {
  HWND first, splitter, second;
  if (!SplitParts(pane, &first, &splitter, &second)) return;
  RECT client;
  GetClientRect(pane, &client);
  const int width = client.right, height = client.bottom;
  // Halves hidden here come back through SWP_SHOWWINDOW once there is room. The test also keeps
  // the upper bound of the clamp below from going negative, provided kSplitterThickness is at most
  // 7.
  if (width < 7 || height < 7) {
    for (HWND part : {first, splitter, second}) ShowWindow(part, SW_HIDE);
    return;
  }
  const bool sideBySide = SideBySide(pane);
  const int extent = sideBySide ? width : height;
  const int across = sideBySide ? height : width;
  // With 400 pixels at 25 percent b is 100, so the first half is 98 long and the bar starts at 98.
  // At 0 percent b - 2 is negative, so both values are held at 0.
  const int b = extent * FirstPercent(first) / 100;
  const int firstLength = std::max(b - 2, 0);
  const int barAt = std::clamp(b - 2, 0, extent - kSplitterThickness);
  const int secondAt = barAt + kSplitterThickness;
  const int secondLength = std::max(extent - secondAt, 0);
  auto place = [&](HDWP batch, HWND window, int at, int length) {
    return DeferWindowPos(batch, window, nullptr, sideBySide ? at : 0, sideBySide ? 0 : at,
                          sideBySide ? length : across, sideBySide ? across : length,
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  };
  HDWP batch = BeginDeferWindowPos(3);
  if (batch) batch = place(batch, first, 0, firstLength);
  if (batch) batch = place(batch, splitter, barAt, kSplitterThickness);
  if (batch) batch = place(batch, second, secondAt, secondLength);
  if (batch) EndDeferWindowPos(batch);
  // The limit depends on the pane's extent, so the splitter is told it again after a layout.
  SendMessageA(splitter, BARM_SETRANGE, 0, MAKELPARAM(0, extent - kSplitterThickness));
}

// Rebuilds the record tree from the window tree. Old links are dropped before appending, as they
// may describe the layout before a split, delete or swap. A pane without a record answers null,
// and whatever lies below it is left out.
RecordNode* LinkLayoutRecords(HWND pane, RecordNode** head, RecordNode* parent) {
  RecordNode* record = PaneRecord(pane);
  if (!record) return nullptr;
  record->next = nullptr;
  record->child = nullptr;
  AppendToLinkedList(head, parent, record, nullptr);
  HWND first, splitter, second;
  if (!SplitParts(pane, &first, &splitter, &second)) return record;
  record->flags |= RECORD_CONTAINER;
  RecordNode* one = LinkLayoutRecords(first, &record->child, record);
  RecordNode* two = LinkLayoutRecords(second, &record->child, record);
  if (one && two) {
    // A deep split names itself after all its frames; the name holds 35
    // characters, so the end of a long one is cut off.
    std::string name = PaneFields(one)->name;
    // The recursion has already named the inner splits, so halves called a_b and c give a_b_c.
    name += '_';
    name += PaneFields(two)->name;
    CopyText(PaneFields(record)->name, name);
  }
  return record;
}

}  // namespace modbase

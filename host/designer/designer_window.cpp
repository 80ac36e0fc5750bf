// The frames designer window (TESSALINE_FRAMESET): it holds the outermost
// pane, passes the host's commands to the focused pane and trades layouts
// with the host. The designer and the host never share a record: each
// layout crossing between them is a copy, so closing the window, the
// project or both frees every record exactly once.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "common/controls/control_class.h"
#include "common/text/string_resource.h"
#include "common/win/handles.h"
#include "host/designer/designer_ids.h"
#include "host/designer/designer_window.h"
#include "host/engine/engine_ids.h"
#include "host/engine/engine_internal.h"
#include "host/engine/frameset_layout.h"
#include "host/modbase_internal.h"
#include "common/text/text_encoding.h"

namespace modbase {
// Turns a tree of frame and frameset records into nested child windows and back. SetDesignerLayout
// copies the given tree and FillPane walks the copy from the root, cutting the halves of each
// frameset loose and giving each a pane of its own, so from then on the window tree holds the
// layout. CopyDesignerLayout goes the other way: the records of the panes are linked again and
// copied. Both work through g_designer, which is filled on WM_CREATE and emptied on WM_DESTROY,
// and do nothing without a window.
DesignerState g_designer;
}  // namespace modbase

using namespace modbase;

namespace {

constexpr char kDesignerClass[] = "TESSALINE_FRAMESET";
constexpr int kOutermostId = -1;
constexpr COLORREF kBackground = RGB(0, 128, 0);

HWND OutermostPane(HWND designer) { return GetWindow(designer, GW_CHILD); }

RECT ClientOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client;
}

// The focused handle goes first, so that a command or focus message arriving while the panes are
// destroyed is not passed to a window on its way out.
void DestroyPanes(HWND designer) {
  g_designer.focused = nullptr;
  while (HWND pane = OutermostPane(designer)) DestroyWindow(pane);
}

void ShowSinglePane(HWND designer) {
  DestroyPanes(designer);
  // The only frame takes the whole window, hence 100 percent, and RECORD_FIXED, which
  // UpdateHostToolbar reads to keep Delete and Swap disabled.
  RecordNode* frame = CreateFrameRecord(MODULE_MODBASE, 2, 100, RECORD_FIXED);
  if (!frame) return;
  CopyText(RecordData<FrameData>(frame)->name, LoadModbaseString(IDS_FRAME_MAIN));
  HWND pane = CreatePane(designer, frame, kOutermostId, ClientOf(designer));
  if (!pane) {
    DeleteAllFromLinkedList(&frame);
    return;
  }
  g_designer.focused = pane;
  // Posted, not sent: this also runs inside WM_CREATE, so the toolbar is updated from the message
  // loop, after the window's creation has finished.
  PostMessageA(designer, LAYOUTWM_ENABLEBUTTON, 0, 0);
}

void UpdateHostToolbar(HWND designer) {
  RecordNode* record = PaneRecord(g_designer.focused);
  const LPARAM enable = record && !(record->flags & RECORD_FIXED) ? 1 : 0;
  HWND host = GetParent(designer);
  SendMessageA(host, LAYOUTWM_ENABLEBUTTON, IDM_FRAME_DELETE, enable);
  SendMessageA(host, LAYOUTWM_ENABLEBUTTON, IDM_FRAME_SWAP, enable);
}

struct PaneSeek {
  std::vector<HWND> frames;
};

// EnumChildWindows visits nested windows too, so splitters and the panes of framesets come by as
// well and are left out.
BOOL CALLBACK EnumSeekChildProc(HWND window, LPARAM seek) {
  RecordNode* record = PaneRecord(window);
  if (GetDlgCtrlID(window) != kSplitterId && record && record->type == REC_FRAME)
    reinterpret_cast<PaneSeek*>(seek)->frames.push_back(window);
  return TRUE;
}

// The frame pane before (step -1) or after (step 1) `pane` in window order.
HWND SeekFramePane(HWND designer, HWND pane, int step) {
  PaneSeek seek;
  EnumChildWindows(designer, EnumSeekChildProc, reinterpret_cast<LPARAM>(&seek));
  for (size_t i = 0; i < seek.frames.size(); ++i) {
    if (seek.frames[i] != pane) continue;
    // With step -1 at i = 0 the unsigned sum wraps to the largest size_t, so the one comparison
    // below catches both ends: of three frames, the first has none before it and the last (2 + 1 =
    // 3) none after.
    const size_t other = i + step;
    return other < seek.frames.size() ? seek.frames[other] : nullptr;
  }
  return nullptr;
}

LRESULT CALLBACK FramesWindowProc(HWND designer, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      g_designer.window = designer;
      ShowSinglePane(designer);
      return 0;
    case LAYOUTWM_RESET:
      ShowSinglePane(designer);
      return 0;
    case LAYOUTWM_CLEAR:
      DestroyPanes(designer);
      return 0;
    case LAYOUTWM_ENABLEBUTTON:
      UpdateHostToolbar(designer);
      return 0;
    case LAYOUTWM_REDRAW:
      if (g_designer.focused) RedrawWindow(g_designer.focused, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      return 0;
    case LAYOUTWM_PREVIOUSPANE:
      return reinterpret_cast<LRESULT>(SeekFramePane(designer, reinterpret_cast<HWND>(wParam), -1));
    case LAYOUTWM_NEXTPANE:
      return reinterpret_cast<LRESULT>(SeekFramePane(designer, reinterpret_cast<HWND>(wParam), 1));
    case WM_COMMAND:
    case WM_INITMENUPOPUP:
      return g_designer.focused ? SendMessageA(g_designer.focused, message, wParam, lParam) : 0;
    case WM_SETFOCUS:
      if (g_designer.focused) SetFocus(g_designer.focused);
      return 0;
    case WM_SIZE:
      if (HWND pane = OutermostPane(designer))
        MoveWindow(pane, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_ERASEBKGND: {
      RECT client = ClientOf(designer);
      const tsl::BrushHandle green(CreateSolidBrush(kBackground));
      FillRect(reinterpret_cast<HDC>(wParam), &client, green.get());
      return 1;
    }
    case WM_NCCALCSIZE:
      CalcMockFrame(lParam);
      return 0;
    case WM_NCHITTEST:
      return HitsMockClient(designer, lParam) ? HTCLIENT : DefWindowProcA(designer, message, wParam, lParam);
    case WM_NCPAINT:
      PaintMockFrame(designer);
      return 0;
    case WM_DESTROY:
      // The panes go after this; the state must not point at them.
      if (g_designer.window == designer) g_designer = {};
      return 0;
    default:
      return DefWindowProcA(designer, message, wParam, lParam);
  }
}

// A hostile tree may hold framesets with one, three or no halves, or
// records of other types: each frameset is given exactly two frame or
// frameset halves before panes are made for it.
void MendFrameset(RecordNode* frameset, RecordNode* layout) {
  // `link` is the pointer that leads to the current record, so the first child is taken out the
  // same way as a later one. Of frame, other type, frame, frame, the first and third stay and the
  // rest are deleted.
  RecordNode** link = &frameset->child;
  int halves = 0;
  while (*link) {
    RecordNode* record = *link;
    if (IsLayoutRecord(record) && halves < 2) {
      ++halves;
      link = &record->next;
      continue;
    }
    *link = record->next;
    if (record->next) record->next->prev = record->prev;
    // Cut off first, since DeleteAllFromLinkedList would otherwise take the siblings behind it
    // along.
    record->next = nullptr;
    DeleteAllFromLinkedList(&record);
  }
  // One half found gives one new frame, none gives two. When a frame can't be made the frameset
  // stays short, which FillPane checks for.
  while (halves++ < 2) {
    if (RecordNode* frame = CreateFrameRecord(MODULE_MODBASE, 3, 50, 0, layout))
      AppendToLinkedList(&frameset->child, frameset, frame, nullptr);
  }
}

void FillPane(HWND pane, RecordNode* record, RecordNode* layout) {
  FramesetData* fields = PaneFields(record);
  fields->name[sizeof(fields->name) - 1] = 0;
  if (record->type != REC_FRAMESET) {
    DeleteAllFromLinkedList(&record->child);
    // The first half is filled before the second and DestroyPanes cleared the focus, so the first
    // frame in layout order gets it.
    if (!g_designer.focused) g_designer.focused = pane;
    return;
  }
  MendFrameset(record, layout);
  RecordNode* first = record->child;
  RecordNode* second = first ? first->next : nullptr;
  if (!second) return;
  // The panes own the records from now on; the links are rebuilt from
  // the panes whenever a layout is asked for.
  first->next = nullptr;
  second->next = nullptr;
  // RECORD_FIXED belongs to the outermost record alone; a half that kept it would have Delete and
  // Swap disabled in the toolbar.
  first->flags &= ~RECORD_FIXED;
  second->flags &= ~RECORD_FIXED;
  // The second half's share always follows from the first's.
  PaneFields(first)->percent = std::clamp<int32_t>(PaneFields(first)->percent, 0, 100);
  // A first share of 30 leaves 70; one of 140 is cut to 100 and leaves 0.
  PaneFields(second)->percent = 100 - PaneFields(first)->percent;
  // Both halves are about to belong to their own panes, so freeing this frameset must not reach
  // them through its child link.
  record->child = nullptr;
  const RECT none{};
  HWND one = CreatePane(pane, first, 0, none);
  if (!one) {
    // Neither half has an owner yet, whereas after the failure below the first already belongs to
    // its pane and only the second is freed.
    DeleteAllFromLinkedList(&first);
    DeleteAllFromLinkedList(&second);
    return;
  }
  // Made between the two halves because the child windows are kept in the order first pane,
  // splitter, second pane.
  CreateSplitter(pane, record->image != FRAMESET_ABOVE_BELOW);
  HWND two = CreatePane(pane, second, 0, none);
  if (!two) {
    DeleteAllFromLinkedList(&second);
    return;
  }
  // The halves were made with an empty rectangle; they get their places here, before FillPane
  // splits them further inside.
  LayOutPane(pane);
  FillPane(one, first, layout);
  FillPane(two, second, layout);
}

// A copied record still carries the window handle of the pane that shows the original. Siblings
// are taken by the loop, children by recursion, and records of other types keep their data because
// it need not begin with a window field.
void ClearWindows(RecordNode* record) {
  for (; record; record = record->next) {
    if (IsLayoutRecord(record)) PaneFields(record)->window = nullptr;
    ClearWindows(record->child);
  }
}

}  // namespace

namespace modbase {

const FrameToolbarEntry* DesignerToolbar() {
  struct Button {
    int image, command;
    UINT tip;
  };
  static const Button kButtons[] = {
      {25, IDM_FRAME_SPLIT_COLS, IDS_TIP_SPLIT_COLS},
      {26, IDM_FRAME_SPLIT_ROWS, IDS_TIP_SPLIT_ROWS},
      {24, IDM_FRAME_DELETE, IDS_TIP_DELETE},
      {27, IDM_FRAME_SWAP, IDS_TIP_SWAP},
      {0, 0, 0},
      {12, IDM_FRAME_PROPERTIES, IDS_TIP_PROPERTIES},
  };
  constexpr size_t kCount = std::size(kButtons);
  // The tips live as long as the module, as the host's toolbar keeps them.
  static char tips[kCount][64];
  // Six rows of the table plus a closing entry with image -1.
  static FrameToolbarEntry entries[kCount + 1];
  for (size_t i = 0; i < kCount; ++i) {
    const Button& button = kButtons[i];
    FrameToolbarEntry& entry = entries[i];
    entry = {};
    entry.image = button.image;
    entry.command = button.command;
    entry.state = TBSTATE_ENABLED;
    if (!button.command) {
      entry.style = TBSTYLE_SEP;
      continue;
    }
    LoadStringUtf8(g_instance, button.tip, tips[i], sizeof(tips[i]));
    entry.text = reinterpret_cast<INT_PTR>(tips[i]);
  }
  entries[kCount] = {};
  entries[kCount].image = -1;
  return entries;
}

bool RegisterDesignerClasses() {
  WNDCLASSEXA designer{};
  designer.cbSize = sizeof(designer);
  designer.style = CS_PARENTDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  designer.lpfnWndProc = FramesWindowProc;
  designer.cbWndExtra = sizeof(LONG_PTR);
  designer.hInstance = g_instance;
  designer.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  designer.lpszClassName = kDesignerClass;
  // Both calls are arguments, so the pane class is registered even when the designer class fails.
  return AllClassesRegistered(RegisterWindowClass(designer), RegisterPaneClass());
}

HWND CreateDesignerWindow(HWND parent, int id) {
  const RECT client = ClientOf(parent);
  HWND designer = CreateWindowExW(0, tsl::WideText(kDesignerClass).c_str(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, client.right, client.bottom, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_instance, nullptr);
  // The host shows its own note where the layout should be; which class
  // was missing is said here, in this module's texts.
  if (!designer) ReportWindowClassMissing(parent, g_instance, kDesignerClass);
  return designer;
}

RecordNode* CopyDesignerLayout() {
  if (!g_designer.window) return nullptr;
  RecordNode* head = nullptr;
  RecordNode* root = LinkLayoutRecords(OutermostPane(g_designer.window), &head, nullptr);
  if (!root) return nullptr;
  RecordNode* copy = nullptr;
  CopyLinkedList(root, &copy, nullptr);
  ClearWindows(copy);
  return copy;
}

void SetDesignerLayout(RecordNode* root) {
  HWND designer = g_designer.window;
  if (!designer) return;
  if (!IsLayoutRecord(root)) {
    ShowSinglePane(designer);
    return;
  }
  RecordNode* copy = nullptr;
  RecordNode* after = root->next;
  // Cut for the time of the copy, so that siblings of `root` aren't copied along, then put back
  // for the caller.
  root->next = nullptr;
  CopyLinkedList(root, &copy, nullptr);
  root->next = after;
  if (!copy) return;
  ClearWindows(copy);
  copy->parent = nullptr;
  copy->flags |= RECORD_FIXED;
  PaneFields(copy)->percent = 100;
  // The old panes go only now, so a failed copy leaves the shown layout as it was.
  DestroyPanes(designer);
  HWND pane = CreatePane(designer, copy, kOutermostId, ClientOf(designer));
  if (!pane) {
    DeleteAllFromLinkedList(&copy);
    return;
  }
  FillPane(pane, copy, copy);
  if (g_designer.focused) SetFocus(g_designer.focused);
  PostMessageA(designer, LAYOUTWM_ENABLEBUTTON, 0, 0);
}

}  // namespace modbase

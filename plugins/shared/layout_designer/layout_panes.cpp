// The designer's two panes and its splitter. A pane owns the pane record it
// shows from its creation to its destruction; the keys and the pane menu
// move the focus, the splitter and open the record's properties.
#include <windows.h>

#include <iterator>

#include <algorithm>

#include "common/controls/control_class.h"
#include "common/controls/splitter_bar.h"
#include "common/text/string_resource.h"
#include "common/win/handles.h"
#include "plugins/shared/layout_designer/layout_designer.h"
#include "plugins/shared/layout_designer/layout_internal.h"
#include "plugins/shared/plugin_module.h"
#include "common/text/text_compare.h"

namespace tsldesigner {

namespace {

// Both panes run through PaneProc; the kind picks which of the format's callbacks and insets
// apply.
enum class Kind { Contents,
                  Main };

// The original procedure of the vertical bar, saved by RegisterPaneClasses before a bar with the
// format's class can exist. BarProc hands it everything except painting.
WNDPROC g_vertBarProc = nullptr;

const LayoutFormat* FormatOf(HWND pane) { return FormatOfFrame(GetParent(pane)); }

HWND BarOf(HWND pane) { return GetDlgItem(GetParent(pane), kSplitterId); }

// The bar's left edge in the frame's client coordinates.
int BarPosition(HWND bar) {
  RECT place{};
  GetWindowRect(bar, &place);
  // Two points are mapped at once, because a RECT is laid out as its top left and bottom right
  // POINT.
  MapWindowPoints(nullptr, GetParent(bar), reinterpret_cast<POINT*>(&place), 2);
  return place.left;
}

// Moves the bar by sending it a position, so the bar's own procedure does the work as it would for
// other callers. A step that would push the bar out of the frame is refused with a beep, not
// shortened.
void MoveSplitter(HWND pane, int step) {
  HWND bar = BarOf(pane);
  if (!bar) return;
  RECT client{};
  GetClientRect(GetParent(pane), &client);
  const int position = BarPosition(bar) + step;
  // The position is the bar's left edge, so its own width is taken off: with a bar 4 wide in a
  // client of 400, 396 is the last one accepted.
  if (position < 0 || position > client.right - kSplitterWidth) {
    MessageBeep(MB_OK);
    return;
  }
  SendMessageA(bar, BARM_SETPOS, static_cast<WPARAM>(position), 0);
}

// The frame knows the order of its panes and answers the message with a window handle. Null means
// there is no pane in that direction.
void FocusNeighbour(HWND pane, UINT message) {
  HWND other = reinterpret_cast<HWND>(SendMessageA(GetParent(pane), message, reinterpret_cast<WPARAM>(pane), 0));
  if (other) {
    SetFocus(other);
  } else {
    MessageBeep(MB_OK);
  }
}

void ShowProperties(HWND pane) {
  const LayoutFormat* format = FormatOf(pane);
  RecordNode* record = PaneRecord(pane);
  CallbackTable* table = tslplugin::Table();
  if (!format || !record || !table || !table->ShowGenericProperties) return;
  char label[128] = "";
  LoadStringUtf8(tslplugin::Instance(),
                 record->image == kContentsPaneImage ? format->contentsLabelId : format->mainLabelId,
                 label, sizeof label);
  // The host follows links from the record it is given, so they are cut to hand over this pane's
  // record alone.
  record->next = nullptr;
  record->child = nullptr;
  table->ShowGenericProperties(record, label);
  // The host's properties may have taken the focus and changed the record, so the pane gets the
  // focus back and the frame is asked to redraw.
  SetFocus(pane);
  SendMessageA(GetParent(pane), LAYOUTWM_REDRAW, 0, 0);
}

// The caller owns the loaded menu. Both callers use its first popup, which belongs to the menu and
// is gone once the handle is released, so the handle must outlive every use of the popup.
tsl::MenuHandle LoadPaneMenu(const LayoutFormat& format) {
  return tsl::MenuHandle(LoadMenuA(tslplugin::Instance(), MAKEINTRESOURCEA(format.menuId)));
}

void TrackPaneMenu(HWND pane, POINT at) {
  const LayoutFormat* format = FormatOf(pane);
  if (!format) return;
  // The lambda ends the menu's life before the command runs, as the command may open the
  // properties and stay there for long. Zero stands both for a menu that failed to load and for
  // one closed without a choice.
  const int command = [&] {
    const tsl::MenuHandle menu = LoadPaneMenu(*format);
    return menu ? TrackPopupMenu(GetSubMenu(menu.get(), 0), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, pane,
                                 nullptr)
                : 0;
  }();
  if (command) SendMessageA(pane, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

// The host's menu gets the pane menu's items at its top, then a separator,
// once however often it opens.
void MergePaneMenu(HWND pane, HMENU target) {
  const LayoutFormat* format = FormatOf(pane);
  // GetMenuState answers 0xFFFFFFFF when no item has the id, so the properties command serves as
  // the mark that the items were merged before.
  if (!format || !target || GetMenuState(target, format->propertiesCommand, MF_BYCOMMAND) != 0xFFFFFFFF)
    return;
  const tsl::MenuHandle menu = LoadPaneMenu(*format);
  if (!menu) return;
  HMENU items = GetSubMenu(menu.get(), 0);
  const int count = GetMenuItemCount(items);
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = L"";
    MENUITEMINFOW item{};
    // The structure is filled anew for each item, because GetMenuItemInfoW overwrites cch with the
    // length of the text it found; a reused value would cut the next item's text short.
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE;
    item.dwTypeData = text;
    item.cch = static_cast<UINT>(std::size(text));
    GetMenuItemInfoW(items, i, TRUE, &item);
    // Inserting at i keeps the items in order and pushes the host's own items down. Three items
    // land at 0, 1 and 2, and the separator then goes in at 3.
    InsertMenuItemW(target, i, TRUE, &item);
  }
  InsertMenuW(target, count, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void Paint(HWND pane, Kind kind) {
  // The paint DC is taken before anything is checked, since WM_PAINT would keep coming if a pane
  // without a format left its region invalid.
  const tsl::PaintDc paint(pane);
  HDC dc = paint.get();
  const LayoutFormat* format = FormatOf(pane);
  RecordNode* record = PaneRecord(pane);
  RECT client{};
  GetClientRect(pane, &client);
  const bool focused = GetFocus() == pane;
  if (format) {
    if (kind == Kind::Contents && format->paintToc) format->paintToc(dc, client, record, focused);
    if (kind == Kind::Main && format->paintChild) format->paintChild(pane, dc, client, record, focused);
  }
  // The focus rectangle comes last, on top of the format's painting. DrawFocusRect works by XOR,
  // so it relies on the pane having been painted afresh beneath it; drawn twice it would vanish.
  if (focused) {
    RECT focus = client;
    InflateRect(&focus, -1, -1);
    DrawFocusRect(dc, &focus);
  }
}

void PaintNonClient(HWND pane, Kind kind) {
  const LayoutFormat* format = FormatOf(pane);
  if (!format) return;
  auto paint = kind == Kind::Contents ? format->paintTocFrame : format->paintChildFrame;
  if (!paint) return;
  const tsl::WindowDc whole(pane, tsl::WindowDc::Area::Whole);
  HDC dc = whole.get();
  if (!dc) return;
  RECT window{};
  GetWindowRect(pane, &window);
  // A DC for the whole window has its origin at the window's own corner, so the screen rectangle
  // is shifted to start at 0, 0.
  OffsetRect(&window, -window.left, -window.top);
  paint(dc, window, PaneRecord(pane));
}

bool IsArrow(WPARAM key) {
  return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// The pane shows the record it was created with, and the record knows it.
void OnPaneCreate(HWND pane, const CREATESTRUCTA& create) {
  auto* record = static_cast<RecordNode*>(create.lpCreateParams);
  // From here on the pane owns the record. This runs in WM_NCCREATE, so the later messages of the
  // creation already find it; a null record is allowed and is passed on as null to the painting
  // callbacks.
  SetWindowLongPtrA(pane, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
  if (record) PaneFields(record)->pane = pane;
}

// The pane's record (alone: not its siblings) goes with it.
void OnPaneDestroy(HWND pane) {
  RecordNode* record = PaneRecord(pane);
  // The pointer is cleared before the record is freed, so that PaneRecord answers null from now on
  // and not a dead record.
  SetWindowLongPtrA(pane, GWLP_USERDATA, 0);
  ForgetPane(pane);
  if (record) {
    // FreeRecordTree deletes a whole list. Without this cut it would also free the sibling, which
    // the other pane owns and frees itself.
    record->next = nullptr;
    record->child = nullptr;
    FreeRecordTree(record);
  }
}

void OnPaneCalcSize(HWND pane, Kind kind, RECT* rect) {
  const LayoutFormat* format = FormatOf(pane);
  // Without a format the rectangle stays as it is, and the whole window becomes client area.
  if (format) ApplyInsets(rect, kind == Kind::Contents ? format->tocInsets : format->childInsets);
}

// The arrows move the splitter (left, right) and the focus (up, down);
// the menu key opens the pane's menu at its corner. False for any other
// key.
bool OnPaneKey(HWND pane, WPARAM key) {
  switch (key) {
    case VK_LEFT: MoveSplitter(pane, -kPaneStep); return true;
    case VK_RIGHT: MoveSplitter(pane, kPaneStep); return true;
    case VK_UP: FocusNeighbour(pane, LAYOUTWM_PREVIOUSPANE); return true;
    case VK_DOWN: FocusNeighbour(pane, LAYOUTWM_NEXTPANE); return true;
    case VK_APPS: {
      RECT place{};
      GetWindowRect(pane, &place);
      TrackPaneMenu(pane, POINT{place.left + 2, place.top + 2});
      return true;
    }
    default: return false;
  }
}

void OnPaneRightClick(HWND pane, POINT at) {
  SetFocus(pane);
  // The mouse message gives client coordinates, while TrackPopupMenu expects screen coordinates.
  ClientToScreen(pane, &at);
  TrackPaneMenu(pane, at);
}

void OnPaneCommand(HWND pane, int id) {
  const LayoutFormat* format = FormatOf(pane);
  // The properties command is the only one a pane carries out; other ids are dropped without a
  // sound.
  if (format && id == format->propertiesCommand) ShowProperties(pane);
}

// The messages' parameters are cast here once; the handlers take them typed.
LRESULT PaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam, Kind kind) {
  switch (message) {
    case WM_NCCREATE:
      OnPaneCreate(pane, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
      return DefWindowProcA(pane, message, wParam, lParam);
    case WM_DESTROY:
      OnPaneDestroy(pane);
      return 0;
    case WM_NCCALCSIZE:
      OnPaneCalcSize(pane, kind, NonClientRect(wParam, lParam));
      return 0;
    case WM_NCPAINT:
      PaintNonClient(pane, kind);
      return 0;
    case WM_PAINT:
      Paint(pane, kind);
      return 0;
    case WM_SETFOCUS:
      SetFocusedPane(GetParent(pane), pane);
      // The focus rectangle is part of Paint, so both gaining and losing the focus need a repaint.
      // No erase is asked for, as WM_ERASEBKGND does nothing here.
      InvalidateRect(pane, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(pane, nullptr, FALSE);
      return 0;
    // The 1 serves both messages: it reports the background as erased, and it equals HTCLIENT, so
    // the painted frame around the client area takes mouse clicks like the rest of the pane.
    case WM_ERASEBKGND:
    case WM_NCHITTEST:
      return 1;
    case WM_GETDLGCODE: {
      const MSG* msg = reinterpret_cast<const MSG*>(lParam);
      // Only the arrow keys are claimed, so Tab, Enter and Escape stay with the dialog. The dialog
      // manager may also ask without a message, in which case lParam is null.
      return msg && msg->message == WM_KEYDOWN && IsArrow(msg->wParam) ? DLGC_WANTARROWS : 0;
    }
    case WM_KEYDOWN:
      return OnPaneKey(pane, wParam) ? 0 : DefWindowProcA(pane, message, wParam, lParam);
    case WM_RBUTTONDOWN:
      // The casts to short keep the sign, as coordinates can be negative.
      OnPaneRightClick(pane, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(pane);
      return 0;
    case WM_COMMAND:
      OnPaneCommand(pane, LOWORD(wParam));
      return 0;
    case WM_INITMENUPOPUP:
      // The low word is the popup's position in its parent menu, so only the second popup receives
      // the pane's items.
      if (LOWORD(lParam) == 1) MergePaneMenu(pane, reinterpret_cast<HMENU>(wParam));
      return 0;
    default:
      return DefWindowProcA(pane, message, wParam, lParam);
  }
}

LRESULT CALLBACK ContentsPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  return PaneProc(pane, message, wParam, lParam, Kind::Contents);
}

LRESULT CALLBACK MainPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  return PaneProc(pane, message, wParam, lParam, Kind::Main);
}

// The splitter: the library's vertical bar with the format's painting.
LRESULT CALLBACK BarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  // Painting is taken over completely. Dragging, the cursor and BARM_SETPOS still reach the bar's
  // own procedure below.
  if (message == WM_PAINT) {
    const tsl::PaintDc paint(bar);
    HDC dc = paint.get();
    const LayoutFormat* format = FormatOfFrame(GetParent(bar));
    RECT client{};
    GetClientRect(bar, &client);
    if (format && format->paintBar) format->paintBar(dc, client);
    return 0;
  }
  return g_vertBarProc ? CallWindowProcW(g_vertBarProc, bar, message, wParam, lParam)
                       : DefWindowProcA(bar, message, wParam, lParam);
}

}  // namespace

RecordNode* PaneRecord(HWND pane) {
  // A window's user data is read as a record only after its class name matches one of the format's
  // two pane classes, so the bar or a stranger gives null. The record stays the pane's; callers
  // that keep it must copy it.
  if (!pane || GetDlgCtrlID(pane) == kSplitterId) return nullptr;
  char name[64] = "";
  GetClassNameA(pane, name, sizeof name);
  const LayoutFormat* format = FormatOfFrame(GetParent(pane));
  if (!format || (!EqualNoCase(name, format->tocClass) && !EqualNoCase(name, format->childClass)))
    return nullptr;
  return reinterpret_cast<RecordNode*>(GetWindowLongPtrA(pane, GWLP_USERDATA));
}

HWND PaneWindow(const RecordNode* pane) {
  // The field is set when a pane is created with the record, and is null in copies made by
  // CopyPane.
  return pane ? RecordData<PaneData>(pane)->pane : nullptr;
}

bool RegisterPaneClasses(const LayoutFormat& format, HINSTANCE barModule) {
  // Both registrations are arguments of one call, so the second is tried even when the first
  // fails.
  const bool panes = AllClassesRegistered(RegisterDesignerClass(format.tocClass, ContentsPaneProc),
                                          RegisterDesignerClass(format.childClass, MainPaneProc));
  WNDCLASSEXA bar{};
  bar.cbSize = sizeof(bar);
  if (!GetClassInfoExA(barModule, DD_VERTBAR_CLASS, &bar)) {
    // The splitter is the base module's bar with this format's name.
    RememberUnregisteredControlClass(format.barClass, GetLastError());
    return false;
  }
  // The base procedure must be saved before the structure is pointed at BarProc; the other way
  // round BarProc would call itself without end.
  g_vertBarProc = bar.lpfnWndProc;
  bar.lpfnWndProc = BarProc;
  bar.hInstance = tslplugin::Instance();
  bar.lpszClassName = format.barClass;
  // Without the global flag the class belongs to the plug-in's instance alone.
  bar.style &= ~CS_GLOBALCLASS;
  // The registration stands first in the condition, so a failed pane class does not keep the bar
  // from being registered.
  return RegisterWindowClass(bar) != 0 && panes;
}

}  // namespace tsldesigner

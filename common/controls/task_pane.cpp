#include "common/text/text_encoding.h"
#include "common/dialogs/menu_text.h"
#include "common/dialogs/item_text.h"
#include "common/controls/task_pane.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "common/controls/control_class.h"
#include "common/controls/control_font.h"
#include "common/resource_ids.h"
#include "common/win/handles.h"
#include "common/controls/drawn_text.h"

namespace {

constexpr int kHeadingHeight = 24;
constexpr int kLineHeight = 18;
constexpr int kTextX = 32;
constexpr int kIconX = 12;
constexpr int kIconHitX = 14;      // an icon command is sensitive from here
constexpr int kIconHitExtra = 18;  // ... to its text width plus this
constexpr int kIconTipX = 16;
constexpr COLORREF kLinkColour = RGB(0, 0, 255);

struct TaskPaneState {
  tsl::MenuHandle menu;  // handed over by the parent
  tsl::FontHandle heading, item, hotItem;
  HIMAGELIST images;  // the parent's, lent
  // The module's cursor (LoadCursor): shared, so the system's to destroy.
  HCURSOR cursor;
  UINT hot;  // command id under the mouse, 0 for none
  HWND tooltip;
};

// One row of the layout.
struct PaneLine {
  bool heading;
  int top, bottom;
  UINT id;           // command id; 0 for a heading
  int icon;          // image index, -1 for none
  std::string text;  // as shown
  std::string full;  // the menu item's own text
};

TaskPaneState* GetState(HWND pane) {
  return reinterpret_cast<TaskPaneState*>(GetWindowLongPtrA(pane, GWLP_USERDATA));
}

bool IsHidden(UINT state) { return (state & (MFS_DISABLED | MFS_GRAYED)) != 0; }

// "index|text" gives an icon; anything else is plain text.
void SplitCommandText(const std::string& full, int* icon, std::string* shown) {
  *icon = -1;
  *shown = full;
  size_t bar = full.find('|');
  if (bar == std::string::npos || bar == 0 || bar > 6) return;
  for (size_t i = 0; i < bar; ++i)
    if (full[i] < '0' || full[i] > '9') return;
  *icon = std::atoi(full.substr(0, bar).c_str());
  *shown = full.substr(bar + 1);
}

struct ItemInfo {
  UINT state = 0;
  UINT type = 0;
  UINT id = 0;
  HMENU submenu = nullptr;
  std::string text;
};

ItemInfo ReadItem(HMENU menu, int position) {
  MENUITEMINFOW mii{};
  mii.cbSize = sizeof mii;
  mii.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
  ItemInfo info;
  if (!GetMenuItemInfoW(menu, position, TRUE, &mii)) return info;
  info.state = mii.fState;
  info.type = mii.fType;
  info.id = mii.wID;
  info.submenu = mii.hSubMenu;
  info.text = tsl::MenuItemText(menu, static_cast<UINT>(position), true);
  info.text.resize(tsl::Utf8PrefixLength(info.text, kTaskPaneTextBytes - 1));
  return info;
}

std::vector<PaneLine> Layout(const TaskPaneState& s) {
  std::vector<PaneLine> lines;
  if (!s.menu) return lines;
  int y = 0;
  int groups = GetMenuItemCount(s.menu.get());
  for (int g = 0; g < groups; ++g) {
    ItemInfo group = ReadItem(s.menu.get(), g);
    if (!group.submenu || IsHidden(group.state)) continue;
    lines.push_back({true, y, y + kHeadingHeight, 0, -1, group.text, group.text});
    y += kHeadingHeight;
    int commands = GetMenuItemCount(group.submenu);
    for (int c = 0; c < commands; ++c) {
      ItemInfo command = ReadItem(group.submenu, c);
      if (command.submenu || (command.type & MFT_SEPARATOR) || IsHidden(command.state)) continue;
      PaneLine line{false, y, y + kLineHeight, command.id, -1, {}, command.text};
      SplitCommandText(command.text, &line.icon, &line.text);
      lines.push_back(line);
      y += kLineHeight;
    }
  }
  return lines;
}

RECT SensitiveRect(const TaskPaneState& s, const PaneLine& line) {
  int width = MeasureTextWidth(s.item.get(), line.text);
  if (line.icon >= 0) return {kIconHitX, line.top, kIconHitX + width + kIconHitExtra, line.bottom};
  return {kTextX, line.top, kTextX + width, line.bottom};
}

UINT HitTest(const TaskPaneState& s, POINT p) {
  for (const PaneLine& line : Layout(s)) {
    if (line.heading) continue;
    RECT r = SensitiveRect(s, line);
    if (PtInRect(&r, p)) return line.id;
  }
  return 0;
}

void DrawCommand(const TaskPaneState& s, HDC dc, const PaneLine& line, int width, bool hot) {
  RECT r{0, line.top, width, line.bottom};
  FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
  if (line.icon >= 0 && s.images) ImageList_Draw(s.images, line.icon, dc, kIconX, line.top + 1, ILD_TRANSPARENT);
  const tsl::SelectedObject font(dc, hot ? s.hotItem.get() : s.item.get());
  SetTextColor(dc, kLinkColour);
  SetBkMode(dc, TRANSPARENT);
  RECT clip{kTextX, line.top, width, line.bottom};
  tsl::ExtTextOutUtf8(dc, kTextX, line.top + 3, ETO_CLIPPED, &clip, line.text);
}

void DrawHeading(const TaskPaneState& s, HDC dc, const PaneLine& line, int width) {
  {
    const tsl::SelectedObject pen(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, 2, line.bottom - 2, nullptr);
    LineTo(dc, width - 2, line.bottom - 2);
  }
  const tsl::SelectedObject font(dc, s.heading.get());
  SIZE size{};
  tsl::TextExtentUtf8(dc, line.text, &size);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  tsl::TextOutUtf8(dc, 2, line.bottom - size.cy - 3, line.text);
}

void OnPaint(HWND pane, const TaskPaneState& s) {
  const tsl::PaintDc paint(pane);
  const HDC dc = paint.get();
  RECT client;
  GetClientRect(pane, &client);
  if (client.right > 0 && client.bottom > 0) {
    MemoryPicture picture(dc, client.right, client.bottom);
    HDC mem = picture.dc();
    FillRect(mem, &client, GetSysColorBrush(COLOR_WINDOW));
    for (const PaneLine& line : Layout(s)) {
      if (line.heading)
        DrawHeading(s, mem, line, client.right);
      else
        DrawCommand(s, mem, line, client.right, line.id == s.hot);
    }
    picture.CopyTo(dc, 0, 0);
  }
}

// Redraws one command directly on the window (hot tracking).
void RedrawCommand(HWND pane, const TaskPaneState& s, UINT id) {
  if (!id) return;
  RECT client;
  GetClientRect(pane, &client);
  for (const PaneLine& line : Layout(s)) {
    if (line.heading || line.id != id) continue;
    const tsl::WindowDc dc(pane);
    DrawCommand(s, dc.get(), line, client.right, id == s.hot);
    return;
  }
}

void RemoveTools(const TaskPaneState& s) {
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  while (SendMessageW(s.tooltip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&ti)))
    SendMessageW(s.tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

// Lets the parent update each group, then asks it for each shown
// command's tooltip.
void BuildTooltips(HWND pane, const TaskPaneState& s) {
  HWND parent = GetParent(pane);
  RemoveTools(s);
  int groups = GetMenuItemCount(s.menu.get());
  for (int g = 0; g < groups; ++g) {
    HMENU popup = GetSubMenu(s.menu.get(), g);
    if (popup) SendMessageA(parent, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(g, 0));
  }
  for (const PaneLine& line : Layout(s)) {
    if (line.heading) continue;
    char buffer[kTaskPaneTextBytes] = "";
    lstrcpynA(buffer, line.full.c_str(), sizeof buffer);
    SendMessageA(parent, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(buffer), MAKELPARAM(line.id, TASKPANE_TOOLTIPQUERY));
    buffer[sizeof buffer - 1] = '\0';
    if (line.full == buffer) continue;
    int left = line.icon >= 0 ? kIconTipX : kTextX;
    TTTOOLINFOW ti{};
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = pane;
    ti.uId = line.id;
    ti.rect = {left, line.top, left + MeasureTextWidth(s.item.get(), line.text), line.bottom};
    tsl::AddToolText(s.tooltip, ti, buffer);
  }
}

LRESULT OnCreate(HWND pane, const CREATESTRUCTA& cs) {
  auto* s = new (std::nothrow) TaskPaneState{};
  if (!s) return -1;
  s->heading.reset(CreateControlFont("MS Sans Serif", 10, FW_BOLD));
  s->item.reset(CreateControlFont("MS Sans Serif", 10, FW_NORMAL));
  s->hotItem.reset(CreateControlFont("MS Sans Serif", 10, FW_NORMAL, true));
  s->cursor = LoadCursorA(cs.hInstance, MAKEINTRESOURCEA(IDC_LINK_HAND));
  s->tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, pane, nullptr, cs.hInstance, nullptr);
  SetWindowLongPtrA(pane, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
  return 0;
}

void OnDestroy(HWND pane, TaskPaneState* s) {
  SetWindowLongPtrA(pane, GWLP_USERDATA, 0);
  if (s->tooltip) DestroyWindow(s->tooltip);
  delete s;
}

void OnMouseMove(HWND pane, TaskPaneState& s, POINT p) {
  UINT hit = HitTest(s, p);
  if (hit != s.hot) {
    UINT old = s.hot;
    s.hot = hit;
    RedrawCommand(pane, s, old);
    RedrawCommand(pane, s, hit);
  }
  SetCursor(s.hot ? s.cursor : LoadCursorA(nullptr, IDC_ARROW));
}

void NotifyParent(HWND pane, const TaskPaneState& s, WORD code) {
  if (s.hot)
    PostMessageA(GetParent(pane), WM_COMMAND, MAKEWPARAM(s.hot, code), reinterpret_cast<LPARAM>(pane));
}

// The pane owns the menu from now on (the same menu again stays); the
// image list stays the parent's.
void OnSetMenu(HWND pane, TaskPaneState* s, HIMAGELIST images, HMENU menu) {
  s->menu.reset(menu);
  s->images = images;
  s->hot = 0;
  if (s->menu) BuildTooltips(pane, *s);
  InvalidateRect(pane, nullptr, FALSE);
}

LRESULT CALLBACK TaskPaneProc(HWND pane, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) return OnCreate(pane, *reinterpret_cast<CREATESTRUCTA*>(lParam));
  TaskPaneState* s = GetState(pane);
  if (!s) return DefWindowProcA(pane, msg, wParam, lParam);
  switch (msg) {
    case TASKPANEM_SETMENU:
      OnSetMenu(pane, s, reinterpret_cast<HIMAGELIST>(wParam), reinterpret_cast<HMENU>(lParam));
      return 0;
    case WM_PAINT:
      OnPaint(pane, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painting covers everything
    case WM_SIZE:
    case WM_SYSCOLORCHANGE:
      InvalidateRect(pane, nullptr, FALSE);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(s->hot ? s->cursor : LoadCursorA(nullptr, IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(pane, *s, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      NotifyParent(pane, *s, TASKPANE_LEFTCLICK);
      return 0;
    case WM_RBUTTONDOWN:
      NotifyParent(pane, *s, TASKPANE_RIGHTCLICK);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_DESTROY:
      OnDestroy(pane, s);
      return 0;
  }
  return DefWindowProcA(pane, msg, wParam, lParam);
}

}  // namespace

bool RegisterTaskPaneClass(HINSTANCE instance) {
  return RegisterControlClass(instance, DD_TASKPANE_CLASS, TaskPaneProc, CS_PARENTDC | CS_HREDRAW | CS_VREDRAW,
                              nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

void UnregisterTaskPaneClass(HINSTANCE instance) { UnregisterClassA(DD_TASKPANE_CLASS, instance); }

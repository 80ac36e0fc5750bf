// DD_TABBAR: a tab control that a dialog template can hold and that reports
// the chosen tab like a button: WM_COMMAND with its id and the tab index.
// Its window text lists the tab labels, separated by "|".
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "addins/tslauthor/wizard/small_dialogs.h"

namespace author {

namespace {

HWND TabsOf(HWND bar) { return reinterpret_cast<HWND>(GetWindowLongPtrA(bar, 0)); }

void OnCreate(HWND bar) {
  RECT client;
  GetClientRect(bar, &client);
  HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, 0, 0, client.right, client.bottom, bar, nullptr,
                              reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(bar, GWLP_HINSTANCE)), nullptr);
  SetWindowLongPtrA(bar, 0, reinterpret_cast<LONG_PTR>(tabs));
  char text[1024] = "";
  GetWindowTextA(bar, text, sizeof(text));
  const std::string labels = text;
  size_t at = 0;
  int index = 0;
  while (true) {
    const size_t bar_at = labels.find('|', at);
    std::string label = labels.substr(at, bar_at == std::string::npos ? std::string::npos : bar_at - at);
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = label.data();
    SendMessageA(tabs, TCM_INSERTITEMA, index++, reinterpret_cast<LPARAM>(&item));
    if (bar_at == std::string::npos) break;
    at = bar_at + 1;
  }
}

LRESULT CALLBACK TabBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND tabs = TabsOf(bar);
  switch (message) {
    case WM_CREATE:
      OnCreate(bar);
      return 0;
    case WM_SIZE:
      if (tabs) MoveWindow(tabs, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      if (tabs) SetFocus(tabs);
      return 0;
    case WM_ENABLE:
      if (tabs) EnableWindow(tabs, static_cast<BOOL>(wParam));
      return 0;
    case WM_DESTROY:
      if (tabs) DestroyWindow(tabs);
      SetWindowLongPtrA(bar, 0, 0);
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom == tabs && header->code == static_cast<UINT>(TCN_SELCHANGE)) {
        const int index = static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
        SendMessageA(GetParent(bar), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(bar), index),
                     reinterpret_cast<LPARAM>(bar));
      }
      return 0;
    }
    case WM_KILLFOCUS:
    case WM_SETFONT:
    case WM_GETDLGCODE:
      return tabs ? SendMessageA(tabs, message, wParam, lParam) : 0;
    case TABBARM_GETCURSEL:
      return tabs ? SendMessageA(tabs, TCM_GETCURSEL, 0, 0) : -1;
    case TABBARM_RESERVED:
      return 0;
    default:
      return DefWindowProcA(bar, message, wParam, lParam);
  }
}

}  // namespace

bool RegisterTabBarClass(HINSTANCE instance) {
  WNDCLASSA windowClass = {};
  windowClass.style = CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = TabBarProc;
  windowClass.cbWndExtra = sizeof(LONG_PTR) > 4 ? sizeof(LONG_PTR) : 4;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = AUTHOR_TABBAR_CLASS;
  return RegisterClassA(&windowClass) != 0;
}

void UnregisterTabBarClass(HINSTANCE instance) { UnregisterClassA(AUTHOR_TABBAR_CLASS, instance); }

}  // namespace author

// DD_TABBAR: a tab control that a dialog template can hold and that reports
// the chosen tab like a button: WM_COMMAND with its id and the tab index.
// Its window text lists the tab labels, separated by "|".
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "common/dialogs/item_text.h"
#include "common/dialogs/window_text.h"
#include "addins/tslauthor/wizard/small_dialogs.h"
#include "common/controls/control_class.h"

namespace author {

namespace {

HWND TabsOf(HWND bar) { return reinterpret_cast<HWND>(GetWindowLongPtrA(bar, 0)); }

// The tab control's own padding around a label, across and down.
constexpr int kTabPaddingAcross = 6, kTabPaddingDown = 3;

// Where the dialog font is wider than the one the page was laid out for,
// the row of tabs outgrows the bar and the control hides the last labels
// behind its scroll arrows. The padding beside the labels narrows then, a
// pixel at a time, until every tab stands in the bar.
void FitTabs(HWND tabs) {
  RECT client{};
  GetClientRect(tabs, &client);
  const int count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  if (count <= 0 || client.right <= 0) return;
  for (int padding = kTabPaddingAcross; padding >= 1; --padding) {
    SendMessageA(tabs, TCM_SETPADDING, 0, MAKELPARAM(padding, kTabPaddingDown));
    // A font handed again lays the tabs out anew with the padding.
    SendMessageA(tabs, WM_SETFONT, SendMessageA(tabs, WM_GETFONT, 0, 0), FALSE);
    RECT last{};
    if (!SendMessageA(tabs, TCM_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&last))) return;
    if (last.right <= client.right) break;
  }
  InvalidateRect(tabs, nullptr, TRUE);
}

void OnCreate(HWND bar) {
  RECT client;
  GetClientRect(bar, &client);
  HWND tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, 0, 0, client.right, client.bottom, bar, nullptr,
                              reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(bar, GWLP_HINSTANCE)), nullptr);
  SetWindowLongPtrA(bar, 0, reinterpret_cast<LONG_PTR>(tabs));
  const std::string labels = tsl::WindowTextUtf8(bar);
  size_t at = 0;
  int index = 0;
  while (true) {
    const size_t bar_at = labels.find('|', at);
    std::string label = labels.substr(at, bar_at == std::string::npos ? std::string::npos : bar_at - at);
    tsl::InsertTabText(tabs, index++, TCITEMW{}, label);
    if (bar_at == std::string::npos) break;
    at = bar_at + 1;
  }
  FitTabs(tabs);
}

LRESULT CALLBACK TabBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND tabs = TabsOf(bar);
  switch (message) {
    case WM_CREATE:
      OnCreate(bar);
      return 0;
    case WM_SIZE:
      if (tabs) {
        MoveWindow(tabs, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        FitTabs(tabs);
      }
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
    case WM_SETFONT: {
      if (!tabs) return 0;
      const LRESULT result = SendMessageA(tabs, message, wParam, lParam);
      FitTabs(tabs);
      return result;
    }
    case WM_KILLFOCUS:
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
  return RegisterControlClass(instance, AUTHOR_TABBAR_CLASS, TabBarProc, CS_PARENTDC | CS_HREDRAW | CS_VREDRAW,
                              LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

void UnregisterTabBarClass(HINSTANCE instance) { UnregisterClassA(AUTHOR_TABBAR_CLASS, instance); }

}  // namespace author

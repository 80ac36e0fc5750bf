// What the control's windows show, read as a reader sees it: a window's
// text and the items of a list box, in the list's order.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qrtoctest {

inline std::string TextOf(HWND window) {
  char text[512] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

inline std::vector<std::string> Items(HWND list) {
  std::vector<std::string> items;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[512] = "";
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

}  // namespace qrtoctest

// What the link, block and designer pages add to what every page shares
// (author_pages.h): a string of the add-in, a control's text and whether
// the author can see and use a control.
#pragma once

#include <windows.h>

#include <string>

#include "common/dialogs/window_text.h"
#include "common/text/string_resource.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/author_state.h"

namespace author {

inline std::string AuthorString(UINT id) {
  char text[512] = "";
  LoadStringUtf8(Instance(), id, text, sizeof(text));
  return text;
}

inline std::string ControlText(HWND window, int id) {
  char text[kTextBytes] = "";
  tsl::ItemTextInto(window, id, text, sizeof(text));
  return text;
}

inline void ShowControl(HWND window, int id, bool shown) {
  ShowWindow(GetDlgItem(window, id), shown ? SW_SHOW : SW_HIDE);
}

inline bool Shown(HWND window, int id) { return IsWindowVisible(GetDlgItem(window, id)) != FALSE; }
inline bool Usable(HWND window, int id) { return Shown(window, id) && IsWindowEnabled(GetDlgItem(window, id)); }

}  // namespace author

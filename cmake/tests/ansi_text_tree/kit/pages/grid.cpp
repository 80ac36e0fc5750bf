// The interfaces fixed as ANSI, marked, and a mark that names none.
#include <windows.h>

LRESULT Ask(HWND parent, NMLVDISPINFOA* info) {   // ansi: property grid
  info->hdr.code = LVN_GETDISPINFOA;              // ansi: property grid
  SendMessageA(parent, WM_SETTEXT, 0, 0);         // ansi: suite control
  return SendMessageA(parent, WM_GETTEXT, 0, 0);  // ansi: because it was easier
}

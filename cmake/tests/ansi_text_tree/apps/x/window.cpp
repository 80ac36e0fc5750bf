// Every kind of ANSI text call the check reads, and the wide forms it lets by.
#include <windows.h>

void Show(HWND dialog, HWND list, const char* name) {
  SetDlgItemTextA(dialog, 100, name);
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  SendDlgItemMessageA(dialog, 101, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
  TVINSERTSTRUCTA insert{};
  if (lstrcmpiA(name, "x") == 0) MessageBoxA(dialog, name, "", MB_OK);
  SetWindowLongPtrA(list, GWLP_WNDPROC, 0);
  SetWindowTextW(dialog, L"wide");
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  // SetWindowTextA in a comment is no call.
  const char* said = "SetWindowTextA(";
}

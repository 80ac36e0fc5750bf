// Tests may call the ANSI forms to see what they do.
#include <windows.h>

void Try(HWND window) { SetWindowTextA(window, "x"); }

// Callback of the platform's folder browser shared by the suite's folder
// choosers: preselects the process's current directory and shows the
// selected folder's path as status text.
#pragma once

#include <windows.h>

int CALLBACK BrowseFolderCallbackProc(HWND browser, UINT message, LPARAM parameter, LPARAM data);

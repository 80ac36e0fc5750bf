// Callback of the platform's folder browser (SHBrowseForFolder) used by the
// file and folder fields: it opens at the process's current directory and
// shows the selected folder's path as the browser's status text.
#pragma once

#include <windows.h>

int CALLBACK BrowseFolderCallbackProc(HWND browser, UINT message, LPARAM parameter, LPARAM data);

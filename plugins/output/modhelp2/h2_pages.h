// The dialog ids of the Help 2 settings pages and their controls (also
// read by the resource compiler). Each page procedure also answers its
// type's record messages (h2_records.cpp).
#pragma once

#define IDD_H2_WINDOW 4203
#define IDD_H2_TOC 4208
#define IDD_H2_OPTIONS 4209
#define IDD_H2_NAME 4210

#define IDC_H2_PICTURE 1000
#define IDC_H2_FOLDER_ICONS 1000
#define IDC_H2_SEPARATE_INDEX 1001
#define IDC_H2_FULL_TEXT 1002
#define IDC_H2_NAME 1004
#define IDC_H2_DESCRIPTION 1006
#define IDC_H2_FONT 3257
#define IDC_H2_SIZE 3261

#define IDB_H2_PANE_PAGE 4203

#ifndef RC_INVOKED
#include <windows.h>

#include <cstdint>

namespace modhelp2 {

// The answer of the type's page to a dialog message (the engines' shared
// record messages pass on everything that is not one of theirs).
INT_PTR PageAnswer(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace modhelp2
#endif

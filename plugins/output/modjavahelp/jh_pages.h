// The property pages of the JavaHelp settings records and their resource
// ids (jh_pages.rc). Each record type's exported page procedure answers the
// record messages through the engines' shared record messages and its
// page's dialog messages through PageAnswer.
#pragma once

#include <windows.h>

#define IDD_JH_WINDOW 4250
#define IDD_JH_TABS 4251
#define IDD_JH_TARGET 4252
#define IDD_JH_POPUP 4254

#define IDC_JH_GROUP_FIRST 3000
#define IDC_JH_X 3001
#define IDC_JH_Y 3003
#define IDC_JH_WIDTH 3006
#define IDC_JH_HEIGHT 3008
#define IDC_JH_GROUP_LAST 3009
#define IDC_JH_DESIGNER 3010
#define IDC_JH_MAXIMIZE 3013
#define IDC_JH_INCLUDE 3014
#define IDC_JH_DEF_WIDTH 3015
#define IDC_JH_DEF_HEIGHT 3016
#define IDC_JH_POPUP_WIDTH 3017
#define IDC_JH_POPUP_HEIGHT 3018
#define IDC_JH_TAB_CONTENTS 3019
#define IDC_JH_TAB_INDEX 3020
#define IDC_JH_TAB_SEARCH 3021
#define IDC_JH_TEXT_CONTENTS 3022
#define IDC_JH_TEXT_INDEX 3023
#define IDC_JH_TEXT_SEARCH 3024
#define IDC_JH_PICTURE 3025

#ifndef RC_INVOKED
#include <cstdint>

namespace modjavahelp {

// The page's answer to a dialog message; false for messages it leaves to
// the dialog manager.
bool PageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                 INT_PTR* result);
// PageMessage's answer, FALSE for what it leaves to the dialog manager.
INT_PTR PageAnswer(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace modjavahelp
#endif

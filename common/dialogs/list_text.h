// The items of list boxes and combo boxes in UTF-8, through the wide
// messages: an item named in any script is added, read and found as
// itself. The answers are the controls' own (an index, LB_ERR / CB_ERR).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tsl {

// List boxes (LB_ADDSTRING, LB_INSERTSTRING, LB_GETTEXT, LB_FINDSTRING...).
int AddListText(HWND list, std::string_view text);
int InsertListText(HWND list, int at, std::string_view text);
std::string ListItemText(HWND list, int index);
// The first item after `after` (-1: from the start) that begins with the
// text, or equals it when `exact`; case is not minded, as the control
// compares.
int FindListText(HWND list, std::string_view text, bool exact, int after = -1);
// Selects the first item after `after` that begins with the text
// (LB_SELECTSTRING); its index, or LB_ERR with the selection unchanged.
int SelectListText(HWND list, std::string_view text, int after = -1);

// An item that is data, not text (an owner-drawn list without strings, a
// record grid's row): sent in the window's own form, ANSI or wide, so that
// the system takes nothing in it for text to convert.
int AddListData(HWND list, LPARAM data);
int AddComboData(HWND combo, LPARAM data);

// Combo boxes (CB_ADDSTRING, CB_INSERTSTRING, CB_GETLBTEXT, CB_FINDSTRING...).
int AddComboText(HWND combo, std::string_view text);
int InsertComboText(HWND combo, int at, std::string_view text);
std::string ComboItemText(HWND combo, int index);
int FindComboText(HWND combo, std::string_view text, bool exact, int after = -1);
int SelectComboText(HWND combo, std::string_view text, int after = -1);

}  // namespace tsl

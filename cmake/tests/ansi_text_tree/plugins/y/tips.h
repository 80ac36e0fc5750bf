// Notifications and structures without a suffix are the ANSI forms.
#pragma once
#include <windows.h>
#include <commctrl.h>

inline bool IsTip(const NMHDR* header) { return header->code == TTN_NEEDTEXT; }
inline UINT Wide(const NMHDR* header) { return header->code == TTN_GETDISPINFOW; }

// The property pages of modtocplus's record types: the tabs of the
// control and the applet, the labels' language, and the Dynamic HTML
// contents' options and colours. Each answers its page's dialog messages
// and leaves the record messages to the record code.
#pragma once

#include <windows.h>

#include <cstdint>

namespace modtocplus {

// The page of the type's dialog; FALSE for what the page leaves alone.
INT_PTR PageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace modtocplus

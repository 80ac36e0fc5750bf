// The engines' pages the kit shows that its host services reach: an open
// window-layout page of an engine (zepcompiler). Null when none is open;
// the page sets and clears it (layout_page.cpp).
#pragma once

#include <windows.h>

#include <string>

namespace kit {

struct EnginePages {
  HWND layoutPage = nullptr;
  // The tip the layout page's toolbar reads after the notification returns.
  std::wstring tip;
};

}  // namespace kit

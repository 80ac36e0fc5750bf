// The engines' pages the kit shows that its host services reach: an open
// window-layout page of an engine (zepcompiler). Null when none is open;
// the page sets and clears it (layout_page.cpp).
#pragma once

#include <windows.h>

namespace kit {

struct EnginePages {
  HWND layoutPage;
};

}  // namespace kit

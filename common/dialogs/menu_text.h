// Menu items named in UTF-8 (recent projects, engines, catalogs, the
// documents of a project), through the wide menu calls.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tsl {

// AppendMenu / InsertMenu with a text item (`flags` as the system's,
// MF_STRING implied).
bool AppendMenuText(HMENU menu, UINT flags, UINT_PTR id, std::string_view text);
bool InsertMenuText(HMENU menu, UINT position, UINT flags, UINT_PTR id, std::string_view text);
// The text of an item, by command id or (byPosition) by place.
bool SetMenuItemText(HMENU menu, UINT item, bool byPosition, std::string_view text);
std::string MenuItemText(HMENU menu, UINT item, bool byPosition);

}  // namespace tsl

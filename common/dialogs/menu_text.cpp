// Menu item texts through the wide menu calls.
#include "common/dialogs/menu_text.h"

#include "common/text/text_encoding.h"

namespace tsl {

bool AppendMenuText(HMENU menu, UINT flags, UINT_PTR id, std::string_view text) {
  const std::wstring wide = WideText(text);
  // The menu keeps its own copy of the string, so the wide text may go when the call returns.
  return AppendMenuW(menu, flags | MF_STRING, id, wide.c_str()) != 0;
}

bool InsertMenuText(HMENU menu, UINT position, UINT flags, UINT_PTR id, std::string_view text) {
  const std::wstring wide = WideText(text);
  return InsertMenuW(menu, position, flags | MF_STRING, id, wide.c_str()) != 0;
}

bool SetMenuItemText(HMENU menu, UINT item, bool byPosition, std::string_view text) {
  std::wstring wide = WideText(text);
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  // Only the text is named in the mask, so the item's id, state and submenu stay as they are.
  info.fMask = MIIM_STRING;
  info.dwTypeData = wide.data();
  return SetMenuItemInfoW(menu, item, byPosition, &info) != 0;
}

std::string MenuItemText(HMENU menu, UINT item, bool byPosition) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  // With no buffer given, the first call reports just the length, without the closing zero.
  if (!GetMenuItemInfoW(menu, item, byPosition, &info) || info.cch == 0) return std::string();
  std::wstring text(static_cast<size_t>(info.cch) + 1, L'\0');
  info.dwTypeData = text.data();
  // On the way in cch counts the zero, on the way out it does not: "Open" reports 4, is asked for
  // with 5 and comes back as 4.
  info.cch += 1;
  if (!GetMenuItemInfoW(menu, item, byPosition, &info)) return std::string();
  text.resize(info.cch);
  return WideToUtf8(text);
}

}  // namespace tsl

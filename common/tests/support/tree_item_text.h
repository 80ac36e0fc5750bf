// The label a tree view shows for an item, as window tests compare it.
// Header-only, so that only the tests that read trees build it.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace tsltest {

// The item's text (at most 259 characters); empty when the tree does not
// answer for the item.
inline std::string TreeItemText(HWND tree, HTREEITEM item) {
  char text[260] = "";
  TVITEMA request{};
  request.mask = TVIF_TEXT;
  request.hItem = item;
  request.pszText = text;
  request.cchTextMax = sizeof text;
  if (!SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&request))) return {};
  return text;
}

}  // namespace tsltest

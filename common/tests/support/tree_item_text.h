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

// The same as the tree holds it, wide: what the screen shows of a name in
// any script.
inline std::wstring WideTreeItemText(HWND tree, HTREEITEM item) {
  wchar_t text[260] = L"";
  TVITEMW request{};
  request.mask = TVIF_TEXT;
  request.hItem = item;
  request.pszText = text;
  request.cchTextMax = 260;
  if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&request))) return {};
  return text;
}

}  // namespace tsltest

// Tree-view items of the kit's dialogs as tests read them: an item's text
// and the first item of a text below a given one.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace kittest {

inline std::string TreeItemText(HWND tree, HTREEITEM item) {
  char text[MAX_PATH] = "";
  TVITEMA data{};
  data.mask = TVIF_TEXT;
  data.hItem = item;
  data.pszText = text;
  data.cchTextMax = sizeof(text);
  TreeView_GetItem(tree, &data);
  return text;
}

// Depth first from item and its following siblings; null when none.
inline HTREEITEM FindTreeItem(HWND tree, HTREEITEM item, const std::string& text) {
  for (; item; item = TreeView_GetNextSibling(tree, item)) {
    if (TreeItemText(tree, item) == text) return item;
    if (HTREEITEM found = FindTreeItem(tree, TreeView_GetChild(tree, item), text)) return found;
  }
  return nullptr;
}

}  // namespace kittest

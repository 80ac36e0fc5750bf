// The windows the contents control's model fills while it loads: the
// contents tree, the sorted title list, the index, find and tables panes'
// lists. The control binds its windows (help_windows.h); tests record.
#pragma once

#include <cstddef>
#include <string_view>

namespace tsl {

using TreeItem = void*;  // an item of the contents tree; null: the root

class HelpView {
 public:
  virtual ~HelpView() = default;
  // Appends the item under parent after its last child; image serves as
  // the selected image too.
  virtual TreeItem InsertTreeItem(TreeItem parent, std::string_view title, int image, size_t entry) = 0;
  // Each Add returns the position the (sorted) window gave the item, -1
  // when there is no such window.
  virtual int AddContentsTitle(std::string_view title, size_t entry) = 0;
  virtual int AddTablesEntry(std::string_view title, size_t entry) = 0;
  virtual int AddKeyword(std::string_view name, size_t keyword) = 0;
  virtual int AddWord(std::string_view name, size_t word) = 0;
  virtual int AddList(std::string_view name, size_t list) = 0;
  // The tables pane's first list is selected once every list is loaded.
  virtual void SelectFirstList() = 0;
  // The main project's contents file could not be fetched.
  virtual void ShowContentsMissing() = 0;
  // A data file (its URL) would have been read over and over: it is
  // damaged, and the panes show what was read before the reading stopped.
  virtual void ShowDataDamaged(std::string_view url) = 0;
};

}  // namespace tsl

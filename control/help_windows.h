// The contents control's windows as the model fills them: a tree view and
// list boxes and a combo box of the panes. A window the control has not
// created is null and gets nothing.
#pragma once

#include <windows.h>

#include "control/help_view.h"

namespace tsl {

struct HelpWindowHandles {
  HWND tree = nullptr;          // the contents tree
  HWND titles = nullptr;        // the contents pane's sorted title list
  HWND keywords = nullptr;      // the index pane's list
  HWND words = nullptr;         // the find pane's word list
  HWND tablesCombo = nullptr;   // the tables pane's lists
  HWND tablesResult = nullptr;  // the tables pane's result list
};

class HelpWindows : public HelpView {
 public:
  HelpWindows() = default;
  explicit HelpWindows(const HelpWindowHandles& windows) : windows_(windows) {}
  // The control creates its windows after the model: they are bound then.
  void Bind(const HelpWindowHandles& windows) { windows_ = windows; }

  TreeItem InsertTreeItem(TreeItem parent, std::string_view title, int image, size_t entry) override;
  int AddContentsTitle(std::string_view title, size_t entry) override;
  int AddTablesEntry(std::string_view title, size_t entry) override;
  int AddKeyword(std::string_view name, size_t keyword) override;
  int AddWord(std::string_view name, size_t word) override;
  int AddList(std::string_view name, size_t list) override;
  void SelectFirstList() override;
  void ShowContentsMissing() override;
  void ShowDataDamaged(std::string_view url) override;

 private:
  HelpWindowHandles windows_;
};

}  // namespace tsl

// The contents pane: the contents tree, and in list mode a filter edit
// over the sorted list of every entry's title. Selecting an entry opens
// its page in the target frame unless navigation is held off.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "common/win/handles.h"
#include "control/qrtoc/pane.h"

namespace qrtoc {

enum ContentsPaneId : int {
  kOpenCloseButtonId = 501,
  kSortTreeButtonId = 502,
  kAboutButtonId = 503,
  kTreeId = 504,
  kFilterEditId = 505,
  kTitleListId = 506,
};

class ContentsPane final : public Pane {
 public:
  ContentsPane() = default;
  ~ContentsPane() override;
  HWND Tree() const { return tree_; }
  HWND TitleList() const { return titles_.Handle(); }
  bool TreeMode() const { return treeMode_; }
  // Shows or hides the Open/Close and Sort/Tree buttons.
  void ShowButtons(bool openClose, bool sortTree);
  void SetTreeColours(COLORREF text, COLORREF background);
  // Selects the item without opening its page.
  void SelectQuietly(HTREEITEM item);
  bool PreTranslate(const MSG& message) override;
  void FitLists() { titles_.FitExtent(); }

 private:
  void OnCreate() override;
  void OnSize(int width, int height) override;
  void OnCommand(int id, int code, HWND control) override;
  LRESULT OnNotify(const NMHDR& header) override;
  std::vector<HWND> ListWindows() const override;
  std::vector<HWND> CaptionWindows() const override;

  void OnTreeSelection(HTREEITEM item);
  void OnItemExpanded(HTREEITEM item, bool expanded);
  void OpenOrClose();
  void SwitchMode();
  void ShowAbout();
  void FocusAfterSwitch();

  static constexpr unsigned kHoldNavigation = 1;
  static constexpr unsigned kHoldEdit = 2;

  BitmapButton openClose_;
  BitmapButton sortTree_;
  HWND about_ = nullptr;
  tsl::BitmapHandle aboutImage_;  // lent to the about button
  HWND tree_ = nullptr;
  HWND filter_ = nullptr;
  ColourList titles_;
  tsl::ImageListHandle images_;  // lent to the tree
  bool treeMode_ = true;
  unsigned hold_ = 0;
};

}  // namespace qrtoc

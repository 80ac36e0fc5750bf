// The tab window of the contents control: a tab control with the Contents
// tab and the ones the help system asks for, and the four panes it
// switches between (Contents, Find, Index, Tables), placed inside it.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "control/control_captions.h"
#include "control/qrtoc/contents_pane.h"
#include "control/qrtoc/find_pane.h"
#include "control/qrtoc/index_pane.h"
#include "control/qrtoc/tables_pane.h"

namespace qrtoc {

constexpr int kTabControlId = 1000;

enum PaneNumber : int { kContentsPane = 1,
                        kFindPane,
                        kIndexPane,
                        kTablesPane };

// Each pane's window is a child of the tab control with an id after the
// control's own.
constexpr int PaneWindowId(PaneNumber pane) { return kTabControlId + pane; }

class TabWindow {
 public:
  TabWindow() = default;
  TabWindow(const TabWindow&) = delete;
  TabWindow& operator=(const TabWindow&) = delete;

  bool Create(HWND parent, const RECT& place, const tsl::ControlCaptions& captions);
  HWND Handle() const { return tabs_; }
  void Move(const RECT& place);
  // Inserts a tab with the pane's caption at the position.
  void InsertTab(PaneNumber pane, int position);
  // The tab control's selection changed: the pane of the selected tab's
  // caption is shown.
  void OnSelectionChange();
  void SetFont(const std::string& face, int points);
  bool PreTranslate(const MSG& message);
  int ShownPane() const { return shown_; }

  ContentsPane& Contents() { return contents_; }
  FindPane& Find() { return find_; }
  IndexPane& Index() { return index_; }
  TablesPane& Tables() { return tables_; }
  Pane& PaneOf(PaneNumber pane);

 private:
  void SelectTab(int position);

  HWND tabs_ = nullptr;
  tsl::ControlCaptions captions_;
  ContentsPane contents_;
  FindPane find_;
  IndexPane index_;
  TablesPane tables_;
  FontHolder font_;
  int shown_ = kContentsPane;
};

}  // namespace qrtoc

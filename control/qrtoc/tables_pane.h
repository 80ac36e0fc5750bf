// The tables pane: the help system's lists (tables, figures) in a chooser
// and the topics of the chosen one; at first the entries marked for it.
#pragma once

#include <windows.h>

#include "control/qrtoc/pane.h"

namespace qrtoc {

enum TablesPaneId : int { kListChooserId = 507,
                          kTablesResultListId = 508 };

class TablesPane final : public Pane {
 public:
  HWND Chooser() const { return chooser_; }
  HWND ResultList() const { return results_.Handle(); }
  // Lists the topics of the chosen list; without a choice the result list
  // stays as it is.
  void FillTableResults();
  void FitLists() { results_.FitExtent(); }

 private:
  void OnCreate() override;
  void OnSize(int width, int height) override;
  void OnCommand(int id, int code, HWND control) override;
  std::vector<HWND> CaptionWindows() const override { return {chooser_}; }

  HWND chooser_ = nullptr;
  ColourList results_;
};

}  // namespace qrtoc

// The index pane: the index keywords with an edit that finds them as they
// are typed, and the topics of the chosen keyword.
#pragma once

#include <windows.h>

#include "control/qrtoc/pane.h"

namespace qrtoc {

enum IndexPaneId : int {
  kIndexResultsButtonId = 509,
  kKeywordLabelId = 510,
  kKeywordEditId = 511,
  kKeywordListId = 512,
  kIndexResultListId = 521,
};

class IndexPane final : public Pane {
 public:
  HWND KeywordList() const { return keywords_.Handle(); }
  HWND ResultList() const { return results_.Handle(); }
  bool ResultsShown() const { return resultsShown_; }
  void ShowResults();
  bool PreTranslate(const MSG& message) override;
  void FitLists() { keywords_.FitExtent(); }

 private:
  void OnCreate() override;
  void OnSize(int width, int height) override;
  void OnCommand(int id, int code, HWND control) override;
  std::vector<HWND> CaptionWindows() const override;
  void ShowResultView(bool results);

  BitmapButton resultsButton_;
  HWND edit_ = nullptr;
  HWND label_ = nullptr;
  ColourList keywords_;
  ColourList results_;
  bool resultsShown_ = false;
};

}  // namespace qrtoc

// The find pane: the full-text words, a query typed or picked from them
// with And and Or, and the topics the query finds. Opening a found topic
// marks the query's words in its page.
#pragma once

#include <windows.h>

#include <string>

#include "control/qrtoc/pane.h"

namespace qrtoc {

enum FindPaneId : int {
  kAndButtonId = 513,
  kOrButtonId = 514,
  kSearchButtonId = 515,
  kQueryLabelId = 516,
  kWordListId = 517,
  kQueryEditId = 519,
  kFindResultListId = 520,
};

class FindPane final : public Pane {
 public:
  HWND WordList() const { return words_.Handle(); }
  HWND ResultList() const { return results_.Handle(); }
  bool ResultsShown() const { return resultsShown_; }
  void ShowOperatorButtons(bool andButton, bool orButton);
  void Search();
  bool PreTranslate(const MSG& message) override;
  void FitLists() { words_.FitExtent(); }

 private:
  void OnCreate() override;
  void OnSize(int width, int height) override;
  void OnCommand(int id, int code, HWND control) override;
  std::vector<HWND> CaptionWindows() const override;
  void AppendOperator(const std::string& word);
  void ShowResultView(bool results);

  BitmapButton and_;
  BitmapButton or_;
  BitmapButton search_;
  HWND edit_ = nullptr;
  HWND label_ = nullptr;
  ColourList words_;
  ColourList results_;
  std::string query_;
  bool resultsShown_ = false;
};

}  // namespace qrtoc

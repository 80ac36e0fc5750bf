/*
 * Finds keywords as they are typed and lists the topics of the selected one. The edit and the
 * keyword list steer each other through OnCommand, while label_ mirrors the edit's text for the
 * results view, where the edit is hidden. ShowResults goes from the selected item to its keyword
 * by the index kept as item data, fills results_ and switches the view; called again it switches
 * back, as resultsShown_ records which view is up. OnCreate must come first, since the other
 * methods work on the windows it makes.
 */
#include "common/text/text_encoding.h"
#include "common/dialogs/list_text.h"
#include "control/qrtoc/index_pane.h"

#include "control/qrtoc/qrtoc_module.h"
#include "control/qrtoc/qrtoc_resource.h"
#include "common/dialogs/window_text.h"

namespace qrtoc {

namespace {
constexpr size_t kLongestKeyword = 2048;
}  // namespace

void IndexPane::OnCreate() {
  resultsButton_.Create(window_, kIndexResultsButtonId, captions_.buttons[tsl::kResultsCaption], IDB_QRTOC_RESULTS,
                        Place(0, 0, 70, 20));
  buttons_ = {&resultsButton_};
  RECT client{};
  GetClientRect(window_, &client);
  edit_ = AddChild("EDIT", WS_EX_CLIENTEDGE, WS_VISIBLE | ES_AUTOHSCROLL | WS_TABSTOP, kKeywordEditId,
                   Place(0, 30, client.right, 20));
  label_ = AddChild("STATIC", 0, SS_LEFT | SS_NOPREFIX, kKeywordLabelId, Place(0, 30, client.right, 20));
  const DWORD listStyle = LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
  // Both lists fill the same rectangle, so only this one starts visible.
  keywords_.Create(window_, kKeywordListId, listStyle | WS_VISIBLE, Place(0, 60, client.right, client.bottom - 60));
  results_.Create(window_, kIndexResultListId, listStyle, Place(0, 60, client.right, client.bottom - 60));
  lists_ = {&keywords_, &results_};
  ApplyCaptionFont(CaptionWindows());
  for (HWND window : ListWindows()) SetWindowFont(window, captionFont_.Get());
}

void IndexPane::OnSize(int width, int height) {
  MoveWindow(edit_, 0, 30, width, 20, TRUE);
  MoveWindow(label_, 0, 30, width, 20, TRUE);
  MoveWindow(keywords_.Handle(), 0, 60, width, height - 60, TRUE);
  MoveWindow(results_.Handle(), 0, 60, width, height - 60, TRUE);
}

std::vector<HWND> IndexPane::CaptionWindows() const { return {resultsButton_.Handle(), edit_, label_}; }

void IndexPane::OnCommand(int id, int code, HWND) {
  switch (id) {
    case kIndexResultsButtonId:
      if (IsPress(code)) ShowResults();
      break;
    case kKeywordListId:
      if (code == LBN_SELCHANGE) {
        const LRESULT selected = SendMessageA(keywords_.Handle(), LB_GETCURSEL, 0, 0);
        if (selected < 0) break;
        std::string keyword = tsl::ListItemText(keywords_.Handle(), static_cast<int>(selected));
        // Uses the limit the edit is read back with, so that EN_CHANGE looks up the text put in
        // here.
        keyword.resize(tsl::Utf8PrefixLength(keyword, kLongestKeyword));
        tsl::SetWindowTextUtf8(edit_, keyword.c_str());
      } else if (code == LBN_DBLCLK) {
        // The first click of the pair has already selected the keyword that ShowResults asks for.
        ShowResults();
      }
      break;
    case kKeywordEditId:
      if (code == EN_CHANGE) {
        const std::string text = WindowText(edit_, kLongestKeyword);
        SelectPrefix(keywords_.Handle(), text);
        // Also runs when a picked keyword is put into the edit, so the label follows both ways of
        // choosing.
        tsl::SetWindowTextUtf8(label_, text.c_str());
      }
      break;
    case kIndexResultListId:
      if (code == LBN_SELCHANGE) OpenSelected(results_);
      break;
  }
}

void IndexPane::ShowResultView(bool results) {
  ShowWindow(keywords_.Handle(), results ? SW_HIDE : SW_SHOW);
  ShowWindow(edit_, results ? SW_HIDE : SW_SHOW);
  ShowWindow(label_, results ? SW_SHOW : SW_HIDE);
  ShowWindow(results_.Handle(), results ? SW_SHOW : SW_HIDE);
  // The button shows where the next press leads: to the index from the results, to the results
  // from the index.
  if (results) {
    resultsButton_.SetFace(captions_.buttons[tsl::kIndexCaption], IDB_QRTOC_INDEX);
  } else {
    resultsButton_.SetFace(captions_.buttons[tsl::kResultsCaption], IDB_QRTOC_RESULTS);
  }
  resultsShown_ = results;
}

void IndexPane::ShowResults() {
  if (resultsShown_) {
    ShowResultView(false);
    return;
  }
  const LRESULT selected = SendMessageA(keywords_.Handle(), LB_GETCURSEL, 0, 0);
  if (selected >= 0 && help_) {
    const LRESULT keyword = SendMessageA(keywords_.Handle(), LB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
    // The item data is an index into the model's keywords. The check rejects LB_ERR and any number
    // past the end before it is used.
    if (keyword >= 0 && static_cast<size_t>(keyword) < help_->Keywords().size()) {
      ListTopics(*help_->Keywords()[static_cast<size_t>(keyword)], results_);
    }
  }
  if (help_ && SendMessageA(results_.Handle(), LB_GETCOUNT, 0, 0) == 1 &&
      (help_->Header().options & tsl::kOpenSingleResult)) {
    // Selecting by message raises no LBN_SELCHANGE, so the only topic is opened by hand and the
    // keywords stay in view.
    SendMessageA(results_.Handle(), LB_SETCURSEL, 0, 0);
    OpenSelected(results_);
    return;
  }
  // Reached for an empty result list as well as for several topics.
  ShowResultView(true);
}

bool IndexPane::PreTranslate(const MSG& message) {
  static HACCEL accelerators = LoadAcceleratorsA(ModuleInstance(), MAKEINTRESOURCEA(IDA_QRTOC_INDEX));
  // TranslateAcceleratorW takes a non-const message, hence the copy. Return is tested only after
  // the table has declined the key.
  MSG copy = message;
  if (accelerators && TranslateAcceleratorW(window_, accelerators, &copy)) return true;
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
    ShowResults();
    return true;
  }
  return false;
}

}  // namespace qrtoc

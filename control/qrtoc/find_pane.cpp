/*
 * Builds a query from typed or picked words and shows the topics it finds in place of the word
 * list. Pane::OnMessage passes control messages to OnCommand, where the edit and the word list
 * steer each other: typing moves the list's selection, and picking a word rewrites the end of the
 * edit. Search either runs the query or, when results are up, goes back to the words;
 * resultsShown_ decides which. OnCreate has to run before the rest, since it makes the child
 * windows and enters them in buttons_ and lists_, which the base class uses for drawing, colours
 * and fonts.
 */
#include "common/dialogs/list_text.h"
#include "control/qrtoc/find_pane.h"

#include "control/query.h"
#include "control/qrtoc/qrtoc_module.h"
#include "control/qrtoc/qrtoc_resource.h"
#include "common/dialogs/window_text.h"

namespace qrtoc {

namespace {

constexpr size_t kLongestQuery = 4096;

// The search's result list over the pane's list box.
class ListWindowResults : public tsl::ResultList {
 public:
  explicit ListWindowResults(ColourList& list) : list_(list) {}
  void Clear() override { list_.Reset(); }
  // The list box sorts its items, so a position does not identify an entry. The entry number
  // travels as item data, and OpenSelected reads it back.
  void Add(std::string_view title, size_t entry) override { list_.AddString(title, static_cast<LPARAM>(entry)); }
  size_t Count() const override {
    const LRESULT count = SendMessageA(list_.Handle(), LB_GETCOUNT, 0, 0);
    // On failure LB_GETCOUNT gives LB_ERR, which is -1; it counts as no results instead of
    // wrapping to a huge size_t.
    return count > 0 ? static_cast<size_t>(count) : 0;
  }

 private:
  ColourList& list_;
};

}  // namespace

void FindPane::OnCreate() {
  and_.Create(window_, kAndButtonId, captions_.buttons[tsl::kAndCaption], IDB_QRTOC_AND, Place(0, 0, 70, 20));
  or_.Create(window_, kOrButtonId, captions_.buttons[tsl::kOrCaption], IDB_QRTOC_OR, Place(70, 0, 70, 20));
  search_.Create(window_, kSearchButtonId, captions_.buttons[tsl::kResultsCaption], IDB_QRTOC_RESULTS,
                 Place(140, 0, 70, 20));
  // The buttons are owner-drawn, and Pane::OnMessage draws only those entered here.
  buttons_ = {&and_, &or_, &search_};
  RECT client{};
  GetClientRect(window_, &client);
  edit_ = AddChild("EDIT", WS_EX_CLIENTEDGE, WS_VISIBLE | ES_AUTOHSCROLL | WS_TABSTOP, kQueryEditId,
                   Place(0, 30, client.right, 20));
  // Starts hidden in the same place as the edit, as results_ does under words_; ShowResultView
  // shows one of each pair.
  label_ = AddChild("STATIC", 0, SS_LEFT | SS_NOPREFIX, kQueryLabelId, Place(0, 30, client.right, 20));
  const DWORD listStyle = LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
  words_.Create(window_, kWordListId, listStyle | WS_VISIBLE, Place(0, 60, client.right, client.bottom - 60));
  results_.Create(window_, kFindResultListId, listStyle, Place(0, 60, client.right, client.bottom - 60));
  lists_ = {&words_, &results_};
  ApplyCaptionFont(CaptionWindows());
  for (HWND window : ListWindows()) SetWindowFont(window, captionFont_.Get());
}

void FindPane::OnSize(int width, int height) {
  MoveWindow(edit_, 0, 30, width, 20, TRUE);
  MoveWindow(label_, 0, 30, width, 20, TRUE);
  MoveWindow(words_.Handle(), 0, 60, width, height - 60, TRUE);
  MoveWindow(results_.Handle(), 0, 60, width, height - 60, TRUE);
}

std::vector<HWND> FindPane::CaptionWindows() const {
  return {and_.Handle(), or_.Handle(), search_.Handle(), edit_, label_};
}

void FindPane::ShowOperatorButtons(bool andButton, bool orButton) {
  ShowWindow(and_.Handle(), andButton ? SW_SHOW : SW_HIDE);
  ShowWindow(or_.Handle(), orButton ? SW_SHOW : SW_HIDE);
}

void FindPane::OnCommand(int id, int code, HWND) {
  switch (id) {
    case kAndButtonId:
      if (IsPress(code)) AppendOperator(captions_.buttons[tsl::kAndCaption]);
      break;
    case kOrButtonId:
      if (IsPress(code)) AppendOperator(captions_.buttons[tsl::kOrCaption]);
      break;
    case kSearchButtonId:
      if (IsPress(code)) Search();
      break;
    case kQueryEditId:
      if (code == EN_CHANGE) {
        const std::string text = WindowText(edit_, kLongestQuery);
        tsl::SetWindowTextUtf8(label_, text.c_str());
        // Only the word being typed is looked up: for "cat do" that is "do". After a trailing
        // blank it is empty, and the list keeps its selection.
        const size_t blank = text.rfind(' ');
        const std::string last = blank == std::string::npos ? text : text.substr(blank + 1);
        if (!text.empty()) {
          if (!last.empty()) {
            tsl::SelectListText(words_.Handle(), last);
          }
        } else {
          SelectPrefix(words_.Handle(), text);
        }
      }
      break;
    case kWordListId:
      if (code == LBN_SELCHANGE) {
        const LRESULT selected = SendMessageA(words_.Handle(), LB_GETCURSEL, 0, 0);
        if (selected < 0) break;
        const std::string word = tsl::ListItemText(words_.Handle(), static_cast<int>(selected));
        std::string text = WindowText(edit_, kLongestQuery);
        const size_t blank = text.rfind(' ');
        // Keeps everything up to the last blank and puts the picked word behind it: "cat do" with
        // "dog" picked becomes "cat dog". Without a blank the word replaces the whole text.
        // Setting the text raises EN_CHANGE, which brings the label up to date.
        text = (blank == std::string::npos ? std::string() : text.substr(0, blank + 1)) + word;
        tsl::SetWindowTextUtf8(edit_, text.c_str());
      } else if (code == LBN_DBLCLK) {
        Search();
      }
      break;
    case kFindResultListId:
      if (code == LBN_SELCHANGE) {
        OpenSelected(results_);
        if (link_) link_->SelectWords(query_, true);
      }
      break;
  }
}

void FindPane::AppendOperator(const std::string& word) {
  const std::string text = WindowText(edit_, kLongestQuery) + " " + word + " ";
  tsl::SetWindowTextUtf8(edit_, text.c_str());
  SetFocus(edit_);
  // size() counts UTF-8 bytes, which are never fewer than the edit's characters, so the caret
  // lands at the end after non-ASCII text too.
  SendMessageA(edit_, EM_SETSEL, static_cast<WPARAM>(text.size()), static_cast<LPARAM>(text.size()));
}

void FindPane::ShowResultView(bool results) {
  ShowWindow(edit_, results ? SW_HIDE : SW_SHOW);
  ShowWindow(label_, results ? SW_SHOW : SW_HIDE);
  ShowWindow(words_.Handle(), results ? SW_HIDE : SW_SHOW);
  ShowWindow(results_.Handle(), results ? SW_SHOW : SW_HIDE);
  // And and Or write to the edit, which is hidden while results are shown, so they are disabled
  // with it. The search button's face names the view the next press leads to.
  EnableWindow(and_.Handle(), results ? FALSE : TRUE);
  EnableWindow(or_.Handle(), results ? FALSE : TRUE);
  if (results) {
    search_.SetFace(captions_.buttons[tsl::kFindCaption], IDB_QRTOC_FIND);
  } else {
    search_.SetFace(captions_.buttons[tsl::kResultsCaption], IDB_QRTOC_RESULTS);
  }
  resultsShown_ = results;
}

void FindPane::Search() {
  if (resultsShown_) {
    ShowResultView(false);
    return;
  }
  query_ = WindowText(edit_, kLongestQuery);
  if (query_.empty() || !help_) return;
  // The button captions are also the query's operators, so what AppendOperator writes is what the
  // query is parsed with.
  tsl::Query query(query_, captions_.buttons[tsl::kAndCaption], captions_.buttons[tsl::kOrCaption]);
  if (!query.Error().empty() || !query.Root()) return;
  query.Evaluate(*help_);
  ListWindowResults results(results_);
  query.ListHits(*help_, results);
  if (results.Count() == 1 && (help_->Header().options & tsl::kOpenSingleResult)) {
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the topic has to be opened here. The word view stays
    // up.
    SendMessageA(results_.Handle(), LB_SETCURSEL, 0, 0);
    OpenSelected(results_);
    return;
  }
  ShowResultView(true);
}

bool FindPane::PreTranslate(const MSG& message) {
  // Loaded on the first call and shared by all find panes. A matching key arrives in OnCommand
  // with code 1, which IsPress accepts.
  static HACCEL accelerators = LoadAcceleratorsA(ModuleInstance(), MAKEINTRESOURCEA(IDA_QRTOC_FIND));
  MSG copy = message;
  if (accelerators && TranslateAcceleratorW(window_, accelerators, &copy)) return true;
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
    Search();
    return true;
  }
  return false;
}

}  // namespace qrtoc

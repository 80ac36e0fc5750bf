/*
 * Stands in for message boxes through the hook: each box is recorded, then answered from the
 * buttons its type would show. The script registers itself before it installs the hook and clears
 * itself after the old hook is back, because the hook function uses the current script without
 * checking for null.
 */
#include "common/tests/support/message_box_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace tsltest {
namespace {

// The hook function gets no context argument, so it finds its script here.
MessageBoxScript* g_script = nullptr;

// The buttons a box of the type shows, the first one first.
std::vector<int> Buttons(UINT type) {
  // The mask drops the icon and default button flags, which do not change the set of buttons.
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
  }
}

}  // namespace

std::string ShownMessageBox::Line() const { return text + "|" + caption + "|" + std::to_string(type); }

MessageBoxScript::MessageBoxScript(int answerToQuestions) : answer_(answerToQuestions) {
  EXPECT_EQ(g_script, nullptr) << "one message box script at a time";
  g_script = this;
  previous_ = SetMessageBoxHook(Answer);
}

MessageBoxScript::~MessageBoxScript() {
  SetMessageBoxHook(previous_);
  g_script = nullptr;
}

std::vector<std::string> MessageBoxScript::ShownLines() const {
  std::vector<std::string> lines;
  for (const ShownMessageBox& box : shown_) lines.push_back(box.Line());
  return lines;
}

int CALLBACK MessageBoxScript::Answer(HWND, const char* text, const char* caption, UINT type) {
  MessageBoxScript* script = g_script;
  script->shown_.push_back({text ? text : "", caption ? caption : "", type});
  const std::vector<int> buttons = Buttons(type);
  if (buttons.size() == 1) return buttons[0];
  // With the answer IDCANCEL, an MB_YESNO box finds no match among IDYES and IDNO: the test fails
  // and the box returns IDYES.
  if (std::find(buttons.begin(), buttons.end(), script->answer_) != buttons.end()) return script->answer_;
  ADD_FAILURE() << "the script answers " << script->answer_ << ", a button the box \""
                << script->shown_.back().text << "\" does not show";
  return buttons[0];
}

}  // namespace tsltest

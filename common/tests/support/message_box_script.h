// Message boxes a test answers: while a MessageBoxScript lives, each box
// the code under test shows through DisplayMessageBox is recorded instead
// of shown, and answered as the script says.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/dialogs/message_box.h"

namespace tsltest {

struct ShownMessageBox {
  std::string text, caption;
  UINT type;  // the MB_* flags the box was shown with
  // "text|caption|type": a whole sequence of boxes compares at once.
  std::string Line() const;
};

// How boxes are answered:
// - a box with the OK button alone is answered IDOK;
// - a box that asks (any other set of buttons) is answered with the button
//   of AnswerQuestionsWith. A box cannot return a button it does not show:
//   an answer the box lacks fails the test, and the box gets its first
//   button, as Enter would choose.
// One script at a time; the hook installed before it is put back at its end.
class MessageBoxScript {
 public:
  explicit MessageBoxScript(int answerToQuestions);
  ~MessageBoxScript();
  MessageBoxScript(const MessageBoxScript&) = delete;
  MessageBoxScript& operator=(const MessageBoxScript&) = delete;

  void AnswerQuestionsWith(int button) { answer_ = button; }
  const std::vector<ShownMessageBox>& shown() const { return shown_; }
  // Line() of each box shown, in order.
  std::vector<std::string> ShownLines() const;
  void Forget() { shown_.clear(); }

 private:
  static int CALLBACK Answer(HWND owner, const char* text, const char* caption, UINT type);

  int answer_;
  std::vector<ShownMessageBox> shown_;
  MessageBoxHook previous_ = nullptr;
};

}  // namespace tsltest

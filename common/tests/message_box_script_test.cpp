// The tests' message-box script answers only with buttons a box shows:
// a test that scripts "Cancel" for a Yes/No question would otherwise
// pass on a path no user can take.
#include "common/tests/support/message_box_script.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MessageBoxScript, QuestionsGetTheScriptedButtonAndNoticesOk) {
  struct Case {
    const char* what;
    int scripted;
    UINT type;
    int answer;
  } cases[] = {
      {"yes to a yes/no question", IDYES, MB_YESNO | MB_ICONQUESTION, IDYES},
      {"no to a yes/no question", IDNO, MB_YESNO, IDNO},
      {"cancel to yes/no/cancel", IDCANCEL, MB_YESNOCANCEL, IDCANCEL},
      {"cancel to ok/cancel", IDCANCEL, MB_OKCANCEL, IDCANCEL},
      {"retry to retry/cancel", IDRETRY, MB_RETRYCANCEL, IDRETRY},
      {"a notice is read, whatever the script", IDNO, MB_OK | MB_ICONERROR, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tsltest::MessageBoxScript script(c.scripted);
    EXPECT_EQ(DisplayMessageBox(nullptr, "Text", "Caption", c.type), c.answer);
    EXPECT_EQ(script.ShownLines(), std::vector<std::string>{"Text|Caption|" + std::to_string(c.type)});
  }
}

TEST(MessageBoxScript, AnAnswerTheBoxDoesNotShowFailsTheTest) {
  tsltest::MessageBoxScript script(IDCANCEL);
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(answer = DisplayMessageBox(nullptr, "Delete it?", "Query", MB_YESNO),
                          "does not show");
  EXPECT_EQ(answer, IDYES);  // the first button, as Enter chooses
}

TEST(MessageBoxScript, TheHookBeforeIsPutBack) {
  const MessageBoxHook before = SetMessageBoxHook(nullptr);
  {
    tsltest::MessageBoxScript script(IDNO);
    EXPECT_EQ(DisplayMessageBox(nullptr, "Keep it?", "Query", MB_YESNO), IDNO);
  }
  EXPECT_EQ(SetMessageBoxHook(before), nullptr);
}

}  // namespace

// The wizard frames' help commands: each of the four reaches the help
// viewer (or the About box) in its own way; other commands are left alone.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/dialogs/html_help.h"
#include "winlib/wizard_help.h"

namespace {

struct HelpCall {
  std::string file;
  UINT command;
  DWORD_PTR data;
  bool operator==(const HelpCall&) const = default;
};
std::vector<HelpCall> g_calls;
int g_abouts = 0;

HWND WINAPI RecordHelp(HWND, LPCSTR file, UINT command, DWORD_PTR data) {
  g_calls.push_back({file ? file : "", command, data});
  return nullptr;
}

void RecordAbout(HWND) { ++g_abouts; }

TEST(WizardHelp, EachCommandOpensItsPartOfTheHelp) {
  SetHtmlHelpFunction(RecordHelp);
  const WizardHelp help = {40001, 40020, 40021, 40022, "C:\\tessaline\\author.chm", "", nullptr, 3105, RecordAbout};
  struct Case {
    int command;
    bool handled;
    std::vector<HelpCall> calls;
    int abouts;
  };
  const Case cases[] = {
      {40001, true, {{"C:\\tessaline\\author.chm", kHtmlHelpContext, 3105}}, 0},  // the page's topic
      {40020, true, {{"C:\\tessaline\\author.chm", kHtmlHelpContents, 0}}, 0},    // contents
      {40021, true, {{"C:\\tessaline\\author.chm", kHtmlHelpIndex, 0}}, 0},       // index
      {40022, true, {}, 1},                                                       // About
      {1021, false, {}, 0},                                                       // a page's command
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    g_calls.clear();
    g_abouts = 0;
    EXPECT_EQ(RunWizardHelpCommand(nullptr, c.command, help), c.handled);
    EXPECT_EQ(g_calls, c.calls);
    EXPECT_EQ(g_abouts, c.abouts);
  }
  SetHtmlHelpFunction(nullptr);
}

}  // namespace

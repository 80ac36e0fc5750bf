// The kit inside Word, with Word a program of its own: the stand-in
// program creates Word's windows, loads TslZep.dll by name as the
// template does and plays the template's macros through the library's
// ZepCommand. The kit docks its panel beside the document window; the
// macros put a topic field and a link field into the document, whose
// project then holds the new records.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <regex>
#include <string>

#include "common/settings/settings.h"
#include "common/controls/splitter_bar.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_support.h"
#include "kit/tests/program_answers.h"
#include "kit/tests/standin_process.h"
#include "kit/tests/user_settings_key.h"
#include "kit/tests/word_standin_layout.h"

namespace {

constexpr char kProgram[] = "word_standin.exe";
constexpr int kPanelWidth = 313;
constexpr DWORD kMacrosMs = 60000;
constexpr DWORD kExitMs = 30000;

std::string ClassOf(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof(name));
  return name;
}

HWND ChildOfClass(HWND parent, const char* name) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) == name) return child;
  }
  return nullptr;
}

using kittest::ProgramFolder;
using kittest::StandInProcess;

TEST(WordStandInProgram, TheKitDocksInWordAndTheMacrosPutFieldsIntoTheDocumentAndRecordsIntoTheProject) {
  tsltest::TempDir folder;
  const std::string project = folder.file("guide.zep");
  const std::string document = folder.file("Guide.doc");
  const std::string answers = folder.file("answers.txt");
  // The project lists the document by its full path, which is the
  // scratch folder's.
  std::string listing = tsltest::ReadFileBytes(TSL_KIT_TESTS_DIR "/fixtures/standin_guide.zep");
  ASSERT_NE(listing.find("@DOCUMENT@"), std::string::npos) << "fixture standin_guide.zep is missing";
  listing.replace(listing.find("@DOCUMENT@"), strlen("@DOCUMENT@"), document);
  ASSERT_TRUE(tsltest::WriteFileBytes(project, listing));
  ASSERT_TRUE(CopyFileA(TSL_KIT_TESTS_DIR "/fixtures/standin_guide.doc", document.c_str(), FALSE))
      << "fixture standin_guide.doc is missing";
  const std::string before = tsltest::ReadFileBytes(document);

  kittest::UserSettingsKey settings("word");
  ASSERT_TRUE(settings.Set("ProgramDir", ProgramFolder()));
  ASSERT_TRUE(settings.Set("ZepAutoOpen", project));
  ASSERT_TRUE(settings.Set("ZepAutoInsert", 1));
  ASSERT_TRUE(settings.Set("ZepGallery", folder.file("gallery")));
  ASSERT_TRUE(settings.Set("ZepTemplates", folder.file("templates")));

  StandInProcess word;
  const std::string line = std::string(kProgram) + " \"" + settings.path() + "\" \"" + document + "\" \"" +
                           answers + "\"";
  ASSERT_TRUE(word.Start(ProgramFolder() + "\\" + line, ProgramFolder())) << "cannot start " << kProgram;
  // The macros have run once the program wrote its answers.
  tsltest::WaitUntil([&] {
    return GetFileAttributesA(answers.c_str()) != INVALID_FILE_ATTRIBUTES || !word.Running();
  },
                     kMacrosMs);
  ASSERT_NE(GetFileAttributesA(answers.c_str()), INVALID_FILE_ATTRIBUTES)
      << "the macros did not finish; exit code " << word.Wait(0);
  const std::map<std::string, int> answered = kittest::ReadAnswers(answers);
  const std::map<std::string, int> expected = {{"start", 0}, {"register", 1}, {"topic", 5}, {"link", 8}, {"document", 1}, {"saved", 0}};
  EXPECT_EQ(answered, expected);

  // Word's window: the panel and the splitter beside the document, all
  // three in the frame.
  HWND main = FindWindowA("OpusApp", "Guide.doc - Word");
  ASSERT_NE(main, nullptr);
  HWND frame = ChildOfClass(main, "_WwF");
  ASSERT_NE(frame, nullptr);
  HWND panel = ChildOfClass(frame, "#32770");
  HWND splitter = ChildOfClass(frame, DD_VERTBAR_CLASS);
  HWND documentWindow = ChildOfClass(frame, "_WwB");
  ASSERT_NE(panel, nullptr) << "no panel docked in Word's frame";
  ASSERT_NE(splitter, nullptr);
  ASSERT_NE(documentWindow, nullptr);
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  tsltest::SaveSettledScreenshot(main, "kit_word_standin_docked.bmp");
  kittest::ExpectDockedSideBySide(frame, panel, splitter, documentWindow, kPanelWidth);
  EXPECT_TRUE(IsWindowVisible(panel));
  // Reading and saving the project showed their progress in Word's status
  // area, and gave it back.
  HWND status = ChildOfClass(main, "_WwC");
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(IsWindowVisible(status));
  EXPECT_EQ(ChildOfClass(main, STATUSCLASSNAMEA), nullptr);
  // The panel's caption names the project the settings named.
  char caption[256] = "";
  GetWindowTextA(panel, caption, sizeof(caption));
  const std::string shown = caption;
  EXPECT_TRUE(shown.size() > 12 && shown.compare(shown.size() - 12, 12, " - guide.zep") == 0)
      << "the panel opened the project the settings named: " << shown;

  // Word closes; the library goes with it.
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(word.Wait(kExitMs), 0u) << "the stand-in did not end cleanly";

  // The document: each field took the place of the words it was made on.
  const std::string text = tsltest::ReadFileBytes(document);
  std::smatch topicField, linkField;
  ASSERT_TRUE(std::regex_search(text, topicField, std::regex("\\{MACROBUTTON ZepField TOP([0-9A-F]{8})Getting started\\}")))
      << text;
  ASSERT_TRUE(std::regex_search(text, linkField,
                                std::regex("\\{MACROBUTTON ZepField LNK([0-9A-F]{8})the installation notes\\}")))
      << text;
  std::string unfielded = text;
  unfielded.replace(unfielded.find(linkField[0].str()), linkField[0].length(), "the installation notes");
  unfielded.replace(unfielded.find(topicField[0].str()), topicField[0].length(), "Getting started");
  EXPECT_EQ(unfielded, before) << "no other word of the document changed";

  // The project: the topic and the link the fields name.
  const std::string written = tsltest::ReadFileBytes(project);
  const unsigned topicId = std::stoul(topicField[1].str(), nullptr, 16);
  const unsigned linkId = std::stoul(linkField[1].str(), nullptr, 16);
  EXPECT_TRUE(std::regex_search(written, std::regex("<zeptopic id=\"" + std::to_string(topicId) +
                                                    "\"[^>]* title=\"Getting started\"")))
      << written;
  EXPECT_TRUE(std::regex_search(written, std::regex("<zeplink [^>]*id=\"" + std::to_string(linkId) + "\"")))
      << written;
}

}  // namespace

// The add-in's code in the test's process: its Options in a private
// registry, message boxes answered and recorded, the shell recorded
// instead of started, and a session over the real modbase.dll of the
// program folder when a test asks for one.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "addins/tsltrovix/trovix_session.h"
#include "addins/tsltrovix/trovix_state.h"
#include "common/dialogs/message_box.h"
#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "winlib/catalogue/catalogue_file.h"

namespace trovixtest {

inline std::vector<std::string> g_boxes;
inline int CALLBACK AnswerBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text ? text : "");
  return IDOK;
}

struct ShellCall {
  std::string file;
  std::string parameters;
};
inline std::vector<ShellCall> g_shell;
inline HINSTANCE WINAPI RecordShell(HWND, LPCSTR, LPCSTR file, LPCSTR parameters, LPCSTR, INT) {
  g_shell.push_back({file ? file : "", parameters ? parameters : ""});
  return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(33));
}

inline std::string ProgramFolder() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof(path));
  if (char* slash = strrchr(path, '\\')) *slash = 0;
  return path;
}

class TrovixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(registry_.active());
    ASSERT_TRUE(WriteOption(ProgramFolder().c_str(), "ProgramDir"));
    g_boxes.clear();
    g_shell.clear();
    previousHook_ = SetMessageBoxHook(AnswerBox);
    trovix::SetShellOpen(RecordShell);
    trovix::State().instance = GetModuleHandleA(nullptr);
  }
  void TearDown() override {
    trovix::TrovixState& state = trovix::State();
    FreeCatalogueTree(&state.settings);
    if (state.table.DeleteAllFromLinkedList) {
      state.table.DeleteAllFromLinkedList(&state.scannedStyles);
      state.table.DeleteAllFromLinkedList(&state.referencedDocuments);
    }
    trovix::EndTrovixSession();
    trovix::SetShellOpen(nullptr);
    SetMessageBoxHook(previousHook_);
  }
  // A session over the program folder's modbase.
  void StartSession() { ASSERT_EQ(trovix::StartTrovixSession(), 1); }

  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir folder_;
  MessageBoxHook previousHook_ = nullptr;
};

// A page as Word saves a document: its style sheet names the Word styles
// of its paragraphs.
inline std::string WordPage(const std::string& body) {
  return "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\">\r\n<head>\r\n"
         "<meta name=Generator content=\"Microsoft Word 15\">\r\n<style>\r\n<!--\r\n"
         "p.MsoNormal, li.MsoNormal, div.MsoNormal {mso-style-parent:\"\"; margin:0cm;}\r\n"
         "h1 {mso-style-link:\"Heading 1 Char\"; mso-outline-level:1;}\r\n"
         "h2 {mso-style-link:\"Heading 2 Char\"; mso-outline-level:2;}\r\n"
         "p.MsoHeading7, li.MsoHeading7 {mso-style-name:\"Heading 7\"; mso-outline-level:7;}\r\n"
         "p.Note, li.Note {mso-style-name:Note;}\r\n"
         "span.Strong {mso-style-name:Strong;}\r\n"
         "-->\r\n</style>\r\n</head>\r\n<body lang=EN-US>\r\n<div class=WordSection1>\r\n" +
         body + "</div>\r\n</body>\r\n</html>\r\n";
}

// A window layout template: the example's project of frames without its
// contents (and without the file it copies along); it asks for Word's
// lists as HTML lists. Empty when the example cannot be read.
inline std::string FramesLayoutTemplate() {
  std::string text = tsltest::ReadFileBytes(TSL_SOURCE_DIR "/examples/manual/manual.tsl");
  const size_t from = text.find("<toc-layout>");
  const size_t to = text.find("</toc-layout>");
  if (from == std::string::npos || to == std::string::npos) return std::string();
  text.erase(from, to + strlen("</toc-layout>") - from);
  const size_t baggage = text.find("<baggage-file ");
  if (baggage != std::string::npos) text.erase(baggage, text.find("/>", baggage) + 2 - baggage);
  return text;
}

}  // namespace trovixtest

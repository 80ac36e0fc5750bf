// Tessapress started in-process for a test suite: its file dialogs and
// message boxes answered by the test, pages reachable by index, and copies
// of the example project in the artifacts folder.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "apps/shared/record_tree.h"
#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/message_box.h"
#include "common/settings.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"

namespace presstest {

inline std::vector<std::string> g_files;  // the next file dialog's answer
inline std::vector<std::string> g_boxes;  // texts of the boxes shown
inline int g_boxAnswer = IDOK;

inline std::vector<std::string> AnswerFileDialog(const press::FileDialogRequest&) { return g_files; }

inline int CALLBACK AnswerBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text ? text : "");
  return g_boxAnswer;
}

inline std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (char* slash = strrchr(path, '\\')) *slash = 0;
  return path;
}

class TessapressTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    press::SetFileDialogHook(AnswerFileDialog);
    SetMessageBoxHook(AnswerBox);
    // Builds copy the runtime from the program folder.
    WriteOption(ProgramFolder().c_str(), "ProgramDir");
    main_ = press::StartTessapress(GetModuleHandleA(nullptr), "");
  }
  static void TearDownTestSuite() {
    if (main_) {
      press::State().modified = false;
      DestroyWindow(main_);
      tsltest::PumpPendingMessages();
      press::EndTessapress();
    }
    SetMessageBoxHook(nullptr);
    press::SetFileDialogHook(nullptr);
  }
  void SetUp() override {
    ASSERT_NE(main_, nullptr);
    g_boxes.clear();
    g_files.clear();
    g_boxAnswer = IDOK;
  }
  static void Pump() {
    for (int round = 0; round < 5; ++round) tsltest::PumpPendingMessages();
  }
  static HWND Page(int index) { return press::State().pages[index]; }
  static HWND ContentsTree() { return GetDlgItem(Page(0), IDC_PRESS_TREE); }
  static std::string LogText() {
    HWND log = GetDlgItem(Page(2), IDC_PRESS_LOG);
    std::string text(static_cast<size_t>(GetWindowTextLengthA(log)) + 1, '\0');
    GetWindowTextA(log, text.data(), static_cast<int>(text.size()));
    text.resize(strlen(text.c_str()));
    return text;
  }
  static std::string Caption() {
    char caption[256] = "";
    GetWindowTextA(main_, caption, sizeof(caption));
    return caption;
  }
  // A copy of the example project in the artifacts folder.
  static std::string CopyExample(const char* name) {
    const char* examples = getenv("TSL_EXAMPLES");
    EXPECT_NE(examples, nullptr);
    if (!examples) return {};
    const std::string folder = tsltest::ArtifactPath(name);
    DeleteDirectory(folder.c_str());
    EXPECT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), folder.c_str()), 0);
    return folder;
  }
  // Opens a project as an author does, the open one counted as saved.
  static bool Open(const std::string& path) {
    press::State().modified = false;
    return press::OpenPublishingProject(main_, path.c_str()) == 1;
  }
  static std::string Screenshot(HWND window, const char* name) {
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    Pump();
    return tsltest::SaveScreenshotAfterPaint(window, name);
  }

  static inline HWND main_ = nullptr;
};

}  // namespace presstest

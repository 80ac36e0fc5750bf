// Tessapress driven as an author drives it, in-process under Xvfb: open
// the example project, add a document to the contents, choose the engine
// and build from the Build menu, then read the log; each page is saved as
// a screenshot. File dialogs and message boxes are answered by the test.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "apps/shared/record_tree.h"
#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/message_box.h"
#include "common/settings.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"

namespace {

std::vector<std::string> g_files;       // the next file dialog's answer
std::vector<std::string> g_boxes;       // texts of the boxes shown
int g_boxAnswer = IDOK;

std::vector<std::string> AnswerFileDialog(const press::FileDialogRequest&) { return g_files; }

int CALLBACK AnswerBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text ? text : "");
  return g_boxAnswer;
}

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (char* slash = strrchr(path, '\\')) *slash = 0;
  return path;
}

class Tessapress : public ::testing::Test {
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
    g_boxAnswer = IDOK;
  }
  static void Pump() {
    for (int round = 0; round < 5; ++round) tsltest::PumpPendingMessages();
  }
  static HWND Page(int index) { return press::State().pages[index]; }
  static std::string LogText() {
    HWND log = GetDlgItem(Page(2), IDC_PRESS_LOG);
    std::string text(static_cast<size_t>(GetWindowTextLengthA(log)) + 1, '\0');
    GetWindowTextA(log, text.data(), static_cast<int>(text.size()));
    text.resize(strlen(text.c_str()));
    return text;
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
  static std::string Screenshot(HWND window, const char* name) {
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    Pump();
    return tsltest::SaveScreenshotAfterPaint(window, name);
  }

  static HWND main_;
};
HWND Tessapress::main_ = nullptr;

TEST_F(Tessapress, OpensEditsBuildsAndReadsTheLog) {
  const std::string folder = CopyExample("tessapress_project");
  const std::string project = folder + "\\manual.tsl";
  ASSERT_EQ(press::OpenPublishingProject(main_, project.c_str()), 1) << (g_boxes.empty() ? "" : g_boxes[0]);
  char caption[256];
  GetWindowTextA(main_, caption, sizeof(caption));
  EXPECT_STREQ(caption, "Tessaline Tessapress - manual.tsl");
  Pump();
  Screenshot(main_, "tessapress_contents.bmp");

  // Add a document through New file (the file dialog answers).
  HWND tree = GetDlgItem(Page(0), IDC_PRESS_TREE);
  const int before = static_cast<int>(TreeView_GetCount(tree));
  const std::string added = folder + "\\chapters\\appendix.htm";
  ASSERT_TRUE(tsltest::WriteFileBytes(added,
      "<html><head><title>Appendix</title></head><body><h1>Appendix</h1><p>Late additions.</p></body></html>"));
  g_files = {added};
  SendMessageA(Page(0), RECORDTREEM_CONTEXTMENU, IDM_ENTRY_FILE, 0);
  Pump();
  EXPECT_GT(static_cast<int>(TreeView_GetCount(tree)), before);
  EXPECT_TRUE(press::State().modified);
  Screenshot(main_, "tessapress_contents_added.bmp");

  // The frames page shows the engine's layout window.
  SendMessageA(main_, WM_COMMAND, IDM_VIEW_FRAMES + IDM_ENGINE_STEP, 0);
  Pump();
  EXPECT_EQ(press::State().currentPage, 1);
  Screenshot(main_, "tessapress_frames.bmp");

  // Build > the first engine: it becomes the project's engine, the build runs.
  std::vector<ModuleEntry*> engines = press::Engines();
  ASSERT_FALSE(engines.empty());
  SendMessageA(main_, WM_COMMAND, IDM_BUILD_COMPILE + IDM_ENGINE_STEP, 0);
  Pump();
  const std::string log = LogText();
  EXPECT_NE(log.find("Building project \"manual.tsl\" ..."), std::string::npos) << log;
  EXPECT_NE(log.find("Target system: "), std::string::npos) << log;
  EXPECT_NE(log.find("warning(s),  "), std::string::npos) << log;
  EXPECT_NE(log.find("Building of \"manual.tsl\" completed"), std::string::npos) << log;
  EXPECT_EQ(press::State().errors, 0) << log;
  EXPECT_TRUE(tsltest::FileExists(folder + "\\Output files\\default.htm"));
  Screenshot(main_, "tessapress_build.bmp");
}

}  // namespace

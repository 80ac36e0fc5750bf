// Tessapress driven as an author drives it, in-process under Xvfb: open
// the example project, add a document to the contents, choose the engine
// and build from the Build menu, then read the log; each page is saved as
// a screenshot. File dialogs and message boxes are answered by the test.
#include "apps/tessapress/tests/tessapress_fixture.h"

namespace {

using namespace presstest;
using Tessapress = TessapressTest;

TEST_F(Tessapress, OpensEditsBuildsAndReadsTheLog) {
  const std::string folder = CopyExample("tessapress_project");
  const std::string project = folder + "\\manual.tsl";
  ASSERT_EQ(press::OpenPublishingProject(main_, project.c_str()), 1) << (g_boxes.empty() ? "" : g_boxes[0]);
  EXPECT_EQ(Caption(), "Tessaline Tessapress - manual.tsl");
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
  EXPECT_NE(log.find("warning(s),  0 information message(s)"), std::string::npos) << log;
  EXPECT_NE(log.find("Building of \"manual.tsl\" completed"), std::string::npos) << log;
  EXPECT_EQ(press::State().errors, 0) << log;
  EXPECT_TRUE(tsltest::FileExists(folder + "\\manual output\\default.htm"));
  Screenshot(main_, "tessapress_build.bmp");
}

}  // namespace

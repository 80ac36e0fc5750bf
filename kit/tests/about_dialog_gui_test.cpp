// The kit's About dialog: the product and version from the library's
// version block, the registered user and company, and the memory line.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "kit/panel/about_dialog.h"
#include "kit/panel/about_resource.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/library_version.h"

namespace {

class AboutDialog : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(registry_.active());
    // Bound as Word binds it, so that the library can be loaded as Word
    // loads it.
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), folder_.file("manual.zep"), nullptr));
  }
  void TearDown() override { kittest::StopKitInProcess(); }
  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
};

TEST_F(AboutDialog, TheMemoryLineRoundsUpToItsUnit) {
  struct Case {
    uint32_t bytes, handles;
    const char* line;
  } cases[] = {
      {0, 0, "0 bytes in 0 handles"},
      {1023, 1, "1023 bytes in 1 handles"},
      {1024, 1, "2 Kbytes in 1 handles"},
      {1048575, 64, "1024 Kbytes in 64 handles"},
      {1048576, 65, "2 Mbytes in 65 handles"},
      {0xFFFFFFFFu, 9, "4096 Mbytes in 9 handles"},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::FormatMemoryLine(c.bytes, c.handles), c.line) << c.bytes;
}

uint32_t TSL_API FakeStats(uint32_t* bytes, uint32_t* pages) {
  *bytes = 5000;
  *pages = 3;
  return 3;
}

TEST_F(AboutDialog, ShowsProductUserCompanyAndMemory) {
  ASSERT_EQ(WriteOption("Ann Author", "User"), 1);
  ASSERT_EQ(WriteOption("Hollenbrake Docs", "Company"), 1);
  lstrcpynA(kit::Kit().productName, "Tessaline Kit", sizeof(kit::Kit().productName));
  kit::g_table.GetMemoryStats = FakeStats;
  // The dialog runs in the library as Word loads it, whose version block
  // names the product.
  const std::string library = kittest::ProgramFolder() + "\\TslZep.dll";
  const std::string expected =
      kittest::VersionString(library, "ProductName") + " " + kittest::VersionString(library, "FileVersion");
  ASSERT_GT(expected.size(), 1u);
  HINSTANCE resources = kit::g_instance;
  kit::g_instance = LoadLibraryA(library.c_str());
  ASSERT_NE(kit::g_instance, nullptr);
  HWND dialog = CreateDialogParamA(kit::g_instance, MAKEINTRESOURCEA(IDD_ABOUT), nullptr, kit::DoAboutMsgs, 0);
  ASSERT_NE(dialog, nullptr);
  // Its template shows it, as Word's user sees it.
  EXPECT_TRUE(IsWindowVisible(dialog));
  tsltest::PumpPendingMessages();
  auto text = [&](int id) {
    char buffer[256] = "";
    if (id) GetDlgItemTextA(dialog, id, buffer, sizeof(buffer));
    else GetWindowTextA(dialog, buffer, sizeof(buffer));
    return std::string(buffer);
  };
  EXPECT_EQ(text(0), "About Tessaline Kit");
  EXPECT_EQ(text(IDC_ABOUT_USER), "Ann Author");
  EXPECT_EQ(text(IDC_ABOUT_COMPANY), "Hollenbrake Docs");
  EXPECT_EQ(text(IDC_ABOUT_MEMORY), "5 Kbytes in 3 handles");
  EXPECT_EQ(text(IDC_ABOUT_PRODUCT), expected);
  tsltest::SaveScreenshotAfterPaint(dialog, "kit_about_dialog.bmp");
  SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  DestroyWindow(dialog);
  FreeLibrary(kit::g_instance);
  kit::g_instance = resources;
}

}  // namespace

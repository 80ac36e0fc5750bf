// The host services the kit puts into its callback table: applying a page
// redraws the engine's designer on an open window-layout page and answers
// the designer's answer; the version text tells its length; the default
// output folder follows the project, or the user's documents while the
// project is untitled. The kit's code runs in the test's own process.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/dialogs/record_pages.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "host/tests/host_binding.h"
#include "kit/records/kit_handlers.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/library_version.h"

namespace {

using kit::Kit;

constexpr UINT kLayoutRedraw = 2040;
constexpr LRESULT kDesignerAnswer = 77;

// What reached the designer's window and the applied page.
std::vector<UINT> g_designerSaw;
WNDPROC g_designerProc = nullptr;
int g_applied = 0;

LRESULT CALLBACK WatchDesigner(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kLayoutRedraw) {
    g_designerSaw.push_back(message);
    CallWindowProcA(g_designerProc, window, message, wParam, lParam);
    return kDesignerAnswer;
  }
  return CallWindowProcA(g_designerProc, window, message, wParam, lParam);
}

class HostSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), folder_.file("manual.zep"), nullptr));
    BindRecordPages(kit::g_instance, [] { return &kit::g_table; });
    ASSERT_TRUE(kit::RegisterKitWindowClasses(kit::g_instance));
    kit::FillKitHostSlots();
    window_ = std::make_unique<tsltest::TestWindow>(640, 420);
    g_designerSaw.clear();
    g_applied = 0;
    window_->handler = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(PSN_APPLY)) {
        ++g_applied;
        return 0;
      }
      return std::nullopt;
    };
  }
  void TearDown() override {
    window_.reset();
    kit::UnregisterKitWindowClasses(kit::g_instance);
    kittest::StopKitInProcess();
  }

  // The project's settings record of modbase's browser engine.
  RecordNode* BrowserLayout() {
    RecordNode* compilers = RecordData<ZepProjectData>(Kit().project)->compilers;
    for (RecordNode* record = compilers ? compilers->child : nullptr; record; record = record->next) {
      const auto* data = RecordData<ZepCompilerData>(record);
      if (data->module == 1 && data->item == 7) return record;
    }
    // A new project gets an engine's settings when it is first checked.
    ModuleEntry* engine = host_.table.GetModulePntr(1, 7);
    if (!compilers || !engine) return nullptr;
    return kit::CreateRecord(REC_ZEP_COMPILER, reinterpret_cast<WPARAM>(engine), reinterpret_cast<LPARAM>(compilers));
  }

  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
  std::unique_ptr<tsltest::TestWindow> window_;
};

TEST_F(HostSlots, ApplyingAPageRedrawsTheOpenLayoutDesigner) {
  // No layout page open: the page is applied, nothing is redrawn.
  EXPECT_EQ(kit::g_table.UpdateFrameWindow(window_->hwnd()), 0);
  EXPECT_EQ(g_applied, 1);

  RecordNode* record = BrowserLayout();
  ASSERT_NE(record, nullptr);
  PROPSHEETPAGEA sheet{};
  sheet.dwSize = sizeof(sheet);
  sheet.lParam = reinterpret_cast<LPARAM>(record);
  HWND page = CreateDialogParamA(kit::g_instance, MAKEINTRESOURCEA(IDD_ZEP_COMPILER), window_->hwnd(),
                                 kit::DoZepCompilerMsgs, reinterpret_cast<LPARAM>(&sheet));
  ASSERT_NE(page, nullptr);
  HWND frame = GetDlgItem(page, IDC_LAYOUT_FRAME);
  ASSERT_NE(frame, nullptr);
  HWND designer = GetWindow(frame, GW_CHILD);
  ASSERT_NE(designer, nullptr);
  g_designerProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(designer, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchDesigner)));

  EXPECT_EQ(kit::g_table.UpdateFrameWindow(window_->hwnd()), kDesignerAnswer);
  EXPECT_EQ(g_applied, 2);
  EXPECT_EQ(g_designerSaw, std::vector<UINT>{kLayoutRedraw});
  // Without a page to apply the designer is still redrawn.
  EXPECT_EQ(kit::g_table.UpdateFrameWindow(nullptr), kDesignerAnswer);
  EXPECT_EQ(g_applied, 2);
  EXPECT_EQ(g_designerSaw.size(), 2u);

  SetWindowLongPtrA(designer, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_designerProc));
  DestroyWindow(page);
  EXPECT_EQ(kit::g_table.UpdateFrameWindow(nullptr), 0);
  EXPECT_EQ(g_designerSaw.size(), 2u);
}

TEST_F(HostSlots, TheVersionTextIsTheProductAndFileVersionWithItsLength) {
  const std::string library = kittest::ProgramFolder() + "\\TslZep.dll";
  const std::string expected =
      kittest::VersionString(library, "ProductName") + " " + kittest::VersionString(library, "FileVersion");
  ASSERT_GT(expected.size(), 1u);
  // The text is read from the library the kit's code runs in: here the
  // library loaded as Word loads it, in the place of the resources alone.
  HINSTANCE resources = kit::g_instance;
  kit::g_instance = LoadLibraryA(library.c_str());
  ASSERT_NE(kit::g_instance, nullptr);
  char text[256];
  memset(text, '#', sizeof(text));
  const int length = kit::g_table.GetVersionText(text);
  FreeLibrary(kit::g_instance);
  kit::g_instance = resources;
  EXPECT_EQ(std::string(text), expected);
  EXPECT_EQ(length, static_cast<int>(expected.size()));
}

TEST_F(HostSlots, TheDefaultOutputFolderFollowsTheProject) {
  struct Case {
    const char* name;
    int untitled;
    const char* project;
    const char* personal;  // the user's documents folder, or null for none
    const char* folder;
  } cases[] = {
      {"untitled, no documents folder", 1, "", nullptr, "c:\\untitled"},
      {"untitled, in the user's documents", 1, "", "D:\\Users\\ann\\Documents", "D:\\Users\\ann\\Documents\\untitled"},
      {"a saved project", 0, "d:\\help\\manual.zep", "D:\\Docs", "d:\\help\\manual"},
      {"a dot in a folder is no extension", 0, "d:\\help.v2\\manual", nullptr, "d:\\help.v2\\manual"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tsltest::PrivateUserRegistry user;
    ASSERT_TRUE(user.active());
    if (c.personal) {
      HKEY key = nullptr;
      ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                ERROR_SUCCESS);
      RegSetValueExA(key, "Personal", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.personal),
                     static_cast<DWORD>(strlen(c.personal) + 1));
      RegCloseKey(key);
    }
    Kit().untitled = c.untitled;
    lstrcpynA(Kit().projectPath, c.project, sizeof(Kit().projectPath));
    char folder[MAX_PATH];
    memset(folder, '#', sizeof(folder));
    kit::g_table.GetDefaultOutputDirectory(folder);
    EXPECT_EQ(std::string(folder), c.folder);
  }
}

}  // namespace

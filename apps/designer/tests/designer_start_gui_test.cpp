// The designer started as a user starts it, in a process of its own, under
// each of its two names: Developer.exe opens in full design mode; a copy
// under any other name opens in editing mode, and refuses to start without
// a company or department catalogue to edit. Its window must come up
// visible and walk its pages from its own keys and buttons.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/settings/settings.h"
#include "common/tests/support/saved_option.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/settled_waits.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_file.h"

namespace {

using tsltest::WaitUntil;

struct FoundWindow {
  DWORD process;
  HWND found;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<FoundWindow*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->process || !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

HWND WaitForWindow(DWORD process, DWORD timeoutMs) {
  FoundWindow search{process, nullptr};
  tsltest::WaitUntil([&] {
    EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  },
                     timeoutMs);
  return search.found;
}

// The text a window of the other process holds (GetWindowText would only
// give a control's creation text there).
std::string Text(HWND window) {
  char text[512] = "";
  DWORD_PTR length = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &length);
  return text;
}

// The visible window of the process with the caption, or null.
HWND FindCaptioned(DWORD process, const char* caption) {
  HWND found = nullptr;
  while ((found = FindWindowExA(nullptr, found, nullptr, caption)) != nullptr) {
    DWORD owner = 0;
    GetWindowThreadProcessId(found, &owner);
    if (owner == process && IsWindowVisible(found)) return found;
  }
  return nullptr;
}

// A copy of the program under a name of its own, run until the test ends.
class Program {
 public:
  Program(const tsltest::TempDir& folder, const char* name) {
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string bin = self;
    bin.erase(bin.find_last_of('\\') + 1);
    path_ = folder.file(name);
    copied_ = CopyFileA((bin + "Developer.exe").c_str(), path_.c_str(), FALSE) != 0;
    if (!copied_) return;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + path_ + "\"";
    started_ = CreateProcessA(path_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              folder.path().c_str(), &startup, &process_) != 0;
  }
  ~Program() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 10000);
    const tsl::KernelHandle thread(process_.hThread), program(process_.hProcess);
  }
  bool started() const { return copied_ && started_; }
  DWORD id() const { return process_.dwProcessId; }
  bool Ended(DWORD timeoutMs) const { return WaitForSingleObject(process_.hProcess, timeoutMs) == WAIT_OBJECT_0; }

 private:
  std::string path_;
  bool copied_ = false;
  bool started_ = false;
  PROCESS_INFORMATION process_{};
};

using tsltest::SavedOption;

class DesignerStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Global", "Company", "Department"})
      ASSERT_TRUE(CreateDirectoryA(catalogs_.file(name).c_str(), nullptr));
  }
  void WriteCatalog(const char* folder, const char* name) {
    CatalogueTree* tree = nullptr;
    CreateCatalogueTree(&tree);
    const std::string path = catalogs_.file(std::string(folder) + "\\" + name + ".tsk");
    ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, path.c_str()), 1);
    FreeCatalogueTree(&tree);
  }
  tsltest::TempDir catalogs_;
  tsltest::TempDir programs_;
  SavedOption global_{"GlobalCatalogs", catalogs_.file("Global")};
  SavedOption company_{"CompanyCatalogs", catalogs_.file("Company")};
  SavedOption department_{"DepartmentCatalogs", catalogs_.file("Department")};
};

TEST_F(DesignerStartTest, DeveloperOpensInFullDesignModeAndWalksItsPages) {
  WriteCatalog("Global", "Sales");
  Program developer(programs_, "Developer.exe");
  ASSERT_TRUE(developer.started());
  HWND main = WaitForWindow(developer.id(), 20000);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Text(main), "Tessaline Developer");
  HWND tree = GetDlgItem(main, IDC_CATALOGS);
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(IsWindowVisible(tree));
  tsltest::SaveSettledScreenshot(main, "designer_started.bmp");

  // The keyboard: Down selects the first catalogue, Enter goes on, which
  // makes a company catalogue from the global one.
  SetForegroundWindow(main);
  SetFocus(tree);
  SendMessageA(tree, WM_KEYDOWN, VK_HOME, 0);
  SendMessageA(tree, WM_KEYDOWN, VK_DOWN, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(GetDlgItem(main, IDC_NEXT)) != 0; }));
  PostMessageA(GetDlgItem(main, IDC_NEXT), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(GetDlgItem(main, IDC_START)) != 0; }));
  EXPECT_TRUE(tsltest::FileExists(catalogs_.file("Company\\Based on Sales.tsk")));
  PostMessageA(GetDlgItem(main, IDC_START), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return GetDlgItem(main, IDC_TITLE) && IsWindowVisible(GetDlgItem(main, IDC_TITLE)); }));
  EXPECT_EQ(Text(GetDlgItem(main, IDC_TITLE)), "Based on Sales");
  tsltest::SaveSettledScreenshot(main, "designer_started_properties.bmp");

  // Ctrl with the digit a label underlines opens the prompt of the control
  // after that label, with the text Editor shows.
  struct PromptKey {
    char key;
    const char* prompt;
  };
  const PromptKey keys[] = {
      {'1', "Enter the title of the catalog."},
      {'2', "Check the properties that authors may set and enter their values."},
  };
  for (const PromptKey& key : keys) {
    SCOPED_TRACE(key.key);
    SetForegroundWindow(main);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }));
    // A key typed while the window is still taking the foreground can be
    // lost on the way: type it again, a few times at most.
    HWND dialog = nullptr;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
      tsltest::TypeControlKey(key.key);
      WaitUntil([&] { return (dialog = FindCaptioned(developer.id(), "Item properties")) != nullptr; }, 3000);
    }
    ASSERT_NE(dialog, nullptr) << "Ctrl+" << key.key << " opened no prompt";
    EXPECT_EQ(Text(GetDlgItem(dialog, IDC_PROMPT_TEXT)), key.prompt);
    if (key.key == '1') tsltest::SaveSettledScreenshot(dialog, "designer_prompt_dialog.bmp");
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return FindCaptioned(developer.id(), "Item properties") == nullptr; }));
  }

  // Closing with the close box after no change ends the program without a question.
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(developer.Ended(20000));
}

TEST_F(DesignerStartTest, AnyOtherNameOpensEditorWhichNeedsACatalogToEdit) {
  {
    // Without a company or department catalogue Editor explains and ends.
    Program editor(programs_, "Editor.exe");
    ASSERT_TRUE(editor.started());
    HWND box = WaitForWindow(editor.id(), 20000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Text(box), "Tessaline Editor");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(editor.Ended(20000));
  }
  WriteCatalog("Company", "Sales");
  Program editor(programs_, "Catalogs.exe");
  ASSERT_TRUE(editor.started());
  HWND main = WaitForWindow(editor.id(), 20000);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Text(main), "Tessaline Editor");
  tsltest::SaveSettledScreenshot(main, "editor_started.bmp");
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(editor.Ended(20000));
}

}  // namespace

// Tessapress driven as an author drives it, in-process under Xvfb: open
// the example project, add a document to the contents, choose the engine
// and build from the Build menu, then read the log; each page is saved as
// a screenshot. File dialogs and message boxes are answered by the test.
#include "apps/tessapress/tests/tessapress_fixture.h"
#include "winlib/engine_commands.h"

#include <cctype>
#include <functional>

#include "apps/zeploader/tests/loader_fixtures.h"
#include "common/tests/support/tree_item_text.h"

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
  SendMessageA(Page(0), RECM_CONTEXTMENU, IDM_ENTRY_FILE, 0);
  Pump();
  EXPECT_GT(static_cast<int>(TreeView_GetCount(tree)), before);
  EXPECT_TRUE(press::State().modified);
  Screenshot(main_, "tessapress_contents_added.bmp");

  // The frames page shows the engine's layout window.
  SendMessageA(main_, WM_COMMAND, IDM_VIEW_FRAMES + kEngineCommandStep, 0);
  Pump();
  EXPECT_EQ(press::State().currentPage, 1);
  Screenshot(main_, "tessapress_frames.bmp");

  // Build > the first engine: it becomes the project's engine, the build runs.
  std::vector<ModuleEntry*> engines = press::Engines();
  ASSERT_FALSE(engines.empty());
  SendMessageA(main_, WM_COMMAND, IDM_BUILD_COMPILE + kEngineCommandStep, 0);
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

// Test opens the built site with the program the system registers for web
// pages. One that cannot be started, or that ends at once with an error (a
// browser that refuses to run as root), is said in a box that names the
// page to open by hand.
TEST_F(Tessapress, TestSaysWhenTheBrowserCannotOpenTheSite) {
  // A copy of its own: the site of the test above is read by a browser check.
  const std::string folder = CopyExample("tessapress_test_command");
  ASSERT_EQ(press::OpenPublishingProject(main_, (folder + "\\manual.tsl").c_str()), 1)
      << (g_boxes.empty() ? "" : g_boxes[0]);
  SendMessageA(main_, WM_COMMAND, IDM_BUILD_COMPILE + kEngineCommandStep, 0);
  Pump();
  const std::string page = folder + "\\manual output\\default.htm";
  ASSERT_TRUE(tsltest::FileExists(page)) << LogText();
  constexpr char kBrowserProgId[] = "Tessaline.PressTestBrowser";
  loadertest::ClassKeys classes({".htm", kBrowserProgId});
  const std::string byHand = "\r\nOpen \"" + page + "\" by hand in a Web browser.";
  const struct {
    const char* name;
    std::string program;
    std::string said;
  } cases[] = {
      {"a browser that refuses to start", ProgramFolder() + "\\refusing_browser.exe",
       "The program that opens \"" + page + "\" ended at once with error 1." + byHand},
      {"a browser that is not there", folder + "\\no such browser.exe", "Can't execute \"" + page + "\"" + byHand},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegSetValueA(HKEY_CLASSES_ROOT, ".htm", REG_SZ, kBrowserProgId, 0);
    RegSetValueA(HKEY_CLASSES_ROOT, (std::string(kBrowserProgId) + "\\shell\\open\\command").c_str(), REG_SZ,
                 ("\"" + c.program + "\" \"%1\"").c_str(), 0);
    g_boxes.clear();
    SendMessageA(main_, WM_COMMAND, IDM_BUILD_TEST, 0);
    // The program's end is looked for while the window goes on.
    EXPECT_TRUE(tsltest::WaitUntil([] {
      tsltest::PumpPendingMessages();
      return !g_boxes.empty();
    },
                                   60000));
    EXPECT_EQ(g_boxes, std::vector<std::string>{c.said});
    // The log names the page too, whatever the program does with it.
    const std::string log = LogText();
    EXPECT_NE(log.find("Test opens \"" + page + "\"; should no browser show it, open it by hand."), std::string::npos)
        << log;
  }
}

// The window a modal loop shows, found from a timer while it runs: the
// check runs on it and the window is closed with its Close button.
struct ModalCheck {
  static inline std::function<void(HWND)> check;
  static inline bool ran = false;
  static BOOL CALLBACK OwnedDialog(HWND window, LPARAM found) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (strcmp(name, "#32770") || !IsWindowVisible(window) || GetWindow(window, GW_OWNER) != press::State().main)
      return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  static void CALLBACK Find(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), OwnedDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return;
    KillTimer(nullptr, timer);
    ran = true;
    check(dialog);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  }
  // Sends `command` to `window` and runs `inDialog` on the dialog it opens.
  static void Run(HWND window, int command, std::function<void(HWND)> inDialog) {
    check = std::move(inDialog);
    ran = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, Find);
    SendMessageA(window, WM_COMMAND, command, 0);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(ran) << "no dialog for command " << command;
  }
};

std::string WindowText(HWND window) {
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string SelectedTabText(HWND tabs) {
  char text[128] = "";
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  TabCtrl_GetItem(tabs, TabCtrl_GetCurSel(tabs), &item);
  return text;
}

// The toolbar's buttons, "|" for a separator and the tip's index else.
std::vector<std::string> ToolbarShape(HWND toolbar) {
  std::vector<std::string> shape;
  const int count = static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    TBBUTTON button{};
    SendMessageA(toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
    shape.push_back((button.fsStyle & BTNS_SEP) ? "|" : std::to_string(button.iString));
  }
  return shape;
}

// The command of the toolbar button with the tooltip "Show properties".
int PropertiesButton(HWND toolbar) {
  const int count = static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    TBBUTTON button{};
    SendMessageA(toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
    const auto tip = static_cast<size_t>(button.iString);
    if (tip < press::State().tooltips.size() && press::State().tooltips[tip] == "Show properties")
      return button.idCommand;
  }
  return 0;
}

// Each engine's Frames tab shows that engine's layout alone, and its pane
// properties open in the properties dialog; each is saved as a screenshot,
// so that a page cut or crowded in the real dialog shows.
TEST_F(Tessapress, EachEnginesFramesTabShowsItsLayoutAndPaneProperties) {
  const std::string folder = CopyExample("tessapress_engines");
  ASSERT_TRUE(Open(folder + "\\manual.tsl"));
  const std::vector<ModuleEntry*> engines = press::Engines();
  ASSERT_GE(engines.size(), 2u);
  HWND frame = GetDlgItem(Page(1), IDC_PRESS_FRAME);
  for (size_t n = 0; n < engines.size(); ++n) {
    char name[65] = "";
    engines[n]->proc(0, EXTM_GETPAGEINFO, 3, reinterpret_cast<LPARAM>(name));
    SCOPED_TRACE(name);
    SendMessageA(main_, WM_COMMAND, IDM_VIEW_FRAMES + kEngineCommandStep * static_cast<uint32_t>(n + 1), 0);
    Pump();
    EXPECT_EQ(press::State().currentPage, 1);
    EXPECT_EQ(SelectedTabText(press::State().tabs), name);
    std::vector<HWND> shown;
    for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (IsWindowVisible(child)) shown.push_back(child);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(static_cast<int>(GetWindowLongPtrA(shown[0], GWLP_ID)),
              static_cast<int>(reinterpret_cast<intptr_t>(engines[n])));
    // The engine's buttons follow the six of the page, each whole: no
    // separator ends the toolbar or stands beside another.
    const std::vector<std::string> shape = ToolbarShape(GetDlgItem(Page(1), IDC_PRESS_TOOLBAR));
    ASSERT_GT(shape.size(), 6u);
    EXPECT_NE(shape.back(), "|");
    for (size_t i = 1; i < shape.size(); ++i) EXPECT_FALSE(shape[i] == "|" && shape[i - 1] == "|") << i;
    std::string shot = name;
    for (char& c : shot)
      if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    Screenshot(main_, ("tessapress_frames_" + shot + ".bmp").c_str());

    const int properties = PropertiesButton(GetDlgItem(Page(1), IDC_PRESS_TOOLBAR));
    ASSERT_NE(properties, 0);
    ModalCheck::Run(Page(1), properties, [&](HWND dialog) {
      EXPECT_GE(TabCtrl_GetItemCount(GetDlgItem(dialog, IDC_PRESS_PROP_TABS)), 1);
      Screenshot(dialog, ("tessapress_pane_properties_" + shot + ".bmp").c_str());
    });
  }
  press::State().modified = false;
}

// Edit > Global properties: the global record with its folders, each
// label whole in the tree.
TEST_F(Tessapress, GlobalPropertiesShowEveryFolderWhole) {
  ModalCheck::Run(main_, IDM_EDIT_GLOBAL, [](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), "Global properties");
    EXPECT_GE(TabCtrl_GetItemCount(GetDlgItem(dialog, IDC_PRESS_PROP_TABS)), 2);
    HWND tree = GetDlgItem(dialog, IDC_PRESS_PROP_TREE);
    RECT client{};
    GetClientRect(tree, &client);
    int labels = 0;
    for (auto item = TreeView_GetFirstVisible(tree); item; item = TreeView_GetNextVisible(tree, item)) {
      RECT label{};
      if (!TreeView_GetItemRect(tree, item, &label, TRUE) || label.top >= client.bottom) break;
      EXPECT_LE(label.right, client.right) << tsltest::TreeItemText(tree, item);
      ++labels;
    }
    EXPECT_GE(labels, 2);
    Screenshot(dialog, "tessapress_global_properties.bmp");
  });
  press::State().modified = false;
}

// Help > About names the program and its version, the licensee of the
// Options, and how much memory the open project takes.
TEST_F(Tessapress, AboutNamesTheProgramAndTheMemoryInUse) {
  ModalCheck::Run(main_, IDM_HELP_ABOUT, [](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), "About Tessapress");
    const std::string version = WindowText(GetDlgItem(dialog, IDC_PRESS_ABOUT_VERSION));
    EXPECT_EQ(version.rfind("Tessaline ", 0), 0u) << version;
    EXPECT_NE(version.find('.'), std::string::npos) << version;
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_PRESS_ABOUT_USER)), "Ann Author");
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_PRESS_ABOUT_COMPANY)), "Hollenbrake Ltd");
    const std::string memory = WindowText(GetDlgItem(dialog, IDC_PRESS_ABOUT_MEMORY));
    EXPECT_NE(memory.find("bytes in "), std::string::npos) << memory;
    EXPECT_NE(memory.find(" handles"), std::string::npos) << memory;
    Screenshot(dialog, "tessapress_about.bmp");
  });
}

}  // namespace

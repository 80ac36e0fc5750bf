// The authoring panel docked in Word's stand-in, with the kit's code in the
// test's process: its tabs and pages, a new project made from the Tasks
// page, a document added, the build run through Word's macros and the real
// engine, and the output viewed; then the build's steps for a master and
// its slaves, for an answer of each kind.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/text/text_encoding.h"
#include "common/controls/control_class.h"
#include "common/controls/splitter_bar.h"
#include "common/controls/task_pane.h"
#include "common/dialogs/message_box.h"
#include "common/dialogs/record_pages.h"
#include "common/settings/settings.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/text/system_error_text.h"
#include "winlib/record_tree.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "interfaces/record_flags.h"
#include "kit/kit_resource.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/pages/property_sheet.h"
#include "kit/pages/tree_pages.h"
#include "kit/project/company_projects.h"
#include "kit/project/record_cleanup_resource.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/kyt_sample.h"
#include "common/tests/support/unreadable_kit_projects.h"
#include "kit/tests/user_settings_key.h"
#include "kit/tests/window_waiter.h"
#include "kit/tests/word_standin.h"
#include "kit/word/word_bridge.h"
#include "kit/word/zep_command.h"
#include "kit/word/panel_dock.h"
#include "kit/project/kit_options.h"
#include "kit/panel/panel_windows.h"
#include "common/win/handles.h"

namespace {

using kit::Kit;

// Word's stand-in calling the kit's code of this process, doing Word's
// side of every request the kit makes.
class WordStandIn : public kittest::WordStandIn {
 public:
  WordStandIn() : kittest::WordStandIn("Document1 - Word", 10, 10, 980, 700) {
    zepCommand = ZepCommand;
    playRequests = true;
  }
};

std::vector<std::pair<UINT, WPARAM>> g_steps;
void TraceStep(UINT message, WPARAM wParam) { g_steps.emplace_back(message, wParam); }

std::vector<std::string> g_shellOpened, g_shellParameters;
INT_PTR RecordShellOpen(HWND, const char* file, const char* parameters, const char*) {
  g_shellOpened.emplace_back(file ? file : "");
  g_shellParameters.emplace_back(parameters ? parameters : "");
  return 42;
}
std::string g_templatePath, g_newPath;
bool ChooseNewProject(HWND, std::string* templatePath, std::string* newPath) {
  *templatePath = g_templatePath;
  *newPath = g_newPath;
  return true;
}
// The file the author picks in the next file dialog; none cancels it.
std::string g_chosenFile;
std::vector<std::string> g_fileDialogs;  // their titles
bool ChooseGivenFile(HWND, bool, const char* title, const char*, const char*, const char*, std::string* path) {
  g_fileDialogs.emplace_back(title ? title : "");
  *path = g_chosenFile;
  return !g_chosenFile.empty();
}
const kit::ProjectDialogs kDialogs = {ChooseNewProject, ChooseGivenFile, RecordShellOpen};

std::vector<std::string> g_boxes;
// What the author answers a question (Yes / No, or Yes / No / Cancel)
// with; IDOK answers none.
int g_questionAnswer = IDOK;
int CALLBACK RecordBox(HWND, const char* text, const char*, UINT type) {
  g_boxes.emplace_back(text ? text : "");
  const UINT buttons = type & MB_TYPEMASK;
  return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? g_questionAnswer : IDOK;
}

// Handles what the panel and the stand-in queued for this thread (the
// windows are all the test's own), bounded.
void Pump() { ASSERT_TRUE(tsltest::PumpUntilIdle()); }
using tsltest::PumpUntil;

struct DescendantSearch {
  int id;
  HWND found;
};
BOOL CALLBACK MatchDescendant(HWND child, LPARAM data) {
  auto* search = reinterpret_cast<DescendantSearch*>(data);
  if (GetDlgCtrlID(child) == search->id && IsWindowVisible(child)) {
    search->found = child;
    return FALSE;
  }
  return TRUE;
}
HWND FindDescendant(HWND parent, int id) {
  DescendantSearch search{id, nullptr};
  EnumChildWindows(parent, MatchDescendant, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Answers the first dialog of this thread that shows the control: once,
// by a timer of the thread, so that a modal loop of the code under test
// runs it. A dialog that never comes leaves the timer to the next answer.
std::function<void(HWND)> g_answer;
int g_answerControl = 0;
BOOL CALLBACK FindAnswerable(HWND window, LPARAM found) {
  if (IsWindowVisible(window) && FindDescendant(window, g_answerControl)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}
void CALLBACK AnswerWhenUp(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindAnswerable, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog || !g_answer) return;
  KillTimer(nullptr, timer);
  auto answer = std::move(g_answer);
  g_answer = nullptr;
  answer(dialog);
}
void AnswerDialogWith(int control, std::function<void(HWND)> answer) {
  g_answerControl = control;
  g_answer = std::move(answer);
  SetTimer(nullptr, 0, 50, AnswerWhenUp);
}

// Picks the item at the position of the next popup menu of this thread
// with the keyboard, as the author does: Home, Down to it, then Enter. The
// item's text is kept.
int g_menuPosition = 0;
std::string g_pickedText;
void CALLBACK PickWhenMenuUp(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND menu = FindWindowA("#32768", nullptr);
  if (!menu || !IsWindowVisible(menu)) return;
  KillTimer(nullptr, timer);
  char text[300] = "";
  if (HMENU popup = reinterpret_cast<HMENU>(SendMessageA(menu, MN_GETHMENU, 0, 0)))
    GetMenuStringA(popup, static_cast<UINT>(g_menuPosition), text, sizeof(text), MF_BYPOSITION);
  g_pickedText = text;
  // Home first: whether the menu opened with its first item selected or
  // none, the Downs then count from the first item.
  PostMessageA(menu, WM_KEYDOWN, VK_HOME, 0);
  for (int i = 0; i < g_menuPosition; ++i) PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
}
void PickMenuItem(int position) {
  g_menuPosition = position;
  SetTimer(nullptr, 0, 50, PickWhenMenuUp);
}

// The kit's sheets that the author accepts as they come: OK.
BOOL CALLBACK AcceptDialog(HWND window, LPARAM) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof(name));
  HWND ok = GetDlgItem(window, IDOK);
  if (lstrcmpA(name, "#32770") == 0 && IsWindowVisible(window) && ok && IsWindowEnabled(ok))
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
  return TRUE;
}
void CALLBACK AcceptSheets(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AcceptDialog, 0); }
// The kit's sheets that the author closes as they come: Cancel.
BOOL CALLBACK CancelDialog(HWND window, LPARAM) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof(name));
  if (lstrcmpA(name, "#32770") == 0 && IsWindowVisible(window))
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
  return TRUE;
}
void CALLBACK CancelSheets(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), CancelDialog, 0); }

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

constexpr DWORD kBuildMs = 60000;

// How often a page was told it became the one shown.
int g_activations = 0;
WNDPROC g_pageProc = nullptr;
LRESULT CALLBACK CountActivations(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kit::PAGEM_ACTIVATED) ++g_activations;
  return CallWindowProcA(g_pageProc, window, message, wParam, lParam);
}

// What the Build page's message list was given to show, as it arrived:
// lines appended, and cleared with an empty text.
std::string g_listed;
// Whether the build's progress window was seen playing its animation.
bool g_animated = false;
WNDPROC g_listProc = nullptr;
LRESULT CALLBACK ListSpy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == EM_REPLACESEL && lParam) g_listed += reinterpret_cast<const char*>(lParam);
  if (message == WM_SETTEXT && !lParam) g_listed.clear();
  return CallWindowProcA(g_listProc, window, message, wParam, lParam);
}

class KitPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    // The kit's settings and the macros' live in a key of this test alone,
    // which stands in for the user's: tests running beside it see none of
    // what this one sets, and this one needs nothing an earlier test left.
    // The program folder is the one an installation names: the build's,
    // where helpdesk.exe and the runtime files lie.
    settings_ = std::make_unique<kittest::UserSettingsKey>("kit_panel");
    ASSERT_TRUE(settings_->Set("ProgramDir", tsltest::TestProgramFolder()));
    tsl::RegKey user;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, settings_->path().c_str(), 0, KEY_ALL_ACCESS, user.out()), ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, user.get()), ERROR_SUCCESS);
    user.reset();
    // Modbase reads kit projects through the library beside it.
    char program[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, program, sizeof(program));
    std::string library = program;
    library.resize(library.find_last_of('\\') + 1);
    ASSERT_TRUE(CopyFileA((library + "TslZep.dll").c_str(), folder_.file("TslZep.dll").c_str(), FALSE));
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), folder_.file("untitled.zep"),
                                           kit::ShowGenericProperties));
    // Modbase works on the kit's own table, as inside Word.
    auto bind = host_.Export<int(TSL_API*)(CallbackTable*, HINSTANCE)>("ExtCallBacks");
    ASSERT_NE(bind, nullptr);
    ASSERT_EQ(bind(&kit::g_table, GetModuleHandleA(nullptr)), 1);
    kit::g_table.ModuleList = host_.table.ModuleList;
    kit::g_table.HandlerList = host_.table.HandlerList;
    kit::g_table.TocLayoutList = host_.table.TocLayoutList;
    kit::g_table.GlobalSettingsList = host_.table.GlobalSettingsList;
    kit::FillKitHostSlots();
    // As the kit's start-up: its trees ask its own question before a
    // record is deleted.
    kit::UseKitRecordTrees();
    kit::InstallKitPanel(Kit());
    Kit().projectPath[0] = 0;
    Kit().untitled = 1;
    Kit().panelDock.panelWidth = 300;
    lstrcpyA(Kit().productName, "Tessaline");
    BindRecordPages(kit::g_instance, [] { return &kit::g_table; });
    ASSERT_TRUE(kit::RegisterKitWindowClasses(kit::g_instance));
    ASSERT_TRUE(RegisterBarClasses(GetModuleHandleA(nullptr), TRUE));
    kit::InstallWordBridge(Kit());
    kit::SetWakeKeyPlayer(Kit(), kit::PostWakeKeys);
    kit::SetBuildStepTrace(Kit(), TraceStep);
    kit::SetPanelDialogs(Kit(), &kDialogs);
    previousBox_ = SetMessageBoxHook(RecordBox);
    g_steps.clear();
    g_shellOpened.clear();
    g_shellParameters.clear();
    g_boxes.clear();
    g_questionAnswer = IDOK;
    g_chosenFile.clear();
    g_fileDialogs.clear();
  }
  void TearDown() override {
    kit::UndockPanel(Kit(), 1);
    kit::CloseHookSharedBlock(Kit());
    SetMessageBoxHook(previousBox_);
    kit::SetPanelDialogs(Kit(), nullptr);
    kit::SetBuildStepTrace(Kit(), nullptr);
    kit::SetWakeKeyPlayer(Kit(), nullptr);
    kit::SetKitPanelServices(Kit(), nullptr);
    kit::SetKitWordSeam(Kit(), nullptr);
    kit::UnregisterKitWindowClasses(kit::g_instance);
    kittest::StopKitInProcess();
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    settings_.reset();
  }

  static HWND Tabs() { return GetDlgItem(Kit().panelWindows.panel, IDC_PANEL_TABS); }
  static HWND Page(int id) { return kit::PanelPage(Kit(), id); }
  static HWND Messages() { return GetDlgItem(Page(IDD_BUILD_PAGE), IDC_BUILD_MESSAGES); }

  // Clicks the tab as the author does, with the mouse.
  static void ClickTab(int index) {
    RECT item{};
    ASSERT_TRUE(SendMessageA(Tabs(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageA(Tabs(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(Tabs(), WM_LBUTTONUP, 0, at);
    Pump();
  }
  // Each page covers the tab control's display area (its client area less
  // the tab row and the border, as the tab control itself reports it), and
  // a task pane page's pane covers the page.
  static void ExpectPagesFillTheirTab() {
    RECT area;
    GetClientRect(Tabs(), &area);
    SendMessageA(Tabs(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    RECT row{};
    SendMessageA(Tabs(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    ASSERT_GE(area.top, row.bottom) << "the pages leave the tab row free";
    for (int i = 0; i < kit::kPageCount; ++i) {
      SCOPED_TRACE(i);
      HWND page = Page(kit::kFirstPageId + i);
      ASSERT_NE(page, nullptr);
      RECT place;
      GetWindowRect(page, &place);
      MapWindowPoints(nullptr, Tabs(), reinterpret_cast<POINT*>(&place), 2);
      EXPECT_EQ(place.left, area.left);
      EXPECT_EQ(place.top, area.top);
      EXPECT_EQ(place.right, area.right);
      EXPECT_EQ(place.bottom, area.bottom);
    }
    for (auto [pageId, paneId] : {std::pair{IDD_TASKS_PAGE, IDC_TASK_PANE}, {IDD_DOCUMENTATION_PAGE, IDC_DOCUMENTATION_PANE}}) {
      RECT client, pane;
      GetClientRect(Page(pageId), &client);
      GetWindowRect(GetDlgItem(Page(pageId), paneId), &pane);
      MapWindowPoints(nullptr, Page(pageId), reinterpret_cast<POINT*>(&pane), 2);
      EXPECT_TRUE(EqualRect(&client, &pane)) << "pane of page " << pageId;
    }
  }
  static std::string TabLabel(int index) {
    char text[64] = "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendMessageA(Tabs(), TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
    return text;
  }
  // The author opens the tree's folders down to the record and scrolls to
  // its item; null when the record is not in the tree.
  static HTREEITEM OpenFoldersDownTo(HWND tree, RecordNode* record) {
    std::function<HTREEITEM(HTREEITEM)> find = [&](HTREEITEM first) -> HTREEITEM {
      for (HTREEITEM at = first; at;
           at = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(at)))) {
        if (GetTreeItemRecord(tree, at) == record) return at;
        SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(at));
        if (HTREEITEM below = find(reinterpret_cast<HTREEITEM>(
                SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(at)))))
          return below;
      }
      return nullptr;
    };
    HTREEITEM item = find(reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
    if (item) SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    return item;
  }
  // Clicks the record's item (its folders opened first) and opens its
  // context menu with the menu key, picking the item at the position. An
  // item already selected is not clicked again: a second click on the
  // selected item starts editing its label once the double-click time has
  // passed, and on a slow run that editor opened over the menu's dialog.
  static void RunMenuItemOf(HWND tree, RecordNode* record, int position) {
    HTREEITEM item = OpenFoldersDownTo(tree, record);
    ASSERT_NE(item, nullptr);
    if (GetSelectedRecord(tree) != record) {
      RECT rect{};
      memcpy(&rect, &item, sizeof(item));
      ASSERT_TRUE(SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)));
      const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
      PostMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON, at);
      PostMessageA(tree, WM_LBUTTONUP, 0, at);
    } else if (GetFocus() != tree) {
      SetFocus(tree);  // what the click would have given it
    }
    Pump();
    ASSERT_EQ(GetSelectedRecord(tree), record);
    PickMenuItem(position);
    SendMessageA(tree, WM_KEYDOWN, VK_APPS, 0);
    Pump();
  }
  // A click on a task pane's command, as the pane reports it.
  static void ClickTask(int pageId, int paneId, int command) {
    HWND page = Page(pageId);
    PostMessageA(page, WM_COMMAND, MAKEWPARAM(command, TASKPANE_LEFTCLICK), reinterpret_cast<LPARAM>(GetDlgItem(page, paneId)));
    Pump();
  }
  // The author changes the open project and saves it: it goes to its own
  // file, at path.
  static void ChangeAndSaveOpenProject(const std::string& path) {
    auto* headers = RecordData<ZepHeaderFilesData>(RecordData<ZepProjectData>(Kit().project)->headerFiles);
    lstrcpynA(headers->inc, "contexts.h", sizeof(headers->inc));
    kit::g_table.SetDirtyFlag();
    ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, CMD_SAVE_PROJECT);
    EXPECT_EQ(Kit().modified, 0);
    EXPECT_NE(tsltest::ReadFileBytes(path).find("contexts.h"), std::string::npos);
  }
  // A toolbar button of a page pressed.
  static void PressToolbarButton(int pageId, int command) {
    HWND page = Page(pageId);
    HWND toolbar = GetDlgItem(page, IDC_PAGE_TOOLBAR);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(SendMessageA(toolbar, TB_ISBUTTONENABLED, command, 0));
    PostMessageA(page, WM_COMMAND, MAKEWPARAM(command, 0), reinterpret_cast<LPARAM>(toolbar));
    Pump();
  }
  // The build button's drop-down on the Build page, as the toolbar reports
  // a click on its arrow: the engine at the position is picked; its name.
  static std::string PickFromBuildDropDown(int position) {
    HWND page = Page(IDD_BUILD_PAGE);
    NMTOOLBARA drop{};
    drop.hdr.hwndFrom = GetDlgItem(page, IDC_PAGE_TOOLBAR);
    drop.hdr.idFrom = IDC_PAGE_TOOLBAR;
    drop.hdr.code = TBN_DROPDOWN;
    drop.iItem = CMD_BUILD;
    g_pickedText.clear();
    PickMenuItem(position);
    SendMessageA(page, WM_NOTIFY, IDC_PAGE_TOOLBAR, reinterpret_cast<LPARAM>(&drop));
    Pump();
    return g_pickedText;
  }
  // The Tasks page's "Build project for" item of the engine, as the pane
  // shows the group and reports the click.
  static void BuildWithEngineNamed(const std::string& name) {
    tsl::MenuHandle menu(LoadMenuA(kit::g_instance, MAKEINTRESOURCEA(IDM_TASKS_PANE)));
    ASSERT_TRUE(menu.valid());
    constexpr int kBuildGroup = 3;
    HMENU engines = GetSubMenu(menu.get(), kBuildGroup);
    SendMessageA(Page(IDD_TASKS_PAGE), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(engines), MAKELPARAM(kBuildGroup, 0));
    UINT command = 0;
    for (int i = 0; i < GetMenuItemCount(engines); ++i) {
      char text[300] = "";
      GetMenuStringA(engines, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
      const std::string shown = text;
      if (shown.size() > name.size() && shown.compare(shown.size() - name.size() - 1, std::string::npos, "|" + name) == 0)
        command = GetMenuItemID(engines, i);
    }
    menu.reset();
    ASSERT_NE(command, 0u) << name;
    ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, static_cast<int>(command));
  }
  static void SpyOnMessages() {
    g_listed.clear();
    g_listProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(Messages(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListSpy)));
  }
  // Whether the build's progress window is up with `colour` among its
  // animation's pixels.
  static bool ProgressAnimationShows(COLORREF colour) {
    HWND progress = FindWindowA(nullptr, "Converting documents to HTML");
    if (!progress || !IsWindowVisible(progress)) return false;
    HWND animation = GetDlgItem(progress, IDC_PROGRESS_ANIMATION);
    UpdateWindow(animation);
    const std::vector<COLORREF> pixels = tsltest::ClientPixels(animation);
    return std::find(pixels.begin(), pixels.end(), colour) != pixels.end();
  }
  // The animation draws its frames on a thread of its own, and the window
  // keeps its first title only while Word converts, which can take less
  // than a frame's time. So once the window is up, the build waits here,
  // before its next message, until a frame is on the screen: messages sent
  // to this thread (the animation asks its dialog for the background) are
  // handled meanwhile, nothing posted is, so the window cannot go away.
  // Each window is waited for once: one that never animates fails the
  // test after one wait.
  static LRESULT CALLBACK WatchProgress(int code, WPARAM wParam, LPARAM lParam) {
    static HWND waitedFor = nullptr;
    HWND progress = FindWindowA(nullptr, "Converting documents to HTML");
    if (code >= 0 && !g_animated && progress && progress != waitedFor && IsWindowVisible(progress)) {
      waitedFor = progress;
      const DWORD start = GetTickCount();
      while (!(g_animated = ProgressAnimationShows(RGB(255, 204, 0))) && GetTickCount() - start < 10000) {
        MSG sent;
        PeekMessageA(&sent, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_SENDMESSAGE);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static bool BuildEnded() {
    const std::string& text = g_listed;
    return text.find("completed ]") != std::string::npos || text.find("Build failed") != std::string::npos;
  }

  // Word's templates for new documents.
  std::string MakeWordTemplates() {
    const std::string templates = folder_.file("templates");
    CreateDirectoryA(templates.c_str(), nullptr);
    EXPECT_TRUE(tsltest::WriteFileBytes(templates + "\\manual.dot", "template"));
    tsl::RegKey key;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kit::kMacroOptionsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              key.out(), nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key.get(), "ZepTemplates", 0, REG_SZ, reinterpret_cast<const BYTE*>(templates.c_str()),
                   static_cast<DWORD>(templates.size() + 1));
    return templates;
  }

  std::unique_ptr<kittest::UserSettingsKey> settings_;
  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
  MessageBoxHook previousBox_ = nullptr;
};

TEST_F(KitPanel, DocksWithItsFourPagesAndShowsOneAtATime) {
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  ASSERT_NE(Kit().panelWindows.panel, nullptr);
  EXPECT_EQ(GetParent(Kit().panelWindows.panel), word.frame());
  ASSERT_EQ(SendMessageA(Tabs(), TCM_GETITEMCOUNT, 0, 0), 4);
  const char* labels[] = {"Tasks", "Project", "Build", "Help"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TabLabel(i), labels[i]);
  EXPECT_EQ(WindowText(Kit().panelWindows.panel), "Tessaline - untitled");

  // The Tasks page shows first; each click on a tab shows its page alone.
  const char* shots[] = {"kit_panel_tasks.bmp", "kit_panel_project.bmp", "kit_panel_build.bmp",
                         "kit_panel_documentation.bmp"};
  for (int i : {1, 2, 3, 0}) {
    ClickTab(i);
    EXPECT_EQ(kit::CurrentPanelPage(Kit()), kit::kFirstPageId + i);
    for (int other = 0; other < 4; ++other)
      EXPECT_EQ(IsWindowVisible(Page(kit::kFirstPageId + other)) != 0, other == i) << "page " << other;
    tsltest::SaveScreenshotAfterPaint(word.main(), shots[i]);
  }
  // Word's empty document beside the panel shows its paper all over: no
  // strip is left of what stood there before the panel docked.
  {
    const COLORREF paper = GetSysColor(COLOR_WINDOW);
    const DWORD paperRgb = (GetRValue(paper) << 16) | (GetGValue(paper) << 8) | GetBValue(paper);
    const tsltest::ScreenPixels pane = tsltest::ReadScreenOver(word.pane());
    ASSERT_FALSE(pane.rgb.empty());
    EXPECT_EQ(std::count_if(pane.rgb.begin(), pane.rgb.end(), [&](DWORD pixel) { return pixel != paperRgb; }), 0)
        << "of " << pane.width << "x" << pane.height << " pixels";
  }

  // The pages fill the tab control as docked and after the panel's size
  // changed.
  ExpectPagesFillTheirTab();
  SetWindowPos(Kit().panelWindows.panel, nullptr, 0, 0, 420, 520, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  ExpectPagesFillTheirTab();

  // Showing the page that shows already tells it nothing again.
  g_activations = 0;
  HWND build = Page(IDD_BUILD_PAGE);
  g_pageProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(build, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountActivations)));
  SendMessageA(Kit().panelWindows.panel, kit::PANELM_SHOWPAGE, IDD_BUILD_PAGE, 0);
  SendMessageA(Kit().panelWindows.panel, kit::PANELM_SHOWPAGE, IDD_BUILD_PAGE, 0);
  EXPECT_EQ(g_activations, 1);
  SetWindowLongPtrA(build, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pageProc));

  // An untitled project has nothing built to view.
  PressToolbarButton(IDD_BUILD_PAGE, CMD_VIEW_OUTPUT);
  EXPECT_TRUE(g_shellOpened.empty());
  EXPECT_EQ(g_boxes, std::vector<std::string>{
                         "There is no output file for this configuration\r\nPlease build the system first."});

  // The panel keeps to its parent's origin.
  SetWindowPos(Kit().panelWindows.panel, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT place;
  GetWindowRect(Kit().panelWindows.panel, &place);
  MapWindowPoints(nullptr, word.frame(), reinterpret_cast<POINT*>(&place), 2);
  EXPECT_EQ(place.left, 0);
  EXPECT_EQ(place.top, 0);
}

TEST_F(KitPanel, ANewProjectGetsADocumentIsBuiltThroughWordAndViewed) {
  MakeWordTemplates();
  // The template project the author picks: a project the kit wrote.
  const std::string templates = folder_.file("projects");
  CreateDirectoryA(templates.c_str(), nullptr);
  g_templatePath = templates + "\\Guide.zep";
  ASSERT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, g_templatePath.c_str(), Kit().project), 1);
  {
    RecordNode* check = nullptr;
    ASSERT_EQ(kit::ReadZepProjectFile(Kit(), nullptr, g_templatePath.c_str(), &check, 1), 1)
        << tsltest::ReadFileBytes(g_templatePath);
    kit::FreeProject(kit::Kit(), &check);
  }
  g_newPath = folder_.file("Guide") + "\\Guide.zep";

  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  SpyOnMessages();
  // Word asks for the new document's name once the new project is ready:
  // the author types it, keeps the template and presses OK.
  AnswerDialogWith(IDC_DOCUMENT_NAME, [](HWND sheet) {
    SetWindowTextA(FindDescendant(sheet, IDC_DOCUMENT_NAME), "Chapter one");
    SendMessageA(FindDescendant(sheet, IDC_DOCUMENT_TEMPLATE), LB_SETCURSEL, 0, 0);
    PostMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(sheet, IDOK)));
  });
  ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, CMD_NEW_PROJECT);
  const std::string document = folder_.file("Guide") + "\\Documents\\Chapter one.doc";
  ASSERT_TRUE(PumpUntil([&] { return tsltest::FileExists(document); }, 20000))
      << "Word made no document; project " << Kit().projectPath << ", fetches " << word.fetches.size()
      << (word.fetches.empty() ? "" : " last " + std::to_string(word.fetches.back().result) + " " + word.fetches.back().output)
      << (g_boxes.empty() ? "" : ", box: " + g_boxes.back()) << ", messages: " << g_listed;
  EXPECT_EQ(std::string(Kit().projectPath), g_newPath);
  EXPECT_EQ(Kit().untitled, 0);
  EXPECT_TRUE(IsWindowEnabled(Kit().panelWindows.panel));
  EXPECT_EQ(WindowText(Kit().panelWindows.panel), "Tessaline - Guide.zep");
  EXPECT_EQ(kit::CurrentPanelPage(Kit()), IDD_PROJECT_PAGE) << "the new project shows its tree";
  EXPECT_TRUE(tsltest::FileExists(kit::UserLockPath(g_newPath.c_str()))) << "the author holds the project";
  ASSERT_EQ(word.opened, std::vector<std::string>{document});
  tsltest::SaveScreenshotAfterPaint(word.main(), "kit_panel_new_project.bmp");

  // The author makes the document's heading a topic and saves it.
  const UINT_PTR accepting = SetTimer(nullptr, 0, 100, AcceptSheets);
  EXPECT_EQ(word.InsertTopic("Chapter one"), 5);
  KillTimer(nullptr, accepting);
  EXPECT_EQ(word.SaveDocument(), 0);
  ASSERT_NE(RecordData<ZepProjectData>(Kit().project)->inToc->child, nullptr) << word.text;

  // Build: Word closes the document, saves it as a page, the engine builds.
  // Meanwhile the progress window plays the build's animation: its gear
  // is drawn in the animation's yellow.
  // The build's steps follow each other without the queue ever running
  // empty, so the window is looked for as each message is taken.
  g_animated = false;
  HHOOK watching = SetWindowsHookExA(WH_GETMESSAGE, WatchProgress, nullptr, GetCurrentThreadId());
  PressToolbarButton(IDD_PROJECT_PAGE, CMD_BUILD);
  ASSERT_TRUE(PumpUntil(BuildEnded, kBuildMs)) << g_listed;
  UnhookWindowsHookEx(watching);
  EXPECT_TRUE(g_animated) << "the progress window shows its animation";
  const std::string log = g_listed;
  EXPECT_NE(log.find("[ Building of \"Guide.zep\" completed ]"), std::string::npos) << log;
  EXPECT_NE(log.find("Converting \"Chapter one.doc\" to HTML format ..."), std::string::npos) << log;
  EXPECT_NE(log.find("Target system: "), std::string::npos) << log;
  const std::vector<std::pair<UINT, WPARAM>> steps = {
      {kit::BUILDM_START, 0}, {kit::BUILDM_NEXTPROJECT, 0}, {kit::BUILDM_PREPARE, 0}, {kit::BUILDM_CONVERT, 0}, {kit::BUILDM_BUILD, 0}};
  EXPECT_EQ(g_steps, steps);
  EXPECT_EQ(word.closed, std::vector<std::string>{document});
  const std::string page = folder_.file("Guide") + "\\Documents\\Chapter one.htm";
  EXPECT_EQ(word.savedPages, std::vector<std::string>{page});
  EXPECT_TRUE(IsWindowEnabled(Kit().panelWindows.panel));
  EXPECT_EQ(kit::CurrentPanelPage(Kit()), IDD_BUILD_PAGE);
  tsltest::SaveScreenshotAfterPaint(word.main(), "kit_panel_built.bmp");

  // A second build finds the page newer than its document: Word saves nothing.
  g_steps.clear();
  PressToolbarButton(IDD_BUILD_PAGE, CMD_BUILD);
  ASSERT_TRUE(PumpUntil(BuildEnded, kBuildMs)) << g_listed;
  EXPECT_EQ(word.savedPages.size(), 1u);
  EXPECT_EQ(g_listed.find("to HTML format ...\r\n["), std::string::npos);

  // A module reports a problem of the topic in the document; the author
  // clicks the line's reference: Word opens the document and asks the kit
  // where in it to go.
  RecordNode* topic = RecordData<ZepProjectData>(Kit().project)->inToc->child;
  char reference[16];
  snprintf(reference, sizeof(reference), "TOP%08X", static_cast<unsigned>(RecordData<ZepTopicData>(topic)->id));
  kit::ReportMessage(REPORT_PLAIN, nullptr, "Tessifying \"%s\" ...", document.c_str());
  kit::ReportMessage(REPORT_WARNING, nullptr, "(%s) - The topic has no text", reference);
  HWND lines = FindWindowExA(Messages(), nullptr, "ListBox", nullptr);
  ASSERT_NE(lines, nullptr);
  const int last = static_cast<int>(SendMessageA(lines, LB_GETCOUNT, 0, 0)) - 1;
  SendMessageA(lines, LB_SETTOPINDEX, last, 0);  // scrolled to the end
  RECT line{};
  ASSERT_NE(SendMessageA(lines, LB_GETITEMRECT, last, reinterpret_cast<LPARAM>(&line)), LB_ERR);
  const LPARAM onText = MAKELPARAM(line.left + 40, (line.top + line.bottom) / 2);
  const size_t opened = word.opened.size();
  SendMessageA(lines, WM_MOUSEMOVE, 0, onText);
  SendMessageA(lines, WM_LBUTTONUP, 0, onText);
  ASSERT_TRUE(PumpUntil([&] { return word.opened.size() > opened; }, 10000)) << g_listed;
  EXPECT_EQ(word.opened.back(), document);
  char place[kit::kZepOutputBytes] = "";
  EXPECT_EQ(ZepCommand(kit::ZEP_CURRENT_FIELD_TEXT, "", place), 11);
  EXPECT_STREQ(place, reference);

  // View opens the engine's start page.
  PressToolbarButton(IDD_BUILD_PAGE, CMD_VIEW_OUTPUT);
  ASSERT_EQ(g_shellOpened.size(), 1u) << (g_boxes.empty() ? "" : g_boxes.back()) << [&] {
    char answered[MAX_PATH] = "";
    kit::ProjectOutputModule(Kit().project)->proc(reinterpret_cast<LPARAM>(Kit().project), EXTM_GETOUTPUTFILE, reinterpret_cast<WPARAM>(Kit().projectPath), reinterpret_cast<LPARAM>(answered));
    std::string listing = answered;
    for (const std::string& name : tsltest::ListFolder(folder_.file("Guide") + "\\Output files")) listing += " " + name;
    return listing;
  }();
  EXPECT_TRUE(tsltest::FileExists(g_shellOpened[0])) << g_shellOpened[0];
  EXPECT_EQ(g_shellOpened[0].rfind(folder_.file("Guide") + "\\Output files\\", 0), 0u) << g_shellOpened[0];

  // "View output" of the topic's menu shows the topic's page as the
  // engine previews one.
  ClickTab(1);
  HWND tree = GetDlgItem(Page(IDD_PROJECT_PAGE), IDC_PROJECT_TREE);
  const size_t shown = g_shellOpened.size();
  ASSERT_NO_FATAL_FAILURE(RunMenuItemOf(tree, topic, 1));
  ASSERT_TRUE(PumpUntil([&] { return g_shellOpened.size() > shown || !g_boxes.empty(); }, 10000));
  ASSERT_EQ(g_shellOpened.size(), shown + 1) << (g_boxes.empty() ? "" : g_boxes.back());
  EXPECT_NE(g_shellOpened.back().find("Output files"), std::string::npos) << g_shellOpened.back();
  tsltest::SaveScreenshotAfterPaint(word.main(), "kit_panel_preview.bmp");

  // A support request starts the helpdesk program with the engine's name,
  // the contents system and the kit's own file: the file of the module its
  // code runs in (here the test's program, inside Word the library), never
  // none.
  ClickTab(3);
  ClickTask(IDD_DOCUMENTATION_PAGE, IDC_DOCUMENTATION_PANE, CMD_SUPPORT_REQUEST);
  char programFolder[MAX_PATH] = "";
  ASSERT_TRUE(ReadOptionPath(programFolder, sizeof(programFolder), "ProgramDir"));
  ASSERT_EQ(g_shellOpened.size(), shown + 2);
  EXPECT_EQ(g_shellOpened.back(), std::string(programFolder) + "\\helpdesk.exe");
  char engine[260] = "", kitFile[MAX_PATH] = "";
  kit::ProjectOutputModule(Kit().project)->proc(0, EXTM_GETNAME, sizeof(engine), reinterpret_cast<LPARAM>(engine));
  ASSERT_GT(GetModuleFileNameA(nullptr, kitFile, sizeof(kitFile)), 0u);
  const std::string parameters = g_shellParameters.back();
  EXPECT_EQ(parameters.rfind(std::string("-e\"") + engine + "\" -t\"", 0), 0u) << parameters;
  ASSERT_GT(parameters.size(), strlen(kitFile) + 4) << parameters;
  EXPECT_EQ(parameters.substr(parameters.size() - strlen(kitFile) - 4), std::string("\" \"") + kitFile + "\"")
      << parameters;

  // The maker's Web site opens in the browser.
  ClickTask(IDD_DOCUMENTATION_PAGE, IDC_DOCUMENTATION_PANE, CMD_WEB_SITE);
  ASSERT_EQ(g_shellOpened.size(), shown + 3);
  EXPECT_EQ(g_shellOpened.back(), "http://www.hollenbrake.com/");

  // The project file reads back with its document.
  RecordNode* read = nullptr;
  ASSERT_EQ(kit::ReadZepProjectFile(Kit(), nullptr, g_newPath.c_str(), &read, 0), 1);
  RecordNode* documents = RecordData<ZepProjectData>(read)->documents;
  ASSERT_NE(documents, nullptr);
  ASSERT_NE(documents->child, nullptr);
  EXPECT_EQ(std::string(RecordData<ZepDocumentData>(documents->child)->href), document);
  kit::FreeProject(kit::Kit(), &read);
}

// The menus of the project's headers and scripts make a header of the
// footer module chosen and a script block of the kind chosen, each shown
// in its properties (which the author closes) and kept.
TEST_F(KitPanel, HeadersAndScriptsAreMadeFromTheirMenus) {
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  ClickTab(1);
  HWND tree = GetDlgItem(Page(IDD_PROJECT_PAGE), IDC_PROJECT_TREE);
  ZepProjectData* project = RecordData<ZepProjectData>(Kit().project);
  auto childOfType = [](RecordNode* parent, int type) {
    for (RecordNode* child = parent ? parent->child : nullptr; child; child = child->next)
      if (child->type == type) return child;
    return static_cast<RecordNode*>(nullptr);
  };
  RecordNode* headers = childOfType(project->globalProperties, REC_HEADERS);
  RecordNode* scripts = childOfType(project->globalProperties, REC_SCRIPTS);
  ASSERT_NE(headers, nullptr);
  ASSERT_NE(scripts, nullptr);
  const std::vector<ModuleEntry*> footers = kit::FooterModules();
  ASSERT_GE(footers.size(), 2u);

  const UINT_PTR closing = SetTimer(nullptr, 0, 100, CancelSheets);
  // The second footer module's "New ..." item.
  RunMenuItemOf(tree, headers, 1);
  ASSERT_TRUE(PumpUntil([&] { return childOfType(headers, REC_HEADFOOT) != nullptr; }, 10000));
  // "New VBScript block ..." of the scripts' menu.
  RunMenuItemOf(tree, scripts, 2);
  ASSERT_TRUE(PumpUntil([&] { return childOfType(scripts, REC_SCRIPT_INLINE) != nullptr; }, 10000));
  KillTimer(nullptr, closing);
  Pump();
  EXPECT_EQ(Kit().modified, 1);
  EXPECT_EQ(GetSelectedRecord(tree), childOfType(scripts, REC_SCRIPT_INLINE)) << "the new block is selected";
  tsltest::SaveScreenshotAfterPaint(word.main(), "kit_panel_headers_scripts.bmp");
}

// The new-project dialog: the author picks the template project in the
// file dialog and fills in the folder and the name of the new project; OK
// without a name is refused, an existing project is not overwritten
// unasked, and the folder chosen is kept for the next time.
const kit::ProjectDialogs kRealNewProject = {kit::ChooseNewProjectFile, ChooseGivenFile, RecordShellOpen};
std::string g_root, g_shownRoot;

HWND FileNameBox(HWND frame) {
  for (int id : {0x47c, 0x480}) {  // the file name's combo box, or its edit
    if (HWND box = FindDescendant(frame, id)) return box;
  }
  return nullptr;
}

TEST_F(KitPanel, TheNewProjectDialogTakesTheFolderAndName) {
  // The dialog opens in the templates folder, inside a folder of a long
  // name that its folder list shows whole when dropped (the screenshot's
  // review measures the dropped list).
  const std::string department = folder_.file("templates of the documentation department for the manuals of this year");
  const std::string templates = department + "\\templates";
  CreateDirectoryA(department.c_str(), nullptr);
  CreateDirectoryA(templates.c_str(), nullptr);
  ASSERT_EQ(WriteOption(templates.c_str(), "ZepTemplates"), 1);
  g_templatePath = templates + "\\Guide.zep";
  ASSERT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, g_templatePath.c_str(), Kit().project), 1);
  g_root = folder_.file("root");
  CreateDirectoryA(g_root.c_str(), nullptr);
  kit::SetPanelDialogs(Kit(), &kRealNewProject);

  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  AnswerDialogWith(IDC_NEW_PROJECT_NAME, [](HWND frame) {
    HWND name = FindDescendant(frame, IDC_NEW_PROJECT_NAME);
    HWND root = FindDescendant(frame, IDC_NEW_PROJECT_ROOT);
    g_shownRoot = WindowText(root);
    SetWindowTextA(FileNameBox(frame), g_templatePath.c_str());
    tsltest::SaveScreenshotAfterPaint(frame, "kit_panel_new_project_dialog.bmp");
    // OK without a name: refused, the dialog stays.
    SendMessageA(frame, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(frame, IDOK)));
    SetWindowTextA(root, g_root.c_str());
    SetWindowTextA(name, "Manual");
    SetWindowTextA(FileNameBox(frame), g_templatePath.c_str());
    PostMessageA(frame, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(frame, IDOK)));
    // The empty new project then offers a first document: not now.
    AnswerDialogWith(IDC_DOCUMENT_NAME, [](HWND sheet) {
      PostMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(sheet, IDCANCEL)));
    });
  });
  ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, CMD_NEW_PROJECT);
  const std::string made = g_root + "\\Manual\\Manual.zep";
  ASSERT_TRUE(PumpUntil([&] { return made == Kit().projectPath && IsWindowEnabled(Kit().panelWindows.panel); }, 20000))
      << Kit().projectPath << (g_boxes.empty() ? "" : ", box: " + g_boxes.back());
  EXPECT_EQ(g_shownRoot, kit::UserProjectsFolder()) << "the author's projects folder comes first";
  EXPECT_EQ(g_boxes, std::vector<std::string>{"Please specify both the root directory and the new project filename."});
  EXPECT_TRUE(tsltest::FileExists(made));
  char kept[MAX_PATH] = "";
  EXPECT_TRUE(ReadOptionPath(kept, sizeof(kept), "ZepProjectDir"));
  EXPECT_EQ(std::string(kept), g_root);

  // The same name again: the author does not confirm the overwrite and
  // cancels; the open project stays.
  g_boxes.clear();
  const std::string before = tsltest::ReadFileBytes(made);
  AnswerDialogWith(IDC_NEW_PROJECT_NAME, [](HWND frame) {
    g_shownRoot = WindowText(FindDescendant(frame, IDC_NEW_PROJECT_ROOT));
    SetWindowTextA(FindDescendant(frame, IDC_NEW_PROJECT_NAME), "Manual");
    SetWindowTextA(FileNameBox(frame), g_templatePath.c_str());
    SendMessageA(frame, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(frame, IDOK)));
    PostMessageA(frame, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(frame, IDCANCEL)));
  });
  ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, CMD_NEW_PROJECT);
  ASSERT_TRUE(PumpUntil([&] { return !g_boxes.empty(); }, 10000));
  Pump();
  EXPECT_EQ(g_shownRoot, g_root) << "the folder chosen last comes first";
  EXPECT_EQ(g_boxes, std::vector<std::string>{"The project \"" + made +
                                              "\" already exists.\r\nDo you wish to overwrite it?"});
  EXPECT_EQ(std::string(Kit().projectPath), made);
  EXPECT_EQ(tsltest::ReadFileBytes(made), before);
  EXPECT_TRUE(IsWindowEnabled(Kit().panelWindows.panel));
}

// The author widens and lengthens the new-project dialog by its frame:
// the kit's part stays as wide as the frame and ends where the file
// dialog's own controls begin, Browse keeps its distance from the right
// edge and the title bar and the two fields take the new width.
struct PartGeometry {
  RECT part{}, title{}, root{}, name{}, browse{}, files{};
  RECT frameClient{};
  int fileBoxTop = 0;  // the file dialog's file name box, in the frame
};
RECT RectInWindow(HWND parent, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}
PartGeometry MeasurePart(HWND frame) {
  PartGeometry g;
  HWND name = FindDescendant(frame, IDC_NEW_PROJECT_NAME);
  HWND part = GetParent(name);
  g.part = RectInWindow(frame, part);
  g.title = RectInWindow(part, GetDlgItem(part, IDC_NEW_PROJECT_TITLE));
  g.root = RectInWindow(part, GetDlgItem(part, IDC_NEW_PROJECT_ROOT));
  g.name = RectInWindow(part, name);
  g.browse = RectInWindow(part, GetDlgItem(part, IDC_NEW_PROJECT_BROWSE));
  g.files = RectInWindow(part, GetDlgItem(part, IDC_NEW_PROJECT_FILES));
  GetClientRect(frame, &g.frameClient);
  g.fileBoxTop = RectInWindow(frame, FileNameBox(frame)).top;
  return g;
}
int Width(const RECT& r) { return r.right - r.left; }

PartGeometry g_before, g_after;
bool g_subclassed = false, g_nameFocused = false;
std::string g_okText;

TEST_F(KitPanel, TheNewProjectDialogsPartFollowsTheResizedFrame) {
  kit::SetPanelDialogs(Kit(), &kRealNewProject);
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  bool answered = false;
  AnswerDialogWith(IDC_NEW_PROJECT_NAME, [&answered](HWND frame) {
    g_subclassed = GetPropA(frame, "ZEP_SUBCLASS") != nullptr;
    g_nameFocused = GetFocus() == FindDescendant(frame, IDC_NEW_PROJECT_NAME);
    g_okText = WindowText(GetDlgItem(frame, IDOK));
    g_before = MeasurePart(frame);
    RECT outer{};
    GetWindowRect(frame, &outer);
    SetWindowPos(frame, nullptr, 0, 0, Width(outer) + 240, outer.bottom - outer.top + 120,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    g_after = MeasurePart(frame);
    tsltest::SaveScreenshotAfterPaint(frame, "kit_panel_new_project_resized.bmp");
    PostMessageA(frame, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(frame, IDCANCEL)));
    answered = true;
  });
  ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, CMD_NEW_PROJECT);
  ASSERT_TRUE(PumpUntil([&] { return answered && IsWindowEnabled(Kit().panelWindows.panel); }, 20000));
  Pump();
  EXPECT_TRUE(g_subclassed);
  EXPECT_TRUE(g_nameFocused) << "the project name is typed first";
  EXPECT_EQ(g_okText, "&OK");

  const int grown = Width(g_after.frameClient) - Width(g_before.frameClient);
  ASSERT_GT(grown, 200) << "the frame took the new size";
  for (const PartGeometry* g : {&g_before, &g_after}) {
    SCOPED_TRACE(g == &g_before ? "as shown" : "resized");
    EXPECT_EQ(g->part.left, 0);
    EXPECT_EQ(g->part.right, g->frameClient.right) << "the part is as wide as the frame";
    EXPECT_EQ(g->part.bottom - g->part.top, g->files.top) << "the part ends where the file controls begin";
    EXPECT_LE(g->part.bottom, g->fileBoxTop) << "the file name box is not covered";
  }
  EXPECT_EQ(Width(g_after.part) - Width(g_before.part), grown);
  // Browse keeps its distance from the right edge; the rest stretch.
  EXPECT_EQ(Width(g_after.part) - g_after.browse.right, Width(g_before.part) - g_before.browse.right);
  EXPECT_EQ(Width(g_after.browse), Width(g_before.browse));
  EXPECT_EQ(g_after.browse.left - g_before.browse.left, grown);
  for (auto [before, after] : {std::pair{g_before.title, g_after.title}, {g_before.root, g_after.root}, {g_before.name, g_after.name}}) {
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(Width(after) - Width(before), grown);
  }
  EXPECT_LT(g_after.root.right, g_after.browse.left) << "the root field stays left of Browse";
  EXPECT_EQ(std::string(Kit().projectPath), "") << "cancelled: no project was made";
}

// A new project whose template is a predecessor project is made by the
// import: Word sees each copied document, then the project is saved and
// shown. A file the import does not read leaves the open project as it was.
TEST_F(KitPanel, ANewProjectFromAPredecessorProjectIsImported) {
  kytfix::Sample sample(63);
  // Its document stands in the project's group of documents.
  sample.file.Head(9, {sample.file.File("Documents", 32, 0, sample.doc)});
  const std::vector<uint8_t> bytes = sample.file.Make();
  CreateDirectoryA(folder_.file("old").c_str(), nullptr);
  CreateDirectoryA(folder_.file("old\\docs").c_str(), nullptr);
  g_templatePath = folder_.file("old\\project.kyt");
  ASSERT_TRUE(tsltest::WriteFileBytes(g_templatePath, std::string(bytes.begin(), bytes.end())));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("old\\docs\\intro.doc"), "Introduction\r\n"));
  g_newPath = folder_.file("Imported") + "\\Imported.zep";

  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, CMD_NEW_PROJECT);
  ASSERT_TRUE(PumpUntil([&] { return g_newPath == Kit().projectPath && IsWindowEnabled(Kit().panelWindows.panel); }, 20000))
      << "fetches " << word.fetches.size() << (g_boxes.empty() ? "" : ", box: " + g_boxes.back());
  Pump();
  const std::string copy = folder_.file("Imported") + "\\Documents\\intro.doc";
  EXPECT_EQ(word.kytDocuments, std::vector<std::string>{copy});
  EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
  EXPECT_EQ(FindWindowA(nullptr, "Converting documents to HTML"), nullptr) << "the progress window is gone";
  EXPECT_EQ(kit::CurrentPanelPage(Kit()), IDD_PROJECT_PAGE);
  RecordNode* read = nullptr;
  ASSERT_EQ(kit::ReadZepProjectFile(Kit(), nullptr, g_newPath.c_str(), &read, 0), 1);
  RecordNode* documents = RecordData<ZepProjectData>(read)->documents;
  ASSERT_NE(documents->child, nullptr);
  EXPECT_EQ(std::string(RecordData<ZepDocumentData>(documents->child)->href), copy);
  EXPECT_NE(RecordData<ZepProjectData>(read)->inToc->child, nullptr) << "the topics came along";
  kit::FreeProject(kit::Kit(), &read);
  tsltest::SaveScreenshotAfterPaint(word.main(), "kit_panel_predecessor.bmp");

  // A file that is no predecessor project.
  g_templatePath = folder_.file("old\\broken.kyt");
  ASSERT_TRUE(tsltest::WriteFileBytes(g_templatePath, "not a project"));
  g_newPath = folder_.file("Broken") + "\\Broken.zep";
  word.kytDocuments.clear();
  ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, CMD_NEW_PROJECT);
  ASSERT_TRUE(PumpUntil([&] { return !g_boxes.empty() && IsWindowEnabled(Kit().panelWindows.panel); }, 20000));
  // The long-standing message, then what the reader found in the file.
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].rfind("The KYT project \"" + g_templatePath +
                                 "\" is either corrupt or pre-dates KYT V3.1 (961101)\r\n\r\n" + g_templatePath +
                                 " is not a project the import reads: ",
                             0),
            0u)
      << g_boxes[0];
  EXPECT_EQ(std::string(Kit().projectPath), folder_.file("Imported") + "\\Imported.zep") << "the open project stays";
  EXPECT_TRUE(tsltest::FileExists(kit::UserLockPath(Kit().projectPath)));
  EXPECT_TRUE(word.kytDocuments.empty());
  EXPECT_FALSE(tsltest::FileExists(g_newPath));
}

// What the import window's "Current topic" showed, in order, with "probe"
// where a message posted when the first topic showed was handled.
std::vector<std::string> g_importWindowSteps;
HWND g_probe = nullptr;
constexpr UINT kProbeMessage = WM_APP + 7;
LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kProbeMessage) {
    g_importWindowSteps.emplace_back("probe");
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
LRESULT CALLBACK WatchImportTopic(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  char caption[64] = "";
  if (code == HC_ACTION && call->message == WM_SETTEXT && GetDlgCtrlID(call->hwnd) == IDC_PROGRESS_TOPIC &&
      GetWindowTextA(GetParent(call->hwnd), caption, sizeof caption) &&
      std::string(caption) == "Importing standard document" && call->lParam) {
    // The window's texts are set wide.
    g_importWindowSteps.emplace_back(tsl::WideToUtf8(reinterpret_cast<const wchar_t*>(call->lParam)));
    if (g_importWindowSteps.size() == 1) PostMessageA(g_probe, kProbeMessage, 0, 0);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The author imports a standard Word document from the Documents folder's
// menu: Word saves it as a page, the import writes the kit's page of a new
// project document, and Word turns that page into the document. Importing
// it again is refused with the import's reason.
TEST_F(KitPanel, AStandardDocumentIsImportedThroughWord) {
  const std::string project = folder_.file("Notes") + "\\Notes.zep";
  CreateDirectoryA(folder_.file("Notes").c_str(), nullptr);
  ASSERT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, project.c_str(), Kit().project), 1);
  CreateDirectoryA(folder_.file("Inbox").c_str(), nullptr);
  const std::string source = folder_.file("Inbox") + "\\Release notes.doc";
  ASSERT_TRUE(tsltest::WriteFileBytes(source,
                                      "Release notes\r\nWhat changed in this release.\r\n"
                                      "## Fixes\r\nSaving works.\r\n## Known problems\r\nNone.\r\n"));
  // The import window shows each topic as it is made, and handles the
  // messages waiting between topics.
  WNDCLASSA probeClass{};
  probeClass.lpfnWndProc = ProbeProc;
  probeClass.hInstance = GetModuleHandleA(nullptr);
  probeClass.lpszClassName = "ImportProbe";
  RegisterClassA(&probeClass);
  g_probe = CreateWindowExA(0, "ImportProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(g_probe, nullptr);
  g_importWindowSteps.clear();
  std::unique_ptr<std::remove_pointer_t<HHOOK>, decltype(&UnhookWindowsHookEx)> watch(
      SetWindowsHookExW(WH_CALLWNDPROC, WatchImportTopic, nullptr, GetCurrentThreadId()), UnhookWindowsHookEx);
  ASSERT_NE(watch, nullptr);

  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  PostMessageA(Page(IDD_TASKS_PAGE), kit::TASKM_OPENPROJECT, 0, reinterpret_cast<LPARAM>(project.c_str()));
  ASSERT_TRUE(PumpUntil([&] { return project == Kit().projectPath && IsWindowEnabled(Kit().panelWindows.panel); }, 10000));
  ClickTab(1);
  HWND tree = GetDlgItem(Page(IDD_PROJECT_PAGE), IDC_PROJECT_TREE);
  ASSERT_NE(tree, nullptr);

  // The Documents folder (the tree's first item) clicked, its menu opened
  // with the menu key and "Import standard document ..." (second) chosen.
  auto importFromMenu = [&] {
    HTREEITEM documents = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    RECT item{};
    memcpy(&item, &documents, sizeof(documents));  // the item asked about
    ASSERT_TRUE(SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&item)));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    // Posted: the tree watches for the button's release in its queue.
    PostMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(tree, WM_LBUTTONUP, 0, at);
    Pump();
    ASSERT_EQ(GetSelectedRecord(tree), RecordData<ZepProjectData>(Kit().project)->documents);
    g_chosenFile = source;
    PickMenuItem(1);
    SendMessageA(tree, WM_KEYDOWN, VK_APPS, 0);
  };
  importFromMenu();
  const std::string target = folder_.file("Notes") + "\\Documents\\Release notes.doc";
  ASSERT_TRUE(PumpUntil([&] { return !word.convertedToWord.empty() && IsWindowEnabled(Kit().panelWindows.panel); }, 20000))
      << "fetches " << word.fetches.size() << (g_boxes.empty() ? "" : ", box: " + g_boxes.back());
  Pump();
  EXPECT_EQ(g_fileDialogs, std::vector<std::string>{"Import standard document"});
  EXPECT_EQ(word.savedPages, std::vector<std::string>{folder_.file("Inbox") + "\\Release notes.htm"});
  EXPECT_EQ(word.convertedToWord, std::vector<std::string>{target});
  EXPECT_NE(tsltest::ReadFileBytes(target).find("Release notes"), std::string::npos);
  EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
  EXPECT_EQ(FindWindowA(nullptr, "Importing standard document"), nullptr) << "the progress window is gone";
  watch.reset();
  DestroyWindow(g_probe);
  EXPECT_EQ(g_importWindowSteps, (std::vector<std::string>{"Release notes", "probe", "Fixes", "Known problems"}));
  ZepProjectData* data = RecordData<ZepProjectData>(Kit().project);
  ASSERT_NE(data->documents->child, nullptr);
  EXPECT_EQ(std::string(RecordData<ZepDocumentData>(data->documents->child)->href), target);
  ASSERT_NE(data->inToc->child, nullptr) << "the heading became a topic";
  EXPECT_EQ(Kit().modified, 1);
  tsltest::SaveScreenshotAfterPaint(word.main(), "kit_panel_imported.bmp");

  // The same document again: the project has it already.
  word.convertedToWord.clear();
  importFromMenu();
  ASSERT_TRUE(PumpUntil([&] { return !g_boxes.empty() && IsWindowEnabled(Kit().panelWindows.panel); }, 20000));
  EXPECT_EQ(g_boxes, std::vector<std::string>{"There is already a document called \"" + target +
                                              "\" in the project."});
  EXPECT_TRUE(word.convertedToWord.empty());
  EXPECT_EQ(FindWindowA(nullptr, "Importing standard document"), nullptr);
}

}  // namespace

namespace {

using Steps = std::vector<std::pair<UINT, WPARAM>>;

// The build's steps for a master and its slaves, by the author's answer to
// whether the slaves are built too, and for a project without an engine.
TEST_F(KitPanel, TheBuildStepsFollowTheAnswerAndTheQueue) {
  const std::string system = folder_.file("system");
  ASSERT_EQ(CopyDirectory(TSL_KIT_TESTS_DIR "/fixtures/system", system.c_str()), 0)
      << "fixtures/system is missing";
  const std::string master = system + "\\master.zep";
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  SpyOnMessages();
  PostMessageA(Page(IDD_TASKS_PAGE), kit::TASKM_OPENPROJECT, 0, reinterpret_cast<LPARAM>(master.c_str()));
  ASSERT_TRUE(PumpUntil([&] { return std::string(Kit().projectPath) == master && IsWindowEnabled(Kit().panelWindows.panel); }, 10000));

  // A master of one good slave and one that cannot be read.
  std::string queue = tsltest::ReadFileBytes(master);
  const size_t slaves = queue.find("<zepslavefile href=\"./slave.zep\" />");
  ASSERT_NE(slaves, std::string::npos);
  queue.erase(slaves, queue.find('\n', slaves) - slaves + 1);
  ASSERT_TRUE(tsltest::WriteFileBytes(system + "\\queue.zep", queue));

  const UINT START = kit::BUILDM_START, NEXT = kit::BUILDM_NEXTPROJECT, LOAD = kit::BUILDM_LOADPROJECT,
             PREPARE = kit::BUILDM_PREPARE, CONVERT = kit::BUILDM_CONVERT, BUILD = kit::BUILDM_BUILD;
  const struct {
    const char* name;
    const char* project;  // opened first, from the folder; null keeps the open one
    int answer;           // to "build all slave systems as well?"; 0 when not asked
    bool noEngine;
    Steps steps;
    std::string line;  // a line the list shows at the end; empty: the list is as it was
    const char* open;  // the project open afterwards
  } cases[] = {
      {"no: the master alone", nullptr, IDNO, false, {{START, 0}, {NEXT, 0}, {PREPARE, 0}, {CONVERT, 0}, {BUILD, 0}}, "[ Building of \"master.zep\" completed ]", "master.zep"},
      {"cancel: nothing happens", nullptr, IDCANCEL, false, {{START, 0}}, "", "master.zep"},
      {"yes: a slave's errors stop the queue", nullptr, IDYES, false, {{START, 0}, {NEXT, 0}, {LOAD, 0}, {PREPARE, 1}, {CONVERT, 0}, {BUILD, 0}}, "ERROR: ", "slave.zep"},
      {"yes: an unreadable slave ends the build, the last one read stays open",
       "queue.zep",
       IDYES,
       false,
       {{START, 0}, {NEXT, 0}, {LOAD, 0}, {PREPARE, 1}, {CONVERT, 0}, {BUILD, 0}, {NEXT, 0}, {LOAD, 0}, {BUILD, 0}},
       // Named whole, as the same name may stand in another folder.
       "ERROR: Can't read " + system + "\\unreadable.zep - Invalid format or corrupted file",
       "sibling.zep"},
      {"no engine", nullptr, 0, true, {{START, 0}, {NEXT, 0}, {PREPARE, 0}, {CONVERT, 0}, {BUILD, 0}}, "ERROR: No compiler selected", "sibling.zep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.project) {
      static std::string opened;
      opened = system + "\\" + c.project;
      PostMessageA(Page(IDD_TASKS_PAGE), kit::TASKM_OPENPROJECT, 0, reinterpret_cast<LPARAM>(opened.c_str()));
      ASSERT_TRUE(PumpUntil([&] { return opened == Kit().projectPath && IsWindowEnabled(Kit().panelWindows.panel); }, 10000));
    }
    g_steps.clear();
    const std::string before = g_listed;
    ASSERT_TRUE(!c.line.empty() || !before.empty()) << "a case that adds nothing follows one that did";
    if (c.noEngine) RecordData<ZepCompilersData>(RecordData<ZepProjectData>(Kit().project)->compilers)->module = 99;
    if (c.answer) {
      static int s_answer;
      s_answer = c.answer;
      AnswerDialogWith(IDC_QUESTION_TEXT, [](HWND question) {
        PostMessageA(question, WM_COMMAND, MAKEWPARAM(s_answer, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(question, s_answer)));
      });
    }
    PressToolbarButton(IDD_PROJECT_PAGE, CMD_BUILD);
    if (!c.line.empty()) {
      ASSERT_TRUE(PumpUntil(BuildEnded, kBuildMs)) << g_listed;
      EXPECT_NE(g_listed.find(c.line), std::string::npos) << g_listed;
      if (c.line.rfind("ERROR", 0) == 0) {
        EXPECT_NE(g_listed.find("[ Build failed due to fatal errors ]"), std::string::npos) << g_listed;
      }
    } else {
      // Nothing is listed: the build is over once its last step was told
      // and the panel takes input again.
      EXPECT_TRUE(PumpUntil([&] { return g_steps == c.steps && IsWindowEnabled(Kit().panelWindows.panel); }, kBuildMs));
      Pump();
      EXPECT_EQ(g_listed, before) << "the list keeps the last build's messages";
    }
    EXPECT_EQ(g_steps, c.steps);
    EXPECT_TRUE(IsWindowEnabled(Kit().panelWindows.panel));
    EXPECT_STREQ(kit::NameAndExtension(Kit().projectPath), c.open);
    // The project left open is held by the author, whatever failed to read.
    EXPECT_TRUE(tsltest::FileExists(kit::UserLockPath(Kit().projectPath)));
  }
}

// The menu of a recent entry on the Tasks page, right-clicked as the pane
// reports it: deleting the project's folder asks first and deletes only a
// folder that holds nothing but the project's files; removing the entry
// keeps the folder.
TEST_F(KitPanel, ARecentEntrysMenuDeletesItsFolderOrRemovesIt) {
  const std::string first = folder_.file("First") + "\\First.zep";
  const std::string second = folder_.file("Second") + "\\Second.zep";
  for (const std::string& project : {first, second}) {
    ASSERT_TRUE(CreateDirectoryA(project.substr(0, project.rfind('\\')).c_str(), nullptr));
    ASSERT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, project.c_str(), Kit().project), 1);
  }
  // An author's own file in the second project's folder.
  const std::string notes = folder_.file("Second") + "\\author notes.txt";
  ASSERT_TRUE(tsltest::WriteFileBytes(notes, "mine"));
  kit::AddToRecentProjects(&Kit().options.recent, second.c_str());
  kit::AddToRecentProjects(&Kit().options.recent, first.c_str());
  auto recent = [] {
    std::vector<std::string> entries;
    for (int n = 1; const char* entry = kit::NthRecentProject(Kit(), n); ++n) entries.emplace_back(entry);
    return entries;
  };
  ASSERT_EQ(recent(), (std::vector<std::string>{first, second}));

  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  HWND page = Page(IDD_TASKS_PAGE);
  // The entry's menu opened and its item at the position chosen.
  auto runRecentMenu = [&](int entry, int position) {
    g_boxes.clear();
    PickMenuItem(position);
    PostMessageA(page, WM_COMMAND, MAKEWPARAM(CMD_RECENT_FIRST + entry - 1, TASKPANE_RIGHTCLICK),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_TASK_PANE)));
    Pump();
    ASSERT_TRUE(PumpUntil([] { return IsWindowEnabled(Kit().panelWindows.panel) != 0; }, 20000));
    Pump();
  };
  constexpr int kDeleteFolder = 0, kRemoveEntry = 2;  // the menu's items
  const std::string firstFolder = folder_.file("First"), secondFolder = folder_.file("Second");
  auto question = [](const std::string& folder) {
    return "Do you wish to delete the folder \"" + folder + "\" with every file in it?";
  };

  // Asked and answered No: nothing goes.
  g_questionAnswer = IDNO;
  runRecentMenu(1, kDeleteFolder);
  EXPECT_EQ(g_boxes, std::vector<std::string>{question(firstFolder)});
  EXPECT_TRUE(tsltest::FileExists(first));
  EXPECT_EQ(recent(), (std::vector<std::string>{first, second}));

  // Yes, but the folder holds the author's own file: it stays, listed.
  g_questionAnswer = IDYES;
  runRecentMenu(2, kDeleteFolder);
  EXPECT_EQ(g_boxes, (std::vector<std::string>{question(secondFolder),
                                               "The folder \"" + secondFolder +
                                                   "\" is not a project's own folder, or holds files that are not the "
                                                   "project's: it is not deleted."}));
  EXPECT_EQ(tsltest::ReadFileBytes(notes), "mine");
  EXPECT_TRUE(tsltest::FileExists(second));
  EXPECT_EQ(recent(), (std::vector<std::string>{first, second}));

  // Removed from the list only: the folder stays.
  runRecentMenu(2, kRemoveEntry);
  EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
  EXPECT_EQ(recent(), std::vector<std::string>{first});
  EXPECT_TRUE(tsltest::FileExists(second));

  // Yes for a folder of the project's own files: it goes, and its entry.
  runRecentMenu(1, kDeleteFolder);
  EXPECT_EQ(g_boxes, std::vector<std::string>{question(firstFolder)});
  EXPECT_FALSE(tsltest::FileExists(firstFolder));
  EXPECT_TRUE(recent().empty());
}

}  // namespace

namespace {

// The name the project's output engine gives itself; empty without one.
std::string EngineName(RecordNode* project) {
  char name[260] = "";
  if (ModuleEntry* engine = kit::ProjectOutputModule(project))
    engine->proc(0, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name));
  return name;
}

// A project file at path holding the documents (each written with a line
// of text), made with the kit's own records.
void WriteProjectWithDocuments(const std::string& path, const std::vector<std::string>& documents,
                               uint32_t headerAttrib = 0, const char* header = "") {
  RecordNode* project = nullptr;
  kit::CreateNewProject(kit::Kit(), &project);
  ASSERT_NE(project, nullptr);
  auto* data = RecordData<ZepProjectData>(project);
  for (const std::string& document : documents) {
    ASSERT_TRUE(tsltest::WriteFileBytes(document, kit::NameAndExtension(document.c_str()) + std::string("\r\n")));
    ASSERT_NE(kit::CreateRecord(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>(document.c_str()),
                                reinterpret_cast<LPARAM>(data->documents)),
              nullptr);
  }
  auto* headers = RecordData<ZepHeaderFilesData>(data->headerFiles);
  headers->attrib = headerAttrib;
  lstrcpynA(headers->inc, header, sizeof(headers->inc));
  ASSERT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, path.c_str(), project), 1);
  kit::FreeProject(kit::Kit(), &project);
}

// The n-th recent project (from 1) that is not a tutorial; "" for none.
std::string RecentEntry(int n) {
  const char* entry = kit::NthRecentProject(Kit(), n);
  return entry ? entry : "";
}

RecordNode* DocumentWithPath(const std::string& path) {
  for (RecordNode* document = RecordData<ZepProjectData>(Kit().project)->documents->child; document;
       document = document->next)
    if (path == RecordData<ZepDocumentData>(document)->href) return document;
  return nullptr;
}

// Opens the project as the Tasks page does when the author picks it.
void OpenProject(const std::string& path) {
  static std::string opened;
  opened = path;
  PostMessageA(kit::PanelPage(Kit(), IDD_TASKS_PAGE), kit::TASKM_OPENPROJECT, 0, reinterpret_cast<LPARAM>(opened.c_str()));
  ASSERT_TRUE(PumpUntil([] { return opened == Kit().projectPath && IsWindowEnabled(Kit().panelWindows.panel); }, 10000))
      << Kit().projectPath << (g_boxes.empty() ? "" : ", box: " + g_boxes.back());
}

// The panel with output engines besides modbase's own, loaded beside it as
// in the program folder: the print engine, which has Word save Rich Text,
// and the Help 2 engine.
class KitPanelWithEngines : public KitPanel {
 protected:
  void SetUp() override {
    char program[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, program, sizeof(program));
    std::string bin = program;
    bin.resize(bin.find_last_of('\\') + 1);
    for (const char* engine : {"modprint.dll", "modhelp2.dll"})
      ASSERT_TRUE(CopyFileA((bin + engine).c_str(), folder_.file(engine).c_str(), FALSE)) << engine;
    KitPanel::SetUp();
    // Inside Word the engines were handed the kit's table: what they
    // report reaches the Build page's list.
    host_.table.ReportMessage = kit::g_table.ReportMessage;
  }
};

// The Author personality: Tasks and Help until a company project is open,
// then Tasks, Project and Help, with the project shown. The Build page has
// no tab there, yet the build's messages still show it.
TEST_F(KitPanel, TheAuthorsTabsTakeTheProjectOnceACompanyProjectIsOpen) {
  Kit().personality = kit::PERSONALITY_AUTHOR;
  ASSERT_TRUE(CreateDirectoryA(folder_.file("Company").c_str(), nullptr));
  const std::string company = folder_.file("Company") + "\\manuals.tsp";
  ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(company, {}));
  kit::AddToRecentProjects(&Kit().options.recentAuthor, company.c_str());

  WordStandIn word;
  word.shortcut = 'Y';
  kit::DockPanel(Kit(), word.main());
  Pump();
  auto labels = [] {
    std::vector<std::string> shown;
    for (int i = 0; i < static_cast<int>(SendMessageA(Tabs(), TCM_GETITEMCOUNT, 0, 0)); ++i)
      shown.push_back(TabLabel(i));
    return shown;
  };
  EXPECT_EQ(labels(), (std::vector<std::string>{"Tasks", "Help"}));
  ClickTab(1);
  EXPECT_EQ(kit::CurrentPanelPage(Kit()), IDD_DOCUMENTATION_PAGE);
  ClickTab(0);
  EXPECT_EQ(kit::CurrentPanelPage(Kit()), IDD_TASKS_PAGE);

  // The author picks the company project among the recent ones.
  ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, CMD_COMPANY_RECENT_FIRST);
  ASSERT_TRUE(PumpUntil([] { return kit::CurrentPanelPage(Kit()) == IDD_PROJECT_PAGE && IsWindowEnabled(Kit().panelWindows.panel); },
                        10000))
      << (g_boxes.empty() ? "" : g_boxes.back());
  EXPECT_EQ(labels(), (std::vector<std::string>{"Tasks", "Project", "Help"}));
  EXPECT_EQ(SendMessageA(Tabs(), TCM_GETCURSEL, 0, 0), 1) << "the Project tab is the one selected";
  EXPECT_EQ(WindowText(Kit().panelWindows.panel), "Tessaline - manuals");
  ExpectPagesFillTheirTab();
  ClickTab(2);
  EXPECT_EQ(kit::CurrentPanelPage(Kit()), IDD_DOCUMENTATION_PAGE);
  tsltest::SaveScreenshotAfterPaint(word.main(), "kit_panel_author_tabs.bmp");

  // "View errors on last compile" shows the Build page all the same, and
  // so does a build (the project named in the test's folder first).
  g_chosenFile = folder_.file("Company") + "\\manual.zep";
  ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, CMD_SAVE_PROJECT_AS);
  ASSERT_EQ(std::string(Kit().projectPath), g_chosenFile);
  SpyOnMessages();
  for (const UINT command : {CMD_VIEW_ERRORS, CMD_BUILD}) {
    SCOPED_TRACE(command);
    // Over the Build page the tab last clicked still shows selected: the
    // author clicks another first.
    ClickTab(2);
    ClickTab(0);
    ASSERT_EQ(kit::CurrentPanelPage(Kit()), IDD_TASKS_PAGE);
    PostMessageA(Kit().panelWindows.panel, WM_COMMAND, command, 0);
    Pump();
    EXPECT_EQ(kit::CurrentPanelPage(Kit()), IDD_BUILD_PAGE);
    EXPECT_TRUE(IsWindowVisible(Page(IDD_BUILD_PAGE)));
    EXPECT_EQ(labels().size(), 3u);
  }
  ASSERT_TRUE(PumpUntil(BuildEnded, kBuildMs)) << g_listed;
  EXPECT_NE(g_listed.find("[ Building \"" + g_chosenFile + "\" ]"), std::string::npos) << g_listed;
  EXPECT_EQ(kit::CurrentPanelPage(Kit()), IDD_BUILD_PAGE);
  kit::FreeCompanyState(Kit());
}

// A company document opens as its description was when the open checked
// it: the Tasks page takes the project read then, not the file again,
// which may hold another project by the time Word has closed the open
// project's documents.
TEST_F(KitPanel, ACompanyDocumentOpensTheDescriptionTheCheckRead) {
  Kit().personality = kit::PERSONALITY_AUTHOR;
  ASSERT_TRUE(CreateDirectoryA(folder_.file("Company").c_str(), nullptr));
  const std::string company = folder_.file("Company") + "\\manuals.tsp";
  const std::string intro = folder_.file("Company") + "\\intro.doc";
  const std::string other = folder_.file("Company") + "\\other.doc";
  const std::string description = kit::CompanyDescriptionPath(intro.c_str());
  const std::string replacement = folder_.file("replacement.tsd");
  ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(company, {intro}));
  ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(description, {intro}));
  ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(replacement, {other}));
  kit::AddToRecentProjects(&Kit().options.recentAuthor, company.c_str());

  WordStandIn word;
  word.shortcut = 'Y';
  kit::DockPanel(Kit(), word.main());
  Pump();
  ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, CMD_COMPANY_RECENT_FIRST);
  ASSERT_TRUE(PumpUntil([] { return Kit().company.project && IsWindowEnabled(Kit().panelWindows.panel); }, 10000))
      << (g_boxes.empty() ? "" : g_boxes.back());
  // The author opens the company project's first document; while Word
  // closes the open documents, the description is replaced.
  SendMessageA(Kit().panelWindows.panel, WM_COMMAND, CMD_COMPANY_DOCUMENT_FIRST, 0);
  ASSERT_TRUE(CopyFileA(replacement.c_str(), description.c_str(), FALSE));
  ASSERT_TRUE(PumpUntil([&] { return description == Kit().projectPath && IsWindowEnabled(Kit().panelWindows.panel); },
                        10000))
      << Kit().projectPath << (g_boxes.empty() ? "" : ", box: " + g_boxes.back());
  EXPECT_NE(DocumentWithPath(intro), nullptr);
  EXPECT_EQ(DocumentWithPath(other), nullptr);
  EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
  kit::FreeCompanyState(Kit());
}

// The recent projects of the Tasks page pass over the tutorials the author
// ran (a project named as a folder of the program's tutorials): the menu
// lists the others, an item's tip is the full path of the project it
// shows, and the item opens that project.
TEST_F(KitPanel, RecentEntriesPassOverTutorials) {
  const std::string program = folder_.file("program");
  for (const std::string& folder : {program, program + "\\ZEP Tutorials", program + "\\ZEP Tutorials\\Intro"})
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
  ASSERT_TRUE(settings_->Set("ProgramDir", program));
  const std::string first = folder_.file("First.zep"), tutorial = folder_.file("Intro.zep"),
                    second = folder_.file("Second.zep");
  for (const std::string& project : {second, tutorial, first}) {
    ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(project, {}));
    kit::AddToRecentProjects(&Kit().options.recent, project.c_str());
  }

  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  HWND page = Page(IDD_TASKS_PAGE);
  // The "Open project" group as the pane opens it.
  tsl::MenuHandle menu(LoadMenuA(kit::g_instance, MAKEINTRESOURCEA(IDM_TASKS_PANE)));
  ASSERT_TRUE(menu.valid());
  HMENU recent = GetSubMenu(menu.get(), 1);
  SendMessageA(page, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(recent), MAKELPARAM(1, 0));
  std::vector<std::pair<UINT, std::string>> items;
  for (int i = 0; i < GetMenuItemCount(recent) - 1; ++i) {
    char text[MAX_PATH] = "";
    GetMenuStringA(recent, i, text, sizeof(text), MF_BYPOSITION);
    items.emplace_back(GetMenuItemID(recent, i), text);
  }
  menu.reset();
  EXPECT_EQ(items, (std::vector<std::pair<UINT, std::string>>{{CMD_RECENT_FIRST, "First.zep"},
                                                              {CMD_RECENT_FIRST + 1, "Second.zep"}}));
  char tip[kTaskPaneTextBytes] = "";
  SendMessageA(page, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(tip),
               MAKELPARAM(CMD_RECENT_FIRST + 1, TASKPANE_TOOLTIPQUERY));
  EXPECT_EQ(std::string(tip), second);

  ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, CMD_RECENT_FIRST + 1);
  ASSERT_TRUE(PumpUntil([&] { return second == Kit().projectPath && IsWindowEnabled(Kit().panelWindows.panel); }, 10000))
      << Kit().projectPath;
}

// A project, its folder and its documents named in another script: the
// panel's caption, the project tree and the recent projects of the Tasks
// page show the names as themselves (read back wide).
struct ScriptProject {
  const char* script;
  const char* folder;
  const char* project;
  const char* document;
};
const ScriptProject kScriptProjects[] = {
    {"German", "Übungen", "Überblick", "Einführung"},
    {"Russian", "Справка", "Обзор", "Введение"},
    {"Japanese", "ヘルプ", "概要", "はじめに"},
};

void PrintTo(const ScriptProject& project, std::ostream* os) { *os << project.script; }

class KitPanelScripts : public KitPanel, public testing::WithParamInterface<ScriptProject> {};

std::wstring WideWindowText(HWND window) {
  wchar_t text[MAX_PATH] = L"";
  GetWindowTextW(window, text, MAX_PATH);
  return text;
}

std::wstring WideItemText(HWND tree, HTREEITEM item) {
  wchar_t text[MAX_PATH] = L"";
  TVITEMW data{};
  data.mask = TVIF_TEXT;
  data.hItem = item;
  data.pszText = text;
  data.cchTextMax = MAX_PATH;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
  return text;
}

TEST_P(KitPanelScripts, ShowNamesAsThemselves) {
  const ScriptProject& c = GetParam();
  const std::string folder = folder_.file(c.folder);
  ASSERT_TRUE(CreateDirectoryW(tsl::Utf8ToWide(folder).c_str(), nullptr));
  const std::string project = folder + "\\" + c.project + ".zep";
  const std::string document = folder + "\\" + c.document + ".doc";
  ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(project, {document}));
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  ASSERT_NO_FATAL_FAILURE(OpenProject(project));
  EXPECT_EQ(WideWindowText(Kit().panelWindows.panel), L"Tessaline - " + tsl::Utf8ToWide(c.project) + L".zep");

  ClickTab(1);
  HWND tree = GetDlgItem(Page(IDD_PROJECT_PAGE), IDC_PROJECT_TREE);
  HTREEITEM item = OpenFoldersDownTo(tree, DocumentWithPath(document));
  ASSERT_NE(item, nullptr);
  EXPECT_NE(WideItemText(tree, item).find(tsl::Utf8ToWide(c.document)), std::wstring::npos);
  tsltest::SaveScreenshotAfterPaint(Kit().panelWindows.panel, std::string("kit_panel_project_") + c.script + ".bmp");

  // The "Open project" group as the pane opens it.
  tsl::MenuHandle menu(LoadMenuA(kit::g_instance, MAKEINTRESOURCEA(IDM_TASKS_PANE)));
  ASSERT_TRUE(menu.valid());
  HMENU recent = GetSubMenu(menu.get(), 1);
  SendMessageA(Page(IDD_TASKS_PAGE), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(recent), MAKELPARAM(1, 0));
  wchar_t first[MAX_PATH] = L"";
  GetMenuStringW(recent, 0, first, MAX_PATH, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(first), tsl::Utf8ToWide(c.project) + L".zep");
}

INSTANTIATE_TEST_SUITE_P(Scripts, KitPanelScripts, testing::ValuesIn(kScriptProjects),
                         [](const testing::TestParamInfo<ScriptProject>& info) { return info.param.script; });

// The build button's drop-down names the engines: the one the author picks
// becomes the project's, and the project is saved with it before the
// build. An untitled project whose name the author does not give is not
// built; it keeps the engine, unsaved.
TEST_F(KitPanelWithEngines, TheEngineChosenForTheBuildIsSavedWithTheProjectFirst) {
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  SpyOnMessages();
  ClickTab(2);
  const std::string before = EngineName(Kit().project);

  // Untitled: the save asks for a name, and the author cancels.
  const std::string picked = PickFromBuildDropDown(1);
  ASSERT_FALSE(picked.empty());
  EXPECT_NE(picked, before);
  EXPECT_EQ(g_fileDialogs, std::vector<std::string>{"Save Tessaline project as"});
  EXPECT_TRUE(g_steps.empty()) << "no build";
  EXPECT_EQ(EngineName(Kit().project), picked);
  EXPECT_EQ(Kit().modified, 1);
  EXPECT_EQ(Kit().untitled, 1);
  EXPECT_TRUE(IsWindowEnabled(Kit().panelWindows.panel));

  // Once named, the project is saved with the engine it has.
  ASSERT_TRUE(CreateDirectoryA(folder_.file("Manual").c_str(), nullptr));
  const std::string path = folder_.file("Manual") + "\\Manual.zep";
  g_chosenFile = path;
  ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, CMD_SAVE_PROJECT_AS);
  ASSERT_EQ(std::string(Kit().projectPath), path);
  ClickTab(2);

  // Titled: another engine is saved without a question and built with.
  g_fileDialogs.clear();
  const std::string next = PickFromBuildDropDown(2);
  ASSERT_FALSE(next.empty());
  EXPECT_NE(next, picked);
  ASSERT_TRUE(PumpUntil(BuildEnded, kBuildMs)) << g_listed;
  EXPECT_TRUE(g_fileDialogs.empty());
  EXPECT_NE(g_listed.find("Target system: " + next + "\r\n"), std::string::npos) << g_listed;
  ASSERT_FALSE(g_steps.empty());
  EXPECT_EQ(g_steps.front(), (std::pair<UINT, WPARAM>{kit::BUILDM_START, 0}));
  EXPECT_EQ(Kit().modified, 0);
  RecordNode* read = nullptr;
  ASSERT_EQ(kit::ReadZepProjectFile(Kit(), nullptr, path.c_str(), &read, 0), 1);
  EXPECT_EQ(EngineName(read), next);
  kit::FreeProject(kit::Kit(), &read);
}

// Save As names the project: it is written there, becomes the first recent
// entry and the caption, and the author's lock moves with it. Switching to
// another project asks to save a modified one first: Cancel stays, No
// drops the change, Yes keeps it.
TEST_F(KitPanel, SaveAsNamesTheProjectAndASwitchAsksToSaveItFirst) {
  ASSERT_TRUE(CreateDirectoryA(folder_.file("Manual").c_str(), nullptr));
  const std::string draft = folder_.file("Manual") + "\\Draft.zep";
  const std::string named = folder_.file("Manual") + "\\Manual.zep";
  const std::string other = folder_.file("other.zep");
  ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(other, {}));
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();

  for (const std::string& path : {draft, named}) {
    SCOPED_TRACE(path);
    g_chosenFile = path;
    g_fileDialogs.clear();
    // A change the Save As keeps: the project is saved, not modified.
    kit::g_table.SetDirtyFlag();
    ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, CMD_SAVE_PROJECT_AS);
    EXPECT_EQ(g_fileDialogs, std::vector<std::string>{"Save Tessaline project as"});
    EXPECT_EQ(std::string(Kit().projectPath), path);
    EXPECT_EQ(Kit().untitled, 0);
    EXPECT_EQ(Kit().modified, 0);
    EXPECT_EQ(RecentEntry(1), path);
    EXPECT_EQ(WindowText(Kit().panelWindows.panel), "Tessaline - " + std::string(kit::NameAndExtension(path.c_str())));
    EXPECT_TRUE(tsltest::FileExists(kit::UserLockPath(path.c_str())));
  }
  EXPECT_TRUE(tsltest::FileExists(draft)) << "the earlier file stays";
  EXPECT_FALSE(tsltest::FileExists(kit::UserLockPath(draft.c_str()))) << "its lock went with the name";
  EXPECT_EQ(RecentEntry(2), draft);
  // Saved as it is, the project is left without a question.
  g_boxes.clear();
  ASSERT_NO_FATAL_FAILURE(OpenProject(other));
  EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();

  const struct {
    const char* name;
    int answer;
    bool saved;
    bool switched;
  } cases[] = {
      {"cancel: the project stays open, unsaved", IDCANCEL, false, false},
      {"no: the change is dropped", IDNO, false, true},
      {"yes: the change is saved", IDYES, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (named != Kit().projectPath) {
      ASSERT_NO_FATAL_FAILURE(OpenProject(named));
    }
    // The author names a header file on the project's page.
    auto* headers = RecordData<ZepHeaderFilesData>(RecordData<ZepProjectData>(Kit().project)->headerFiles);
    lstrcpynA(headers->inc, "contexts.h", sizeof(headers->inc));
    kit::g_table.SetDirtyFlag();
    g_boxes.clear();
    g_questionAnswer = c.answer;
    const std::string on = tsltest::ReadFileBytes(named);
    ASSERT_EQ(on.find("contexts.h"), std::string::npos);
    PostMessageA(Page(IDD_TASKS_PAGE), kit::TASKM_OPENPROJECT, 0, reinterpret_cast<LPARAM>(other.c_str()));
    Pump();
    ASSERT_TRUE(PumpUntil([] { return IsWindowEnabled(Kit().panelWindows.panel) != 0; }, 10000));
    Pump();
    EXPECT_EQ(g_boxes, std::vector<std::string>{"Do you wish to save the existing project?"});
    EXPECT_EQ(tsltest::ReadFileBytes(named).find("contexts.h") != std::string::npos, c.saved);
    EXPECT_EQ(std::string(Kit().projectPath), c.switched ? other : named);
    if (!c.switched) {
      EXPECT_EQ(Kit().modified, 1);
    }
  }
}

// A project another author has open (their name in its lock file) is
// opened only when the author answers the warning Yes; No leaves the open
// project as it was.
TEST_F(KitPanel, AProjectInUseByAnotherAuthorOpensOnlyWhenTheAuthorSaysSo) {
  const std::string first = folder_.file("first.zep");
  const std::string taken = folder_.file("taken.zep");
  ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(first, {}));
  ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(taken, {}));
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  ASSERT_NO_FATAL_FAILURE(OpenProject(first));
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "yes" : "no");
    ASSERT_TRUE(tsltest::WriteFileBytes(kit::UserLockPath(taken.c_str()), "someone"));
    std::string question;
    kittest::WhenWindowAppears("*** Warning ***", [&](HWND warning) {
      question = WindowText(GetDlgItem(warning, IDC_QUESTION_TEXT));
      if (answer == IDNO) tsltest::SaveScreenshotAfterPaint(warning, "kit_project_in_use.bmp");
      PostMessageA(warning, WM_COMMAND, answer, 0);
    });
    PostMessageA(Page(IDD_TASKS_PAGE), kit::TASKM_OPENPROJECT, 0, reinterpret_cast<LPARAM>(taken.c_str()));
    ASSERT_TRUE(PumpUntil([&] { return !question.empty() && IsWindowEnabled(Kit().panelWindows.panel) != 0; }, 10000));
    Pump();
    EXPECT_NE(question.find("The project you are about to open may already be in use by someone else. Do you wish "
                            "to continue ?"),
              std::string::npos)
        << question;
    EXPECT_EQ(std::string(Kit().projectPath), answer == IDYES ? taken : first);
  }
}

// A project file marked read-only is not saved over, by Save or by Save
// As, though the system would let it be: the author is told which file
// and why, the file keeps its bytes, and the project stays modified.
TEST_F(KitPanel, AProjectFileMarkedReadOnlyIsNotSavedOver) {
  ASSERT_TRUE(CreateDirectoryA(folder_.file("Manual").c_str(), nullptr));
  const std::string open = folder_.file("Manual") + "\\Manual.zep";
  const std::string other = folder_.file("Manual") + "\\Other.zep";
  for (const std::string& path : {open, other}) ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(path, {}));
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  ASSERT_NO_FATAL_FAILURE(OpenProject(open));

  const struct {
    const char* name;
    int command;
    std::string file;  // the file saved over
  } cases[] = {
      {"save", CMD_SAVE_PROJECT, open},
      {"save as another project's file", CMD_SAVE_PROJECT_AS, other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SetFileAttributesA(c.file.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string before = tsltest::ReadFileBytes(c.file);
    const std::vector<std::string> files = tsltest::ListFolder(folder_.file("Manual"));
    auto* headers = RecordData<ZepHeaderFilesData>(RecordData<ZepProjectData>(Kit().project)->headerFiles);
    lstrcpynA(headers->inc, "contexts.h", sizeof(headers->inc));
    kit::g_table.SetDirtyFlag();
    g_boxes.clear();
    g_chosenFile = c.file;
    ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, c.command);
    EXPECT_EQ(g_boxes, std::vector<std::string>{"The project could not be saved, and its file keeps what it held: \"" +
                                                c.file + "\" (the file is marked read-only)"});
    EXPECT_EQ(tsltest::ReadFileBytes(c.file), before);
    EXPECT_EQ(tsltest::ListFolder(folder_.file("Manual")), files) << "nothing left beside it";
    EXPECT_EQ(std::string(Kit().projectPath), open);
    EXPECT_EQ(Kit().modified, 1);
    ASSERT_TRUE(SetFileAttributesA(c.file.c_str(), FILE_ATTRIBUTE_NORMAL));
  }
}

// A project file that cannot be read whole (damaged, cut short, or written
// by a newer version) is refused when the author opens it, with a message
// that names it and its fault; the open project stays, and saving that
// one and leaving the panel leave the refused file byte for byte as it was
// with nothing made beside it.
TEST_F(KitPanel, AProjectThatCannotBeReadIsNamedAndNeverSavedOver) {
  ASSERT_TRUE(CreateDirectoryA(folder_.file("Manual").c_str(), nullptr));
  const std::string open = folder_.file("Manual") + "\\Manual.zep";
  const std::string refused = folder_.file("Manual") + "\\Refused.zep";
  for (const std::string& path : {open, refused}) ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(path, {}));
  const std::string whole = tsltest::ReadFileBytes(refused);
  const auto cases = tsltest::UnreadableKitProjectsFrom(whole);
  ASSERT_FALSE(cases.empty()) << whole;
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  ASSERT_NO_FATAL_FAILURE(OpenProject(open));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(refused, c.text));
    const std::vector<std::string> files = tsltest::ListFolder(folder_.file("Manual"));
    g_boxes.clear();
    PostMessageA(Page(IDD_TASKS_PAGE), kit::TASKM_OPENPROJECT, 0, reinterpret_cast<LPARAM>(refused.c_str()));
    ASSERT_TRUE(PumpUntil([] { return !g_boxes.empty() && IsWindowEnabled(Kit().panelWindows.panel); }, 10000));
    Pump();
    ASSERT_EQ(g_boxes.size(), 1u) << g_boxes.back();
    EXPECT_NE(g_boxes[0].find(refused), std::string::npos) << g_boxes[0];
    EXPECT_NE(g_boxes[0].find(c.fault), std::string::npos) << g_boxes[0];
    EXPECT_EQ(std::string(Kit().projectPath), open);
    ChangeAndSaveOpenProject(open);
    EXPECT_EQ(tsltest::ReadFileBytes(refused), c.text);
    EXPECT_EQ(tsltest::ListFolder(folder_.file("Manual")), files) << "nothing made beside it";
  }
  // The author leaves: the panel closes without a question.
  g_boxes.clear();
  kit::UndockPanel(Kit(), 0);
  Pump();
  EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
  EXPECT_EQ(tsltest::ReadFileBytes(refused), cases.back().text);
}

// A new project's template that cannot be read whole, a kit project or a
// predecessor project (damaged in its middle, cut short, or written by a
// newer version), is named with its fault; no new project is written from
// it, the open project stays held, and saving that one leaves the
// template byte for byte as it was.
TEST_F(KitPanel, ATemplateThatCannotBeReadMakesNoProject) {
  ASSERT_TRUE(CreateDirectoryA(folder_.file("Manual").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(folder_.file("templates").c_str(), nullptr));
  const std::string open = folder_.file("Manual") + "\\Manual.zep";
  const std::string zepTemplate = folder_.file("templates") + "\\Guide.zep";
  const std::string kytTemplate = folder_.file("templates") + "\\old.kyt";
  for (const std::string& path : {open, zepTemplate}) ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(path, {}));
  const std::string zep = tsltest::ReadFileBytes(zepTemplate);
  kytfix::Sample sample(63);
  const std::vector<uint8_t> made = sample.file.Make();
  const std::string kyt(made.begin(), made.end());
  // A record's link to the next one, in the middle of the file, that
  // leads past its end.
  const uint32_t middle = sample.file.offsets[sample.file.offsets.size() / 2];
  ASSERT_GT(middle, 0u);
  std::string kytDamaged = kyt;
  kytDamaged.replace(middle, 4, "\xF0\xFF\xFF\x7F", 4);
  kytfix::Sample later(64);
  const std::vector<uint8_t> laterBytes = later.file.Make();
  struct Case {
    std::string what;
    const std::string* path;
    std::string text;
    std::string fault;  // the box names the template and this
  };
  std::vector<Case> cases;
  for (const auto& unreadable : tsltest::UnreadableKitProjectsFrom(zep))
    cases.push_back({std::string("kit project ") + unreadable.what, &zepTemplate, unreadable.text, unreadable.fault});
  ASSERT_EQ(cases.size(), 3u) << zep;
  cases.push_back({"predecessor project damaged", &kytTemplate, kytDamaged, "the place of a record in it is damaged"});
  cases.push_back({"predecessor project cut short", &kytTemplate, kyt.substr(0, kyt.size() / 2), "it is cut short"});
  cases.push_back({"predecessor project of a newer version", &kytTemplate,
                   std::string(laterBytes.begin(), laterBytes.end()), "saved by a version the import does not read"});
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  ASSERT_NO_FATAL_FAILURE(OpenProject(open));
  g_newPath = folder_.file("New") + "\\New.zep";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_templatePath = *c.path;
    ASSERT_TRUE(tsltest::WriteFileBytes(g_templatePath, c.text));
    const std::vector<std::string> templates = tsltest::ListFolder(folder_.file("templates"));
    g_boxes.clear();
    word.kytDocuments.clear();
    ClickTask(IDD_TASKS_PAGE, IDC_TASK_PANE, CMD_NEW_PROJECT);
    ASSERT_TRUE(PumpUntil([] { return !g_boxes.empty() && IsWindowEnabled(Kit().panelWindows.panel); }, 20000));
    Pump();
    ASSERT_EQ(g_boxes.size(), 1u) << g_boxes.back();
    EXPECT_NE(g_boxes[0].find(g_templatePath), std::string::npos) << g_boxes[0];
    EXPECT_NE(g_boxes[0].find(c.fault), std::string::npos) << g_boxes[0];
    EXPECT_EQ(std::string(Kit().projectPath), open) << "the open project stays";
    EXPECT_TRUE(tsltest::FileExists(kit::UserLockPath(open.c_str())));
    EXPECT_TRUE(word.kytDocuments.empty());
    EXPECT_TRUE(tsltest::ListFolder(folder_.file("New")).empty()) << "nothing was made from it";
    ChangeAndSaveOpenProject(open);
    EXPECT_EQ(tsltest::ReadFileBytes(g_templatePath), c.text);
    EXPECT_EQ(tsltest::ListFolder(folder_.file("templates")), templates) << "nothing made beside it";
  }
}

// A message of another project's build (a slave's) chosen in the Build
// page's list: Word closes the open project's documents, the other
// project opens and Word opens the message's document at its place. A
// project that cannot be read is said so and the open one stays; a
// modified project that is not saved is not left.
TEST_F(KitPanel, AMessageOfAnotherProjectOpensThatProjectAndItsDocument) {
  for (const char* name : {"A", "B"}) ASSERT_TRUE(CreateDirectoryA(folder_.file(name).c_str(), nullptr));
  const std::string open = folder_.file("A") + "\\A.zep", other = folder_.file("B") + "\\B.zep";
  const std::string openDocument = folder_.file("A") + "\\a.doc", otherDocument = folder_.file("B") + "\\b.doc";
  const std::string broken = folder_.file("B") + "\\broken.zep";
  ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(open, {openDocument}));
  ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(other, {otherDocument}));
  ASSERT_TRUE(tsltest::WriteFileBytes(broken, "not a project"));
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  ClickTab(2);
  constexpr char kReference[] = "TOP0000002A";

  // The project's build section, the document's line and the message, as
  // modbase reports them; the author clicks the message.
  auto chooseMessage = [&](const std::string& project, const std::string& document) {
    kit::ReportMessage(REPORT_PLAIN, nullptr, "[ Building \"%s\" ]", project.c_str());
    kit::ReportMessage(REPORT_PLAIN, nullptr, "Tessifying \"%s\" ...", document.c_str());
    kit::ReportMessage(REPORT_WARNING, nullptr, "(%s) - The topic has no text", kReference);
    HWND lines = FindWindowExA(Messages(), nullptr, "ListBox", nullptr);
    ASSERT_NE(lines, nullptr);
    const int last = static_cast<int>(SendMessageA(lines, LB_GETCOUNT, 0, 0)) - 1;
    SendMessageA(lines, LB_SETTOPINDEX, last, 0);
    RECT line{};
    ASSERT_NE(SendMessageA(lines, LB_GETITEMRECT, last, reinterpret_cast<LPARAM>(&line)), LB_ERR);
    const LPARAM onText = MAKELPARAM(line.left + 40, (line.top + line.bottom) / 2);
    g_steps.clear();
    g_boxes.clear();
    SendMessageA(lines, WM_MOUSEMOVE, 0, onText);
    SendMessageA(lines, WM_LBUTTONUP, 0, onText);
    Pump();
    ASSERT_TRUE(PumpUntil([] { return IsWindowEnabled(Kit().panelWindows.panel) != 0; }, 10000));
    Pump();
  };

  // An untitled project, modified, whose name the author does not give
  // when it is saved first: it is not left.
  kit::g_table.SetDirtyFlag();
  chooseMessage(other, otherDocument);
  EXPECT_TRUE(g_steps.empty());
  EXPECT_EQ(g_fileDialogs, std::vector<std::string>{"Save Tessaline project as"});
  EXPECT_EQ(Kit().untitled, 1);
  EXPECT_EQ(Kit().modified, 1);
  Kit().modified = 0;
  ASSERT_NO_FATAL_FAILURE(OpenProject(open));

  // A project that cannot be read (none at all, damaged in its middle, cut
  // short, written by a newer version): said so with its whole path and
  // its fault, the open one stays held, and the refused file stays byte
  // for byte as it was, nothing made beside it, also once the open
  // project is saved.
  const size_t opened = word.opened.size();
  std::vector<tsltest::UnreadableKitProject> refused = tsltest::UnreadableKitProjectsFrom(tsltest::ReadFileBytes(other));
  ASSERT_FALSE(refused.empty());
  refused.push_back({"not a project", "not a project", "is not a kit project file"});
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(broken, c.text));
    const std::vector<std::string> files = tsltest::ListFolder(folder_.file("B"));
    chooseMessage(broken, otherDocument);
    EXPECT_EQ(g_steps, (Steps{{kit::BUILDM_LOADOTHERPROJECT, 0}}));
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(broken), std::string::npos) << g_boxes[0];
    EXPECT_NE(g_boxes[0].find(c.fault), std::string::npos) << g_boxes[0];
    EXPECT_EQ(std::string(Kit().projectPath), open);
    EXPECT_TRUE(tsltest::FileExists(kit::UserLockPath(open.c_str())));
    EXPECT_EQ(word.opened.size(), opened);
    ChangeAndSaveOpenProject(open);
    EXPECT_EQ(tsltest::ReadFileBytes(broken), c.text);
    EXPECT_EQ(tsltest::ListFolder(folder_.file("B")), files) << "nothing made beside it";
  }

  // The other project opens, and Word opens its document at the message.
  word.closed.clear();
  chooseMessage(other, otherDocument);
  ASSERT_TRUE(PumpUntil([&] { return word.opened.size() > opened; }, 10000));
  EXPECT_EQ(g_steps, (Steps{{kit::BUILDM_LOADOTHERPROJECT, 0}, {kit::BUILDM_OPENDOCUMENT, 1}}));
  EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
  EXPECT_EQ(word.closed, std::vector<std::string>{openDocument}) << "Word closed the open project's documents";
  EXPECT_EQ(std::string(Kit().projectPath), other);
  EXPECT_EQ(WindowText(Kit().panelWindows.panel), "Tessaline - B.zep");
  EXPECT_FALSE(tsltest::FileExists(kit::UserLockPath(open.c_str())));
  EXPECT_TRUE(tsltest::FileExists(kit::UserLockPath(other.c_str())));
  EXPECT_EQ(word.opened.back(), otherDocument);
  char place[kit::kZepOutputBytes] = "";
  EXPECT_EQ(ZepCommand(kit::ZEP_CURRENT_FIELD_TEXT, "", place), 11);
  EXPECT_STREQ(place, kReference);
}

// The engine's page format decides the build: an engine that takes Word
// HTML is built through modbase, which writes the context header after;
// one that wants another format (Rich Text for print) builds itself from
// the pages Word saves in that format, and no header is written.
TEST_F(KitPanelWithEngines, AnEnginesPageFormatDecidesWhoBuildsAndWhetherTheHeaderIsWritten) {
  ASSERT_TRUE(CreateDirectoryA(folder_.file("Guide").c_str(), nullptr));
  const std::string project = folder_.file("Guide") + "\\Guide.zep";
  const std::string document = folder_.file("Guide") + "\\Chapter.doc";
  const std::string header = folder_.file("Guide") + "\\contexts.h";
  constexpr uint32_t kCSyntax = 1u << HEADERFILES_SYNTAX_SHIFT;
  ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(project, {document}, kCSyntax, "contexts.h"));
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  SpyOnMessages();
  ASSERT_NO_FATAL_FAILURE(OpenProject(project));

  // The print engine makes no document of the pages Word saved: the build
  // says so and fails, where it once ended "completed" with nothing built.
  const struct {
    const char* name;
    int module;  // the engine's module number
    const char* extension;
    bool throughModbase;
    const char* error;  // before the output document's path and after it; none: no error
    const char* ending;
  } cases[] = {
      {"print: Rich Text pages, the engine does not build", 7, ".rtf", false,
       "ERROR: No print document was written: Word saved the documents as Rich Text beside them, and the print "
       "engine does not make \"|\" from them.\r\n",
       "[ Build failed due to fatal errors ]\r\n"},
      {"browser help: Word HTML pages, modbase builds", 1, ".htm", true, nullptr,
       "[ Building of \"Guide.zep\" completed ]\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The engine of the module, by the name the Tasks page's build group
    // shows it under.
    std::string name;
    ModuleEntry* engine = nullptr;
    for (ModuleEntry* entry = kit::g_table.ModuleList; entry; entry = entry->next) {
      if (entry->kind != PROC_KIND_ENGINE || entry->moduleNumber != c.module) continue;
      char text[260] = "";
      entry->proc(0, EXTM_GETNAME, sizeof(text), reinterpret_cast<LPARAM>(text));
      name = text;
      engine = entry;
    }
    ASSERT_FALSE(name.empty());
    ASSERT_NO_FATAL_FAILURE(BuildWithEngineNamed(name));
    ASSERT_TRUE(PumpUntil(BuildEnded, kBuildMs)) << g_listed;
    EXPECT_NE(g_listed.find("Target system: " + name + "\r\n"), std::string::npos) << g_listed;
    const std::string page = folder_.file("Guide") + "\\Chapter" + c.extension;
    EXPECT_EQ(word.savedPages.back(), page);
    EXPECT_EQ(g_listed.find("Tessifying") != std::string::npos, c.throughModbase) << g_listed;
    EXPECT_EQ(tsltest::FileExists(header), c.throughModbase);
    if (c.error) {
      const std::string output = kit::EngineOutputFile(engine, Kit().project, project.c_str());
      ASSERT_FALSE(output.empty());
      EXPECT_FALSE(tsltest::FileExists(output));
      std::string error = c.error;
      error.replace(error.find('|'), 1, output);
      EXPECT_NE(g_listed.find(error), std::string::npos) << g_listed;
    } else {
      EXPECT_EQ(g_listed.find("ERROR: "), std::string::npos) << g_listed;
    }
    EXPECT_EQ(g_listed.substr(g_listed.size() - std::min(g_listed.size(), strlen(c.ending))), c.ending) << g_listed;
    EXPECT_TRUE(IsWindowEnabled(Kit().panelWindows.panel));
  }
}

// An engine of the test's own that builds by itself from pages of its own
// format (plain text), as the case has it: whether it answers the build,
// and whether it writes the output file it names.
constexpr int kStandInModule = 99;
constexpr char kStandInName[] = "Stand-in typesetter";
constexpr int32_t kWordPlainText = 2;  // Word's file format code for plain text
bool g_standInAnswers = false, g_standInWrites = false;
std::string g_standInOutput;
LRESULT TSL_API StandInEngineProc(LPARAM, UINT message, WPARAM p1, LPARAM p2) {
  switch (message) {
    case EXTM_GETNAME:
      lstrcpynA(reinterpret_cast<char*>(p2), kStandInName, static_cast<int>(p1));
      return 0;
    case EXTM_GETSAVEFORMAT:
      *reinterpret_cast<int32_t*>(p1) = kWordPlainText;
      lstrcpynA(reinterpret_cast<char*>(p2), ".txt", 8);
      return 0;
    case EXTM_GETOUTPUTFILE:
      lstrcpynA(reinterpret_cast<char*>(p2), g_standInOutput.c_str(), MAX_PATH);
      return 0;
    case EXTM_BUILD:
      if (g_standInWrites && !tsltest::WriteFileBytes(g_standInOutput, "typeset")) return 0;
      return g_standInAnswers ? 1 : 0;
    default:
      return 0;
  }
}
// The engine among the loaded modules for the time of a test.
class EngineListed {
 public:
  explicit EngineListed(ModuleEntry* entry) : entry_(entry) {
    ModuleEntry** at = &kit::g_table.ModuleList;
    while (*at) at = &(*at)->next;
    *at = entry_;
  }
  ~EngineListed() {
    for (ModuleEntry** at = &kit::g_table.ModuleList; *at; at = &(*at)->next) {
      if (*at != entry_) continue;
      *at = entry_->next;
      break;
    }
  }
  EngineListed(const EngineListed&) = delete;
  EngineListed& operator=(const EngineListed&) = delete;

 private:
  ModuleEntry* entry_;
};

// A build the engine does itself has been done only when the engine says
// so and its output is there: otherwise the build fails, saying which.
TEST_F(KitPanel, AnEngineThatBuildsByItselfHasBuiltOnlyWhenItSaysSoAndItsOutputIsThere) {
  ASSERT_TRUE(CreateDirectoryA(folder_.file("Guide").c_str(), nullptr));
  const std::string project = folder_.file("Guide") + "\\Guide.zep";
  ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(project, {folder_.file("Guide") + "\\Chapter.doc"}));
  ModuleEntry standIn{nullptr, GetModuleHandleA(nullptr), kStandInModule, 1, StandInEngineProc, PROC_KIND_ENGINE};
  EngineListed listed(&standIn);
  g_standInOutput = folder_.file("Guide") + "\\Guide.typeset";
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  SpyOnMessages();
  ASSERT_NO_FATAL_FAILURE(OpenProject(project));

  const std::string failed = "[ Build failed due to fatal errors ]\r\n";
  const struct {
    const char* name;
    bool answers, writes;
    std::string error;  // empty: none
    std::string ending;
  } cases[] = {
      {"built, and its output is there", true, true, "", "[ Building of \"Guide.zep\" completed ]\r\n"},
      {"said it built, but its output is not there", true, false,
       "ERROR: The project was not built: \"Stand-in typesetter\" wrote no output (\"" + g_standInOutput +
           "\" is not there).\r\n",
       failed},
      {"did not build, and said nothing", false, false,
       "ERROR: The project was not built: \"Stand-in typesetter\" did not build it, and wrote no output.\r\n", failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (tsltest::FileExists(g_standInOutput)) {
      ASSERT_TRUE(DeleteFileA(g_standInOutput.c_str()));
    }
    g_standInAnswers = c.answers;
    g_standInWrites = c.writes;
    ASSERT_NO_FATAL_FAILURE(BuildWithEngineNamed(kStandInName));
    ASSERT_TRUE(PumpUntil(BuildEnded, kBuildMs)) << g_listed;
    EXPECT_NE(g_listed.find("Target system: Stand-in typesetter\r\n"), std::string::npos) << g_listed;
    if (c.error.empty()) {
      EXPECT_EQ(g_listed.find("ERROR: "), std::string::npos) << g_listed;
    } else {
      EXPECT_NE(g_listed.find(c.error), std::string::npos) << g_listed;
    }
    EXPECT_EQ(g_listed.substr(g_listed.size() - std::min(g_listed.size(), c.ending.size())), c.ending) << g_listed;
    EXPECT_TRUE(IsWindowEnabled(Kit().panelWindows.panel));
  }
  EXPECT_EQ(word.savedPages, std::vector<std::string>{folder_.file("Guide") + "\\Chapter.txt"});
}

// A document's menu on the Project page: deleting it asks first, then Word
// closes it and its file goes; moving it lets Word close it, then the Move
// dialog takes it to the folder the author names.
std::string g_moveTarget;

TEST_F(KitPanel, ADocumentIsDeletedOrMovedOnceWordHasClosedIt) {
  for (const char* name : {"Guide", "Guide\\Documents", "Elsewhere"})
    ASSERT_TRUE(CreateDirectoryA(folder_.file(name).c_str(), nullptr)) << name;
  const std::string project = folder_.file("Guide") + "\\Guide.zep";
  const std::string appendix = folder_.file("Guide") + "\\Documents\\Appendix.doc";
  const std::string chapter = folder_.file("Guide") + "\\Documents\\Chapter.doc";
  ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(project, {appendix, chapter}));
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  ASSERT_NO_FATAL_FAILURE(OpenProject(project));
  ClickTab(1);
  HWND tree = GetDlgItem(Page(IDD_PROJECT_PAGE), IDC_PROJECT_TREE);
  constexpr int kMove = 1, kDelete = 2;  // items of a document's menu
  static int s_answer;
  auto answerDelete = [](int answer) {
    s_answer = answer;
    AnswerDialogWith(IDC_DELETE_REFERENCES, [](HWND question) {
      PostMessageA(question, WM_COMMAND, MAKEWPARAM(s_answer, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(question, s_answer)));
    });
  };
  word.closed.clear();

  // Asked and answered No: nothing goes.
  answerDelete(IDCANCEL);
  ASSERT_NO_FATAL_FAILURE(RunMenuItemOf(tree, DocumentWithPath(chapter), kDelete));
  ASSERT_TRUE(PumpUntil([] { return !g_answer && IsWindowEnabled(Kit().panelWindows.panel); }, 10000)) << "the question came";
  Pump();
  EXPECT_NE(DocumentWithPath(chapter), nullptr);
  EXPECT_TRUE(tsltest::FileExists(chapter));
  EXPECT_TRUE(word.closed.empty());
  EXPECT_EQ(Kit().modified, 0);

  // Yes: Word closes the document, then its file goes.
  answerDelete(IDYES);
  ASSERT_NO_FATAL_FAILURE(RunMenuItemOf(tree, DocumentWithPath(chapter), kDelete));
  ASSERT_TRUE(PumpUntil([&] { return !tsltest::FileExists(chapter) && IsWindowEnabled(Kit().panelWindows.panel); }, 10000));
  EXPECT_EQ(word.closed, std::vector<std::string>{chapter});
  EXPECT_EQ(DocumentWithPath(chapter), nullptr);
  EXPECT_EQ(Kit().modified, 1);
  EXPECT_TRUE(tsltest::FileExists(appendix));

  // Moved into another folder: the file and its record go there.
  g_moveTarget = folder_.file("Elsewhere");
  word.closed.clear();
  AnswerDialogWith(IDC_MOVE_PATH, [](HWND move) {
    SetDlgItemTextA(move, IDC_MOVE_PATH, g_moveTarget.c_str());
    PostMessageA(move, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(move, IDOK)));
    // Should OK keep the dialog open (the move refused), the author gives up.
    PostMessageA(move, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(move, IDCANCEL)));
  });
  ASSERT_NO_FATAL_FAILURE(RunMenuItemOf(tree, DocumentWithPath(appendix), kMove));
  const std::string moved = g_moveTarget + "\\Appendix.doc";
  ASSERT_TRUE(PumpUntil([&] { return tsltest::FileExists(moved) && IsWindowEnabled(Kit().panelWindows.panel); }, 10000));
  Pump();
  EXPECT_EQ(word.closed, std::vector<std::string>{appendix});
  EXPECT_FALSE(tsltest::FileExists(appendix));
  EXPECT_NE(DocumentWithPath(moved), nullptr);
  EXPECT_EQ(GetSelectedRecord(tree), DocumentWithPath(moved));
  // The focus comes back to the tree once the closed dialog's owner is
  // active again, which a busy machine may deliver a moment later.
  EXPECT_TRUE(PumpUntil([&] { return GetFocus() == tree; }, 10000)) << GetFocus();
}

// "Delete all unreferenced files" of a recent entry: the project as saved
// on disk says what is its own. The open project's entry first asks to
// save it and closes it, so that a document added since is kept.
std::vector<std::string> g_offered;
void PressDeleteOnceScanned(HWND dialog) {
  HWND ok = GetDlgItem(dialog, IDOK);
  if (!IsWindowEnabled(ok)) {
    AnswerDialogWith(IDC_CLEANUP_TREE, PressDeleteOnceScanned);
    return;
  }
  HWND tree = GetDlgItem(dialog, IDC_CLEANUP_TREE);
  std::function<void(HTREEITEM)> collect = [&](HTREEITEM item) {
    for (; item; item = TreeView_GetNextSibling(tree, item)) {
      char text[MAX_PATH] = "";
      TVITEMA data{};
      data.mask = TVIF_TEXT;
      data.hItem = item;
      data.pszText = text;
      data.cchTextMax = sizeof(text);
      TreeView_GetItem(tree, &data);
      if (!TreeView_GetChild(tree, item) && TreeView_GetCheckState(tree, item) == 1) g_offered.emplace_back(text);
      collect(TreeView_GetChild(tree, item));
    }
  };
  collect(TreeView_GetRoot(tree));
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
}

TEST_F(KitPanel, ARecentEntrysUnreferencedFilesAreThoseTheSavedProjectDoesNotName) {
  for (const char* name : {"Guide", "Guide\\Documents"}) ASSERT_TRUE(CreateDirectoryA(folder_.file(name).c_str(), nullptr));
  const std::string project = folder_.file("Guide") + "\\Guide.zep";
  const std::string kept = folder_.file("Guide") + "\\Documents\\Kept.doc";
  const std::string added = folder_.file("Guide") + "\\Documents\\Added.doc";
  const std::string stray = folder_.file("Guide") + "\\Documents\\Stray.doc";
  ASSERT_NO_FATAL_FAILURE(WriteProjectWithDocuments(project, {kept}));
  ASSERT_TRUE(tsltest::WriteFileBytes(stray, "old"));
  WordStandIn word;
  kit::DockPanel(Kit(), word.main());
  Pump();
  ASSERT_NO_FATAL_FAILURE(OpenProject(project));
  // The author adds a document; the project is not saved yet.
  ASSERT_TRUE(tsltest::WriteFileBytes(added, "new"));
  ASSERT_NE(kit::CreateRecord(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>(added.c_str()),
                              reinterpret_cast<LPARAM>(RecordData<ZepProjectData>(Kit().project)->documents)),
            nullptr);
  kit::g_table.SetDirtyFlag();
  HWND page = Page(IDD_TASKS_PAGE);
  constexpr int kUnreferenced = 1;  // the entry menu's item
  auto runUnreferenced = [&] {
    g_boxes.clear();
    g_offered.clear();
    PickMenuItem(kUnreferenced);
    PostMessageA(page, WM_COMMAND, MAKEWPARAM(CMD_RECENT_FIRST, TASKPANE_RIGHTCLICK),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_TASK_PANE)));
    Pump();
    ASSERT_TRUE(PumpUntil([] { return IsWindowEnabled(Kit().panelWindows.panel) != 0; }, 20000));
    Pump();
  };

  // Not saved (Cancel): nothing is looked at. Were the dialog shown all
  // the same, the author would close it.
  g_questionAnswer = IDCANCEL;
  AnswerDialogWith(IDC_CLEANUP_TREE, [](HWND dialog) {
    g_offered.emplace_back("(shown)");
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
  });
  ASSERT_NO_FATAL_FAILURE(runUnreferenced());
  g_answer = nullptr;
  EXPECT_EQ(g_boxes, std::vector<std::string>{"Do you wish to save the existing project?"});
  EXPECT_TRUE(g_offered.empty());
  EXPECT_EQ(std::string(Kit().projectPath), project);
  EXPECT_TRUE(tsltest::FileExists(stray));

  // Saved (Yes): closed, then its folder cleaned of what it does not name.
  g_questionAnswer = IDYES;
  AnswerDialogWith(IDC_CLEANUP_TREE, PressDeleteOnceScanned);
  ASSERT_NO_FATAL_FAILURE(runUnreferenced());
  ASSERT_TRUE(PumpUntil([] { return !g_answer; }, 10000)) << "the dialog came";
  EXPECT_EQ(g_offered, std::vector<std::string>{"Stray.doc"});
  EXPECT_FALSE(tsltest::FileExists(stray));
  for (const std::string& file : {project, kept, added}) EXPECT_TRUE(tsltest::FileExists(file)) << file;
  EXPECT_EQ(std::string(Kit().projectPath), "") << "the project was closed";
  EXPECT_EQ(Kit().untitled, 1);
}

// Without the splitter's class the panel cannot be docked: the user is
// told that it is the class it lacks and why, and Word keeps its document
// as it was, with no part of a panel beside it. The class is taken away
// after another of the module's registrations failed (a name longer than
// any class may have), which is not the one to name.
TEST_F(KitPanel, APanelWhoseClassIsMissingSaysWhichAndLeavesWordAsItWas) {
  const std::string unregistrable(300, 'k');
  ASSERT_EQ(RegisterDialogClassCopy(kit::g_instance, unregistrable.c_str(), nullptr, nullptr), 0);
  ASSERT_TRUE(UnregisterClassA(DD_VERTBAR_CLASS, kit::g_instance));
  ASSERT_TRUE(UnregisterClassA(DD_VERTBAR_CLASS, GetModuleHandleA(nullptr)));
  WordStandIn word;
  const auto children = [&word] {
    std::vector<HWND> found;
    for (HWND child = GetWindow(word.frame(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      found.push_back(child);
    return found;
  };
  const std::vector<HWND> framed = children();
  RECT before{};
  GetWindowRect(word.document(), &before);
  kit::DockPanel(Kit(), word.main());
  Pump();
  EXPECT_EQ(Kit().panelWindows.panel, nullptr);
  EXPECT_EQ(Kit().panelDock.splitter, nullptr);
  EXPECT_EQ(Kit().panelDock.docked, 0);
  EXPECT_EQ(children(), framed) << "nothing else in Word's frame";
  RECT after{};
  GetWindowRect(word.document(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], std::string("This window cannot be opened: the control class \"") + DD_VERTBAR_CLASS +
                            "\" it needs could not be registered: " +
                            tsl::SystemErrorText(ERROR_CANNOT_FIND_WND_CLASS));
}

}  // namespace

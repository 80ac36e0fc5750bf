/*
 * Runs the help pane control against a fake viewer put in place of the HTML Help function, and
 * compares the calls it receives, in order, with those expected. The fixture installs the fake and
 * a program folder in a private user registry before a pane is created; a global pointer leads the
 * fake to the current test's record. Each pane is made as a child of one shared window, told a
 * file and a context by messages, and judged by recorded calls, its child window or the debug
 * trace. Further tests call the help file lookup directly, without a pane. The last ones use the
 * real viewer control and need it registered on the system.
 */
#include "common/controls/help_pane.h"

#include <gtest/gtest.h>
#include <htmlhelp.h>

#include <string>
#include <vector>

#include "common/dialogs/html_help.h"
#include "common/settings/program_folder.h"
#include "common/settings/settings.h"
#include "common/tests/support/debug_monitor.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"

using tsltest::TestWindow;

namespace {

constexpr int kPaneId = 44;
// The viewer gives this value out when it is initialised, and the pane must hand the same value
// back when it lets the viewer go.
constexpr DWORD_PTR kCookie = 0x5150;

// One recorded call. The detail depends on the command: the window type's name, the context number
// or the cookie as decimal text, empty where nothing more is compared, or "?" for a command the
// fake does not know.
struct HelpCall {
  UINT command;
  std::string file;
  std::string detail;
  bool operator==(const HelpCall&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HelpCall. Failed comparisons then show the calls as text and not as raw bytes.
void PrintTo(const HelpCall& c, std::ostream* os) {
  *os << "{" << c.command << ", \"" << c.file << "\", \"" << c.detail << "\"}";
}

// A viewer that records its calls and, like the real one, opens a child
// window of the defined window type when a topic is displayed.
struct FakeViewer {
  std::vector<HelpCall> calls;
  HH_WINTYPE type{};
  std::string typeName;
  HWND window = nullptr;
  bool available = true;
};
// The viewer function has a fixed signature with no room for a test's own data, so it finds its
// record here. It is set only while a test of the fixture runs.
FakeViewer* g_fake = nullptr;

HWND WINAPI FakeHtmlHelp(HWND caller, LPCSTR file, UINT command, DWORD_PTR data) {
  FakeViewer& f = *g_fake;
  std::string name = file ? file : "";
  switch (command) {
    case HH_INITIALIZE:
      // The call is recorded before availability is looked at, so a failed attempt shows up in the
      // record too.
      f.calls.push_back({command, name, ""});
      if (!f.available) return nullptr;
      *reinterpret_cast<DWORD_PTR*>(data) = kCookie;
      // Any non-null value tells the pane that the call succeeded; this one is not a window and
      // must not be used as one.
      return reinterpret_cast<HWND>(1);
    case HH_UNINITIALIZE:
      f.calls.push_back({command, name, std::to_string(data)});
      return nullptr;
    case HH_SET_WIN_TYPE:
      f.type = *reinterpret_cast<HH_WINTYPE*>(data);
      // The copied structure still points at the caller's text, which need not outlive the call,
      // so the name is copied separately.
      f.typeName = f.type.pszType ? f.type.pszType : "";
      f.calls.push_back({command, name, f.typeName});
      return nullptr;
    case HH_DISPLAY_TOPIC: {
      f.calls.push_back({command, name, ""});
      if (!f.available) return nullptr;
      const RECT& r = f.type.rcWindowPos;
      // The window takes its style, place and parent from what the pane defined, so a wrong window
      // type shows in the window itself. The rectangle holds edges, so width and height are
      // differences.
      f.window = CreateWindowExA(0, "STATIC", "help topic", f.type.dwStyles | SS_SUNKEN, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, caller, nullptr, nullptr, nullptr);
      return f.window;
    }
    case HH_GET_WIN_HANDLE:
      // For this command the data is the name of the window type, while the file is passed without
      // a type behind it.
      f.calls.push_back({command, name, reinterpret_cast<const char*>(data)});
      return f.available ? f.window : nullptr;
    case HH_HELP_CONTEXT:
      f.calls.push_back({command, name, std::to_string(data)});
      return f.window;
  }
  // An unknown command leaves a record as well, so a call that no test expects makes the
  // comparison fail.
  f.calls.push_back({command, name, "?"});
  return nullptr;
}

class HelpPaneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(RegisterHelpClass(GetModuleHandleA(nullptr), FALSE));
    window_ = new TestWindow(400, 300);
  }
  static void TearDownTestSuite() {
    // The parent window goes first and takes any pane left in it along. Windows refuses to
    // unregister a class while a window of it still exists.
    delete window_;
    UnregisterHelpClass(GetModuleHandleA(nullptr));
  }
  void SetUp() override {
    parent_.Reset();
    g_fake = &fake_;
    SetHtmlHelpFunction(FakeHtmlHelp);
    // As an array, the text has a sizeof that includes the terminating null, which a REG_SZ value
    // is meant to be stored with.
    const char folder[] = "C:\\Program Files\\Tessaline\\";
    ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Hollenbrake\\Tessaline\\Options", "ProgramDir", REG_SZ,
                              folder, sizeof folder),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    // The pane has to go while the fake is still installed, because an initialised pane calls the
    // viewer once more as it is destroyed. By then g_fake must still point at the record.
    if (IsWindow(pane_)) DestroyWindow(pane_);
    SetHtmlHelpFunction(nullptr);
    g_fake = nullptr;
  }
  HWND Create(const char* text) {
    // For a child window the menu parameter carries the control's number, which the pane later
    // passes to the viewer as idNotify.
    pane_ = CreateWindowExA(0, DD_HELP_CLASS, text, WS_CHILD | WS_VISIBLE, 10, 10, 300, 200, parent_.hwnd(),
                            reinterpret_cast<HMENU>(kPaneId), GetModuleHandleA(nullptr), nullptr);
    return pane_;
  }
  void Show(LPARAM context) { SendMessageA(pane_, HELPM_SHOWCONTEXT, 0, context); }
  // Taking the calls also empties the record, so each comparison sees only what happened since the
  // one before.
  std::vector<HelpCall> TakeCalls() {
    std::vector<HelpCall> calls;
    calls.swap(fake_.calls);
    return calls;
  }

  static inline TestWindow* window_ = nullptr;
  // The reference is bound when the test object is made, which is after SetUpTestSuite has created
  // the window.
  TestWindow& parent_ = *window_;
  // The program folder set here must not reach the other tests that share
  // the Wine prefix's user registry.
  tsltest::PrivateUserRegistry registry_;
  FakeViewer fake_;
  HWND pane_ = nullptr;
};

TEST_F(HelpPaneTest, FirstContextOpensTheWindowTypeMainFromTheProgramFolder) {
  ASSERT_NE(Create("ZEP.chm"), nullptr);
  EXPECT_TRUE(TakeCalls().empty()) << "nothing is opened before a context is asked for";
  Show(4030);
  const std::string file = "C:\\Program Files\\Tessaline\\ZEP.chm";
  // The file name carries no type, so "main" is used, and the plain name is looked up in the
  // program folder. The order matters: the type must be defined before a topic is displayed in it,
  // and the window must exist before a context is sent to it.
  EXPECT_EQ(TakeCalls(), (std::vector<HelpCall>{{HH_INITIALIZE, "", ""},
                                                {HH_SET_WIN_TYPE, "", "main"},
                                                {HH_DISPLAY_TOPIC, file + ">main", ""},
                                                {HH_GET_WIN_HANDLE, file, "main"},
                                                {HH_HELP_CONTEXT, file + ">main", "4030"}}));
  // The window type: a child without title bar or toolbar filling the control.
  EXPECT_EQ(fake_.type.fsValidMembers, DWORD(HHWIN_PARAM_PROPERTIES | HHWIN_PARAM_STYLES | HHWIN_PARAM_RECT));
  EXPECT_EQ(fake_.type.fsWinProperties, DWORD(HHWIN_PROP_NOTITLEBAR | HHWIN_PROP_NO_TOOLBAR |
                                              HHWIN_PROP_NODEF_STYLES | HHWIN_PROP_NODEF_EXSTYLES));
  EXPECT_EQ(fake_.type.dwStyles, DWORD(WS_CHILD | WS_VISIBLE));
  // The pane was created 300 by 200 without a border, so its client area has that same size.
  RECT expected{0, 0, 300, 200};
  EXPECT_TRUE(EqualRect(&fake_.type.rcWindowPos, &expected));
  EXPECT_EQ(fake_.type.hwndCaller, pane_);
  EXPECT_EQ(fake_.type.idNotify, kPaneId);
  EXPECT_EQ(GetWindow(pane_, GW_CHILD), fake_.window);
  tsltest::SaveScreenshotAfterPaint(parent_.hwnd(), "help_pane.bmp");

  // The same context again, or 0, shows nothing new; another one does.
  Show(4030);
  Show(0);
  Show(4031);
  Show(4030);
  // Four requests make two calls. 4030 is passed over while it is the context on show, and is sent
  // again once 4031 has taken its place.
  EXPECT_EQ(TakeCalls(), (std::vector<HelpCall>{{HH_HELP_CONTEXT, file + ">main", "4031"},
                                                {HH_HELP_CONTEXT, file + ">main", "4030"}}));
  HWND hosted = fake_.window;
  DestroyWindow(pane_);
  // The hosted window is a child of the pane and ends with it. The viewer is then released with
  // the cookie it gave out.
  EXPECT_FALSE(IsWindow(hosted));
  EXPECT_EQ(TakeCalls(), (std::vector<HelpCall>{{HH_UNINITIALIZE, "", std::to_string(kCookie)}}));
}

TEST_F(HelpPaneTest, ContextZeroFirstShowsTheDefaultTopicOnly) {
  Create("Tessapress.chm>dlgwnd");
  Show(0);
  const std::string file = "C:\\Program Files\\Tessaline\\Tessapress.chm";
  // The part behind ">" becomes the window type. With context 0 the sequence ends at the window's
  // handle, and no HH_HELP_CONTEXT follows.
  EXPECT_EQ(TakeCalls(), (std::vector<HelpCall>{{HH_INITIALIZE, "", ""},
                                                {HH_SET_WIN_TYPE, "", "dlgwnd"},
                                                {HH_DISPLAY_TOPIC, file + ">dlgwnd", ""},
                                                {HH_GET_WIN_HANDLE, file, "dlgwnd"}}));
  Show(0);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(HelpPaneTest, NewFileKeepsTheWindowAndUsesExactlyTheNewName) {
  Create(nullptr);
  SendMessageA(pane_, HELPM_SETFILE, 0, reinterpret_cast<LPARAM>("D:\\Help\\Documentation.chm>tutorwnd"));
  Show(7);
  HWND hosted = fake_.window;
  TakeCalls();
  SendMessageA(pane_, HELPM_SETFILE, 0, reinterpret_cast<LPARAM>("a.chm"));
  Show(8);
  // A name set by message is used as it stands: "a.chm" is not joined to the program folder,
  // unlike the name given as window text. No new topic is displayed although the type changes from
  // tutorwnd to main, because the window already open is kept.
  EXPECT_EQ(TakeCalls(), (std::vector<HelpCall>{{HH_HELP_CONTEXT, "a.chm>main", "8"}}));
  EXPECT_EQ(fake_.window, hosted);
  // The last ">" splits file and type.
  SendMessageA(pane_, HELPM_SETFILE, 0, reinterpret_cast<LPARAM>("x>y.chm>propwnd"));
  Show(9);
  EXPECT_EQ(TakeCalls(), (std::vector<HelpCall>{{HH_HELP_CONTEXT, "x>y.chm>propwnd", "9"}}));
}

TEST_F(HelpPaneTest, HostedWindowFollowsTheControlsSizeAndTakesItsFocus) {
  Create("ZEP.chm>propwnd");
  Show(1);
  SetWindowPos(pane_, nullptr, 0, 0, 350, 120, SWP_NOMOVE | SWP_NOZORDER);
  RECT r;
  GetWindowRect(fake_.window, &r);
  EXPECT_EQ(r.right - r.left, 350);
  EXPECT_EQ(r.bottom - r.top, 120);
  // GetWindowRect answers in screen coordinates, so the corner is converted to the pane's own
  // before it is compared with 0, 0.
  POINT origin{r.left, r.top};
  ScreenToClient(pane_, &origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
  SetFocus(pane_);
  EXPECT_EQ(GetFocus(), fake_.window);
  // An answer of 0 means that the pane claims no keys for itself from a dialog.
  EXPECT_EQ(SendMessageA(pane_, WM_GETDLGCODE, 0, 0), 0);
}

TEST_F(HelpPaneTest, WithoutAViewerThePaneStaysEmptyAndTriesAgainLater) {
  fake_.available = false;
  Create("ZEP.chm");
  Show(5);
  EXPECT_EQ(GetWindow(pane_, GW_CHILD), nullptr);
  fake_.available = true;
  // Drops the calls of the failed attempt, so that the first call checked below belongs to the
  // second one.
  TakeCalls();
  // The same context is asked for again on purpose. Had the failed attempt been noted as shown, 5
  // would be passed over as a repeat and the pane would stay empty.
  Show(5);
  EXPECT_NE(GetWindow(pane_, GW_CHILD), nullptr);
  auto calls = TakeCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), (HelpCall{HH_HELP_CONTEXT, "C:\\Program Files\\Tessaline\\ZEP.chm>main", "5"}));
  EXPECT_EQ(calls.front(), (HelpCall{HH_INITIALIZE, "", ""}));
  DestroyWindow(pane_);
  // Two initialisations were tried but only the second succeeded, so exactly one release is due.
  EXPECT_EQ(TakeCalls(), (std::vector<HelpCall>{{HH_UNINITIALIZE, "", std::to_string(kCookie)}}));
}

// Without the program folder (one too long to be held whole) the pane names
// no help file of another folder, and the trace says which file it could
// not look for and why.
TEST_F(HelpPaneTest, AProgramFolderTooLongToBeHeldOpensNoFileAndTheTraceSaysWhy) {
  // The three characters of the drive root and 260 more make 263, over the 259 that fit a MAX_PATH
  // buffer beside the terminating null.
  const std::string tooLong = "C:\\" + std::string(MAX_PATH, 'p');
  ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, "ProgramDir", REG_SZ, tooLong.c_str(),
                            static_cast<DWORD>(tooLong.size() + 1)),
            ERROR_SUCCESS);
  // The monitor must be listening before the pane is created, because the file is looked up, and
  // the trace written, during creation.
  tsltest::DebugMonitor monitor;
  ASSERT_NE(Create("ZEP.chm"), nullptr);
  EXPECT_EQ(monitor.text(), "Tessaline: Can't look for \"ZEP.chm\" in the program folder \"" + tooLong +
                                "\": its path is longer than the 259 characters a path can hold\r\n");
  Show(4030);
  EXPECT_TRUE(TakeCalls().empty()) << "the viewer is asked for no file";
}

// A pane given no file (none sent, an empty one, a window type alone) asks
// the viewer for nothing, shows nothing and says why once; a file given
// later is shown.
TEST_F(HelpPaneTest, WithoutAFileTheViewerIsNotCalledAndTheTraceSaysWhyOnce) {
  const struct {
    const char* what;
    const char* file;  // HELPM_SETFILE's text; null: none sent
  } cases[] = {{"no file sent", nullptr}, {"an empty file", ""}, {"a window type alone", ">propwnd"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new monitor for each case starts with no text, so the exact comparison shows that two
    // requests produced a single line.
    tsltest::DebugMonitor monitor;
    ASSERT_NE(Create(nullptr), nullptr);
    if (c.file) SendMessageA(pane_, HELPM_SETFILE, 0, reinterpret_cast<LPARAM>(c.file));
    Show(4030);
    Show(4031);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(GetWindow(pane_, GW_CHILD), nullptr);
    EXPECT_EQ(monitor.text(), "Tessaline: the help pane shows no help: it has no help file\r\n");
    SendMessageA(pane_, HELPM_SETFILE, 0, reinterpret_cast<LPARAM>("D:\\Help\\a.chm"));
    Show(4032);
    const std::vector<HelpCall> calls = TakeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), (HelpCall{HH_HELP_CONTEXT, "D:\\Help\\a.chm>main", "4032"}));
    EXPECT_NE(GetWindow(pane_, GW_CHILD), nullptr);
    // The next case creates another pane in pane_, and TearDown destroys only the one held there
    // last. The release this causes is then dropped so that it does not count for the next case.
    DestroyWindow(pane_);
    TakeCalls();
  }
}

// A help file of the program folder is kept whole or not at all, for Help
// would open another file by a cut path; the trace says why there is none.
TEST(ProgramHelpFile, KeptWholeOrNotAtAllAndTheTraceSaysWhy) {
  tsltest::PrivateUserRegistry registry;
  // Checked before any option is written, so that the test values cannot land in the user's real
  // settings.
  ASSERT_TRUE(registry.active());
  tsltest::DebugMonitor monitor;
  const std::string folder = "C:\\Program Files\\Tessaline";
  const std::string deep = "C:\\" + std::string(40, 'd');
  const std::string tooLong = "C:\\" + std::string(MAX_PATH, 'p');
  // With the null, the usual folder and "\author.chm" need 26 + 11 + 1 = 38 bytes and fit. The
  // deep folder needs 43 + 11 + 1 = 55 and does not, although its path is well within MAX_PATH.
  constexpr size_t kField = 48;
  const struct {
    const char* what;
    std::string programDir;
    std::string kept;
    std::string trace;
  } cases[] = {
      {"held whole", folder, folder + "\\author.chm", ""},
      {"longer than the field", deep, "",
       "Tessaline: The help file's path is too long to use: " + deep + "\\author.chm\r\n"},
      {"a program folder too long to be held whole", tooLong, "",
       "Tessaline: Can't look for \"author.chm\" in the program folder \"" + tooLong +
           "\": its path is longer than the 259 characters a path can hold\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteOption(c.programDir.c_str(), "ProgramDir"));
    // Cleared after the option is written, so that only what the lookup itself traces is compared.
    monitor.Clear();
    // The field starts with text in it so that a failed lookup is seen to empty it; an old name
    // left there would be opened as if it were the right one.
    char field[kField] = "a help file kept before";
    const std::string why = tsl::StoreHelpFileOrTrace("author.chm", field, sizeof field);
    EXPECT_EQ(std::string(field), c.kept);
    EXPECT_EQ(monitor.text(), c.trace);
    // A host tells the user in the trace's words.
    EXPECT_EQ(why.empty() ? "" : "Tessaline: " + why + "\r\n", c.trace);
  }
}

// With no program folder known whole there is no help file: never one of
// the same name at the root of the current drive.
TEST(ProgramHelpFile, NoneWithoutAProgramFolderKnownWhole) {
  const std::string tooLong = "C:\\" + std::string(MAX_PATH, 'p');
  const struct {
    const char* what;
    // Three states are told apart: a folder found, a folder set but too long, given in the second
    // member, and neither one, when both members are empty.
    tsl::ProgramFolderAnswer program;
    std::string help;
    std::string why;
  } cases[] = {
      {"no ProgramDir and the program's own path not read whole", {}, "",
       "Can't look for \"zep.chm\": the program folder is not known (ProgramDir is not set, and the program's own "
       "path cannot be read whole)"},
      {"a ProgramDir too long to be held whole", {"", tooLong}, "", "Can't look for \"zep.chm\" in the program folder \"" + tooLong + "\": its path is longer than the 259 characters a path can hold"},
      {"a folder found", {"C:\\Tessaline", ""}, "C:\\Tessaline\\zep.chm", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled beforehand to show that a successful lookup clears an old reason as well as that a
    // failed one replaces it.
    std::string why = "a reason kept before";
    EXPECT_EQ(tsl::HelpFileOf(c.program, "zep.chm", MAX_PATH, &why), c.help);
    EXPECT_EQ(why, c.why);
  }
}

TEST(HtmlHelpControl, TheRegisteredControlIsFound) {
  char path[MAX_PATH];
  ASSERT_EQ(FindHtmlHelpControl(path), 1);
  std::string lower = path;
  // The path is lowered because file names on Windows ignore case and the registered spelling may
  // vary. The cast to unsigned char is needed since tolower is undefined for negative values other
  // than EOF.
  for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(lower.find("hhctrl.ocx"), std::string::npos) << path;
}

TEST(HtmlHelpControl, TheViewerIsLoadedOnFirstUse) {
  // This holds only if nothing in the process has loaded the control before. A test that reached
  // the real viewer earlier in the same run would make it fail.
  ASSERT_EQ(GetModuleHandleA("hhctrl.ocx"), nullptr);
  DWORD_PTR cookie = 0;
  CallHtmlHelp(nullptr, nullptr, HH_INITIALIZE, reinterpret_cast<DWORD_PTR>(&cookie));
  EXPECT_NE(GetModuleHandleA("hhctrl.ocx"), nullptr);
  // The cookie from the initialisation is handed back, so the viewer does not stay initialised
  // after the test.
  CallHtmlHelp(nullptr, nullptr, HH_UNINITIALIZE, cookie);
}

}  // namespace

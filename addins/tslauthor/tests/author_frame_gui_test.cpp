// The wizard frame run by TessalineCommand in its own loop, looked at from
// a timer while the loop runs: title, buttons by mode and page, Cancel,
// a request kept alive over command 1; the tab bar and the small dialogs.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <functional>

#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/finish_page.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/wizard/small_dialogs.h"
#include "addins/tslauthor/tests/author_fixture.h"
#include "addins/tslauthor/tests/wizard_loop_steps.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/controls/control_class.h"
#include "common/dialogs/html_help.h"
#include "common/text/system_error_text.h"
#include "common/tests/support/test_window.h"
#include "common/win/handles.h"

namespace {

using namespace author;
using authortest::AuthorTest;
using authortest::g_boxes;
using authortest::g_ticks;
using authortest::RunWithStep;

// Presses a button of the next dialog of the caption while it runs.
struct DialogStep {
  // Only the pointer is kept, so the text must outlive the wait; the callers pass string literals.
  // FindWindowA compares it with the whole title, not with a part of it.
  const char* caption;
  // Runs on the test's own thread, inside the loop of the dialog it answers. The steps capture the
  // test's locals by reference, so the dialog has to be over before those go out of scope.
  std::function<void(HWND)> step;
};
// There is one slot, shared with the timer below: a second AnswerDialog replaces the first answer,
// so dialogs are answered one at a time.
DialogStep g_dialogStep;
UINT_PTR g_dialogTimer = 0;
// A thread timer's callback, reached whenever a loop of this thread dispatches messages, the modal
// dialog's own loop included. That is how the test gets control while the call that opened the
// dialog is still blocked. 32770 is the system's class for dialogs.
void CALLBACK DuringDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowA(MAKEINTATOM(32770), g_dialogStep.caption);
  // A dialog can be found by its title before it is shown, so it must also be visible. The wait
  // ends after 201 fruitless ticks of 50 ms, about ten seconds; a dialog that comes later gets no
  // answer.
  if (!dialog || !IsWindowVisible(dialog)) {
    if (++g_ticks > 200) KillTimer(nullptr, timer);
    return;
  }
  // Stopped before the step runs: a step that pumps messages would otherwise let the timer fire
  // again and answer the same dialog twice.
  KillTimer(nullptr, timer);
  g_dialogStep.step(dialog);
}
// Call this before whatever opens the dialog, since that call returns only once the dialog is
// closed. The step has to close the dialog itself, as nothing else here does.
void AnswerDialog(const char* caption, std::function<void(HWND)> step) {
  g_dialogStep = {caption, std::move(step)};
  g_ticks = 0;
  // With no window the id passed in is ignored and the system picks one, so the returned id is the
  // only way for StopAnswering to end this timer.
  g_dialogTimer = SetTimer(nullptr, 0, 50, DuringDialog);
}
// A dialog that was not to come: the answer is not left for a later test.
void StopAnswering() { KillTimer(nullptr, g_dialogTimer); }

// Gives at most 1023 characters. A missing control (null window) gives an empty string, so a wrong
// id shows up as a failed comparison and not as a crash.
std::string Text(HWND window) {
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

// IsWindowVisible also looks at the parents, so a control in a hidden frame counts as not shown.
// So does an id the frame doesn't have.
bool Shown(HWND frame, int id) { return IsWindowVisible(GetDlgItem(frame, id)) != 0; }

// Gives each test the window classes, a project "Sales" with one document and a catalogue. Tests
// run commands against the shared State() and pass document_ as the argument.
class FrameTest : public AuthorTest {
 protected:
  void SetUp() override {
    AuthorTest::SetUp();
    // Runs before every test of the fixture, so it must also succeed when an earlier test in the
    // same process has registered the classes. If it fails, the test body is skipped.
    ASSERT_TRUE(RegisterAuthorClasses(GetModuleHandleA(nullptr)));
    MakeProject("Sales", {{"Intro", "Intro.doc"}});
    MakeCatalogue("Department");
    document_ = Projects() + "\\Sales\\Intro.doc";
  }
  // A test that stops early, or leaves a frame kept alive, would hand its window to the next test.
  // The frame goes before the base fixture is torn down, and IsWindow skips a handle whose window
  // is already gone.
  void TearDown() override {
    if (State().wizard && IsWindow(State().wizard)) DestroyWindow(State().wizard);
    AuthorTest::TearDown();
  }
  std::string document_;
};

TEST_F(FrameTest, ModesChooseTitleAndButtons) {
  struct Case {
    UINT command;
    const char* title;
    bool back, next, finish;
    const char* shot;
  };
  const Case cases[] = {
      {13, "Tessaline Author", false, false, true, "author_wizard_content.bmp"},
      {20, "Tessaline Author", false, false, true, "author_wizard_properties.bmp"},
      {23, "Tessaline Author", false, false, true, "author_wizard_block.bmp"},
      {21, "Tessaline Developer", false, false, true, "author_wizard_designer.bmp"},
      {17, "Tessaline Author", false, true, false, "author_wizard_link.bmp"},
      {8, "Tessaline Author", false, true, false, "author_wizard_author.bmp"},
      {3, "Tessaline Project", false, true, false, "author_wizard_project.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The state outlives a command, so each row starts from a fresh one; otherwise the mode or
    // page of the row before could decide the buttons.
    State() = AuthorState{};
    std::string title;
    // The values start opposite to what would pass: no row expects Back, so a step that never ran
    // leaves back true and fails the row.
    bool back = true, next = true, finish = true, enabledOwner = true;
    const int result = RunWithStep(c.command, document_.c_str(), [&] {
      HWND frame = State().wizard;
      title = Text(frame);
      back = Shown(frame, IDC_AUTHOR_BACK);
      next = Shown(frame, IDC_AUTHOR_NEXT);
      finish = Shown(frame, IDC_AUTHOR_FINISH);
      UpdateWindow(frame);
      tsltest::SaveScreenshotAfterPaint(frame, c.shot);
      // Posted, not sent: the frame stays alive until this step has returned, and the wizard's
      // loop then handles the Cancel and gives 0.
      PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
      (void)enabledOwner;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(back, c.back);
    EXPECT_EQ(next, c.next);
    EXPECT_EQ(finish, c.finish);
    EXPECT_EQ(State().wizard, nullptr);
  }
}

// ButtonsFor needs only a mode and a page, so the table runs without a window or fixture. In
// author mode page 203 has Next alone, 204 adds Back, and 213 has Finish in place of Next. No row
// shows Next and Finish together.
TEST(FrameButtons, CheckInAndOutEndTheAuthorOperation) {
  struct Case {
    int mode, page;
    bool back, next, finish;
  };
  const Case cases[] = {
      {AMODE_AUTHOR, 203, false, true, false},
      {AMODE_AUTHOR, 204, true, true, false},
      {AMODE_AUTHOR, 213, true, false, true},
      {AMODE_AUTHOR, 214, true, false, true},
      {AMODE_AUTHOR, 210, true, false, true},
      {AMODE_PROJECT, 201, false, true, false},
      {AMODE_PROJECT, 207, true, true, false},
      {AMODE_LINK, 216, true, false, true},
      {AMODE_CONTENT, 205, false, false, true},
  };
  for (const Case& c : cases) {
    const FrameButtons buttons = ButtonsFor(c.mode, c.page);
    EXPECT_EQ(buttons.back, c.back) << c.mode << "/" << c.page;
    EXPECT_EQ(buttons.next, c.next) << c.mode << "/" << c.page;
    EXPECT_EQ(buttons.finish, c.finish) << c.mode << "/" << c.page;
  }
}

TEST_F(FrameTest, CancelDuringABuildStopsTheBuildAndKeepsTheFrame) {
  authortest::BuildLogWindow log;
  // The build log is shared by the whole process. It is reset here and again at the end, so that
  // it doesn't keep the handle of a log window that dies with this test.
  TheBuildLog() = BuildLog{};
  TheBuildLog().window = log.window();
  bool survived = false, cancelEnabled = true;
  const int result = RunWithStep(4, document_.c_str(), [&] {
    HWND frame = State().wizard;
    // No build really runs; the flag alone makes Cancel take the path of a running build.
    State().buildRunning = 1;
    // Sent, so that Cancel has been handled completely when the next lines look at the frame.
    SendMessageA(frame, WM_COMMAND, IDCANCEL, 0);
    // A request still at -1 shows that Cancel has not ended the wizard, which a living window
    // alone would not prove.
    survived = IsWindow(frame) && State().request == -1;
    cancelEnabled = IsWindowEnabled(GetDlgItem(frame, IDCANCEL));
    // Nothing else would clear the flag, as there is no build to finish. The wizard is then ended
    // by hand, since Cancel left its loop running.
    State().buildRunning = 0;
    EndAuthorWizard(State(), AREQ_DONE);
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(survived);
  EXPECT_FALSE(cancelEnabled);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"4:Build is being terminated, please wait ...\r\n"}));
  EXPECT_EQ(TheBuildLog().failed, 1);
  TheBuildLog() = BuildLog{};
}

// A page that asks the macro for work keeps the frame over the request;
// command 1 brings its continuation back to it as command 999.
WNDPROC g_frameProc = nullptr;
std::vector<int> g_continuations;
// Stands before the frame's own procedure and passes every message on to it. The wake command
// carries the continuation in its high word; with zero there it is not recorded. Recording one
// also ends the wizard, or the resumed loop would wait for a user.
LRESULT CALLBACK WatchFrame(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kWakeCommand && HIWORD(wParam)) {
    g_continuations.push_back(HIWORD(wParam));
    // An answer different from the first request, so the test can tell that the resumed command
    // returned this one and not the old one.
    EndAuthorWizard(State(), AREQ_INSERTCONTENT);
  }
  return CallWindowProcA(g_frameProc, window, message, wParam, lParam);
}

TEST_F(FrameTest, RequestKeepsTheFrameUntilCommandOne) {
  g_continuations.clear();
  HWND kept = nullptr;
  const int result = RunWithStep(8, document_.c_str(), [&] {
    AuthorState& state = State();
    kept = state.wizard;
    // SetWindowLongPtrA returns the procedure it replaces, which WatchFrame needs for passing
    // messages on. The frame stays subclassed after this step, so the later resume is seen too.
    g_frameProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(kept, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchFrame)));
    // The output, the keep-alive mark and the continuation are in place before the wizard is
    // ended, because the ending hands them over along with the request.
    PutText(state.output, kOutputBytes, "C:\\new.doc");
    state.keepAlive = kKeepAlive;
    state.continuation = ACONT_DOCUMENTCREATED;
    EndAuthorWizard(state, AREQ_NEWDOCUMENT);
  });
  EXPECT_EQ(result, AREQ_NEWDOCUMENT);
  // The command has returned its request, yet the window is still there and still in the state:
  // that is what keepAlive changes.
  EXPECT_TRUE(IsWindow(kept));
  EXPECT_EQ(State().wizard, kept);
  char output[kOutputBytes];
  // The resume wakes the kept frame and runs until WatchFrame ends it. Nobody asks for keep-alive
  // this time, so the frame is gone afterwards.
  EXPECT_EQ(RunTessalineCommand(State(), ACMD_RESUME, "", output), AREQ_INSERTCONTENT);
  EXPECT_EQ(g_continuations, (std::vector<int>{ACONT_DOCUMENTCREATED}));
  EXPECT_FALSE(IsWindow(kept));
  // With no frame kept there is nothing to resume, and the command answers 0 at once.
  EXPECT_EQ(RunTessalineCommand(State(), ACMD_RESUME, "", output), 0);
}

// The tab bar in a window of its own, clicked as a user clicks a tab.
std::vector<std::pair<int, int>> g_tabCommands;
// Records the low and high word of each command: the bar's control id and, in place of a usual
// notification code, the index of the chosen tab.
LRESULT CALLBACK TabParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) g_tabCommands.push_back({LOWORD(wParam), HIWORD(wParam)});
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(FrameTest, TabBarReportsTheChosenTab) {
  WNDCLASSA parentClass = {};
  parentClass.lpfnWndProc = TabParentProc;
  parentClass.hInstance = GetModuleHandleA(nullptr);
  parentClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  parentClass.lpszClassName = "AuthorTabParent";
  RegisterClassA(&parentClass);
  HWND parent = CreateWindowA("AuthorTabParent", "Tabs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 560, 160,
                              nullptr, nullptr, nullptr, nullptr);
  struct Case {
    const char* text;
    int tabs;
  };
  // The names are split at the bars: five bars give six tabs. An empty text still gives one tab,
  // not none.
  for (const Case& c : {Case{"Content|Bulleted lists|Numbered lists|Tables|Extras|Images", 6}, Case{"One", 1},
                        Case{"", 1}}) {
    // The window text carries the tab names, and for a child window the menu argument is its
    // control id, here 1201, which comes back in the command.
    HWND bar = CreateWindowA(AUTHOR_TABBAR_CLASS, c.text, WS_CHILD | WS_VISIBLE, 10, 10, 520, 80, parent,
                             reinterpret_cast<HMENU>(1201), GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(bar, nullptr);
    // The bar is a window around a real tab control, its first child; the TCM messages go to that
    // child, TABBARM_GETCURSEL to the bar.
    HWND tabs = GetWindow(bar, GW_CHILD);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), c.tabs) << c.text;
    if (c.tabs == 6) {
      UpdateWindow(parent);
      tsltest::PumpPendingMessages();
      RECT tab;
      // Index 3 is the fourth tab, "Tables". Its rectangle is in the tab control's client
      // coordinates, the same that mouse messages use, so its middle is hit whatever the font.
      SendMessageA(tabs, TCM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&tab));
      const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
      // Cleared just before the click, so the single pair expected below, {1201, 3}, can come only
      // from it.
      g_tabCommands.clear();
      SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
      SendMessageA(tabs, WM_LBUTTONUP, 0, at);
      tsltest::PumpPendingMessages();
      EXPECT_EQ(g_tabCommands, (std::vector<std::pair<int, int>>{{1201, 3}}));
      EXPECT_EQ(SendMessageA(bar, TABBARM_GETCURSEL, 0, 0), 3);
      UpdateWindow(parent);
      tsltest::SaveScreenshotAfterPaint(parent, "author_tab_bar.bmp");
    }
    DestroyWindow(bar);
  }
  DestroyWindow(parent);
}

// The content page's six tabs stand whole in their bar, in the page's
// font: none is pushed behind the tab control's scroll arrows ("Images"
// showed as "In" beside them).
TEST_F(FrameTest, TheContentPagesTabsAllStandInTheirBar) {
  // Starting with no tabs and with arrows, the test fails if the step never gets to measure.
  int count = 0;
  std::vector<int> rights;
  RECT client{};
  bool arrows = true;
  const int result = RunWithStep(ACMD_INSERTCONTENT, document_.c_str(), [&] {
    HWND frame = State().wizard;
    HWND tabs = GetWindow(GetDlgItem(frame, IDC_AUTHOR_CONTENT_TABS), GW_CHILD);
    ASSERT_NE(tabs, nullptr);
    GetClientRect(tabs, &client);
    count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      RECT tab{};
      SendMessageA(tabs, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&tab));
      rights.push_back(tab.right);
    }
    // A tab control makes an up-down child when its tabs don't fit. No such child and a hidden one
    // both mean that no arrows show.
    HWND updown = FindWindowExA(tabs, nullptr, UPDOWN_CLASSA, nullptr);
    arrows = updown && IsWindowVisible(updown);
    PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(result, 0);
  ASSERT_EQ(count, 6);
  // Both edges are in the tab control's client coordinates, so a tab ending exactly at the
  // client's right edge still fits.
  for (int i = 0; i < count; ++i) EXPECT_LE(rights[i], client.right) << "tab " << i;
  EXPECT_FALSE(arrows) << "scroll arrows over the tabs";
}

TEST_F(FrameTest, AboutBoxNamesTheProductOfTheMode) {
  State().mode = AMODE_PROJECT;
  lstrcpyA(State().user, "Ann Author");
  std::string caption, user, memory;
  // Set up before ShowAboutBox, which returns only after this step has pressed OK.
  AnswerDialog("About Tessaline Project", [&](HWND dialog) {
    caption = Text(dialog);
    user = Text(GetDlgItem(dialog, IDC_AUTHOR_ABOUT_USER));
    memory = Text(GetDlgItem(dialog, IDC_AUTHOR_ABOUT_MEMORY));
    tsltest::SaveScreenshotAfterPaint(dialog, "author_about.bmp");
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  ShowAboutBox(nullptr, State());
  EXPECT_EQ(caption, "About Tessaline Project");
  EXPECT_EQ(user, "Ann Author");
  // The amount differs from run to run, so only the fixed words are checked here; the exact
  // wording is checked on MemoryLine with given numbers.
  EXPECT_NE(memory.find("bytes in"), std::string::npos);
  // These pin where the unit changes: 1023 is still told in bytes, 1024 already in Kbytes and as
  // 2, and 1048576 in Mbytes, again as 2.
  EXPECT_EQ(MemoryLine(1023, 1), "1023 bytes in 1 handles");
  EXPECT_EQ(MemoryLine(1024, 1), "2 Kbytes in 1 handles");
  EXPECT_EQ(MemoryLine(1048576, 64), "2 Mbytes in 64 handles");
}

TEST_F(FrameTest, ProjectQueryAnswers) {
  char output[kOutputBytes];
  for (int button : {IDYES, IDNO}) {
    AnswerDialog("Project query", [&](HWND dialog) {
      if (button == IDYES) tsltest::SaveScreenshotAfterPaint(dialog, "author_project_query.bmp");
      PostMessageA(dialog, WM_COMMAND, button, 0);
    });
    // Yes comes back as 1 and No as 0. The step holds the loop's button by reference, which is
    // fine because the dialog is over before the next round.
    EXPECT_EQ(RunTessalineCommand(State(), ACMD_PROJECTQUERY, "", output), button == IDYES ? 1 : 0);
  }
}

TEST_F(FrameTest, CopyNoticeCanBeSwitchedOffForTheProject) {
  const std::string picture = folder_.file("logo.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(picture, "GIF89a"));
  std::string shown;
  AnswerDialog("Image has been copied", [&](HWND dialog) {
    shown = Text(GetDlgItem(dialog, IDC_AUTHOR_NOTICE_PATH));
    // Ticked before OK is posted, so the notice finds the box checked when it closes.
    CheckDlgButton(dialog, IDC_AUTHOR_NOTICE_NO_MORE, BST_CHECKED);
    tsltest::SaveScreenshotAfterPaint(dialog, "author_copy_notice.bmp");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  char output[kOutputBytes];
  // The argument is the document and the picture with a bar between them. The same 14 is expected
  // with the notice and without it, so switching it off changes nothing for the macro.
  EXPECT_EQ(RunTessalineCommand(State(), ACMD_COPYIMAGE, (document_ + "|" + picture).c_str(), output), 14);
  EXPECT_FALSE(shown.empty());
  // Nine characters are the backslash and "logo.gif"; the folder before them is not checked.
  EXPECT_EQ(shown.substr(shown.size() - 9), "\\logo.gif");
  // Switched off: the next copy shows nothing.
  g_ticks = 0;
  const std::string other = folder_.file("other.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(other, "GIF89a"));
  shown.clear();
  // Waits for a notice that should not come. If it does come, the step notes it and closes it, so
  // the test fails instead of hanging in the dialog.
  AnswerDialog("Image has been copied", [&](HWND dialog) {
    shown = "shown";
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(RunTessalineCommand(State(), ACMD_COPYIMAGE, (document_ + "|" + other).c_str(), output), 14);
  StopAnswering();
  EXPECT_TRUE(shown.empty());
}

// The help viewer's calls, recorded in its place.
std::vector<std::pair<UINT, DWORD_PTR>> g_helpCalls;
// Has the signature of HtmlHelpA and keeps only the command and its data; the file asked for is
// dropped. Null says that no help window was opened.
HWND WINAPI RecordHelp(HWND, LPCSTR, UINT command, DWORD_PTR data) {
  g_helpCalls.push_back({command, data});
  return nullptr;
}

TEST_F(FrameTest, F1OpensHelpAtThePagesContext) {
  g_helpCalls.clear();
  // The replacement holds for the whole process, so it is taken back after the wizard has ended; a
  // later test would otherwise record into this list.
  SetHtmlHelpFunction(RecordHelp);
  State().helpContext = 3002;
  LoadAuthorSettings(GetModuleHandleA(nullptr));
  const int result = RunWithStep(13, document_.c_str(), [&] {
    HWND frame = State().wizard;
    // Focus goes to a control inside the frame, and the keys are posted to it as well, so F1 has
    // to work from a child and not only from the frame itself.
    SetFocus(GetDlgItem(frame, IDCANCEL));
    // F1 as typed: the loop's accelerators make it the help command.
    PostMessageA(GetDlgItem(frame, IDCANCEL), WM_KEYDOWN, VK_F1, 0x003B0001);
    // The last argument holds a repeat count of 1 and F1's scan code 0x3B; the two top bits mark a
    // release. Keys and Cancel are posted in order, so the help is asked for before the wizard
    // ends.
    PostMessageA(GetDlgItem(frame, IDCANCEL), WM_KEYUP, VK_F1, 0xC03B0001);
    PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
  });
  SetHtmlHelpFunction(nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(g_helpCalls, (std::vector<std::pair<UINT, DWORD_PTR>>{{kHtmlHelpContext, 3002}}));
}

// No help file found at start (here the program folder named is too long
// to be held whole): each way to the help says why in a box, and the
// viewer is asked for no file.
TEST_F(FrameTest, HelpWithoutAHelpFileSaysWhyAndAsksTheViewerNothing) {
  // With MAX_PATH at 260 the folder has 3 + 260 = 263 characters, already over the limit of 259
  // before any file name is added.
  const std::string tooLong = "C:\\" + std::string(MAX_PATH, 'p');
  // Has to be written before LoadAuthorSettings runs, which looks for the help file in this folder
  // and leaves helpFile empty.
  ASSERT_TRUE(WriteOption(tooLong.c_str(), "ProgramDir"));
  LoadAuthorSettings(GetModuleHandleA(nullptr));
  ASSERT_STREQ(State().helpFile, "");
  const std::string said = "The help can't be opened.\r\nCan't look for \"author.chm\" in the program folder \"" +
                           tooLong + "\": its path is longer than the 259 characters a path can hold";
  const struct {
    const char* name;
    std::function<void()> ask;
  } cases[] = {
      {"the Help command",
       [] {
         char output[kOutputBytes];
         EXPECT_EQ(RunTessalineCommand(State(), ACMD_HELP, "", output), 0);
       }},
      {"F1 in the wizard",
       [&] {
         EXPECT_EQ(RunWithStep(13, document_.c_str(),
                               [&] {
                                 HWND frame = State().wizard;
                                 SetFocus(GetDlgItem(frame, IDCANCEL));
                                 PostMessageA(GetDlgItem(frame, IDCANCEL), WM_KEYDOWN, VK_F1, 0x003B0001);
                                 PostMessageA(GetDlgItem(frame, IDCANCEL), WM_KEYUP, VK_F1, 0xC03B0001);
                                 PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
                               }),
                   0);
       }},
  };
  SetHtmlHelpFunction(RecordHelp);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists are emptied for each way, so the one box and the missing viewer call are proved
    // for each on its own.
    g_helpCalls.clear();
    g_boxes.clear();
    c.ask();
    EXPECT_EQ(g_boxes, std::vector<std::string>{said});
    EXPECT_TRUE(g_helpCalls.empty());
  }
  SetHtmlHelpFunction(nullptr);
}

TEST_F(FrameTest, FinishPageShowsTheOperationAndFinishEndsIt) {
  std::string sentence;
  bool back = false, next = true, finish = false, shownText = false;
  // The operation a page chose: here one that only ends the wizard.
  SetFinishAction([](HWND, AuthorState& state) {
    EndAuthorWizard(state, AREQ_DONE);
    return 1;
  });
  const int result = RunWithStep(8, document_.c_str(), [&] {
    HWND frame = State().wizard;
    AuthorState& state = State();
    // The text, its argument and the page to go back to are set before the page is shown, which
    // builds its sentence from them: "Intro" ends up between the quotes.
    state.finishText = IDS_AUTHOR_DOC_GONE;
    state.finishArgument = "Intro";
    state.backPage = 203;
    // The mode stays that of command 8, which starts with Next alone. Changing the page is enough
    // to bring Back and Finish and take Next away.
    ShowAuthorPage(frame, IDD_AUTHOR_FINISH);
    sentence = Text(GetDlgItem(frame, IDC_AUTHOR_FINISH_TEXT));
    back = Shown(frame, IDC_AUTHOR_BACK);
    next = Shown(frame, IDC_AUTHOR_NEXT);
    finish = Shown(frame, IDC_AUTHOR_FINISH);
    shownText = Shown(frame, IDC_AUTHOR_FINISH_TEXT);
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    tsltest::SaveScreenshotAfterPaint(frame, "author_wizard_finish.bmp");
    // Enter presses Finish.
    PostMessageA(frame, WM_COMMAND, IDOK, 0);
  });
  SetFinishAction(nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(sentence, "The document \"Intro\" is no longer present\r\nIt will now be removed from the project");
  EXPECT_TRUE(back);
  EXPECT_FALSE(next);
  EXPECT_TRUE(finish);
  EXPECT_TRUE(shownText);
}

TEST_F(FrameTest, OpenLaterReportsWhatCannotBeOpened) {
  const std::string missing = folder_.file("nothing here.pdf");
  char output[kOutputBytes];
  EXPECT_EQ(RunTessalineCommand(State(), ACMD_OPENFILE, missing.c_str(), output), 0);
  // The command returns before the file is tried, so no box may exist yet. It comes only when
  // messages are pumped, for which the wait below allows five seconds.
  EXPECT_TRUE(g_boxes.empty());
  tsltest::WaitUntil([] {
    tsltest::PumpPendingMessages();
    return !g_boxes.empty();
  },
                     5000);
  ASSERT_EQ(g_boxes.size(), 1u);
  const std::string lead = "Couldn't view \"" + missing + "\"\r\nWindows return a error code of ";
  // A search held to position 0 is a test for "starts with". It must pass first, because the
  // number is read right behind the lead.
  ASSERT_EQ(g_boxes[0].rfind(lead, 0), 0u) << g_boxes[0];
  // The number comes with what it means.
  const int code = atoi(g_boxes[0].c_str() + lead.size());
  EXPECT_EQ(g_boxes[0], lead + std::to_string(code) + ": " + tsl::ShellOpenErrorText(code, missing.c_str()))
      << g_boxes[0];
}

// Word's dialogs are watched on the thread that asked (Word's): a dialog
// of another thread, another program's in Word's place, is not touched.
struct OtherThread {
  HANDLE done = nullptr;
  // The class is registered for the process, so this thread can use it too. No message loop is
  // needed: creating and destroying a window calls its procedure directly.
  static DWORD WINAPI Run(LPVOID) {
    HWND window = CreateWindowA("bosa_sdm_Test", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(window);
    return 0;
  }
};

TEST_F(FrameTest, WordDialogWatchCoversWordsThreadOnly) {
  WNDCLASSA dialogClass = {};
  dialogClass.lpfnWndProc = DefWindowProcA;
  dialogClass.hInstance = GetModuleHandleA(nullptr);
  dialogClass.lpszClassName = "bosa_sdm_Test";
  RegisterClassA(&dialogClass);
  char output[kOutputBytes];
  AuthorState& state = State();
  EXPECT_EQ(RunTessalineCommand(state, ACMD_HOOKWORDDIALOG, "", output), 0);
  // Without a hook in place the later checks for its absence would pass for nothing, so the test
  // stops here.
  ASSERT_NE(state.cbtHook.get(), nullptr);
  {
    const tsl::KernelHandle thread(CreateThread(nullptr, 0, OtherThread::Run, nullptr, 0, nullptr));
    // Waits until the other thread's window has come and gone; only then does the check below say
    // anything.
    ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), WAIT_OBJECT_0);
  }
  EXPECT_NE(state.cbtHook.get(), nullptr) << "another thread's dialog took the watch";
  // Word's own dialog ends the watch and starts the keystrokes.
  HWND window = CreateWindowA("bosa_sdm_Test", "word", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Creating the window was enough, as the hook is called during the creation; no message has to
  // be pumped before the checks.
  DestroyWindow(window);
  EXPECT_EQ(state.cbtHook.get(), nullptr);
  EXPECT_EQ(state.playbackStep, 0);
  // The keystrokes started by the dialog are still under way here, and this command has to end
  // their hook as well, so that none outlives the test.
  EXPECT_EQ(RunTessalineCommand(state, ACMD_UNHOOKWORDDIALOG, "", output), 0);
  EXPECT_EQ(state.playbackHook.get(), nullptr);
}

// A wizard whose window class is missing opens nothing: the user is told
// which class it lacks and why, Word gets its window back and the macro
// its answer. The class is taken away after another of the module's
// registrations failed (a name longer than any class may have), which is
// not the one to name.
TEST_F(FrameTest, AWizardWhoseClassIsMissingSaysWhichAndGivesWordBack) {
  // Windows takes class names of up to 256 characters, so 300 are refused and the registration
  // gives 0.
  const std::string unregistrable(300, 'w');
  ASSERT_EQ(RegisterDialogClassCopy(GetModuleHandleA(nullptr), unregistrable.c_str(), nullptr, nullptr), 0);
  // Succeeds only while no window of the class exists. The next test's SetUp runs the registration
  // again.
  ASSERT_TRUE(UnregisterClassA(AUTHOR_DIALOG_CLASS, GetModuleHandleA(nullptr)));
  const struct {
    UINT command;
    const char* wizard;
  } cases[] = {{ACMD_INSERTCONTENT, "content"},
               {ACMD_LINKWIZARD, "link"},
               {ACMD_AUTHORPROPERTIES, "properties"},
               {ACMD_HOTSPOTEDITOR, "hotspot editor"}};
  tsltest::TestWindow word(300, 200);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wizard);
    g_boxes.clear();
    State() = AuthorState{};
    // The window playing Word has to be the active one when the command starts, or finding it
    // enabled afterwards would prove nothing about giving it back.
    SetActiveWindow(word.hwnd());
    ASSERT_EQ(GetActiveWindow(), word.hwnd());
    char output[kOutputBytes] = "";
    EXPECT_EQ(RunTessalineCommand(State(), c.command, document_.c_str(), output), AREQ_DONE);
    EXPECT_EQ(State().wizard, nullptr);
    EXPECT_TRUE(IsWindowEnabled(word.hwnd()));
    ASSERT_EQ(g_boxes.size(), 1u);
    // The text must name AUTHOR_DIALOG_CLASS with the error for a class not found, not the
    // 300-letter name or the error that its failed registration left.
    EXPECT_EQ(g_boxes[0], std::string("This window cannot be opened: the control class \"") + AUTHOR_DIALOG_CLASS +
                              "\" it needs could not be registered: " +
                              tsl::SystemErrorText(ERROR_CANNOT_FIND_WND_CLASS));
  }
}

}  // namespace

// The kit inside Word's window tree, with Word's stand-in in the test's own
// process: the panel docked beside the document with the splitter, Word's
// windows followed, the wake-up keys and the macro they run, and a macro
// session that puts a topic field and a link field into a document.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/dialogs/message_box.h"
#include "common/controls/splitter_bar.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "kit/records/field_records.h"
#include "kit/kit_resource.h"
#include "kit/panel/panel.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/word_standin.h"
#include "kit/tests/word_standin_layout.h"
#include "kit/word/word_bridge.h"
#include "kit/word/zep_command.h"
#include "kit/word/panel_dock.h"
#include "kit/project/kit_options.h"
#include "kit/panel/panel_windows.h"
#include "kit/word/macro_requests.h"
#include "kit/records/command_records.h"

namespace {

using kit::Kit;
// Word's stand-in calling the kit's code of this process.
class WordStandIn : public kittest::WordStandIn {
 public:
  // The base constructor creates and shows the windows while zepCommand is still null. The macros
  // such as InsertTopic call through that pointer without a test, so it has to be set here, before
  // a test body runs one.
  WordStandIn(const char* caption, int x, int y, int width, int height)
      : kittest::WordStandIn(caption, x, y, width, height) {
    zepCommand = ZepCommand;
  }
};

// SetUp stores this as the dock's width. With the splitter's 4 pixels the document then starts at
// 313 + 4 = 317.
constexpr int kPanelWidth = 313;

// The window starts hidden (no WS_VISIBLE) at 10 by 10 pixels, so a panel seen at the right place
// and size got there through docking alone.
HWND CreateTestPanel(HWND frame) {
  return CreateWindowExA(WS_EX_CLIENTEDGE, "STATIC", "Kit panel", WS_CHILD | SS_CENTER, 0, 0, 10, 10, frame,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

// What QuerySave answers: 0 stands for a cancel and keeps Word open, 1 lets the close go on.
int g_querySaveAnswer = 1;
int g_querySaveCalls = 0;

int QuerySave(kit::KitContext&, HWND) {
  ++g_querySaveCalls;
  return g_querySaveAnswer;
}

// Answers OK at once without opening a window, so no modal loop waits for a user during a test.
INT_PTR TSL_API AcceptingSheet(RecordNode*, LPCSTR) { return IDOK; }

// Handles what the panel and the stand-in queued for this thread (the
// windows are all the test's own), bounded.
void Pump() { ASSERT_TRUE(tsltest::PumpUntilIdle()); }

using kittest::RectIn;

// Each test gets a kit started afresh in this process. The WordStandIn is a local of the test
// body, so its windows are destroyed before TearDown runs.
class WordBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    project_ = folder_.file("manual.zep");
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), project_, AcceptingSheet));
    Kit().untitled = 0;  // the project has its file
    Kit().panelDock.panelWidth = kPanelWidth;
    Kit().options.autoInsert = 1;
    // The kit's splitter class, seen from the test's module too.
    ASSERT_TRUE(RegisterBarClasses(GetModuleHandleA(nullptr), TRUE));
    // The kit is handed the address of this table, so it is static: a local would be gone once
    // SetUp returns, while the tests still dock panels and close windows. TearDown passes null in
    // its place.
    static kit::KitPanelServices services{};
    services.createPanel = CreateTestPanel;
    services.querySaveProject = QuerySave;
    kit::SetKitPanelServices(Kit(), &services);
    kit::InstallWordBridge(Kit());
    kit::SetWakeKeyPlayer(Kit(), kit::PostWakeKeys);
    // These globals outlive the fixture, so an answer or a count left by an earlier test would
    // carry over without the reset.
    g_querySaveAnswer = 1;
    g_querySaveCalls = 0;
  }
  // The calls that take Kit() come first and StopKitInProcess last, since they need a running kit.
  void TearDown() override {
    kit::UndockPanel(Kit(), 1);
    kit::CloseHookSharedBlock(Kit());
    kit::SetWakeKeyPlayer(Kit(), nullptr);
    kit::SetKitPanelServices(Kit(), nullptr);
    kit::SetKitWordSeam(Kit(), nullptr);
    kittest::StopKitInProcess();
  }

  // A client rectangle starts at 0, so its right edge is the width.
  static int ClientWidth(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return client.right;
  }
  // Looks at the direct children of the frame alone, hidden ones included, so a splitter left
  // behind by an earlier docking is counted too.
  static int CountSplitters(HWND frame) {
    int count = 0;
    for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char name[32];
      GetClassNameA(child, name, sizeof(name));
      if (strcmp(name, DD_VERTBAR_CLASS) == 0) ++count;
    }
    return count;
  }
  // Panel, splitter and document side by side across the frame.
  void ExpectDockedLayout(WordStandIn& word, int panelWidth) {
    // The panel and splitter are read from the kit at the time of the call, and document() is the
    // newest document window, so the check follows a panel that moved or a document opened since.
    kittest::ExpectDockedSideBySide(word.frame(), Kit().panelWindows.panel, Kit().panelDock.splitter, word.document(), panelWidth);
  }

  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
  std::string project_;
};

TEST_F(WordBridge, DocksThePanelBesideTheDocument) {
  WordStandIn word("Document1 - Word", 20, 20, 900, 560);
  kit::DockPanel(Kit(), word.main());
  Pump();
  ASSERT_TRUE(Kit().panelDock.docked);
  ASSERT_NE(Kit().panelWindows.panel, nullptr);
  ExpectDockedLayout(word, kPanelWidth);
  const LONG_PTR style = GetWindowLongPtrA(word.document(), GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME), 0) << "the document window is no longer moved by the user";
  EXPECT_EQ(kit::DockedDocumentWindow(Kit()), word.document());
  tsltest::SaveScreenshotAfterPaint(word.main(), "kit_panel_docked.bmp");

  // Docking into the same frame again changes nothing.
  kit::DockPanel(Kit(), word.main());
  Pump();
  EXPECT_EQ(CountSplitters(word.frame()), 1);
  ExpectDockedLayout(word, kPanelWidth);

  // Word placing its document over the panel is held off.
  SetWindowPos(word.document(), nullptr, 0, 0, 200, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  // There is no Pump before this check: the position has to be corrected within the SetWindowPos
  // call itself. Word asked for left 0, and the document stays at 313 + 4 = 317.
  EXPECT_EQ(RectIn(word.document(), word.frame()).left, kPanelWidth + 4);

  // Word's frame growing keeps the panel's width and gives the document the rest.
  SetWindowPos(word.main(), nullptr, 0, 0, 1000, 600, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  ExpectDockedLayout(word, kPanelWidth);
}

TEST_F(WordBridge, SplitterMovesThePanelEdgeAndStopsBeforeTheRightEdge) {
  WordStandIn word("Document1 - Word", 20, 20, 800, 500);
  kit::DockPanel(Kit(), word.main());
  Pump();
  const int width = ClientWidth(word.frame());
  // The middle case drags past the right edge: in a frame 784 wide, 844 is held at 780, which
  // leaves just the splitter's 4 pixels. The last case shows that the splitter comes back from
  // that limit.
  const struct {
    int dragged, panel;
  } cases[] = {{200, 200}, {width + 60, width - 4}, {400, 400}};
  for (const auto& c : cases) {
    // The frame is told of the drag as the splitter's parent, with the new x in the low word of
    // lParam. The message is posted, so it takes effect in the Pump that follows.
    PostMessageA(word.frame(), BARM_VERTMOVED, 0, MAKELPARAM(c.dragged, 0));
    Pump();
    SCOPED_TRACE(c.dragged);
    ExpectDockedLayout(word, c.panel);
    // The stored width is the limited one, not the dragged one, so a later layout starts from a
    // width that fits.
    EXPECT_EQ(Kit().panelDock.panelWidth, c.panel);
  }
}

TEST_F(WordBridge, UndockGivesTheDocumentTheFrameAndDockingAgainReusesThePanel) {
  WordStandIn word("Document1 - Word", 20, 20, 800, 500);
  kit::DockPanel(Kit(), word.main());
  Pump();
  // Kept to show below that docking again brings back this same window and not a new one.
  HWND panel = Kit().panelWindows.panel;
  kit::UndockPanel(Kit(), 0);
  Pump();
  EXPECT_FALSE(Kit().panelDock.docked);
  EXPECT_FALSE(IsWindowVisible(panel));
  // A child window is destroyed with its parent, so a panel left in the frame would be lost when
  // that Word window closes.
  EXPECT_NE(GetParent(panel), word.frame());
  RECT frame;
  GetClientRect(word.frame(), &frame);
  const RECT document = RectIn(word.document(), word.frame());
  EXPECT_EQ(document.left, 0);
  EXPECT_EQ(document.right, frame.right);
  // The document window is Word's again: Word may place it anywhere.
  SetWindowPos(word.document(), nullptr, 10, 0, 200, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  // The same kind of move was refused while docked; here left 10 stands, again without a Pump.
  EXPECT_EQ(RectIn(word.document(), word.frame()).left, 10);

  kit::DockPanel(Kit(), word.main());
  Pump();
  EXPECT_EQ(Kit().panelWindows.panel, panel);
  EXPECT_EQ(CountSplitters(word.frame()), 1);
  ExpectDockedLayout(word, kPanelWidth);
}

TEST_F(WordBridge, ANewDocumentWindowOfTheFrameIsPlacedBesideThePanel) {
  WordStandIn word("Document1 - Word", 20, 20, 800, 500);
  kit::DockPanel(Kit(), word.main());
  Pump();
  // The new window is created over the whole client area of the frame, panel included, and
  // document() returns it from here on. The earlier document window stays in the frame.
  HWND second = word.NewDocumentWindow();
  Pump();
  EXPECT_EQ(kit::DockedDocumentWindow(Kit()), second);
  ExpectDockedLayout(word, kPanelWidth);
}

TEST_F(WordBridge, ThePanelMovesToAnotherWordWindowWhenItsFrameCloses) {
  WordStandIn first("First - Word", 20, 20, 700, 450);
  // Never docked by the test: the kit has to find this window by itself once the first one closes.
  WordStandIn second("Second - Word", 60, 60, 700, 450);
  kit::DockPanel(Kit(), first.main());
  Pump();
  HWND panel = Kit().panelWindows.panel;
  DestroyWindow(first.main());
  Pump();
  EXPECT_EQ(Kit().panelWindows.panel, panel) << "the panel outlives the frame it was in";
  EXPECT_TRUE(Kit().panelDock.docked);
  EXPECT_EQ(GetParent(panel), second.frame());
  ExpectDockedLayout(second, kPanelWidth);
}

// The six events of a wake-up, as the playback hands them to the system.
TEST_F(WordBridge, JournalPlaybackStepsThroughTheShortcut) {
  for (int personality : {kit::PERSONALITY_KIT, kit::PERSONALITY_AUTHOR}) {
    Kit().personality = personality;
    const UINT letter = personality == kit::PERSONALITY_AUTHOR ? 'Y' : 'X';
    // Keys go down as Ctrl, Shift, letter and come up in reverse order, so both modifiers are held
    // for the whole stroke of the letter.
    const struct {
      UINT message, key;
    } steps[] = {{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, letter}, {WM_KEYUP, letter}, {WM_KEYUP, VK_SHIFT}, {WM_KEYUP, VK_CONTROL}};
    kit::SetWakeKeyPlayer(Kit(), [](kit::KitContext&) {});  // the events are taken by hand below
    kit::JournalHook(Kit(), kit::MACRO_TAKEPATH, kit::WORD_NEW_DOCUMENT, "x");
    for (int step = 0; step < 6; ++step) {
      SCOPED_TRACE(step);
      EXPECT_EQ(kit::JournalStep(Kit()), step);
      EVENTMSG event{};
      // For HC_GETNEXT the result is the time to wait before the event is played; 0 plays it at
      // once.
      EXPECT_EQ(kit::JournalPlaybackProc(HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&event)), 0);
      EXPECT_EQ(event.message, steps[step].message);
      // The scan code lies in the high byte and the virtual key in the low one: Ctrl, key 0x11
      // with scan code 0x1D, gives 0x1D11.
      EXPECT_EQ(event.paramL, MapVirtualKeyA(steps[step].key, MAPVK_VK_TO_VSC) * 256 + steps[step].key);
      EXPECT_EQ(event.paramH, 1u);
      // The system asks again for the same event until it skips it.
      EVENTMSG again{};
      kit::JournalPlaybackProc(HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&again));
      EXPECT_EQ(again.paramL, event.paramL);
      // Only the skip moves on to the next event, which is why the repeated request above had to
      // give the same one.
      kit::JournalPlaybackProc(HC_SKIP, 0, 0);
    }
    // Skipping the sixth event ends the playback and removes the hook, so the next personality
    // starts again at step 0.
    EXPECT_EQ(kit::JournalStep(Kit()), 6);
    EXPECT_FALSE(kit::JournalHookInstalled(Kit()));
  }
}

// A request waits whole (a null text as an empty one, the longest path
// intact) until the macro the wake-up keys run fetches it.
TEST_F(WordBridge, WakeUpRunsTheFetchMacroInTheDocument) {
  WordStandIn word("Document1 - Word", 20, 20, 800, 500);
  kit::DockPanel(Kit(), word.main());
  Pump();
  // 3 characters and 256 more make 259, which with the ending null fills MAX_PATH exactly.
  const std::string longest = "C:\\" + std::string(MAX_PATH - 4, 'd');
  const struct {
    int personality;
    const char* text;
    std::string fetched;
  } cases[] = {
      {kit::PERSONALITY_KIT, "C:\\help\\Documents\\intro.doc", "C:\\help\\Documents\\intro.doc"},
      {kit::PERSONALITY_AUTHOR, nullptr, ""},
      {kit::PERSONALITY_KIT, longest.c_str(), longest},
  };
  for (const auto& c : cases) {
    Kit().personality = c.personality;
    // The pane runs its macro on this letter alone. Were it not to match the personality, the keys
    // would arrive but nothing would be fetched.
    word.shortcut = c.personality == kit::PERSONALITY_AUTHOR ? 'Y' : 'X';
    word.fetches.clear();
    word.keys.clear();
    kit::JournalHook(Kit(), kit::MACRO_TAKEPATH, kit::WORD_OPEN_DOCUMENT, c.text);
    // Delivers the posted keys: the letter going down with Ctrl and Shift held runs the macro,
    // which calls ZepCommand and records the answer. playRequests is off, so the document named is
    // not opened.
    Pump();
    const UINT letter = static_cast<UINT>(word.shortcut);
    EXPECT_EQ(word.keys, (std::vector<UINT>{VK_CONTROL, VK_SHIFT, letter, letter | 0x10000, VK_SHIFT | 0x10000,
                                            VK_CONTROL | 0x10000}));
    ASSERT_EQ(word.fetches.size(), 1u);
    EXPECT_EQ(word.fetches[0].result, kit::WORD_OPEN_DOCUMENT);
    EXPECT_EQ(word.fetches[0].output, c.fetched);
    // The fetch used the request up, so another shortcut would not get it a second time.
    EXPECT_EQ(Kit().macroRequests.nextCommand, 0);
  }
}

TEST_F(WordBridge, MacrosPutATopicAndALinkIntoTheDocumentAndTheProject) {
  WordStandIn word("Guide.doc - Word", 20, 20, 900, 560);
  ASSERT_EQ(ZepCommand(kit::ZEP_FETCH_REQUEST, "", std::vector<char>(kit::kZepOutputBytes).data()), 0);  // the template's start docks
  Pump();
  ASSERT_TRUE(Kit().panelDock.docked);
  // Both selections below have to occur in this text: a field replaces the words it finds, and
  // words not found would put it at the end instead.
  word.text = "Getting started. For more, see the installation notes. ";
  EXPECT_EQ(word.InsertTopic("Getting started"), 5);
  EXPECT_EQ(word.InsertLink("the installation notes"), 8);
  Pump();
  tsltest::SaveScreenshotAfterPaint(word.main(), "kit_fields_inserted.bmp");

  ASSERT_NE(Kit().commandRecords.currentField, nullptr);
  const int32_t topicId = RecordData<ZepTopicData>(Kit().commandRecords.currentField)->id;
  const int32_t linkId = RecordData<ZepLinkData>(Kit().commandRecords.currentLink)->id;
  char topicCode[64], linkCode[96];
  snprintf(topicCode, sizeof(topicCode), "{MACROBUTTON ZepField TOP%08XGetting started}", static_cast<unsigned>(topicId));
  snprintf(linkCode, sizeof(linkCode), "{MACROBUTTON ZepField LNK%08Xthe installation notes}",
           static_cast<unsigned>(linkId));
  EXPECT_NE(word.text.find(topicCode), std::string::npos) << word.text;
  EXPECT_NE(word.text.find(linkCode), std::string::npos) << word.text;

  // The project written holds both records.
  ASSERT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, project_.c_str(), Kit().project), 1);
  const std::string written = tsltest::ReadFileBytes(project_);
  EXPECT_NE(written.find("Getting started"), std::string::npos);
  EXPECT_NE(written.find("<zeplink"), std::string::npos);
  // And the fields lead back to them.
  char output[kit::kZepOutputBytes];
  EXPECT_EQ(ZepCommand(kit::ZEP_CURRENT_FIELD_TEXT, "", output), 11);
  // The braces are cut off first, one character at each end, because the kit knows the code
  // without them.
  EXPECT_EQ(kit::FindFieldRecord(Kit(), nullptr, std::string(topicCode + 1, strlen(topicCode) - 2).c_str()), Kit().commandRecords.currentField);
}

// Closing the last Word window asks to save the project; a cancel keeps
// Word open.
TEST_F(WordBridge, ClosingTheLastWordWindowAsksToSave) {
  WordStandIn word("Document1 - Word", 20, 20, 600, 400);
  // This test docks no panel, so it opens the shared block itself; TearDown closes it.
  kit::OpenHookSharedBlock(Kit());
  ASSERT_NE(kit::SharedBlock(Kit()), nullptr);
  // The result is an index, so 0 is a window found; -1 means not tracked.
  EXPECT_GE(kit::FindTrackedWindow(Kit(), word.main()), 0);
  EXPECT_NE(kit::SharedBlock(Kit())->hook, 0u);

  g_querySaveAnswer = 0;
  SendMessageA(word.main(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(g_querySaveCalls, 1);
  EXPECT_TRUE(IsWindow(word.main())) << "cancel keeps Word open";

  const std::string lock = folder_.file("manual.usr");
  std::string why;
  ASSERT_TRUE(kit::WriteUserLockFile(project_.c_str(), &why)) << why;
  ASSERT_TRUE(tsltest::FileExists(lock));
  lstrcpynA(Kit().projectPath, project_.c_str(), sizeof(Kit().projectPath));
  g_querySaveAnswer = 1;
  SendMessageA(word.main(), WM_CLOSE, 0, 0);
  Pump();
  // The count runs on from the cancelled close, so 2 means one question for each attempt.
  EXPECT_EQ(g_querySaveCalls, 2);
  EXPECT_FALSE(IsWindow(word.main()));
  EXPECT_FALSE(tsltest::FileExists(lock)) << "the project's lock file goes with the last window";
  EXPECT_EQ(kit::FindTrackedWindow(Kit(), word.main()), -1);
}

}  // namespace

namespace {

// The kit's status window stands in for Word's while steps run; nested
// steps come back when the inner one ends.
TEST_F(WordBridge, ProgressTakesWordsStatusArea) {
  WordStandIn word("Document1 - Word", 20, 20, 800, 400);
  kit::DockPanel(Kit(), word.main());
  Pump();
  // A call with a text and a total (10 here) begins a step. The later calls with a null text and
  // total 0 act on the innermost step running.
  kit::ShowStatusProgress(Kit(), "C:\\help\\Documents\\intro.doc", 10, 0, kit::g_instance, IDS_SAVING);
  Pump();
  HWND status = kit::KitStatusWindow(Kit());
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(GetParent(status), word.main());
  EXPECT_FALSE(IsWindowVisible(word.status()));
  HWND bar = FindWindowExA(status, nullptr, PROGRESS_CLASSA, nullptr);
  ASSERT_NE(bar, nullptr) << "drawing the step made its bar";
  // Positions are turned into percent of the step's total: 5 of 10 is 50. -1 fills the bar
  // whatever the total.
  const struct {
    int position, percent;
  } moves[] = {{5, 50}, {7, 70}, {-1, 100}};
  for (const auto& m : moves) {
    kit::ShowStatusProgress(Kit(), nullptr, 0, m.position, nullptr, 0);
    EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), m.percent) << m.position;
  }
  tsltest::SaveScreenshotAfterPaint(word.main(), "kit_status_progress.bmp");

  // An inner step, then back to the outer one at its percent.
  kit::ShowStatusProgress(Kit(), "C:\\help\\out\\index.htm", 4, 0, kit::g_instance, IDS_SAVING);
  Pump();
  kit::ShowStatusProgress(Kit(), nullptr, 0, 1, nullptr, 0);
  // Position 0 with a null text ends the innermost step, here the one of 4, and leaves the outer
  // one running.
  kit::ShowStatusProgress(Kit(), nullptr, 0, 0, nullptr, 0);
  Pump();
  EXPECT_EQ(kit::KitStatusWindow(Kit()), status);
  // Looked up again, so the test does not depend on the bar's window outliving the inner step.
  bar = FindWindowExA(status, nullptr, PROGRESS_CLASSA, nullptr);
  ASSERT_NE(bar, nullptr);
  // The outer step was last set to -1, so its own 100 percent has to return and not the inner
  // step's position.
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 100);

  // Ends the outermost step: with none left the kit's window is destroyed and Word's status bar
  // shows again.
  kit::ShowStatusProgress(Kit(), nullptr, 0, 0, nullptr, 0);
  Pump();
  EXPECT_EQ(kit::KitStatusWindow(Kit()), nullptr);
  EXPECT_FALSE(IsWindow(status));
  EXPECT_TRUE(IsWindowVisible(word.status()));
  EXPECT_EQ(GetPropA(word.main(), "ZEP_SUBCLASS"), nullptr) << "Word's main window runs its own procedure again";
}

}  // namespace

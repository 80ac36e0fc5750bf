// The wizard's tree pages and its layout choice as the author uses them,
// with Word the suite's stand-in playing the Trovix template's macros on a
// thread of its own while the test is the author: the properties page's
// menus (a new meta tag inside its folder or beside another, footer
// placements from the menu made of the loaded footers, removal), styles
// dragged between the levels of the style map with the mouse, and another
// help engine chosen through a new window layout, which the preview, the
// properties page, the build and the support request then follow. What
// the pages change is read back from the files they write.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "common/text/text_encoding.h"
#include "addins/tsltrovix/tests/trovix_fixture.h"
#include "addins/tsltrovix/trovix_command.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "common/dialogs/html_help.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/mouse_input.h"
#include "common/tests/support/readable_file_blocks.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/tests/support/tree_item_text.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"
#include "kit/tests/word_standin.h"
#include "host/tests/unreadable_publishing_projects.h"
#include "winlib/catalogue/tests/unreadable_catalogues.h"
#include "winlib/record_tree.h"

namespace {

using trovixtest::g_shell;
using trovixtest::TrovixTest;

constexpr DWORD kWaitMs = 30000;
constexpr DWORD kBuildWaitMs = 180000;

int TSL_API CallTrovix(unsigned command, const char* argument, char* output) {
  return trovix::RunTrovixCommand(command, argument, output);
}

// Word on its own thread: its windows, and the macros of the Trovix
// template run on the document until the wizard ends.
struct WordRun {
  std::string document;
  int answer = 0;
  std::vector<std::string> work;
  kittest::WordStandIn* word = nullptr;  // while the macros run
};

DWORD WINAPI PlayTrovixMacros(void* parameter) {
  auto* run = static_cast<WordRun*>(parameter);
  const std::string name = run->document.substr(run->document.rfind('\\') + 1);
  kittest::WordStandIn word((name + " - Word").c_str(), 20, 20, 900, 560);
  word.trovixCommand = CallTrovix;
  run->word = &word;
  run->answer = word.TrovixMacro(run->document);
  run->word = nullptr;
  run->work = word.trovixWork;
  return 0;
}

RecordNode* FindRecord(RecordNode* first, const std::function<bool(RecordNode*)>& wanted) {
  for (RecordNode* record = first; record; record = record->next) {
    if (wanted(record)) return record;
    if (RecordNode* inside = FindRecord(record->child, wanted)) return inside;
  }
  return nullptr;
}

RecordNode* OfType(RecordNode* first, int16_t type) {
  return FindRecord(first, [type](RecordNode* record) { return record->type == type; });
}

int CountChildren(const RecordNode* record, int16_t type) {
  int count = 0;
  for (const RecordNode* child = record ? record->child : nullptr; child; child = child->next)
    count += child->type == type ? 1 : 0;
  return count;
}

// The texts of a menu's items, separators as "-".
std::vector<std::string> MenuTexts(HMENU menu) {
  std::vector<std::string> texts;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[160] = "";
    if (GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION) == 0 &&
        (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR))
      lstrcpyA(text, "-");
    texts.push_back(text);
  }
  return texts;
}

// The wizard's thread queues the author's click on Back and, behind it, a
// message that reads the log of the page Back shows: that page is made in
// one step, so the message finds its log whole, whatever else the thread
// had queued meanwhile (another program's question, a second click).
WNDPROC g_frameProc = nullptr;
const UINT g_queueBack = RegisterWindowMessageA("TslTestQueueBackAndReadLog");
const UINT g_readLog = RegisterWindowMessageA("TslTestReadLog");
std::string g_logBehindBack;
bool g_logRead = false;
LRESULT CALLBACK QueueingFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == g_queueBack) {
    PostMessageA(GetDlgItem(frame, IDC_TROVIX_BACK), BM_CLICK, 0, 0);
    PostMessageA(frame, g_readLog, 0, 0);
    return 0;
  }
  if (message == g_readLog) {
    char text[8192] = "";
    GetDlgItemTextA(frame, IDC_TROVIX_LOG, text, sizeof(text));
    g_logBehindBack = text;
    g_logRead = true;
    return 0;
  }
  return CallWindowProcA(g_frameProc, frame, message, wParam, lParam);
}

// The author presses Finish as soon as the result page shows: the click is
// queued before the page's own command that opens the output is handled.
LRESULT CALLBACK FinishingFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_TROVIX_VIEW)
    PostMessageA(GetDlgItem(frame, IDC_TROVIX_FINISH), BM_CLICK, 0, 0);
  return CallWindowProcA(g_frameProc, frame, message, wParam, lParam);
}

// The author runs the Trovix macro again, from another of Word's windows,
// while the wizard is open: Word runs it on its own thread, inside the
// wizard's loop. The frame is subclassed so that the macro runs there.
WordRun* g_macroRun = nullptr;
std::string g_macroAgainOn;
std::atomic<bool> g_macroAgainStarted{false};
const UINT g_runMacroAgain = RegisterWindowMessageA("TslTestRunTrovixMacroAgain");
LRESULT CALLBACK MacroAgainFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == g_runMacroAgain) {
    g_macroAgainStarted = true;
    if (g_macroRun && g_macroRun->word) g_macroRun->word->TrovixMacro(g_macroAgainOn);
    return 0;
  }
  return CallWindowProcA(g_frameProc, frame, message, wParam, lParam);
}

class TrovixPages : public TrovixTest {
 protected:
  void SetUp() override {
    TrovixTest::SetUp();
    templates_ = folder_.file("Templates");
    ASSERT_TRUE(CreateDirectoryA(templates_.c_str(), nullptr));
    // A window layout template of the standard engine: the example's
    // project without its contents and files.
    std::string text = tsltest::ReadFileBytes(TSL_SOURCE_DIR "/examples/manual/manual.tsl");
    ASSERT_FALSE(text.empty());
    const size_t from = text.find("<toc-layout>");
    const size_t to = text.find("</toc-layout>");
    ASSERT_NE(to, std::string::npos);
    text.erase(from, to + strlen("</toc-layout>") - from);
    const size_t baggage = text.find("<baggage-file ");
    ASSERT_NE(baggage, std::string::npos);
    text.erase(baggage, text.find("/>", baggage) + 2 - baggage);
    ASSERT_TRUE(tsltest::WriteFileBytes(templates_ + "\\Frames.tsl", text));
    ASSERT_TRUE(WriteOption(templates_.c_str(), "TrovixTemplates"));
    ASSERT_TRUE(WriteOption("Frames", "TrovixTemplateDefault"));
    document_ = folder_.file("Guide.doc");
    ASSERT_TRUE(tsltest::WriteFileBytes(
        document_, trovixtest::WordPage("<h1>Welcome</h1>\r\n<p class=MsoNormal>Start here.</p>\r\n"
                                        "<h2>Details</h2>\r\n<p class=Note>A note.</p>\r\n"
                                        "<p class=MsoHeading7>Deep</p>\r\n<p class=MsoNormal>Deep text.</p>\r\n")));
  }
  void TearDown() override {
    // A test that stopped half-way leaves the author's wizard open: it
    // is cancelled, and every dialog over it closed, until Word is done.
    if (thread_) {
      const DWORD start = GetTickCount();
      while (WaitForSingleObject(thread_.get(), 200) == WAIT_TIMEOUT && GetTickCount() - start < kWaitMs) {
        HWND dialog = GetForegroundWindow();
        if (dialog && dialog != Frame() && GetWindowThreadProcessId(dialog, nullptr) == threadId_)
          PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        if (HWND menu = FindWindowA("#32768", nullptr)) PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        if (Frame()) PostMessageA(Frame(), WM_COMMAND, IDCANCEL, 0);
      }
      EXPECT_EQ(WaitForSingleObject(thread_.get(), 0), WAIT_OBJECT_0) << "Word's macros did not end";
      thread_.reset();
    }
    TrovixTest::TearDown();
  }

  // Word runs the Trovix macro on the document; the wizard's first page
  // shows.
  HWND StartWizard() {
    run_ = WordRun{};
    run_.document = document_;
    thread_.reset(CreateThread(nullptr, 0, PlayTrovixMacros, &run_, 0, &threadId_));
    if (!thread_) return nullptr;
    HWND frame = nullptr;
    tsltest::WaitUntil([&] {
      frame = Frame();
      return frame && IsWindowVisible(frame) && IsWindowEnabled(frame) && Shows(IDC_TROVIX_ACCEPT);
    },
                       kWaitMs);
    return frame && Shows(IDC_TROVIX_ACCEPT) ? frame : nullptr;
  }
  // Cancel closes the wizard; the macros end.
  void CancelWizard() {
    Click(IDCANCEL);
    ASSERT_EQ(WaitForSingleObject(thread_.get(), kWaitMs), WAIT_OBJECT_0) << "the wizard is still open; its log: " << LogText();
    thread_.reset();
  }

  static HWND Frame() {
    HWND frame = FindWindowA("DD_TROVIXDIALOG", "Trovix");
    return frame && IsWindow(frame) ? frame : nullptr;
  }
  static bool Shows(int control) {
    HWND item = Frame() ? GetDlgItem(Frame(), control) : nullptr;
    return item && IsWindowVisible(item);
  }
  // The page's controls are shown one after another: once the first shows,
  // the wizard's thread is waited for until it has shown the rest.
  static bool WaitForPage(int control, DWORD ms = kWaitMs) {
    return tsltest::WaitUntil([&] { return Shows(control) && IsWindowEnabled(Frame()); }, ms) &&
           tsltest::WaitForWindowThread(Frame(), ms) && Shows(control);
  }
  static void Click(int id) { PostMessageA(GetDlgItem(Frame(), id), BM_CLICK, 0, 0); }
  // A click whose handling is over when this returns (a box it shows
  // answered): false when the wizard's thread did not take it in time.
  static bool ClickAndWait(int id) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(GetDlgItem(Frame(), id), BM_CLICK, 0, 0, SMTO_NORMAL, kWaitMs, &ignored) != 0;
  }
  static HWND Control(int id) { return GetDlgItem(Frame(), id); }
  static std::string LogText() {
    char text[8192] = "";
    GetDlgItemTextA(Frame(), IDC_TROVIX_LOG, text, sizeof(text));
    return text;
  }
  // Whether the build the author started ended, failed or done, within
  // the bound; *log is the build page's log as it was last read. A failed
  // build is over once it gives Back again: it writes "Build failed" while
  // it still runs, and handles what is queued as it writes (a click on
  // Cancel then asks it to stop, and the wizard stays).
  static bool WaitForBuildEnd(std::string* log) {
    return tsltest::WaitUntil([&] {
      *log = LogText();
      return (log->find("Build failed") != std::string::npos && IsWindowEnabled(Control(IDC_TROVIX_BACK))) ||
             Shows(IDC_TROVIX_FINISH);
    },
                              kBuildWaitMs);
  }

  // From the first page through the conversion (Word saves the page) to
  // the style map, and on to the page of the control.
  void GoToPage(int control) {
    ASSERT_NE(StartWizard(), nullptr) << "no wizard";
    Click(IDC_TROVIX_CUSTOM);
    Click(IDC_TROVIX_NEXT);
    ASSERT_TRUE(WaitForPage(IDC_TROVIX_TEMPLATE));
    Click(IDC_TROVIX_NEXT);
    ASSERT_TRUE(WaitForPage(IDC_TROVIX_STYLETREE));
    for (int page : {IDC_TROVIX_STYLETREE, IDC_TROVIX_LAYOUTS, IDC_TROVIX_GLOBALTREE}) {
      if (page == control) return;
      Click(IDC_TROVIX_NEXT);
      const int next = page == IDC_TROVIX_STYLETREE ? IDC_TROVIX_LAYOUTS
                       : page == IDC_TROVIX_LAYOUTS ? IDC_TROVIX_GLOBALTREE
                                                    : IDC_TROVIX_HTMLNAME;
      ASSERT_TRUE(WaitForPage(next));
    }
  }

  // The middle of a record's label on the screen, its item shown first.
  static POINT LabelCentre(HWND tree, RecordNode* record) {
    auto item = reinterpret_cast<HTREEITEM>(record->user);
    TreeView_EnsureVisible(tree, item);
    RECT rect{};
    EXPECT_TRUE(TreeView_GetItemRect(tree, item, &rect, TRUE));
    POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(tree, &at);
    return at;
  }
  // Plays the mouse input; back once the wizard's thread has handled it.
  static void Send(const std::vector<INPUT>& inputs) { ASSERT_TRUE(tsltest::SendMouseInputTo(Frame(), inputs)); }

  // A right click on the record: its menu comes up. The items' texts are
  // returned and the one with the command chosen by the keyboard.
  std::vector<std::string> ChooseFromMenu(HWND tree, RecordNode* record, UINT command) {
    const POINT at = LabelCentre(tree, record);
    Send({tsltest::MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at)});
    Send({tsltest::MouseInput(MOUSEEVENTF_RIGHTDOWN), tsltest::MouseInput(MOUSEEVENTF_RIGHTUP)});
    HWND menuWindow = nullptr;
    tsltest::WaitUntil([&] {
      menuWindow = FindWindowA("#32768", nullptr);
      return menuWindow && IsWindowVisible(menuWindow);
    },
                       kWaitMs);
    if (!menuWindow) {
      ADD_FAILURE() << "no menu";
      return {};
    }
    auto menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    const std::vector<std::string> texts = MenuTexts(menu);
    int downs = -1;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) continue;
      ++downs;
      if (GetMenuItemID(menu, i) == command) break;
    }
    tsltest::SaveScreenshotAfterPaint(Frame(), "trovix_205_menu.bmp");
    for (int i = 0; i <= downs; ++i) PostMessageA(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(tsltest::WaitUntil([&] { return !IsWindowVisible(menuWindow) || !IsWindow(menuWindow); }));
    return texts;
  }

  // A dialog of the wizard's thread whose caption starts with the text;
  // its caption is returned, and it is answered with the button.
  std::string Answer(const char* captionStart, int button, const char* screenshot = nullptr) {
    HWND dialog = nullptr;
    char caption[256] = "";
    tsltest::WaitUntil([&] {
      dialog = nullptr;
      for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        char name[32] = "";
        GetClassNameA(window, name, sizeof(name));
        GetWindowTextA(window, caption, sizeof(caption));
        if (strcmp(name, "#32770") == 0 && IsWindowVisible(window) &&
            GetWindowThreadProcessId(window, nullptr) == threadId_ &&
            strncmp(caption, captionStart, strlen(captionStart)) == 0) {
          dialog = window;
          return true;
        }
      }
      return false;
    },
                       kWaitMs);
    if (!dialog) {
      ADD_FAILURE() << "no dialog \"" << captionStart << "...\"";
      return std::string();
    }
    if (screenshot) {
      tsltest::SaveSettledScreenshot(dialog, screenshot);
    }
    PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
    EXPECT_TRUE(tsltest::WaitUntil([&] { return !IsWindow(dialog); }));
    // What the answer starts (a record made or removed) is done by the
    // wizard's thread after the dialog has gone.
    if (HWND frame = Frame()) {
      EXPECT_TRUE(tsltest::WaitForWindowThread(frame, kWaitMs));
    }
    return caption;
  }

  // The project lists of page 205, as its tree shows them.
  static RecordNode* PropertiesRoot(HWND tree) {
    HTREEITEM root = TreeView_GetRoot(tree);
    return root ? GetTreeItemRecord(tree, root) : nullptr;
  }
  // The author adds the first meta tag to the properties page's folder of
  // them ("New ..." from its menu, its properties accepted).
  void AddMetaTag(HWND tree) {
    RecordNode* metaTags = OfType(PropertiesRoot(tree), REC_META_TAGS);
    ASSERT_NE(metaTags, nullptr);
    ChooseFromMenu(tree, metaTags, IDM_TROVIX_NEW);
    Answer("Properties", IDOK);
    ASSERT_EQ(CountChildren(metaTags, REC_META), 1);
  }
  // Next on the properties page, after AddMetaTag, over a project file the
  // page must not write: the wizard stays on the page with the meta tag,
  // the file keeps its bytes, and one box names it and says `why`.
  void ExpectNextKeepsTheProject(HWND tree, const std::string& project, const std::string& bytes,
                                 const std::string& why) {
    trovixtest::g_boxes.clear();
    ASSERT_TRUE(ClickAndWait(IDC_TROVIX_NEXT));
    EXPECT_TRUE(Shows(IDC_TROVIX_GLOBALTREE));
    EXPECT_FALSE(Shows(IDC_TROVIX_HTMLNAME)) << "the wizard went on over the file";
    EXPECT_EQ(tsltest::ReadFileBytes(project), bytes);
    EXPECT_EQ(CountChildren(OfType(PropertiesRoot(tree), REC_META_TAGS), REC_META), 1);
    ASSERT_EQ(trovixtest::g_boxes.size(), 1u);
    EXPECT_NE(trovixtest::g_boxes[0].find("\"" + project + "\" " + why), std::string::npos) << trovixtest::g_boxes[0];
  }
  // Back from the properties page and to it again, which reads the
  // project, then Next, which writes it and goes on: what it wrote.
  std::string ReadTheProjectAgainAndWriteIt(const std::string& project) {
    Click(IDC_TROVIX_BACK);
    EXPECT_TRUE(WaitForPage(IDC_TROVIX_LAYOUTS));
    trovixtest::g_boxes.clear();
    Click(IDC_TROVIX_NEXT);
    EXPECT_TRUE(WaitForPage(IDC_TROVIX_GLOBALTREE));
    Click(IDC_TROVIX_NEXT);
    EXPECT_TRUE(WaitForPage(IDC_TROVIX_HTMLNAME));
    EXPECT_TRUE(trovixtest::g_boxes.empty()) << trovixtest::g_boxes.front();
    return tsltest::ReadFileBytes(project);
  }

  std::string templates_;
  std::string document_;
  WordRun run_;
  tsl::KernelHandle thread_;
  DWORD threadId_ = 0;
};

// What the help viewer was asked to open.
std::vector<std::string> g_helpFiles;
HWND WINAPI RecordHelp(HWND, LPCSTR file, UINT, DWORD_PTR) {
  g_helpFiles.emplace_back(file ? file : "");
  return nullptr;
}

// A session that found no help file at its start (no program folder known
// whole, as its trace said then): each command of the wizard's Help menu
// says why in a box, and the viewer is asked for no file.
TEST_F(TrovixPages, HelpWithoutAHelpFileSaysWhyAndAsksTheViewerNothing) {
  ASSERT_NE(StartWizard(), nullptr) << "no wizard";
  const std::string why =
      "Can't look for \"Trovix.chm\": the program folder is not known (ProgramDir is not set, and the program's own "
      "path cannot be read whole)";
  // What the session's start found, before the wizard is asked for help.
  trovix::State().helpFile[0] = '\0';
  trovix::State().noHelpFile = why;
  SetHtmlHelpFunction(RecordHelp);
  for (const int command : {IDM_TROVIX_HELPPAGE, IDM_TROVIX_CONTENTS, IDM_TROVIX_INDEX}) {
    SCOPED_TRACE(command);
    trovixtest::g_boxes.clear();
    g_helpFiles.clear();
    DWORD_PTR ignored = 0;
    ASSERT_NE(SendMessageTimeoutA(Frame(), WM_COMMAND, static_cast<WPARAM>(command), 0, SMTO_NORMAL, kWaitMs, &ignored),
              0);
    EXPECT_EQ(trovixtest::g_boxes, std::vector<std::string>{"The help can't be opened.\r\n" + why});
    EXPECT_EQ(g_helpFiles, std::vector<std::string>{});
  }
  SetHtmlHelpFunction(nullptr);
  CancelWizard();
}

TEST_F(TrovixPages, ThePropertiesPageMakesAndRemovesRecordsFromItsMenusAndTheProjectKeepsThem) {
  GoToPage(IDC_TROVIX_GLOBALTREE);
  HWND tree = Control(IDC_TROVIX_GLOBALTREE);
  RecordNode* metaTags = OfType(PropertiesRoot(tree), REC_META_TAGS);
  ASSERT_NE(metaTags, nullptr);
  ASSERT_EQ(CountChildren(metaTags, REC_META), 0);

  // "New ..." on the meta tags folder: a meta tag inside it, whose
  // properties open at once.
  EXPECT_EQ(ChooseFromMenu(tree, metaTags, IDM_TROVIX_NEW), (std::vector<std::string>{"New ..."}));
  EXPECT_EQ(Answer("Properties", IDOK, "trovix_211_properties.bmp").rfind("Properties", 0), 0u);
  ASSERT_EQ(CountChildren(metaTags, REC_META), 1);
  RecordNode* first = metaTags->child;
  EXPECT_EQ(GetSelectedRecord(tree), first);
  // "New ..." on that meta tag: another beside it, in the same folder.
  EXPECT_EQ(ChooseFromMenu(tree, first, IDM_TROVIX_NEW),
            (std::vector<std::string>{"New ...", "Properties ...", "Delete"}));
  Answer("Properties", IDOK);
  ASSERT_EQ(CountChildren(metaTags, REC_META), 2);
  EXPECT_EQ(first->next ? first->next->parent : nullptr, metaTags);
  EXPECT_EQ(CountChildren(first, REC_META), 0) << "nothing inside a meta tag";
  EXPECT_EQ(GetSelectedRecord(tree), first->next);

  // The footers' menu is made of the loaded footer procs, in module order.
  std::vector<std::string> footerItems;
  for (ModuleEntry* entry = trovix::State().table.ModuleList; entry; entry = entry->next) {
    if (entry->kind != 2) continue;
    char name[128] = "";
    entry->proc(0, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name));
    footerItems.push_back(std::string("New ") + name + " ...");
  }
  ASSERT_FALSE(footerItems.empty());
  RecordNode* footers = OfType(PropertiesRoot(tree), REC_FOOTERS);
  ASSERT_NE(footers, nullptr);
  EXPECT_EQ(ChooseFromMenu(tree, footers, IDM_TROVIX_FOOTER), footerItems);
  Answer("Properties", IDOK);
  ASSERT_EQ(CountChildren(footers, REC_HEADFOOT), 1);
  RecordNode* placement = footers->child;
  // A placement's menu adds Delete and Properties; Delete asks first.
  std::vector<std::string> placementItems = footerItems;
  placementItems.insert(placementItems.end(), {"-", "Delete", "Properties ..."});
  EXPECT_EQ(ChooseFromMenu(tree, placement, IDM_TROVIX_DELETE), placementItems);
  Answer("Please confirm", IDYES, "trovix_219_remove.bmp");
  EXPECT_EQ(CountChildren(footers, REC_HEADFOOT), 0);
  tsltest::SaveSettledScreenshot(Frame(), "trovix_205_properties_edited.bmp");
  // The tree filled again offers no menu by itself.
  HWND menu = FindWindowA("#32768", nullptr);
  EXPECT_FALSE(menu && IsWindowVisible(menu)) << "a menu nobody asked for";

  // Next writes the document's project; Cancel keeps the changed settings.
  Click(IDC_TROVIX_NEXT);
  ASSERT_TRUE(WaitForPage(IDC_TROVIX_HTMLNAME));
  CancelWizard();
  EXPECT_EQ(run_.answer, 1) << "Word was asked to convert the document";
  const std::string project = tsltest::ReadFileBytes(folder_.file("Guide.tsl"));
  const size_t from = project.find("<meta-tags>");
  const size_t to = project.find("</meta-tags>");
  ASSERT_NE(to, std::string::npos) << project;
  const std::string tags = project.substr(from, to - from);
  size_t metas = 0;
  for (size_t at = tags.find("<meta "); at != std::string::npos; at = tags.find("<meta ", at + 1)) ++metas;
  EXPECT_EQ(metas, 2u) << tags;
  EXPECT_EQ(project.find("<headfoot"), std::string::npos) << project;
  EXPECT_TRUE(tsltest::FileExists(folder_.file("Guide.trx")));

  // The next visit's properties page reads them back from the project.
  GoToPage(IDC_TROVIX_GLOBALTREE);
  tree = Control(IDC_TROVIX_GLOBALTREE);
  EXPECT_EQ(CountChildren(OfType(PropertiesRoot(tree), REC_META_TAGS), REC_META), 2);
  EXPECT_EQ(CountChildren(OfType(PropertiesRoot(tree), REC_FOOTERS), REC_HEADFOOT), 0);
  CancelWizard();
  EXPECT_EQ(run_.answer, -1) << "the page Word saved before is still current: no conversion";
}

// Whether the picture the tree shows beside an item has anything in it:
// drawn on white, some pixel is not white.
bool PictureShows(HWND tree, HTREEITEM item) {
  TVITEMA asked{};
  asked.mask = TVIF_HANDLE | TVIF_IMAGE;
  asked.hItem = item;
  if (!TreeView_GetItem(tree, &asked)) return false;
  HIMAGELIST images = TreeView_GetImageList(tree, TVSIL_NORMAL);
  int width = 0, height = 0;
  if (!images || !ImageList_GetIconSize(images, &width, &height)) return false;
  tsl::MemoryDc dc;
  tsl::BitmapHandle canvas;
  {
    const tsl::WindowDc screen(nullptr);
    dc.reset(CreateCompatibleDC(screen.get()));
    canvas.reset(CreateCompatibleBitmap(screen.get(), width, height));
  }
  const tsl::SelectedObject selected(dc.get(), canvas.get());
  RECT all{0, 0, width, height};
  FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ImageList_Draw(images, asked.iImage, dc.get(), 0, 0, ILD_NORMAL);
  bool shows = false;
  for (int y = 0; y < height && !shows; ++y)
    for (int x = 0; x < width && !shows; ++x) shows = GetPixel(dc.get(), x, y) != RGB(255, 255, 255);
  return shows;
}

// The labels of the items under `parent` (the roots for none), at every
// depth, whose picture shows nothing.
void CollectBlankPictures(HWND tree, HTREEITEM parent, std::vector<std::string>* blank) {
  for (HTREEITEM item = parent ? TreeView_GetChild(tree, parent) : TreeView_GetRoot(tree); item;
       item = TreeView_GetNextSibling(tree, item)) {
    if (!PictureShows(tree, item)) blank->push_back(tsltest::TreeItemText(tree, item));
    CollectBlankPictures(tree, item, blank);
  }
}

// Every record of the properties page shows its picture beside its label:
// the tree's pictures are those of the project's records, where the meta
// tags, the footer placements and their parts showed an empty space.
TEST_F(TrovixPages, EveryRecordOfThePropertiesPageShowsItsPicture) {
  GoToPage(IDC_TROVIX_GLOBALTREE);
  HWND tree = Control(IDC_TROVIX_GLOBALTREE);
  ASSERT_NO_FATAL_FAILURE(AddMetaTag(tree));
  std::vector<std::string> blank;
  CollectBlankPictures(tree, nullptr, &blank);
  EXPECT_EQ(blank, std::vector<std::string>{});
  CancelWizard();
}

// The style map as "L<level>[styles]" for every level that holds styles.
std::string MapShape(const RecordNode* layout) {
  std::string shape;
  for (const RecordNode* level = layout ? layout->child : nullptr; level; level = level->next) {
    if (!level->child) continue;
    if (!shape.empty()) shape += ",";
    shape += "L" + std::to_string(RecordData<CatalogueItemData>(level)->level) + "[";
    for (const RecordNode* style = level->child; style; style = style->next) {
      if (style != level->child) shape += ",";
      shape += RecordData<CatalogueStyleData>(style)->name;
    }
    shape += "]";
  }
  return shape;
}

// Settings that cannot be written beside the document (another program
// holds its .trx open) are named with the reason when the author cancels,
// and the wizard still closes, Word's macros with it; the file keeps what
// it held and nothing half-written is left beside it.
TEST_F(TrovixPages, SettingsThatCannotBeSavedAreNamedAndCancelStillCloses) {
  const std::string settings = folder_.file("Guide.trx");
  CatalogueTree* tree = nullptr;
  ASSERT_NE(CreateCatalogueTree(&tree), nullptr);
  lstrcpyA(tree->htmlname, "Guide");
  ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, settings.c_str()), 1);
  FreeCatalogueTree(&tree);
  const std::string before = tsltest::ReadFileBytes(settings);
  trovixtest::g_boxes.clear();
  ASSERT_NE(StartWizard(), nullptr) << "no wizard";
  Click(IDC_TROVIX_CUSTOM);
  Click(IDC_TROVIX_NEXT);
  ASSERT_TRUE(WaitForPage(IDC_TROVIX_TEMPLATE));
  // Once the wizard has read them, another program opens the settings:
  // while it holds them they can be neither replaced nor deleted.
  tsl::FileHandle held(CreateFileA(settings.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);
  // The author ticks a box of the page: the settings have changed.
  const LRESULT ticked = SendMessageA(Control(IDC_TROVIX_FORCE), BM_GETCHECK, 0, 0);
  Click(IDC_TROVIX_FORCE);
  ASSERT_TRUE(tsltest::WaitUntil([&] { return SendMessageA(Control(IDC_TROVIX_FORCE), BM_GETCHECK, 0, 0) != ticked; },
                                 kWaitMs));
  Click(IDCANCEL);
  const bool ended = WaitForSingleObject(thread_.get(), kWaitMs) == WAIT_OBJECT_0;
  held.reset();
  ASSERT_TRUE(ended) << "Cancel did not close the wizard";
  thread_.reset();
  EXPECT_EQ(tsltest::ReadFileBytes(settings), before);
  ASSERT_EQ(trovixtest::g_boxes.size(), 1u);
  const std::string& box = trovixtest::g_boxes[0];
  EXPECT_NE(box.find(settings), std::string::npos) << box;
  EXPECT_TRUE(box.find(tsl::SystemErrorText(ERROR_SHARING_VIOLATION)) != std::string::npos ||
              box.find(tsl::SystemErrorText(ERROR_ACCESS_DENIED)) != std::string::npos)
      << box;
  for (const std::string& name : tsltest::ListFolder(folder_.path()))
    EXPECT_EQ(name.find(".$$$"), std::string::npos) << name << " was left beside the settings";
}

// The build page saves the settings it builds with. While another program
// holds them the build still runs on the settings in memory, its log names
// the file that was not saved, and the settings stay marked as changed:
// once the file is free again, leaving the wizard saves them. (The output
// named is a file, so that the build fails and its page stays to be read.)
TEST_F(TrovixPages, TheBuildLogNamesSettingsItCouldNotSaveAndLeavingSavesThem) {
  ASSERT_NO_FATAL_FAILURE(GoToPage(IDC_TROVIX_HTMLNAME));
  const std::string settings = folder_.file("Guide.trx");
  const std::string output = folder_.file("Guide output");
  ASSERT_TRUE(tsltest::WriteFileBytes(output, "a file where the output folder would be"));
  SetDlgItemTextA(Frame(), IDC_TROVIX_HTMLDIR, output.c_str());
  // Held open (made empty if it is not there yet): while it is, it can be
  // neither replaced nor deleted.
  tsl::FileHandle held(CreateFileA(settings.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr));
  ASSERT_TRUE(held);
  const std::string before = tsltest::ReadFileBytes(settings);
  trovixtest::g_boxes.clear();
  Click(IDC_TROVIX_NEXT);
  std::string log;
  const bool ended = WaitForBuildEnd(&log);
  const std::string whileHeld = tsltest::ReadFileBytes(settings);
  held.reset();
  ASSERT_TRUE(ended) << log;
  EXPECT_NE(log.find("The document's settings were not saved to \"" + settings + "\""), std::string::npos) << log;
  EXPECT_EQ(whileHeld, before);
  for (const std::string& box : trovixtest::g_boxes) EXPECT_NE(box.find(settings), std::string::npos) << box;

  ASSERT_TRUE(WaitForPage(IDC_TROVIX_LOG));
  CancelWizard();
  CatalogueTree* saved = nullptr;
  EXPECT_EQ(ReadCatalogueFile(nullptr, GetModuleHandleA(nullptr), &saved, settings.c_str()), 1)
      << "the settings built with were not saved once the file was free";
  ASSERT_NE(saved, nullptr);
  EXPECT_STREQ(saved->htmldir, output.c_str());
  FreeCatalogueTree(&saved);
}

// Settings beside the document that cannot be read whole (cut short, or
// written by a newer version) are named with their fault when the wizard
// opens, and the wizard works on defaults: changed and cancelled, it never
// writes them over the file.
TEST_F(TrovixPages, SettingsThatCannotBeReadAreNamedAndNeverWrittenOver) {
  const std::string settings = folder_.file("Guide.trx");
  CatalogueTree* tree = nullptr;
  ASSERT_NE(CreateCatalogueTree(&tree), nullptr);
  lstrcpyA(tree->htmlname, "Guide");
  RecordNode* item = NewCatalogueItem(RECORD_CONTAINER, "Trovix");
  lstrcpyA(RecordData<CatalogueItemData>(item)->href, (templates_ + "\\Frames.tsl").c_str());
  AppendToLinkedList(&tree->lists[CATALOGUE_LAYOUTS], nullptr, item, nullptr);
  ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, settings.c_str()), 1);
  FreeCatalogueTree(&tree);
  const std::string whole = tsltest::ReadFileBytes(settings);
  const auto cases = cataloguetest::UnreadableCataloguesFrom(whole);
  ASSERT_FALSE(cases.empty()) << whole;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(settings, c.text));
    trovixtest::g_boxes.clear();
    ASSERT_NE(StartWizard(), nullptr) << "no wizard";
    Click(IDC_TROVIX_CUSTOM);
    Click(IDC_TROVIX_NEXT);
    ASSERT_TRUE(WaitForPage(IDC_TROVIX_TEMPLATE));
    const LRESULT ticked = SendMessageA(Control(IDC_TROVIX_FORCE), BM_GETCHECK, 0, 0);
    Click(IDC_TROVIX_FORCE);
    ASSERT_TRUE(tsltest::WaitUntil(
        [&] { return SendMessageA(Control(IDC_TROVIX_FORCE), BM_GETCHECK, 0, 0) != ticked; }, kWaitMs));
    CancelWizard();
    EXPECT_EQ(tsltest::ReadFileBytes(settings), c.text);
    ASSERT_EQ(trovixtest::g_boxes.size(), 1u);
    EXPECT_NE(trovixtest::g_boxes[0].find(settings), std::string::npos) << trovixtest::g_boxes[0];
    EXPECT_NE(trovixtest::g_boxes[0].find(c.fault), std::string::npos) << trovixtest::g_boxes[0];
  }
}

// The document's publishing project beside it that cannot be read (damaged,
// cut short, written by a newer version) is no first build's: the project
// made from the window layout would be saved over it. The properties page
// names it with its fault, the build stops and names it, and the file
// keeps its bytes through both.
TEST_F(TrovixPages, AProjectThatCannotBeReadIsNamedAndNeverWrittenOver) {
  const std::string project = folder_.file("Guide.tsl");
  const auto cases = hosttest::UnreadablePublishingProjectsFrom(tsltest::ReadFileBytes(templates_ + "\\Frames.tsl"));
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(project, c.text));
    trovixtest::g_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(GoToPage(IDC_TROVIX_GLOBALTREE));
    ASSERT_EQ(trovixtest::g_boxes.size(), 1u);
    EXPECT_NE(trovixtest::g_boxes[0].find("\"" + project + "\" is there but could not be read"), std::string::npos)
        << trovixtest::g_boxes[0];
    EXPECT_NE(trovixtest::g_boxes[0].find(c.fault), std::string::npos) << trovixtest::g_boxes[0];
    Click(IDC_TROVIX_NEXT);
    ASSERT_TRUE(WaitForPage(IDC_TROVIX_HTMLNAME));
    EXPECT_EQ(tsltest::ReadFileBytes(project), c.text);
    Click(IDC_TROVIX_NEXT);
    std::string log;
    ASSERT_TRUE(WaitForBuildEnd(&log)) << log;
    const std::string refused =
        "The project file \"" + project + "\" is there but could not be read: it is left as it is and nothing was built.";
    EXPECT_NE(log.find(refused), std::string::npos) << log;
    ASSERT_TRUE(WaitForPage(IDC_TROVIX_LOG));
    CancelWizard();
    EXPECT_EQ(tsltest::ReadFileBytes(project), c.text);
  }
}

// The properties page writes the document's project, which the build then
// reads. One that cannot be written (a file marked read-only, a file
// another program holds open, a folder standing at its name) is named with
// the reason; the wizard stays on the page with the author's changes, and
// what stands there keeps what it held. Once the way is clear, Next
// writes the project with the changes and goes on. (The page opens on a
// project it reads, and each block leaves the bytes it read: a file that
// appears where the page found none, or that holds other bytes than the
// page read, is another matter, never written over.)
TEST_F(TrovixPages, AProjectThatCannotBeWrittenIsNamedAndThePageKeepsTheChanges) {
  const std::string project = folder_.file("Guide.tsl");
  const std::string older = tsltest::ReadFileBytes(templates_ + "\\Frames.tsl");
  ASSERT_TRUE(tsltest::WriteFileBytes(project, older));
  ASSERT_NO_FATAL_FAILURE(GoToPage(IDC_TROVIX_GLOBALTREE));
  HWND tree = Control(IDC_TROVIX_GLOBALTREE);
  ASSERT_NO_FATAL_FAILURE(AddMetaTag(tree));

  tsl::FileHandle held;
  const struct {
    const char* what;
    std::function<bool()> block;
    std::function<bool()> unchanged;
    std::function<bool()> clear;
    std::vector<DWORD> reasons;
  } cases[] = {
      {"a read-only file", [&] { return SetFileAttributesA(project.c_str(), FILE_ATTRIBUTE_READONLY) != 0; }, [&] { return tsltest::ReadFileBytes(project) == older; }, [&] { return SetFileAttributesA(project.c_str(), FILE_ATTRIBUTE_NORMAL) != 0; }, {ERROR_FILE_READ_ONLY}},
      {"a file another program holds",
       [&] {
         held.reset(CreateFileA(project.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
         return held.valid();
       },
       [&] { return tsltest::ReadFileBytes(project) == older; },
       [&] { return held.close(); },
       {ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED}},
      {"a folder at its name",
       [&] { return DeleteFileA(project.c_str()) && CreateDirectoryA(project.c_str(), nullptr) != 0; },
       [&] { return (GetFileAttributesA(project.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0; },
       [&] { return RemoveDirectoryA(project.c_str()) != 0; },
       {ERROR_ACCESS_DENIED}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.block());
    trovixtest::g_boxes.clear();
    ASSERT_TRUE(ClickAndWait(IDC_TROVIX_NEXT));
    EXPECT_TRUE(Shows(IDC_TROVIX_GLOBALTREE));
    EXPECT_FALSE(Shows(IDC_TROVIX_HTMLNAME)) << "the wizard went on without the project";
    EXPECT_TRUE(c.unchanged());
    EXPECT_EQ(CountChildren(OfType(PropertiesRoot(tree), REC_META_TAGS), REC_META), 1);
    ASSERT_EQ(trovixtest::g_boxes.size(), 1u);
    const std::string& box = trovixtest::g_boxes[0];
    EXPECT_NE(box.find("\"" + project + "\""), std::string::npos) << box;
    bool reasonGiven = false;
    for (DWORD reason : c.reasons) reasonGiven = reasonGiven || box.find(tsl::SystemErrorText(reason)) != std::string::npos;
    EXPECT_TRUE(reasonGiven) << box;
    ASSERT_TRUE(c.clear());
    for (const std::string& name : tsltest::ListFolder(folder_.path()))
      EXPECT_EQ(name.find(".$$$"), std::string::npos) << name << " was left beside the project";
  }

  trovixtest::g_boxes.clear();
  Click(IDC_TROVIX_NEXT);
  ASSERT_TRUE(WaitForPage(IDC_TROVIX_HTMLNAME));
  EXPECT_TRUE(trovixtest::g_boxes.empty());
  const std::string written = tsltest::ReadFileBytes(project);
  const size_t from = written.find("<meta-tags>");
  const size_t to = written.find("</meta-tags>");
  ASSERT_NE(to, std::string::npos) << written;
  EXPECT_NE(written.substr(from, to - from).find("<meta "), std::string::npos) << written;
  CancelWizard();
}

// A project file made after the properties page opened without one (by
// another wizard on the document, or copied there) holds settings the
// page never read: Next names it and does not write over it, and the
// wizard stays on the page with the author's changes. Coming to the page
// again reads the file, and Next then writes it and goes on.
TEST_F(TrovixPages, AProjectMadeWhileThePropertiesPageIsOpenIsNeverWrittenOver) {
  const std::string project = folder_.file("Guide.tsl");
  ASSERT_FALSE(tsltest::FileExists(project));
  ASSERT_NO_FATAL_FAILURE(GoToPage(IDC_TROVIX_GLOBALTREE));
  HWND tree = Control(IDC_TROVIX_GLOBALTREE);
  ASSERT_NO_FATAL_FAILURE(AddMetaTag(tree));
  const std::string another = tsltest::ReadFileBytes(templates_ + "\\Frames.tsl");
  ASSERT_FALSE(another.empty());
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"another wizard's project", another},
      {"a file that is no project", "Notes, not a project\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(project, c.bytes));
    ASSERT_NO_FATAL_FAILURE(ExpectNextKeepsTheProject(tree, project, c.bytes, "was made after this page opened"));
    ASSERT_TRUE(DeleteFileA(project.c_str()));
  }

  ASSERT_TRUE(tsltest::WriteFileBytes(project, another));
  const std::string written = ReadTheProjectAgainAndWriteIt(project);
  ASSERT_FALSE(HasFailure());
  EXPECT_NE(written.find("<tessaline-file"), std::string::npos) << written;
  CancelWizard();
}

// A project the properties page read that is changed or replaced before
// Next (by another wizard on the document, or a copy from elsewhere, which
// may keep the size and time of the file read) holds settings the page
// never read: Next names it and does not write over it, and the wizard
// stays on the page with the author's changes. Coming to the page again
// reads the file, and Next then writes it and goes on.
TEST_F(TrovixPages, AProjectChangedAfterThePropertiesPageReadItIsNeverWrittenOver) {
  const std::string project = folder_.file("Guide.tsl");
  const std::string read = tsltest::ReadFileBytes(templates_ + "\\Frames.tsl");
  ASSERT_TRUE(tsltest::WriteFileBytes(project, read));
  ASSERT_NO_FATAL_FAILURE(GoToPage(IDC_TROVIX_GLOBALTREE));
  HWND tree = Control(IDC_TROVIX_GLOBALTREE);
  ASSERT_NO_FATAL_FAILURE(AddMetaTag(tree));
  WIN32_FILE_ATTRIBUTE_DATA asRead = {};
  ASSERT_TRUE(GetFileAttributesExA(project.c_str(), GetFileExInfoStandard, &asRead));
  std::string otherWizards = read;
  // The other wizard named a target of its own, in as many bytes.
  const size_t target = otherWizards.find("name=\"_blank\"");
  ASSERT_NE(target, std::string::npos) << read;
  otherWizards.replace(target, 13, "name=\"_blink\"");
  const struct {
    const char* what;
    std::string bytes;
    bool keepTime;
  } cases[] = {
      {"another wizard's project of the same size and time", otherWizards, true},
      {"another wizard's project", otherWizards, false},
      {"a file that is no project", "Notes, not a project\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(project, c.bytes));
    if (c.keepTime) {
      tsl::FileHandle file(CreateFileA(project.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
      ASSERT_TRUE(file);
      const bool set = SetFileTime(file.get(), nullptr, nullptr, &asRead.ftLastWriteTime) != 0;
      file.reset();
      ASSERT_TRUE(set);
    }
    ASSERT_NO_FATAL_FAILURE(
        ExpectNextKeepsTheProject(tree, project, c.bytes, "was changed or replaced after this page read it"));
  }

  ASSERT_TRUE(tsltest::WriteFileBytes(project, otherWizards));
  const std::string written = ReadTheProjectAgainAndWriteIt(project);
  ASSERT_FALSE(HasFailure());
  EXPECT_NE(written.find("name=\"_blink\""), std::string::npos) << "the file read again is not the one written";
  CancelWizard();
}

// The build writes the document's project and builds from that file. One
// it cannot write (marked read-only, or held by another program since the
// properties page wrote it) is named in the log with the reason, and
// nothing is built from the file as it stood before: the build fails, the
// output folder is not made and the file keeps what it held.
TEST_F(TrovixPages, ABuildWhoseProjectCannotBeWrittenNamesItWithTheReasonAndBuildsNothing) {
  ASSERT_NO_FATAL_FAILURE(GoToPage(IDC_TROVIX_HTMLNAME));
  const std::string project = folder_.file("Guide.tsl");
  const std::string output = folder_.file("Guide output");
  const std::string written = tsltest::ReadFileBytes(project);
  ASSERT_NE(written.find("<tessaline-file"), std::string::npos) << "the properties page wrote no project";
  for (const tsltest::FileBlock& c : tsltest::ReadableFileBlocks(project)) {
    SCOPED_TRACE(c.what);
    SetDlgItemTextA(Frame(), IDC_TROVIX_HTMLDIR, output.c_str());
    ASSERT_TRUE(c.block());
    Click(IDC_TROVIX_NEXT);
    std::string log;
    const bool ended = WaitForBuildEnd(&log);
    const std::string whileBlocked = tsltest::ReadFileBytes(project);
    ASSERT_TRUE(c.clear());
    ASSERT_TRUE(ended) << log;
    const std::string named = "Cannot write \"" + project +
                              "\" Tessaline Builder file: it keeps what it held, and nothing was built from it.\r\n";
    const size_t at = log.find(named);
    ASSERT_NE(at, std::string::npos) << log;
    const std::string reason = log.substr(at + named.size(), log.find("\r\n", at + named.size()) - at - named.size());
    EXPECT_TRUE(tsltest::IsOneOfReasons(reason, c.reasons)) << log;
    EXPECT_NE(log.find("Build failed"), std::string::npos) << log;
    EXPECT_EQ(GetFileAttributesA(output.c_str()), INVALID_FILE_ATTRIBUTES) << "something was built";
    EXPECT_EQ(whileBlocked, written);
    ASSERT_TRUE(WaitForPage(IDC_TROVIX_LOG));
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_TROVIX_NEXT))) << "the result of a build that did not run is offered";
    Click(IDC_TROVIX_BACK);
    ASSERT_TRUE(WaitForPage(IDC_TROVIX_HTMLNAME));
  }
  CancelWizard();
}

// The Trovix macro run again while the wizard is open, on another document
// or on none, brings the open wizard forward and leaves it its document:
// Word is asked to convert that one, the wizard reads its page, and
// nothing of the other document is made.
// A document named in another script: the wizard opens on it, the page
// name its settings hold shows as itself (read back wide), and the name
// the author types is saved beside the document as UTF-8 and shows again
// when the wizard opens anew.
struct ScriptDocument {
  const char* script;
  const char* document;
  const char* shown;
  const char* typed;
};
const ScriptDocument kScriptDocuments[] = {
    {"German", "Übersicht", "Einführung", "Größen und Maße"},
    {"Russian", "Обзор", "Введение", "Указатель"},
    {"Japanese", "概要", "はじめに", "目次と索引"},
};

void PrintTo(const ScriptDocument& document, std::ostream* os) { *os << document.script; }

class TrovixScripts : public TrovixPages, public testing::WithParamInterface<ScriptDocument> {
 protected:
  static std::wstring Wide(int id) {
    wchar_t text[300] = L"";
    GetDlgItemTextW(Frame(), id, text, 300);
    return text;
  }
};

TEST_P(TrovixScripts, ANameIsShownAsItselfAndTheTypedOneIsSavedAsUtf8) {
  const ScriptDocument& c = GetParam();
  const std::string page = tsltest::ReadFileBytes(document_);
  document_ = folder_.file(std::string(c.document) + ".doc");
  ASSERT_TRUE(tsltest::WriteFileBytes(document_, page));
  const std::string settings = folder_.file(std::string(c.document) + ".trx");
  CatalogueTree* tree = nullptr;
  ASSERT_NE(CreateCatalogueTree(&tree), nullptr);
  lstrcpyA(tree->htmlname, c.shown);
  ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, settings.c_str()), 1);
  FreeCatalogueTree(&tree);

  ASSERT_NO_FATAL_FAILURE(GoToPage(IDC_TROVIX_HTMLNAME));
  EXPECT_EQ(Wide(IDC_TROVIX_HTMLNAME), tsl::Utf8ToWide(c.shown));
  // The output named is a file: the build fails at once, once it has saved
  // the settings it builds with.
  const std::string output = folder_.file("output file");
  ASSERT_TRUE(tsltest::WriteFileBytes(output, "a file where the output folder would be"));
  SetDlgItemTextA(Frame(), IDC_TROVIX_HTMLDIR, output.c_str());
  SetDlgItemTextW(Frame(), IDC_TROVIX_HTMLNAME, tsl::Utf8ToWide(c.typed).c_str());
  tsltest::SaveScreenshotAfterPaint(Frame(), std::string("trovix_options_") + c.script + ".bmp");
  Click(IDC_TROVIX_NEXT);
  std::string log;
  ASSERT_TRUE(WaitForBuildEnd(&log)) << log;
  ASSERT_TRUE(WaitForPage(IDC_TROVIX_LOG));
  CancelWizard();
  CatalogueTree* saved = nullptr;
  ASSERT_EQ(ReadCatalogueFile(nullptr, GetModuleHandleA(nullptr), &saved, settings.c_str()), 1);
  ASSERT_NE(saved, nullptr);
  EXPECT_STREQ(saved->htmlname, c.typed);
  FreeCatalogueTree(&saved);

  ASSERT_NO_FATAL_FAILURE(GoToPage(IDC_TROVIX_HTMLNAME));
  EXPECT_EQ(Wide(IDC_TROVIX_HTMLNAME), tsl::Utf8ToWide(c.typed));
  CancelWizard();
}

INSTANTIATE_TEST_SUITE_P(Scripts, TrovixScripts, testing::ValuesIn(kScriptDocuments),
                         [](const testing::TestParamInfo<ScriptDocument>& info) { return info.param.script; });

TEST_F(TrovixPages, TheMacroRunAgainKeepsTheOpenWizardsDocument) {
  const std::string other = folder_.file("Other.doc");
  ASSERT_TRUE(tsltest::WriteFileBytes(other, trovixtest::WordPage("<h1>Elsewhere</h1>\r\n")));
  for (const std::string& again : {other, std::string()}) {
    SCOPED_TRACE("again on \"" + again + "\"");
    // The page Word saved last time would be current: no conversion.
    for (const char* made : {"Guide.htm", "Guide.trx"}) (void)DeleteFileA(folder_.file(made).c_str());
    HWND frame = StartWizard();
    ASSERT_NE(frame, nullptr) << "no wizard";
    g_macroRun = &run_;
    g_macroAgainOn = again;
    g_frameProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MacroAgainFrameProc)));
    ASSERT_NE(g_frameProc, nullptr);
    g_macroAgainStarted = false;
    PostMessageA(frame, g_runMacroAgain, 0, 0);
    ASSERT_TRUE(tsltest::WaitUntil([] { return g_macroAgainStarted.load(); }, kWaitMs));
    ASSERT_TRUE(tsltest::WaitForWindowThread(frame, kWaitMs));
    EXPECT_EQ(Frame(), frame) << "another wizard";
    EXPECT_TRUE(IsWindowEnabled(frame));
    Click(IDC_TROVIX_CUSTOM);
    Click(IDC_TROVIX_NEXT);
    ASSERT_TRUE(WaitForPage(IDC_TROVIX_TEMPLATE));
    Click(IDC_TROVIX_NEXT);
    EXPECT_TRUE(WaitForPage(IDC_TROVIX_STYLETREE));
    CancelWizard();
    g_macroRun = nullptr;
    EXPECT_NE(std::find(run_.work.begin(), run_.work.end(), "convert " + folder_.file("Guide.htm")), run_.work.end());
    for (const std::string& work : run_.work) EXPECT_EQ(work.find("Other"), std::string::npos) << work;
    for (const char* made : {"Other.htm", "Other.trx", "Other.tsl"})
      EXPECT_FALSE(tsltest::FileExists(folder_.file(made))) << made;
  }
}

class StyleMapDrag : public TrovixPages {
 protected:
  static RecordNode* Layout() {
    CatalogueTree* settings = trovix::State().settings;
    return settings ? settings->lists[CATALOGUE_STYLES] : nullptr;
  }
  static RecordNode* Record(const std::string& name) {
    return FindRecord(Layout()->child, [&](RecordNode* record) {
      if (record->type == REC_CATALOGUE_STYLE) return name == RecordData<CatalogueStyleData>(record)->name;
      return record->type == REC_CATALOGUE_ITEM && (record->flags & RECORD_FIXED) && name.size() > 5 &&
             name.rfind("level ", 0) == 0 && RecordData<CatalogueItemData>(record)->level == atoi(name.c_str() + 6);
    });
  }
  static bool Highlighted(HWND tree, RecordNode* record) {
    return (SendMessageA(tree, TVM_GETITEMSTATE, record->user, TVIS_DROPHILITED) & TVIS_DROPHILITED) != 0;
  }
  // The author presses the button on the dragged record, leaves the drag
  // distance sideways (the tree then starts the drag), moves to the target
  // in steps and lets go there; whether the target was drop-highlighted
  // before the release is returned. The highlight follows the pointer, and
  // under load the pointer was seen back at the previous step's point after
  // the last move had been handled (Wine passing on a late report of that
  // move from the X server), and on the target again a moment later: a
  // highlight the drop needs is waited for, bounded, before the release.
  bool Drag(HWND tree, RecordNode* dragged, RecordNode* target, bool drops, const char* screenshot) {
    const POINT from = LabelCentre(tree, dragged);
    const POINT to = LabelCentre(tree, target);
    Send({tsltest::MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, from)});
    const POINT aside{from.x + 3 * GetSystemMetrics(SM_CXDRAG), from.y};
    Send({tsltest::MouseInput(MOUSEEVENTF_LEFTDOWN)});
    Send({tsltest::MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, aside)});
    for (int step = 1; step <= 3; ++step) {
      const POINT between{aside.x + (to.x - aside.x) * step / 3, aside.y + (to.y - aside.y) * step / 3};
      Send({tsltest::MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, between)});
    }
    const bool highlighted =
        drops ? tsltest::WaitUntil([&] { return Highlighted(tree, target); }, kWaitMs) : Highlighted(tree, target);
    if (screenshot) {
      tsltest::SaveSettledScreenshot(Frame(), screenshot);
    }
    Send({tsltest::MouseInput(MOUSEEVENTF_LEFTUP)});
    return highlighted;
  }
};

TEST_F(StyleMapDrag, AStyleDraggedOntoALevelOrBesideAStyleIsMappedThereAndTheSettingsKeepIt) {
  GoToPage(IDC_TROVIX_STYLETREE);
  HWND tree = Control(IDC_TROVIX_STYLETREE);
  ASSERT_NE(Layout(), nullptr);
  // Only the styles the document uses are left of the default map.
  ASSERT_EQ(MapShape(Layout()), "L1[Heading 1],L2[Heading 2],L7[Heading 7]");
  tsltest::SaveSettledScreenshot(Frame(), "trovix_203_before_drag.bmp");
  struct Case {
    const char* name;
    const char* dragged;
    const char* target;
    bool dropped;
    const char* shape;
    const char* screenshot;
  };
  const Case cases[] = {
      {"onto a level: inside it", "Heading 7", "level 3", true, "L1[Heading 1],L2[Heading 2],L3[Heading 7]",
       "trovix_203_dragging.bmp"},
      {"onto a style of another level: beside it, in that level", "Heading 2", "Heading 1", true,
       "L1[Heading 2,Heading 1],L3[Heading 7]", nullptr},
      {"a level is not dragged", "level 2", "level 1", false, "L1[Heading 2,Heading 1],L3[Heading 7]", nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    RecordNode* dragged = Record(test.dragged);
    RecordNode* target = Record(test.target);
    ASSERT_NE(dragged, nullptr);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(Drag(tree, dragged, target, test.dropped, test.screenshot), test.dropped) << "the target's drop highlight";
    EXPECT_EQ(MapShape(Layout()), test.shape);
    EXPECT_FALSE(Highlighted(tree, Record(test.target)));
    if (test.dropped) {
      EXPECT_EQ(GetSelectedRecord(tree), Record(test.dragged));
    }
  }
  tsltest::SaveSettledScreenshot(Frame(), "trovix_203_after_drag.bmp");

  // The drops changed the settings: Cancel writes them beside the document.
  CancelWizard();
  CatalogueTree* settings = nullptr;
  ASSERT_EQ(ReadCatalogueFile(nullptr, GetModuleHandleA(nullptr), &settings, folder_.file("Guide.trx").c_str()), 1);
  EXPECT_EQ(MapShape(settings->lists[CATALOGUE_STYLES]), "L1[Heading 2,Heading 1],L3[Heading 7]");
  FreeCatalogueTree(&settings);
}

// The layout page's choice of template chooses the help engine: the
// preview shows that engine's layout window, the properties page the
// template's engine, the build makes that engine's output and the support
// request names it.
// A folder of window layouts the system stops listing midway (as when a
// share drops) is not offered as all there is: the page names it with the
// reason.
TEST_F(TrovixPages, AFolderOfLayoutsNotListedToItsEndIsNamed) {
  ASSERT_TRUE(tsltest::WriteFileBytes(templates_ + "\\" + tsltest::UnlistedName(), "not a layout"));
  {
    const tsltest::ListingStopsShort stops;
    ASSERT_NO_FATAL_FAILURE(GoToPage(IDC_TROVIX_LAYOUTS));
  }
  EXPECT_EQ(trovixtest::g_boxes,
            std::vector<std::string>{"The folder of window layouts \"" + templates_ +
                                     "\" could not be listed to its end: " +
                                     tsl::SystemErrorText(tsltest::kListingFault) +
                                     "\r\nThe layouts after where the listing stopped are not offered."});
  CancelWizard();
}

TEST_F(TrovixPages, ANewLayoutOfAnotherEngineIsFollowedByThePreviewTheBuildAndTheSupportRequest) {
  GoToPage(IDC_TROVIX_LAYOUTS);
  HWND preview = Control(IDC_TROVIX_PREVIEW);
  HWND layouts = Control(IDC_TROVIX_LAYOUTS);
  auto engineWindowClass = [&] {
    HWND shown = GetWindow(preview, GW_CHILD);
    char name[64] = "";
    if (shown && IsWindowVisible(shown)) GetClassNameA(shown, name, sizeof(name));
    return std::string(name);
  };
  const std::string standard = engineWindowClass();
  ASSERT_FALSE(standard.empty()) << "the standard engine's layout shows";

  // A new layout for the compiled HTML Help engine.
  Click(IDC_TROVIX_NEWLAYOUT);
  HWND dialog = nullptr;
  ASSERT_TRUE(tsltest::WaitUntil([&] {
    dialog = FindWindowA("#32770", "Properties for layout item");
    return dialog && IsWindowVisible(dialog);
  }));
  SetDlgItemTextA(dialog, IDC_TROVIX_LAYOUTNAME, "Compiled");
  HWND types = GetDlgItem(dialog, IDC_TROVIX_LAYOUTTYPE);
  LRESULT compiled = CB_ERR;
  for (LRESULT i = 0; i < SendMessageA(types, CB_GETCOUNT, 0, 0); ++i)
    if (SendMessageA(types, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 0x10003) compiled = i;
  ASSERT_NE(compiled, CB_ERR);
  char engineName[260] = "";
  SendMessageA(types, CB_GETLBTEXT, static_cast<WPARAM>(compiled), reinterpret_cast<LPARAM>(engineName));
  SendMessageA(types, CB_SETCURSEL, static_cast<WPARAM>(compiled), 0);
  PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(tsltest::WaitUntil([&] { return !IsWindow(dialog); }));
  ASSERT_TRUE(tsltest::FileExists(templates_ + "\\Compiled.tsl"));

  // The page takes the new layout and the preview the engine's window,
  // which the page switches to once the dialog has gone (a message it
  // posts itself).
  char chosen[64] = "";
  GetWindowTextA(layouts, chosen, sizeof(chosen));
  EXPECT_STREQ(chosen, "Compiled");
  std::string compiledClass;
  EXPECT_TRUE(tsltest::WaitUntil([&] {
    compiledClass = engineWindowClass();
    return !compiledClass.empty() && compiledClass != standard;
  },
                                 kWaitMs))
      << "the preview still shows \"" << compiledClass << "\"";
  tsltest::SaveSettledScreenshot(Frame(), "trovix_204_chm_layout.bmp");
  // Choosing a template switches the preview's engine both ways.
  auto choose = [&](const char* name) {
    SendMessageA(layouts, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    SendMessageA(Frame(), WM_COMMAND, MAKEWPARAM(IDC_TROVIX_LAYOUTS, CBN_SELCHANGE), reinterpret_cast<LPARAM>(layouts));
  };
  choose("Frames");
  EXPECT_EQ(engineWindowClass(), standard);
  choose("Compiled");
  EXPECT_EQ(engineWindowClass(), compiledClass);

  // The properties page shows the chosen template's engine.
  Click(IDC_TROVIX_NEXT);
  ASSERT_TRUE(WaitForPage(IDC_TROVIX_GLOBALTREE));
  RecordNode* global = OfType(PropertiesRoot(Control(IDC_TROVIX_GLOBALTREE)), REC_GLOBAL_PROPERTIES);
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(RecordData<GlobalPropertiesData>(global)->module, 3);
  Click(IDC_TROVIX_NEXT);
  ASSERT_TRUE(WaitForPage(IDC_TROVIX_HTMLNAME));
  const std::string output = folder_.file("Compiled output");
  SetDlgItemTextA(Frame(), IDC_TROVIX_HTMLDIR, output.c_str());
  Click(IDC_TROVIX_NEXT);
  // The build logs its end; with no error it goes on by itself to the
  // result, which opens the output.
  std::string log;
  ASSERT_TRUE(WaitForBuildEnd(&log)) << log;
  ASSERT_TRUE(Shows(IDC_TROVIX_FINISH)) << log;
  tsltest::SaveSettledScreenshot(Frame(), "trovix_208_chm_output.bmp");
  g_logRead = false;
  g_frameProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(Frame(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(QueueingFrameProc)));
  ASSERT_NE(g_frameProc, nullptr);
  PostMessageA(Frame(), g_queueBack, 0, 0);
  const bool read = tsltest::WaitUntil([] { return g_logRead; }, kWaitMs);
  SetWindowLongPtrA(Frame(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_frameProc));
  ASSERT_TRUE(read) << "the message behind Back was not handled";
  EXPECT_NE(g_logBehindBack.find("Building of \"Guide.htm\" completed"), std::string::npos)
      << "the log when the next message was handled: \"" << g_logBehindBack << "\"";
  ASSERT_TRUE(WaitForPage(IDC_TROVIX_LOG));
  // The page shows its controls as it is made and fills its log once it
  // has started: the test waits for the log, not only for the page.
  tsltest::WaitUntil([&] {
    log = LogText();
    return log.find("Building of \"Guide.htm\" completed") != std::string::npos;
  },
                     kBuildWaitMs);
  EXPECT_NE(log.find("Building of \"Guide.htm\" completed"), std::string::npos) << log;
  // Back on the result page the author presses Finish before the output
  // has opened again: the wizard closes, and no message calls the output
  // missing (the last assertion below).
  g_frameProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(Frame(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FinishingFrameProc)));
  ASSERT_NE(g_frameProc, nullptr);
  Click(IDC_TROVIX_NEXT);
  ASSERT_EQ(WaitForSingleObject(thread_.get(), kWaitMs), WAIT_OBJECT_0);
  thread_.reset();

  std::string files;
  for (const std::string& file : tsltest::ListFolder(output)) files += file + " ";
  ASSERT_FALSE(g_shell.empty()) << (trovixtest::g_boxes.empty() ? log : trovixtest::g_boxes.front()) << files << log;
  EXPECT_EQ(g_shell.back().file, output + "\\Guide.chm");
  EXPECT_TRUE(tsltest::FileExists(output + "\\Guide.chm"));
  const std::string project = tsltest::ReadFileBytes(folder_.file("Guide.tsl"));
  EXPECT_NE(project.find("<global-properties module=\"3\" item=\"1\""), std::string::npos) << project;
  // The support request names the engine of the document's layout.
  char out[trovix::kOutputBytes] = "";
  g_shell.clear();
  EXPECT_EQ(trovix::RunTrovixCommand(trovix::TCMD_SUPPORT, document_.c_str(), out), 0);
  ASSERT_EQ(g_shell.size(), 1u);
  EXPECT_EQ(g_shell[0].parameters.rfind(std::string("-e \"") + engineName + "\" -t \"", 0), 0u) << g_shell[0].parameters;
  EXPECT_TRUE(trovixtest::g_boxes.empty()) << trovixtest::g_boxes.front();
}

}  // namespace

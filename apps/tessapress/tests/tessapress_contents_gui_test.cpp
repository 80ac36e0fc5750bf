// The contents page's commands driven in-process under Xvfb: adding a
// folder and a URL entry, moving entries through the clipboard, and the
// menus and buttons that follow the selection and the clipboard.
#include "apps/tessapress/tests/tessapress_fixture.h"

#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/settled_waits.h"
#include "common/text/system_error_text.h"
#include "interfaces/record_flags.h"

namespace {

using namespace presstest;
using ContentsPage = TessapressTest;

bool ButtonEnabled(int command) {
  HWND toolbar = GetDlgItem(TessapressTest::Page(0), IDC_PRESS_TOOLBAR);
  return SendMessageA(toolbar, TB_ISBUTTONENABLED, command, 0) != 0;
}

void Select(RecordNode* record) {
  SelectRecordInTree(TessapressTest::ContentsTree(), record);
  TessapressTest::Pump();
}

void Command(int command) {
  SendMessageA(TessapressTest::Page(0), RECM_CONTEXTMENU, command, 0);
  TessapressTest::Pump();
}

RecordNode* Layout(RecordNode* entry, int type) {
  for (RecordNode* settings = RecordData<TocItemData>(entry)->fileLayout; settings; settings = settings->next) {
    if (settings->type == type) return settings;
  }
  return nullptr;
}

TEST_F(ContentsPage, AFolderIsAddedWhenItHoldsAFileOfAKnownType) {
  const std::string folder = CopyExample("tessapress_folders");
  ASSERT_TRUE(Open(folder + "\\manual.tsl"));
  const std::string known = folder + "\\chapters";
  const std::string unknown = folder + "\\notes";
  ASSERT_TRUE(CreateDirectoryA(unknown.c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(unknown + "\\todo.xyz", "not a page"));
  ASSERT_TRUE(CreateDirectoryA((unknown + "\\deeper").c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(unknown + "\\deeper\\page.htm", "<p>below the folder</p>"));

  // A folder with pages goes in after the selected entry, titled with its path.
  Select(Entry('W'));
  g_files = {known};
  Command(IDM_ENTRY_FOLDER);
  EXPECT_EQ(g_lastRequest.kind, press::FileDialogKind::Folder);
  EXPECT_EQ(g_lastRequest.title,
            "Select a folder. Any known file types that exist in this folder at compile time will be "
            "assumed part of the current project.");
  RecordNode* added = GetSelectedRecord(ContentsTree());
  ASSERT_NE(added, nullptr);
  ASSERT_EQ(added->type, REC_TOC_ITEM);
  EXPECT_STREQ(RecordData<TocItemData>(added)->src, known.c_str());
  EXPECT_STREQ(RecordData<TocItemData>(added)->title, known.c_str());
  EXPECT_NE(RecordData<TocItemData>(added)->module, 0);
  EXPECT_EQ(added->prev, Entry('W'));
  EXPECT_TRUE(press::State().modified);
  EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];

  // Only the folder's own files count; a cancelled browser adds nothing.
  const std::string shape = Shape(Table().TocLayoutList->child);
  g_files = {unknown};
  Command(IDM_ENTRY_FOLDER);
  EXPECT_EQ(g_boxes, std::vector<std::string>{"No known file types in " + unknown});
  g_files.clear();
  Command(IDM_ENTRY_FOLDER);
  EXPECT_EQ(Shape(Table().TocLayoutList->child), shape);
  Screenshot(main_, "tessapress_contents_folder.bmp");
  press::State().modified = false;
}

// A folder the system stops listing midway, before a file of a known type
// came, is not said to hold none: the box names it with the reason, and it
// is not added.
TEST_F(ContentsPage, AFolderNotListedToItsEndIsNamedAndNotAdded) {
  const std::string folder = CopyExample("tessapress_unlisted_folder");
  ASSERT_TRUE(Open(folder + "\\manual.tsl"));
  const std::string notes = folder + "\\notes";
  ASSERT_TRUE(CreateDirectoryA(notes.c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(notes + "\\" + tsltest::UnlistedName(), "not seen"));
  const std::string shape = Shape(Table().TocLayoutList->child);
  g_boxes.clear();
  g_files = {notes};
  {
    const tsltest::ListingStopsShort stops;
    Command(IDM_ENTRY_FOLDER);
  }
  EXPECT_EQ(g_boxes, std::vector<std::string>{"Can't list the folder " + notes + " to its end: " +
                                              tsl::SystemErrorText(tsltest::kListingFault) +
                                              "\r\nWhether it holds a file of a known type is not known, and it "
                                              "was not added."});
  EXPECT_EQ(Shape(Table().TocLayoutList->child), shape);
  press::State().modified = false;
}

TEST_F(ContentsPage, AUrlEntryLinksToTheMakersSiteAndIsSaved) {
  const std::string folder = CopyExample("tessapress_url");
  const std::string project = folder + "\\manual.tsl";
  ASSERT_TRUE(Open(project));
  Select(Entry('G'));
  Command(IDM_ENTRY_URL);
  RecordNode* link = GetSelectedRecord(ContentsTree());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->prev, Entry('G'));
  const TocItemData& data = *RecordData<TocItemData>(link);
  EXPECT_STREQ(data.title, "Hollenbrake's Web site");
  EXPECT_STREQ(data.src, "");
  EXPECT_EQ(data.module, 0);
  EXPECT_EQ(link->image, 14);
  EXPECT_EQ(link->flags & (kSharedRecordFlags | kTreeRecordFlags), RECORD_MOVABLE | RECORD_ACCEPTSDROP | RECORD_HASMENU);
  RecordNode* url = Layout(link, REC_URL);
  ASSERT_NE(url, nullptr);
  EXPECT_STREQ(RecordData<UrlData>(url)->url, "http://www.hollenbrake.com/");
  EXPECT_TRUE(press::State().modified);
  // Nothing may be demoted under a link.
  Select(Entry('W'));
  EXPECT_FALSE(ButtonEnabled(IDM_ENTRY_DEMOTE));

  ASSERT_EQ(press::SavePublishingProject(main_), 1);
  ASSERT_TRUE(Open(project));
  EXPECT_EQ(Shape(Table().TocLayoutList->child), "G,H,W,R,T");
  RecordNode* reread = Entry('H');
  ASSERT_NE(reread, nullptr);
  ASSERT_NE(Layout(reread, REC_URL), nullptr);
  EXPECT_STREQ(RecordData<UrlData>(Layout(reread, REC_URL))->url, "http://www.hollenbrake.com/");
  Screenshot(main_, "tessapress_contents_url.bmp");
}

// Each case starts from "G,W[R],T" (Reference demoted under Working with
// projects), runs its steps and checks the contents and the clipboard.
struct ClipboardCase {
  const char* name;
  std::vector<std::pair<char, int>> steps;  // entry to select, command
  int answer;                               // to a delete question, 0 for none
  const char* shape;
  std::vector<std::string> onClipboard;  // titles the fragment holds
};

TEST_F(ContentsPage, EntriesMoveThroughTheClipboardAsProjectText) {
  const std::string folder = CopyExample("tessapress_clipboard");
  const std::string project = folder + "\\manual.tsl";
  const ClipboardCase cases[] = {
      {"copy and paste after another entry", {{'G', IDM_ENTRY_COPY}, {'T', IDM_ENTRY_PASTE}}, 0, "G,W[R],T,G", {"Getting started"}},
      {"a copied section keeps its entries", {{'W', IDM_ENTRY_COPY}, {'G', IDM_ENTRY_PASTE}}, 0, "G,W[R],W[R],T", {"Working with projects", "Reference"}},
      {"cut a section with its entries", {{'W', IDM_ENTRY_CUT}, {'T', IDM_ENTRY_PASTE}}, IDYES, "G,T,W[R]", {"Working with projects", "Reference"}},
      {"cut a section leaving its entries", {{'W', IDM_ENTRY_CUT}, {'T', IDM_ENTRY_PASTE}}, IDNO, "G,R,T,W", {"Working with projects"}},
      {"cut cancelled", {{'W', IDM_ENTRY_CUT}}, IDCANCEL, "G,W[R],T", {"Working with projects", "Reference"}},
      {"cut an entry without children", {{'G', IDM_ENTRY_CUT}}, IDYES, "W[R],T", {"Getting started"}},
  };
  for (const ClipboardCase& test : cases) {
    SCOPED_TRACE(test.name);
    ASSERT_TRUE(Open(project));
    Select(Entry('R'));
    Command(IDM_ENTRY_DEMOTE);
    ASSERT_EQ(Shape(Table().TocLayoutList->child), "G,W[R],T");
    press::State().modified = false;
    bool asked = false;
    for (const auto& [letter, command] : test.steps) {
      Select(Entry(letter));
      ConfirmAnswer answer(test.answer ? test.answer : IDYES);
      Command(command);
      asked = asked || ConfirmAnswer::shown();
    }
    EXPECT_EQ(asked, test.answer != 0);
    EXPECT_EQ(Shape(Table().TocLayoutList->child), test.shape);
    EXPECT_EQ(press::State().modified, std::string(test.shape) != "G,W[R],T");

    // The fragment is project text: the declaration, the root with the
    // program's version, and the records as the project file holds them.
    const std::string text = ClipboardText();
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<tessaline-file generator=\"", 0), 0u)
        << text;
    EXPECT_NE(text.find("</tessaline-file>"), std::string::npos);
    std::vector<std::string> titles;
    for (size_t at = text.find("<toc-item title=\""); at != std::string::npos;
         at = text.find("<toc-item title=\"", at + 1)) {
      const size_t start = at + strlen("<toc-item title=\"");
      titles.push_back(text.substr(start, text.find('"', start) - start));
    }
    EXPECT_EQ(titles, test.onClipboard);
    EXPECT_NE(text.find("src=\"%base%\\chapters\\"), std::string::npos) << "paths stay relative to the project";
  }

  // A pasted entry is a record of its own with its own settings.
  RecordNode* original = Entry('W');
  ASSERT_NE(original, nullptr);
  Select(original);
  Command(IDM_ENTRY_COPY);
  Command(IDM_ENTRY_PASTE);
  RecordNode* copy = GetSelectedRecord(ContentsTree());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_STREQ(RecordData<TocItemData>(copy)->title, RecordData<TocItemData>(original)->title);
  EXPECT_STREQ(RecordData<TocItemData>(copy)->src, RecordData<TocItemData>(original)->src);
  ASSERT_NE(Layout(copy, REC_PAGE_STYLES), nullptr);
  EXPECT_NE(Layout(copy, REC_PAGE_STYLES), Layout(original, REC_PAGE_STYLES));
  press::State().modified = false;
}

// What the clipboard holds decides Paste; the page hears of every change
// through the clipboard viewer chain.
struct PasteCase {
  const char* name;
  std::string text;
  bool enabled;
};

TEST_F(ContentsPage, PasteFollowsTheClipboard) {
  const std::string folder = CopyExample("tessapress_paste");
  ASSERT_TRUE(Open(folder + "\\manual.tsl"));
  Select(Entry('G'));
  Command(IDM_ENTRY_COPY);
  const std::string fragment = ClipboardText();
  ASSERT_FALSE(fragment.empty());
  const size_t cut = fragment.find("<page-styles");
  ASSERT_NE(cut, std::string::npos);
  const PasteCase cases[] = {
      {"an entry", fragment, true},
      {"plain text", "Getting started", false},
      {"an empty project",
       "<?xml version=\"1.0\"?>\r\n<tessaline-file generator=\"x\" version=\"1\" build=\"1\">\r\n"
       "</tessaline-file>\r\n",
       false},
      {"global settings, which entries do not take",
       "<?xml version=\"1.0\"?>\r\n<tessaline-file generator=\"x\" version=\"1\" build=\"1\">\r\n"
       "<global-properties module=\"1\" item=\"7\" />\r\n</tessaline-file>\r\n",
       false},
  };
  for (const PasteCase& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string log = LogText();
    ASSERT_TRUE(PutClipboardText(test.text));
    // The viewer chain tells the page in its own time.
    EXPECT_TRUE(tsltest::PumpUntil([&] { return ButtonEnabled(IDM_ENTRY_PASTE) == test.enabled; }));
    // Whatever another program copies, looking at it is no fault of the
    // project's to log.
    EXPECT_EQ(LogText(), log);
    const std::string shape = Shape(Table().TocLayoutList->child);
    press::State().modified = false;
    Command(IDM_ENTRY_PASTE);
    EXPECT_EQ(Shape(Table().TocLayoutList->child).size() > shape.size(), test.enabled);
    EXPECT_EQ(press::State().modified, test.enabled);
  }

  // A fragment cut short adds nothing, not half an entry.
  ASSERT_TRUE(PutClipboardText(fragment.substr(0, cut)));
  EXPECT_TRUE(tsltest::PumpUntil([] { return ButtonEnabled(IDM_ENTRY_PASTE); }));
  const std::string shape = Shape(Table().TocLayoutList->child);
  press::State().modified = false;
  Command(IDM_ENTRY_PASTE);
  EXPECT_EQ(Shape(Table().TocLayoutList->child), shape);
  EXPECT_FALSE(press::State().modified);
  press::State().modified = false;
}

// The page looks at the clipboard while the author works: a command
// waiting meanwhile (a build the author started) runs after the look, not
// inside it, where the look keeps the project reader's reports, and so the
// command's, out of the log.
struct WaitingCommand {
  static inline bool ran = false;
  static inline bool reportsReachedLog = false;
  static inline decltype(CallbackTable::ReportMessage) logReports = nullptr;
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_APP) return DefWindowProcW(window, message, wParam, lParam);
    ran = true;
    reportsReachedLog = Table().ReportMessage == logReports;
    return 0;
  }
};

TEST_F(ContentsPage, LookingAtTheClipboardRunsNoWaitingCommand) {
  const std::string folder = CopyExample("tessapress_clipboard_look");
  ASSERT_TRUE(Open(folder + "\\manual.tsl"));
  Select(Entry('G'));
  Command(IDM_ENTRY_COPY);
  Pump();
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = WaitingCommand::Proc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TessapressWaitingCommand";
  RegisterClassW(&windowClass);
  HWND receiver =
      CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(receiver, nullptr);
  WaitingCommand::logReports = Table().ReportMessage;
  WaitingCommand::ran = false;
  ASSERT_TRUE(PostMessageW(receiver, WM_APP, 0, 0));

  EXPECT_GT(press::GetClipboardRecordType(TessapressTest::Page(0)), 0);
  EXPECT_FALSE(WaitingCommand::ran) << "the look at the clipboard ran a waiting command";
  Pump();
  EXPECT_TRUE(WaitingCommand::ran);
  EXPECT_TRUE(WaitingCommand::reportsReachedLog) << "the command ran while the log heard no reports";
  EXPECT_EQ(Table().ReportMessage, WaitingCommand::logReports);
  DestroyWindow(receiver);
}

// The context menu and the Edit menu offer what the selection allows.
struct MenuCase {
  const char* name;
  char entry;  // 0 for the root
  bool fragmentOnClipboard;
  std::vector<std::string> items;
};

TEST_F(ContentsPage, MenusOfferWhatTheSelectionAllows) {
  const std::string folder = CopyExample("tessapress_menus");
  ASSERT_TRUE(Open(folder + "\\manual.tsl"));
  Select(Entry('G'));
  Command(IDM_ENTRY_COPY);
  const std::string fragment = ClipboardText();
  const MenuCase cases[] = {
      {"the root, text on the clipboard", 0, false, {"New file ...", "New directory ...", "New URL link ...", "-", "Copy"}},
      {"the root, an entry on the clipboard", 0, true, {"New file ...", "New directory ...", "New URL link ...", "-", "Copy", "Paste"}},
      {"an entry, an entry on the clipboard", 'W', true, {"New file ...", "New directory ...", "New URL link ...", "-", "Properties ...", "-", "Cut", "Copy", "Paste", "Delete"}},
      {"an entry, text on the clipboard", 'W', false, {"New file ...", "New directory ...", "New URL link ...", "-", "Properties ...", "-", "Cut", "Copy", "Delete"}},
  };
  for (const MenuCase& test : cases) {
    SCOPED_TRACE(test.name);
    ASSERT_TRUE(PutClipboardText(test.fragmentOnClipboard ? fragment : "text"));
    Select(test.entry ? Entry(test.entry) : Table().TocLayoutList);
    {
      MenuReader reader;
      SendMessageA(TessapressTest::Page(0), RECM_CONTEXTMENU, 0, MAKELPARAM(100, 100));
      Pump();
      EXPECT_EQ(MenuReader::items(), test.items);
    }
    // The Edit menu starts with the same commands, then its own.
    HMENU edit = GetSubMenu(GetMenu(main_), 1);
    SendMessageA(main_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
    std::vector<std::string> expected = test.items;
    expected.push_back("-");
    expected.push_back("&Global properties ...");
    EXPECT_EQ(MenuReader::Texts(edit), expected);
  }
}

}  // namespace

// The pages of the project and author wizards in the test's process: what
// each refuses and why, and the requests Word is given, driven from inside
// the wizard's loop as the author drives them.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/text/text_encoding.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project/designer_handoff.h"
#include "addins/tslauthor/links/link_resource.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/tests/author_fixture.h"
#include "addins/tslauthor/tests/wizard_loop_steps.h"
#include "common/resource_ids.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_block.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/catalogue/tests/unreadable_catalogues.h"
#include "common/controls/wizard_chart.h"
#include "common/tests/support/test_window.h"
#include "winlib/record_tree.h"

namespace {

using namespace author;
using authortest::AuthorTest;
using authortest::g_answers;
using authortest::g_boxes;
using authortest::RunWithStep;

std::string Text(HWND window) {
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

void Press(HWND frame, int id) { SendMessageA(frame, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Chooses the tree item of the record (or the first item) as a click does.
void Choose(HWND frame, int tree, RecordNode* record = nullptr) {
  HWND view = GetDlgItem(frame, tree);
  if (record) {
    SelectRecordInTree(view, record);
  } else {
    auto root = reinterpret_cast<HTREEITEM>(SendMessageA(view, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    SendMessageA(view, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
  }
  tsltest::PumpPendingMessages();
}

// Runs the project wizard of the command on the input as an author who
// picks the operation's button (0: the one shown), the first item of the
// tree and Next, then cancels: the wizard's result, and in *page the page
// Next led to.
int PickFirstAndCancel(UINT command, const char* input, int button, int* page) {
  return RunWithStep(command, input, [&] {
    HWND frame = State().wizard;
    if (button) Press(frame, button);
    Choose(frame, IDC_PROJECT_TREE);
    Press(frame, IDC_AUTHOR_NEXT);
    *page = State().currentPage;
    PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
  });
}

// Runs the build wizard as the author who picks the first project and
// presses Next through its documents and options (`onOptions` sees the
// options page first): the request to Word that ends the call.
int BuildFirstProject(char* output, const std::function<void(HWND)>& onOptions = nullptr) {
  return RunWithStep(
      ACMD_PROJECT_CREATE + 1, "", [&] {
        HWND frame = State().wizard;
        Choose(frame, IDC_PROJECT_TREE);
        Press(frame, IDC_AUTHOR_NEXT);
        Press(frame, IDC_AUTHOR_NEXT);
        if (onOptions) onOptions(frame);
        Press(frame, IDC_AUTHOR_NEXT);
      },
      output);
}

class PagesTest : public AuthorTest {
 protected:
  void SetUp() override {
    AuthorTest::SetUp();
    ASSERT_TRUE(RegisterAuthorClasses(GetModuleHandleA(nullptr)));
  }
  void TearDown() override {
    if (State().wizard && IsWindow(State().wizard)) DestroyWindow(State().wizard);
    AuthorTest::TearDown();
  }
};

TEST_F(PagesTest, AProjectWithoutDocumentsIsRefusedBeforeAnyMarker) {
  MakeProject("Empty", {});
  int page = 0;
  EXPECT_EQ(PickFirstAndCancel(ACMD_PROJECT_CREATE + 1, "", 0, &page), AREQ_DONE);
  EXPECT_EQ(page, IDD_PROJECT_START);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0],
            "There are no documents in the \"Empty\" project\r\n"
            "Use Tessaline Author to create some documents first");
  EXPECT_FALSE(tsltest::FileExists(Projects() + "\\Empty.chk"));
}

TEST_F(PagesTest, ABuildNeedsWord2000) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  int page = 0;
  EXPECT_EQ(PickFirstAndCancel(ACMD_PROJECT_CREATE, "0", IDC_PROJECT_BUILD, &page), AREQ_DONE);
  EXPECT_EQ(page, IDD_PROJECT_START);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].rfind("Building a project requires Word 2000 or higher", 0), 0u) << g_boxes[0];
  EXPECT_FALSE(tsltest::FileExists(Projects() + "\\Sales.chk"));
}

// A title must name one file in the company projects folder, and a name
// already taken there is refused with nothing written.
TEST_F(PagesTest, NewProjectTitlesThatCannotBeUsed) {
  MakeCatalogue("Manuals");
  MakeProject("Taken", {{"Intro", "Intro.doc"}});
  const std::string before = tsltest::ReadFileBytes(Projects() + "\\Taken.tsp");
  std::vector<int> pages;
  const int result = RunWithStep(ACMD_PROJECT_CREATE, "1", [&] {
    HWND frame = State().wizard;
    Press(frame, IDC_PROJECT_CREATE);
    Choose(frame, IDC_PROJECT_TREE);
    Press(frame, IDC_AUTHOR_NEXT);
    pages.push_back(State().currentPage);
    EXPECT_EQ(Text(GetDlgItem(frame, IDC_PROJECT_TITLE_EDIT)), "Based on Manuals");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_NEXT))) << "the title given goes on at once";
    for (const char* title : {"..", "a/b", "Sales?"}) {
      SetDlgItemTextA(frame, IDC_PROJECT_TITLE_EDIT, title);
      Press(frame, IDC_AUTHOR_NEXT);
      pages.push_back(State().currentPage);
    }
    SetDlgItemTextA(frame, IDC_PROJECT_TITLE_EDIT, "Taken");
    Press(frame, IDC_AUTHOR_NEXT);
    pages.push_back(State().currentPage);
    Press(frame, IDC_AUTHOR_FINISH);
    pages.push_back(State().currentPage);
    PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(result, AREQ_DONE);
  EXPECT_EQ(pages, (std::vector<int>{202, 202, 202, 202, 210, 210}));
  ASSERT_EQ(g_boxes.size(), 4u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(g_boxes[i], "Please do not use the ?, *, \\, or / characters in the project or document title.");
  EXPECT_EQ(g_boxes[3], "The project \"Taken\" already exists\r\nPlease choose another name for this project");
  EXPECT_EQ(tsltest::ReadFileBytes(Projects() + "\\Taken.tsp"), before);
  EXPECT_EQ(tsltest::ListFolder(Projects()).size(), 2u);  // Taken.tsp and its folder
}

// A department catalogue a new project would be made from that cannot be
// read whole (damaged in its middle, cut short, written by a newer
// version) is named with its fault; the wizard stays on its first page,
// and once the author cancels no project was made from it and the
// catalogue is byte for byte as it was.
TEST_F(PagesTest, ACatalogueThatCannotBeReadMakesNoProject) {
  const std::string file = MakeCatalogue("Manuals");
  const auto cases = cataloguetest::UnreadableCataloguesFrom(tsltest::ReadFileBytes(file));
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_boxes.clear();
    int page = 0;
    ASSERT_TRUE(tsltest::WriteFileBytes(file, c.text));
    EXPECT_EQ(PickFirstAndCancel(ACMD_PROJECT_CREATE, "1", IDC_PROJECT_CREATE, &page), AREQ_DONE);
    EXPECT_EQ(page, IDD_PROJECT_START);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(file), std::string::npos) << g_boxes[0];
    EXPECT_NE(g_boxes[0].find(c.fault), std::string::npos) << g_boxes[0];
    EXPECT_EQ(tsltest::ReadFileBytes(file), c.text);
    EXPECT_EQ(tsltest::ListFolder(Department()), std::vector<std::string>{"Manuals.tsk"});
    EXPECT_TRUE(tsltest::ListFolder(Projects()).empty()) << "a project was made from it";
  }
}

// A title longer than a project keeps is refused, naming it and the
// limit, instead of being cut into another project's name.
TEST_F(PagesTest, ANewProjectTitleIsKeptWholeOrRefused) {
  MakeCatalogue("Manuals");
  const std::string longest(kEntryNameBytes, 'x'), longer(kEntryNameBytes + 1, 'x');
  std::vector<int> pages;
  std::string kept;
  const int result = RunWithStep(ACMD_PROJECT_CREATE, "1", [&] {
    HWND frame = State().wizard;
    Press(frame, IDC_PROJECT_CREATE);
    Choose(frame, IDC_PROJECT_TREE);
    Press(frame, IDC_AUTHOR_NEXT);
    for (const std::string* title : {&longer, &longest}) {
      SetDlgItemTextA(frame, IDC_PROJECT_TITLE_EDIT, title->c_str());
      Press(frame, IDC_AUTHOR_NEXT);
      pages.push_back(State().currentPage);
    }
    if (State().newRecord) kept = EntryOf(State().newRecord)->name;
    PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(result, AREQ_DONE);
  EXPECT_EQ(pages, (std::vector<int>{202, 210}));
  EXPECT_EQ(kept, longest);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "The name \"" + longer +
                            "\" is longer than a project keeps (256 bytes; an accented or other non-English letter takes "
                            "two or more).\r\nPlease choose a shorter name.");
}

// Deleting a document Word has open: Word closes it first (request 4),
// then the author confirms, and the file and its entry go.
TEST_F(PagesTest, ADocumentOpenInWordIsClosedBeforeItIsDeleted) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}, {"Usage", "Usage.doc"}});
  const std::string intro = Projects() + "\\Sales\\Intro.doc";
  char output[kOutputBytes] = "";
  RunTessalineCommand(State(), ACMD_PATHLIST_ADD, intro.c_str(), output);
  const int closing = RunWithStep(
      ACMD_DOC_CREATE + 2, intro.c_str(), [&] {
        HWND frame = State().wizard;
        EXPECT_EQ(IsDlgButtonChecked(frame, IDC_AUTHOR_DOC_DELETE), BST_CHECKED);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_NEXT)));  // the document of the input is chosen
        Press(frame, IDC_AUTHOR_NEXT);
      },
      output);
  EXPECT_EQ(closing, AREQ_CLOSEDOCUMENT);
  EXPECT_EQ(std::string(output), intro);
  EXPECT_TRUE(g_boxes.empty());

  std::string sentence;
  g_answers.push_back(IDYES);
  authortest::g_during = [&] {
    HWND frame = State().wizard;
    tsltest::WaitUntil([&] {
      tsltest::PumpPendingMessages();
      return State().currentPage == IDD_AUTHOR_FINISH;
    },
                       5000);
    sentence = Text(GetDlgItem(frame, IDC_AUTHOR_FINISH_TEXT));
    Press(frame, IDC_AUTHOR_FINISH);
  };
  SetTimer(nullptr, 0, 50, authortest::DuringLoop);
  EXPECT_EQ(RunTessalineCommand(State(), ACMD_RESUME, "", output), AREQ_DONE);
  EXPECT_EQ(sentence, "Click FINISH to delete the \"Intro\" document");
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "Are you sure you want to delete \"Intro\" from the project?");
  EXPECT_FALSE(tsltest::FileExists(intro));
  const std::string project = tsltest::ReadFileBytes(Projects() + "\\Sales.tsp");
  EXPECT_EQ(project.find("Intro.doc"), std::string::npos) << project;
  EXPECT_NE(project.find("Usage.doc"), std::string::npos) << project;
}

// Check-in goes by the name typed at check-out, letter case included.
TEST_F(PagesTest, CheckInNeedsTheNameOfTheCheckOut) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  const std::string intro = Projects() + "\\Sales\\Intro.doc";
  const std::string away = folder_.file("away");
  ASSERT_TRUE(CreateDirectoryA(away.c_str(), nullptr));
  std::vector<int> pages;
  RunWithStep(ACMD_DOC_CHECKOUT, intro.c_str(), [&] {
    HWND frame = State().wizard;
    Press(frame, IDC_AUTHOR_NEXT);
    tsltest::PumpPendingMessages();
    pages.push_back(State().currentPage);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(frame, IDC_AUTHOR_FINISH)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(frame, IDC_AUTHOR_NEXT)));
    SetDlgItemTextA(frame, IDC_AUTHOR_CHECKOUT_NAME, "ann");
    SetDlgItemTextA(frame, IDC_AUTHOR_CHECKOUT_FOLDER, (away + "\\").c_str());
    tsltest::SaveScreenshotAfterPaint(frame, "author_checkout_page_213.bmp");
    Press(frame, IDC_AUTHOR_FINISH);
    pages.push_back(State().currentPage);
    PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(pages, (std::vector<int>{213, 203}));
  EXPECT_TRUE(tsltest::FileExists(away + "\\Intro.doc"));
  std::string user, where;
  ASSERT_TRUE(ReadMarker(MarkerPathOf(intro), 520, &user, &where));
  EXPECT_EQ(user, "ann");
  ASSERT_TRUE(tsltest::WriteFileBytes(away + "\\Intro.doc", "edited away"));

  g_boxes.clear();
  std::string folderShown;
  RunWithStep(ACMD_DOC_CREATE + 3, intro.c_str(), [&] {
    HWND frame = State().wizard;
    Press(frame, IDC_AUTHOR_NEXT);
    folderShown = Text(GetDlgItem(frame, IDC_AUTHOR_CHECKIN_FOLDER));
    SetDlgItemTextA(frame, IDC_AUTHOR_CHECKIN_NAME, "Ann");
    tsltest::SaveScreenshotAfterPaint(frame, "author_checkin_page_214.bmp");
    Press(frame, IDC_AUTHOR_FINISH);
    pages.push_back(State().currentPage);
    SetDlgItemTextA(frame, IDC_AUTHOR_CHECKIN_NAME, "ann");
    Press(frame, IDC_AUTHOR_FINISH);
    pages.push_back(State().currentPage);
    pages.push_back(State().option);
    PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(folderShown, away);
  EXPECT_EQ(pages, (std::vector<int>{213, 203, 214, 203, 1}));
  ASSERT_EQ(g_boxes.size(), 2u);
  EXPECT_EQ(g_boxes[0], "This document was checked out by user \"ann\"\r\nOnly they can check it in");
  EXPECT_EQ(g_boxes[1], "The document \"Intro\" is now checked in and is available for editing");
  EXPECT_EQ(tsltest::ReadFileBytes(intro), "edited away");
  EXPECT_FALSE(tsltest::FileExists(MarkerPathOf(intro)));
}

// Rename from the tree's menu: the same name changes nothing; a name of
// another document is refused; a new name renames file and entry.
std::string g_renameTo;
void CALLBACK TypeNewTitle(HWND, UINT, UINT_PTR timer, DWORD) {
  // A modal dialog exists before its loop first runs dry and shows it; a
  // refused name answered while it is still hidden would leave it open,
  // never cancelled, once it shows.
  HWND dialog = FindWindowA(MAKEINTATOM(32770), "Enter new title for document:");
  if (!dialog || !IsWindowVisible(dialog)) return;
  KillTimer(nullptr, timer);
  SetDlgItemTextA(dialog, IDC_AUTHOR_RENAME_EDIT, g_renameTo.c_str());
  if (g_renameTo == "Welcome") tsltest::SaveScreenshotAfterPaint(dialog, "author_rename_123.bmp");
  SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  // A refused name leaves the dialog open: the author cancels it.
  if (IsWindow(dialog) && IsWindowVisible(dialog)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

// With the wizard open on a document, the author renames it to each name
// in turn through the tree's menu: the selected document's title after
// each.
std::vector<std::string> RenameInTurn(const std::string& document, const std::vector<std::string>& names) {
  std::vector<std::string> titles;
  RunWithStep(ACMD_DOC_CREATE + 1, document.c_str(), [&] {
    HWND frame = State().wizard;
    for (const std::string& name : names) {
      g_renameTo = name;
      const UINT_PTR timer = SetTimer(nullptr, 0, 50, TypeNewTitle);
      Press(frame, IDC_AUTHOR_DOC_RENAME);
      tsltest::PumpPendingMessages();
      KillTimer(nullptr, timer);
      titles.push_back(NameOf(State().selectedRecord));
    }
    PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
  });
  return titles;
}

TEST_F(PagesTest, RenamingADocument) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}, {"Usage", "Usage.doc"}});
  ASSERT_TRUE(tsltest::WriteFileBytes(Projects() + "\\Sales\\Notes.doc", "someone's notes"));
  const std::string intro = Projects() + "\\Sales\\Intro.doc";
  const std::vector<std::string> titles = RenameInTurn(intro, {"Intro", "usage", "Notes", "Welcome"});
  EXPECT_EQ(titles, (std::vector<std::string>{"Intro", "Intro", "Intro", "Welcome"}));
  ASSERT_EQ(g_boxes.size(), 2u);
  EXPECT_EQ(g_boxes[0], "A document called \"usage\" already exists in the project.\r\nPlease choose another name.");
  // A file of the folder that is no document of the project stays.
  EXPECT_EQ(g_boxes[1], "Failed to rename document to \"" + Projects() + "\\Sales\\Notes.doc\"");
  EXPECT_EQ(tsltest::ReadFileBytes(Projects() + "\\Sales\\Notes.doc"), "someone's notes");
  EXPECT_FALSE(tsltest::FileExists(intro));
  EXPECT_TRUE(tsltest::FileExists(Projects() + "\\Sales\\Welcome.doc"));
  const std::string project = tsltest::ReadFileBytes(Projects() + "\\Sales.tsp");
  EXPECT_NE(project.find("Welcome.doc"), std::string::npos) << project;
}

// Projects and documents named in other scripts: the rename dialog shows
// the document's title as itself (read back wide), a title typed there
// renames the file and is kept in the project as UTF-8, and the dialog
// shows that title when it is opened again on the renamed document.
struct ScriptTitles {
  const char* script;
  const char* project;
  const char* title;
  const char* renamed;
};
const ScriptTitles kScriptTitles[] = {
    {"German", "Übungen", "Einführung", "Größen und Maße"},
    {"Russian", "Справка", "Введение", "Обзор функций"},
    {"Japanese", "ヘルプ", "はじめに", "日本語の概要"},
};

std::wstring g_titleShown, g_titleTyped;
void CALLBACK ReadAndTypeTitle(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowA(MAKEINTATOM(32770), "Enter new title for document:");
  if (!dialog || !IsWindowVisible(dialog)) return;
  KillTimer(nullptr, timer);
  wchar_t shown[300] = L"";
  GetDlgItemTextW(dialog, IDC_AUTHOR_RENAME_EDIT, shown, 300);
  g_titleShown = shown;
  if (g_titleTyped.empty()) {
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  SetDlgItemTextW(dialog, IDC_AUTHOR_RENAME_EDIT, g_titleTyped.c_str());
  tsltest::SaveScreenshotAfterPaint(dialog, "author_rename_" + tsl::WideToUtf8(g_titleTyped) + ".bmp");
  SendMessageA(dialog, WM_COMMAND, IDOK, 0);
}

// The title the rename dialog showed for the document, after typing
// `typed` into it (nothing typed: cancelled).
std::wstring RenameShowing(const std::string& document, const std::string& typed) {
  g_titleShown.clear();
  g_titleTyped = tsl::Utf8ToWide(typed);
  RunWithStep(ACMD_DOC_CREATE + 1, document.c_str(), [&] {
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadAndTypeTitle);
    Press(State().wizard, IDC_AUTHOR_DOC_RENAME);
    tsltest::PumpPendingMessages();
    KillTimer(nullptr, timer);
    PostMessageA(State().wizard, WM_COMMAND, IDCANCEL, 0);
  });
  return g_titleShown;
}

void PrintTo(const ScriptTitles& titles, std::ostream* os) { *os << titles.script; }

class ScriptTitlesTest : public PagesTest, public testing::WithParamInterface<ScriptTitles> {};

TEST_P(ScriptTitlesTest, ATitleIsShownAsItselfAndARenamedOneKeptAsUtf8) {
  const ScriptTitles& c = GetParam();
  const std::string folder = Projects() + "\\" + c.project;
  const std::string document = folder + "\\" + c.title + ".doc";
  const std::string file = std::string(c.title) + ".doc";
  const std::string project = MakeProject(c.project, {{c.title, file.c_str()}});
  ASSERT_TRUE(tsltest::FileExists(document));
  EXPECT_EQ(RenameShowing(document, c.renamed), tsl::Utf8ToWide(c.title));
  const std::string renamed = folder + "\\" + c.renamed + ".doc";
  EXPECT_TRUE(tsltest::FileExists(renamed));
  EXPECT_FALSE(tsltest::FileExists(document));
  const std::string saved = tsltest::ReadFileBytes(project);
  EXPECT_NE(saved.find(std::string(c.renamed) + ".doc"), std::string::npos) << saved;
  EXPECT_EQ(RenameShowing(renamed, ""), tsl::Utf8ToWide(c.renamed));
  EXPECT_TRUE(g_boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTitlesTest, testing::ValuesIn(kScriptTitles),
                         [](const testing::TestParamInfo<ScriptTitles>& info) { return info.param.script; });

// A document's title is kept whole or refused with the title and the
// limit, whether a new document is named or one is renamed: cut, it would
// no longer be the name of the document's file. The longest title that
// fits is taken whole.
TEST_F(PagesTest, ADocumentTitleIsTakenWholeOrRefusedWithItsLimit) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  const std::string intro = Projects() + "\\Sales\\Intro.doc";
  const std::string longer(kCatalogueItemNameBytes + 1, 'L');
  const std::string longest(kCatalogueItemNameBytes, 'W');
  const std::vector<std::string> refused = {
      "The title \"" + longer +
      "\" is longer than a project keeps for a document (128 bytes; an accented or other non-English letter takes "
      "two or more).\r\nPlease enter a shorter title."};

  std::vector<int> pages;
  std::string named;
  RunWithStep(ACMD_DOC_CREATE, intro.c_str(), [&] {
    HWND frame = State().wizard;
    Press(frame, IDC_AUTHOR_NEXT);
    for (const std::string& title : {longer, longest}) {
      SetDlgItemTextA(frame, IDC_AUTHOR_DOC_TITLE_EDIT, title.c_str());
      Press(frame, IDC_AUTHOR_NEXT);
      pages.push_back(State().currentPage);
    }
    named = NameOf(State().newRecord);
    PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(pages, (std::vector<int>{204, 210}));
  EXPECT_EQ(named, longest);
  EXPECT_EQ(g_boxes, refused);

  g_boxes.clear();
  EXPECT_EQ(RenameInTurn(intro, {longer, longest}), (std::vector<std::string>{"Intro", longest}));
  EXPECT_EQ(g_boxes, refused);
  EXPECT_FALSE(tsltest::FileExists(Projects() + "\\Sales\\" + longer + ".doc"));
  EXPECT_TRUE(tsltest::FileExists(Projects() + "\\Sales\\" + longest + ".doc"));
}

// On the content page an item of a kind is the only checked one of its
// section; Finish hands Word the checked items.
void WithGallery(CatalogueTree* tree) {
  RecordNode* gallery = authortest::AddSection(tree, SECTION_GALLERY);
  authortest::AddItem(gallery, ITEM_GALLERY_LIST, "Plain", "");
  authortest::AddItem(gallery, ITEM_GALLERY_LIST, "Fancy", "");
  lstrcpyA(RecordData<CatalogueItemData>(gallery->child)->style, "Plain style");
  lstrcpyA(RecordData<CatalogueItemData>(gallery->child->next)->style, "Fancy style");
}

TEST_F(PagesTest, ContentOfAKindIsCheckedAlone) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}}, WithGallery);
  const std::string intro = Projects() + "\\Sales\\Intro.doc";
  std::vector<uint32_t> checks;
  bool previewShown = false, previewClosed = false;
  RECT wizardPlace{}, previewPlace{};
  const int result = RunWithStep(ACMD_INSERTCONTENT, intro.c_str(), [&] {
    HWND frame = State().wizard;
    RecordNode* plain = State().section;
    ASSERT_NE(plain, nullptr);
    RecordNode* fancy = plain->next;
    Choose(frame, IDC_AUTHOR_CONTENT_TREE, plain);
    Choose(frame, IDC_AUTHOR_CONTENT_TREE, fancy);
    checks = {plain->flags & RECORD_CHECKED, fancy->flags & RECORD_CHECKED};
    // Preview opens the picture's window beside the wizard and closes it.
    Press(frame, IDC_AUTHOR_CONTENT_PREVIEW);
    HWND preview = FindWindowA(MAKEINTATOM(32770), "Preview");
    previewShown = preview && IsWindowVisible(preview) && GetWindow(preview, GW_OWNER) == frame;
    GetWindowRect(frame, &wizardPlace);
    GetWindowRect(preview, &previewPlace);
    UpdateWindow(frame);
    tsltest::SaveScreenshotAfterPaint(frame, "author_content_page.bmp");
    tsltest::SaveScreenshotAfterPaint(preview, "author_content_preview.bmp");
    Press(frame, IDC_AUTHOR_CONTENT_PREVIEW);
    previewClosed = !IsWindow(preview);
    Press(frame, IDC_AUTHOR_FINISH);
  });
  EXPECT_EQ(result, AREQ_INSERTCONTENT);
  EXPECT_EQ(checks, (std::vector<uint32_t>{0, RECORD_CHECKED}));
  EXPECT_TRUE(previewShown);
  EXPECT_TRUE(previewClosed);
  // With no place stored it opens right of the wizard, top edges level,
  // on a screen with room there.
  EXPECT_EQ(previewPlace.left, wizardPlace.right);
  EXPECT_EQ(previewPlace.top, wizardPlace.top);
  EXPECT_GT(previewPlace.right - previewPlace.left, 0);
  char output[kOutputBytes] = "";
  const int item = RunTessalineCommand(State(), ACMD_NEXTCONTENT, "", output);
  EXPECT_LT(item, 0);  // a style item
  EXPECT_STREQ(output, "Fancy style");
  EXPECT_EQ(RunTessalineCommand(State(), ACMD_NEXTCONTENT, "", output), 0);
}

}  // namespace

namespace {

// Find and replace holds the project for Word's work; Word reads the texts
// and options with commands 91-93 and lets go with command 63.
TEST_F(PagesTest, FindAndReplaceHandsWordTheTexts) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  char output[kOutputBytes] = "";
  std::string sentence;
  const int result = RunWithStep(
      ACMD_PROJECT_FINDREPLACE, "", [&] {
        HWND frame = State().wizard;
        EXPECT_EQ(IsDlgButtonChecked(frame, IDC_PROJECT_FIND), BST_CHECKED);
        Choose(frame, IDC_PROJECT_TREE);
        Press(frame, IDC_AUTHOR_NEXT);
        EXPECT_TRUE(tsltest::FileExists(Projects() + "\\Sales.chk"));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_NEXT)));  // nothing to find yet
        SetDlgItemTextA(frame, IDC_PROJECT_FIND_TEXT, "colour");
        SetDlgItemTextA(frame, IDC_PROJECT_REPLACE_TEXT, "color");
        CheckDlgButton(frame, IDC_PROJECT_WHOLE_WORDS, BST_CHECKED);
        tsltest::SaveScreenshotAfterPaint(frame, "author_find_page_226.bmp");
        Press(frame, IDC_AUTHOR_NEXT);
        sentence = Text(GetDlgItem(frame, IDC_AUTHOR_FINISH_TEXT));
        Press(frame, IDC_AUTHOR_FINISH);
      },
      output);
  EXPECT_EQ(result, AREQ_FINDREPLACE);
  EXPECT_EQ(sentence, "Click FINISH to begin a find and replace in the \"Sales\" project");
  EXPECT_STREQ(output, "Sales");
  EXPECT_EQ(RunTessalineCommand(State(), ACMD_FINDTEXT, "", output), 6);
  EXPECT_STREQ(output, "colour");
  EXPECT_EQ(RunTessalineCommand(State(), ACMD_REPLACETEXT, "", output), 5);
  EXPECT_STREQ(output, "color");
  EXPECT_EQ(RunTessalineCommand(State(), ACMD_FINDOPTIONS, "", output), 2);
  EXPECT_EQ(RunTessalineCommand(State(), ACMD_QUERY_TEMPLATE, "", output), 9);
  EXPECT_STREQ(output, "Sales.dot");
  EXPECT_TRUE(tsltest::FileExists(Projects() + "\\Sales.chk"));
  RunTessalineCommand(State(), ACMD_UNLOCKPROJECT, "Sales", output);
  EXPECT_FALSE(tsltest::FileExists(Projects() + "\\Sales.chk"));
}

// Deleting a project asks first; No keeps it, Yes removes its file and
// its own folder.
TEST_F(PagesTest, DeletingAProjectAsksFirst) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  for (int answer : {IDNO, IDYES}) {
    g_boxes.clear();
    g_answers.push_back(answer);
    const int result = RunWithStep(ACMD_PROJECT_CREATE + 3, "", [&] {
      HWND frame = State().wizard;
      Choose(frame, IDC_PROJECT_TREE);
      Press(frame, IDC_AUTHOR_NEXT);
      Press(frame, IDC_AUTHOR_FINISH);
      if (answer == IDNO) PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, AREQ_DONE);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "Are you sure you want to delete the project \"Sales\"?");
    EXPECT_EQ(tsltest::FileExists(Projects() + "\\Sales.tsp"), answer == IDNO);
    EXPECT_EQ(FolderExists(Projects() + "\\Sales"), answer == IDNO);
  }
}

void WithProperties(CatalogueTree* tree) {
  for (const char* name : {"Owner", "Version"}) {
    RecordNode* property = NewCatalogueItem(0, name);
    lstrcpyA(RecordData<CatalogueItemData>(property)->href, name[0] == 'O' ? "Sales team" : "2.1");
    AppendToLinkedList(&tree->lists[CATALOGUE_PROPERTIES], nullptr, property, nullptr);
  }
}

// A second step of the author's, once the loop has handled the first.
std::function<void()> g_later;
void CALLBACK RunLater(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  auto step = std::move(g_later);
  g_later = nullptr;
  if (step) step();
}

// The properties page: the chosen property goes to Word (request 11), which
// reads it with command 68.
TEST_F(PagesTest, APropertyIsChosenForWord) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}}, WithProperties);
  const std::string intro = Projects() + "\\Sales\\Intro.doc";
  bool finishBefore = true;
  const int result = RunWithStep(ACMD_AUTHORPROPERTIES, intro.c_str(), [&] {
    HWND frame = State().wizard;
    finishBefore = IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_FINISH));
    // The author goes down the grid to the second property, which the
    // wizard's loop hands the grid as keys of the dialog.
    HWND grid = GetDlgItem(frame, IDC_AUTHOR_PROPERTY_GRID);
    SetFocus(grid);
    for (int i = 0; i < 2; ++i) {
      PostMessageA(grid, WM_KEYDOWN, VK_DOWN, 0x01500001);
      PostMessageA(grid, WM_KEYUP, VK_DOWN, 0xC1500001);
    }
    g_later = [frame] {
      UpdateWindow(frame);
      tsltest::SaveScreenshotAfterPaint(frame, "author_properties_page.bmp");
      Press(frame, IDC_AUTHOR_FINISH);
    };
    SetTimer(nullptr, 0, 300, RunLater);
  });
  EXPECT_FALSE(finishBefore);
  EXPECT_EQ(result, AREQ_INSERTPROPERTY);
  char output[kOutputBytes] = "";
  EXPECT_GT(RunTessalineCommand(State(), ACMD_NEXTPROPERTY, "", output), 0);
  EXPECT_STREQ(output, "Version|2.1");
  EXPECT_EQ(RunTessalineCommand(State(), ACMD_NEXTPROPERTY, "", output), 0);
}

// A project file that cannot be read whole (cut short, or written by a
// newer version) is named with its fault when the wizard opens on one of
// its documents; the content page's Finish saves nothing over it, and no
// new document is added to it.
TEST_F(PagesTest, AProjectThatCannotBeReadIsNamedAndNeverSavedOver) {
  const std::string file = MakeProject("Sales", {{"Intro", "Intro.doc"}, {"Usage", "Usage.doc"}}, [](CatalogueTree* tree) {
    WithGallery(tree);
    WithProperties(tree);
  });
  const std::string intro = Projects() + "\\Sales\\Intro.doc";
  const std::string whole = tsltest::ReadFileBytes(file);
  const auto cases = cataloguetest::UnreadableCataloguesFrom(whole);
  ASSERT_FALSE(cases.empty()) << whole;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(file, c.text));
    g_boxes.clear();
    const int content = RunWithStep(ACMD_INSERTCONTENT, intro.c_str(), [&] { Press(State().wizard, IDC_AUTHOR_FINISH); });
    EXPECT_EQ(content, AREQ_INSERTCONTENT);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(file), std::string::npos) << g_boxes[0];
    EXPECT_NE(g_boxes[0].find(c.fault), std::string::npos) << g_boxes[0];
    EXPECT_EQ(tsltest::ReadFileBytes(file), c.text);

    g_boxes.clear();
    int page = 0;
    RunWithStep(ACMD_DOC_CREATE, intro.c_str(), [&] {
      HWND frame = State().wizard;
      Press(frame, IDC_AUTHOR_NEXT);
      page = State().currentPage;
      PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(page, IDD_AUTHOR_START) << "a new document was begun in a project that could not be read";
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(c.fault), std::string::npos) << g_boxes[0];
    EXPECT_EQ(tsltest::ReadFileBytes(file), c.text);
  }
}

}  // namespace

namespace {

std::string g_exefile;
void WithOutput(CatalogueTree* tree) { lstrcpynA(tree->exefile, g_exefile.c_str(), sizeof(tree->exefile)); }

// View: a project never built is refused on the first page; one whose
// output went missing is refused at Finish; otherwise Word gets the start
// page to show.
TEST_F(PagesTest, ViewingTheOutputNeedsABuild) {
  struct Case {
    const char* exefile;  // inside the scratch folder; "" for none
    bool made;
    int request;
    const char* box;
  };
  const Case cases[] = {
      {"", false, AREQ_DONE, "The project \"Sales\" has not been compiled yet"},
      {"default.htm", false, AREQ_DONE, "The file \""},
      {"default.htm", true, AREQ_VIEWOUTPUT, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exefile);
    g_boxes.clear();
    g_exefile = c.exefile[0] ? folder_.file(c.exefile) : "";
    DeleteFileA(folder_.file("default.htm").c_str());
    if (c.made) {
      ASSERT_TRUE(tsltest::WriteFileBytes(g_exefile, "<html></html>"));
    }
    MakeProject("Sales", {{"Intro", "Intro.doc"}}, WithOutput);
    char output[kOutputBytes] = "";
    const int result = RunWithStep(
        ACMD_PROJECT_CREATE + 2, "", [&] {
          HWND frame = State().wizard;
          Choose(frame, IDC_PROJECT_TREE);
          Press(frame, IDC_AUTHOR_NEXT);
          if (State().currentPage == IDD_AUTHOR_FINISH) Press(frame, IDC_AUTHOR_FINISH);
          if (State().request == -1) PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
        },
        output);
    EXPECT_EQ(result, c.request);
    if (c.box) {
      ASSERT_EQ(g_boxes.size(), 1u);
      EXPECT_EQ(g_boxes[0].rfind(c.box, 0), 0u) << g_boxes[0];
    } else {
      EXPECT_TRUE(g_boxes.empty());
      EXPECT_EQ(std::string(output), g_exefile);
    }
  }
}

// The project wizard's chart lies on teal, the author's wizards' on navy:
// each mode has its own tile, none borrowed from another program.
TEST_F(PagesTest, EachWizardsChartLiesOnTheTileOfItsMode) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  const std::string intro = Projects() + "\\Sales\\Intro.doc";
  const struct {
    const char* what;
    UINT command;
    std::string input;
    DWORD rgb;
  } cases[] = {{"content", ACMD_INSERTCONTENT, intro, 0x000080}, {"project", ACMD_PROJECT_CREATE + 1, "", 0x008080}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DWORD seen = 0;
    RunWithStep(c.command, c.input.c_str(), [&] {
      HWND chart = GetDlgItem(State().wizard, IDC_AUTHOR_WIZARD_CHART);
      UpdateWindow(chart);
      // A pixel of the tile's ground, clear of its stripes and the frame.
      tsltest::WaitUntil([&] {
        tsltest::PumpPendingMessages();
        GdiFlush();
        const tsltest::ScreenPixels shot = tsltest::ReadScreenOver(chart);
        seen = shot.width > 10 && shot.height > 4 ? shot.rgb[static_cast<size_t>(4) * shot.width + 10] : 0;
        return seen == c.rgb;
      },
                         5000);
      PostMessageA(State().wizard, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(seen, c.rgb);
  }
}

// The designer-properties grid names its columns and scrolls by its own
// bar alone.
TEST_F(PagesTest, TheDesignerPropertiesGridShowsItsHeadingsAndOneScrollBar) {
  bool headed = false;
  bool windowBar = true;
  RunWithStep(ACMD_DESIGNERPROPERTIES, "", [&] {
    HWND grid = GetDlgItem(State().wizard, IDC_DESIGNER_GRID);
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    windowBar = GetScrollBarInfo(grid, OBJID_VSCROLL, &bar) && !(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE);
    UpdateWindow(grid);
    // The heading row holds the words "Property" and "Value": dark text on
    // the button face.
    tsltest::WaitUntil([&] {
      tsltest::PumpPendingMessages();
      GdiFlush();
      const tsltest::ScreenPixels shot = tsltest::ReadScreenOver(grid);
      for (int y = 2; y < 15 && y < shot.height; ++y)
        for (int x = 2; x < 60 && x < shot.width; ++x) headed = headed || shot.rgb[static_cast<size_t>(y) * shot.width + x] == 0;
      return headed;
    },
                       5000);
    PostMessageA(State().wizard, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_TRUE(headed);
  EXPECT_FALSE(windowBar);
}

// A designer stand-in with one property, "Owner": it says whether that is
// its whole list or the part that fitted the exchange (`listAnswer`), and
// answers `takes` when a list or gallery item is handed back (0: it did not
// take it, as the real designer answers for a damaged block).
struct DesignerStandIn {
  tsl::KernelHandle mapping;
  int taken = 0;  // lists and items handed back to it
  HWND window = nullptr;
  LRESULT listAnswer;
  LRESULT takes;
  bool damaged = false;  // the list it puts into the block has no end
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<DesignerStandIn*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message == CATM_GETPROPERTIES) {
      if (!self->mapping)
        self->mapping.reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                               static_cast<DWORD>(kMappingBytes), kMappingName));
      char* view = self->mapping ? static_cast<char*>(MapViewOfFile(self->mapping.get(), FILE_MAP_WRITE, 0, 0, 0)) : nullptr;
      if (!view) return 0;
      const uint32_t flags = ITEM_AUTHOR_PROPERTY;
      const std::string list = std::string("Owner") + '\0' + "Sales team" + '\0' +
                               std::string(reinterpret_cast<const char*>(&flags), sizeof flags) + '\0';
      memcpy(view, list.data(), list.size());
      // A damaged list: a name that never ends.
      if (self->damaged) memset(view, 'x', kMappingBytes);
      UnmapViewOfFile(view);
      return self->listAnswer;
    }
    if (self && (message == CATM_SETPROPERTIES || message == CATM_ADDGALLERYITEM)) {
      ++self->taken;
      return self->takes;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }
  explicit DesignerStandIn(LRESULT list, LRESULT answer = 1) : listAnswer(list), takes(answer) {
    WNDCLASSA type{};
    type.lpfnWndProc = Procedure;
    type.hInstance = GetModuleHandleA(nullptr);
    type.lpszClassName = "DD_DIALOG";
    RegisterClassA(&type);
    window = CreateWindowA("DD_DIALOG", "designer", 0, 0, 0, 10, 10, nullptr, nullptr, type.hInstance, nullptr);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~DesignerStandIn() {
    DestroyWindow(window);
    UnregisterClassA("DD_DIALOG", GetModuleHandleA(nullptr));
  }
  DesignerStandIn(const DesignerStandIn&) = delete;
  DesignerStandIn& operator=(const DesignerStandIn&) = delete;
};

// Part of the designer's properties is shown with a word that it is not
// all, and a change to it is never handed back as the whole list.
TEST_F(PagesTest, PartOfTheDesignersPropertiesIsShownAndNeverHandedBack) {
  DesignerStandIn designer(kPropertiesPartial);
  ASSERT_NE(designer.window, nullptr);
  int shown = -1;
  RunWithStep(ACMD_DESIGNERPROPERTIES, "", [&] {
    HWND frame = State().wizard;
    HWND combo = GetDlgItem(frame, IDC_DESIGNER_CATALOGUES);
    ASSERT_EQ(SendMessageA(combo, CB_SETCURSEL, 0, 0), 0);
    SendMessageA(frame, WM_COMMAND, MAKEWPARAM(IDC_DESIGNER_CATALOGUES, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    HWND grid = GetDlgItem(frame, IDC_DESIGNER_GRID);
    shown = static_cast<int>(SendMessageA(grid, LB_GETCOUNT, 0, 0));
    SendMessageA(grid, LB_SETCURSEL, 0, 0);
    SendMessageA(frame, WM_COMMAND, MAKEWPARAM(IDM_DESIGNER_DELETE, 0), 0);
    PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(designer.taken, 0);
  char partial[512] = "";
  ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), IDS_DESIGNER_PARTIAL, partial, sizeof partial), 0);
  ASSERT_EQ(g_boxes.size(), 2u);
  EXPECT_NE(g_boxes[0].find(partial), std::string::npos) << g_boxes[0];
  EXPECT_NE(g_boxes[1].find(partial), std::string::npos) << g_boxes[1];
}

// When the designer does not take what the add-in hands it, the author is
// told so and why: a changed properties list, and a gallery item.
TEST_F(PagesTest, TheAuthorIsToldWhenTheDesignerTakesNothing) {
  DesignerStandIn designer(kPropertiesWhole, 0);
  ASSERT_NE(designer.window, nullptr);
  ASSERT_TRUE(WriteOption(folder_.file("Content").c_str(), "CompanyCatalogs"));
  const struct {
    const char* what;
    std::function<void()> handOver;
    std::string box;
  } cases[] = {
      {"the properties, changed on the page",
       [&] {
         RunWithStep(ACMD_DESIGNERPROPERTIES, "", [&] {
           HWND frame = State().wizard;
           HWND combo = GetDlgItem(frame, IDC_DESIGNER_CATALOGUES);
           ASSERT_EQ(SendMessageA(combo, CB_SETCURSEL, 0, 0), 0);
           SendMessageA(frame, WM_COMMAND, MAKEWPARAM(IDC_DESIGNER_CATALOGUES, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(combo));
           SendMessageA(GetDlgItem(frame, IDC_DESIGNER_GRID), LB_SETCURSEL, 0, 0);
           SendMessageA(frame, WM_COMMAND, MAKEWPARAM(IDM_DESIGNER_DELETE, 0), 0);
           PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
         });
       },
       "Developer did not take the properties: its catalog keeps the properties it had."},
      {"a gallery item from Word",
       [&] {
         char output[kOutputBytes] = "";
         EXPECT_EQ(RunTessalineCommand(State(), ACMD_DESIGNER_ADDITEM, "1|Letter head", output), 0);
       },
       "Developer did not take the gallery item \"Letter head\": its catalog is as it was."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_boxes.clear();
    c.handOver();
    EXPECT_EQ(g_boxes, std::vector<std::string>{c.box});
  }
  EXPECT_EQ(designer.taken, 2) << "each was handed to the designer";
}

// A properties list that comes damaged from the designer is not taken for
// its catalogue's: the open catalogue is not listed, and the author is
// told why.
TEST_F(PagesTest, ADamagedListFromTheDesignerIsNotTakenAndTheAuthorIsTold) {
  DesignerStandIn designer(kPropertiesWhole);
  ASSERT_NE(designer.window, nullptr);
  designer.damaged = true;
  LRESULT listed = -1;
  RunWithStep(ACMD_DESIGNERPROPERTIES, "", [&] {
    listed = SendMessageA(GetDlgItem(State().wizard, IDC_DESIGNER_CATALOGUES), CB_GETCOUNT, 0, 0);
    PostMessageA(State().wizard, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(listed, 0);
  EXPECT_EQ(designer.taken, 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].rfind("The properties of the catalog open in Developer came damaged and were not taken", 0), 0u)
      << g_boxes[0];
}

// A company catalog the designer-properties page lists that cannot be
// read whole (damaged in its middle, cut short, written by a newer
// version) is named with its fault when the author picks it: it shows no
// properties and nothing can be changed or inserted from it, and once the
// author cancels it is byte for byte as it was, nothing made beside it.
TEST_F(PagesTest, ACompanyCatalogThatCannotBeReadShowsNoPropertiesAndIsLeftAsItWas) {
  ASSERT_TRUE(WriteOption(Department().c_str(), "CompanyCatalogs"));
  const std::string file = MakeCatalogue("Company", WithProperties);
  const auto cases = cataloguetest::UnreadableCataloguesFrom(tsltest::ReadFileBytes(file));
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(file, c.text));
    g_boxes.clear();
    LRESULT listed = -1, shown = -1;
    BOOL finish = TRUE;
    RunWithStep(ACMD_DESIGNERPROPERTIES, "", [&] {
      HWND frame = State().wizard;
      HWND combo = GetDlgItem(frame, IDC_DESIGNER_CATALOGUES);
      listed = SendMessageA(combo, CB_GETCOUNT, 0, 0);
      SendMessageA(combo, CB_SETCURSEL, 0, 0);
      SendMessageA(frame, WM_COMMAND, MAKEWPARAM(IDC_DESIGNER_CATALOGUES, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
      HWND grid = GetDlgItem(frame, IDC_DESIGNER_GRID);
      shown = SendMessageA(grid, LB_GETCOUNT, 0, 0);
      // What the author would change has nothing to change.
      SendMessageA(grid, LB_SETCURSEL, 0, 0);
      SendMessageA(frame, WM_COMMAND, MAKEWPARAM(IDM_DESIGNER_DELETE, 0), 0);
      finish = IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_FINISH));
      PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(finish);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(file), std::string::npos) << g_boxes[0];
    EXPECT_NE(g_boxes[0].find(c.fault), std::string::npos) << g_boxes[0];
    EXPECT_EQ(tsltest::ReadFileBytes(file), c.text);
    EXPECT_EQ(tsltest::ListFolder(Department()), std::vector<std::string>{"Company.tsk"});
  }
}

// Without a company catalogs folder a gallery item has nowhere to keep its
// content: nothing reaches the designer, and the author is told why.
TEST_F(PagesTest, AGalleryItemWithoutACatalogsFolderIsNotSentAndTheAuthorLearnsWhy) {
  DesignerStandIn designer(kPropertiesWhole);
  ASSERT_NE(designer.window, nullptr);
  char output[kOutputBytes] = "";
  EXPECT_EQ(RunTessalineCommand(State(), ACMD_DESIGNER_ADDITEM, "1|Letter head", output), 0);
  EXPECT_EQ(designer.taken, 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].rfind("The gallery item \"Letter head\" was not handed to Developer: no company catalogs folder", 0), 0u)
      << g_boxes[0];
}

// A gallery item's name from Word reaches the designer whole or not at
// all: a name longer than a catalog keeps is named to the author with the
// limit and nothing is sent; the longest that fits goes on whole (here to
// the missing catalogs folder, whose message names it).
TEST_F(PagesTest, AGalleryItemNameLongerThanACatalogKeepsIsNotSentAndNamed) {
  DesignerStandIn designer(kPropertiesWhole);
  ASSERT_NE(designer.window, nullptr);
  const std::string longer(kCatalogueItemNameBytes + 1, 'n');
  const std::string longest(kCatalogueItemNameBytes, 'w');
  const struct {
    std::string name;
    std::string box;
  } cases[] = {
      {longer, "The gallery item \"" + longer +
                   "\" was not handed to Developer: its name is longer than a catalog keeps (128 bytes; an accented "
                   "or other non-English letter takes two or more). Give it a shorter name and add it again."},
      {longest, "The gallery item \"" + longest + "\" was not handed to Developer: no company catalogs folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.size());
    g_boxes.clear();
    char output[kOutputBytes] = "";
    EXPECT_EQ(RunTessalineCommand(State(), ACMD_DESIGNER_ADDITEM, ("1|" + c.name).c_str(), output), 0);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].substr(0, c.box.size()), c.box);
  }
  EXPECT_EQ(designer.taken, 0);
}

// A designer that has stopped: its window is there, but its thread answers
// nothing until the test lets it go (after a minute at most, so that a
// fault cannot hold the test for ever).
class StoppedDesigner {
 public:
  StoppedDesigner() {
    thread_.reset(CreateThread(nullptr, 0, Run, this, 0, nullptr));
    if (thread_) WaitForSingleObject(created_.get(), 10000);
  }
  ~StoppedDesigner() {
    SetEvent(release_.get());
    if (thread_) WaitForSingleObject(thread_.get(), 70000);
  }
  StoppedDesigner(const StoppedDesigner&) = delete;
  StoppedDesigner& operator=(const StoppedDesigner&) = delete;
  HWND window() const { return window_; }
  // It has not run since its window was made.
  bool StillStopped() const { return thread_ && WaitForSingleObject(thread_.get(), 0) == WAIT_TIMEOUT; }

 private:
  static DWORD WINAPI Run(void* parameter) {
    auto* self = static_cast<StoppedDesigner*>(parameter);
    WNDCLASSA type{};
    type.lpfnWndProc = DefWindowProcA;
    type.hInstance = GetModuleHandleA(nullptr);
    type.lpszClassName = "DD_DIALOG";
    RegisterClassA(&type);
    self->window_ = CreateWindowA("DD_DIALOG", "designer", 0, 0, 0, 10, 10, nullptr, nullptr, type.hInstance, nullptr);
    SetEvent(self->created_.get());
    WaitForSingleObject(self->release_.get(), 60000);
    if (self->window_) DestroyWindow(self->window_);
    UnregisterClassA("DD_DIALOG", type.hInstance);
    return 0;
  }
  tsl::KernelHandle created_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  tsl::KernelHandle release_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  tsl::KernelHandle thread_;
  HWND window_ = nullptr;
};

// A designer that does not answer never stops Word: each hand-over comes
// back without its answer, and the author is told that Developer did not
// answer (not that it refused or is not running).
TEST_F(PagesTest, ADesignerThatDoesNotAnswerNeverStopsWord) {
  StoppedDesigner designer;
  ASSERT_NE(designer.window(), nullptr);
  ASSERT_TRUE(WriteOption(folder_.file("Content").c_str(), "CompanyCatalogs"));
  const std::string noAnswer =
      "Developer did not answer: it may be busy or not responding. Once it responds, look at its catalog before "
      "handing anything to it again.";
  const struct {
    int command;
    const char* input;
    std::vector<std::string> boxes;
  } cases[] = {
      {ACMD_DESIGNER_PREPAREITEM, "", {noAnswer}},
      {ACMD_DESIGNER_ADDITEM, "1|Letter head", {noAnswer}},
      {ACMD_DESIGNER_REFRESH, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    g_boxes.clear();
    char output[kOutputBytes] = "";
    EXPECT_EQ(RunTessalineCommand(State(), c.command, c.input, output), 0);
    EXPECT_EQ(g_boxes, c.boxes);
  }
  // The properties page lists the company catalogs without the open one.
  RecordNode* entries = ReadDesignerProperties();
  char active[256] = "";
  ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), IDS_DESIGNER_ACTIVE, active, sizeof active), 0);
  for (RecordNode* entry = entries; entry; entry = entry->next)
    EXPECT_STRNE(EntryOf(entry)->name, active);
  FreeDesignerEntries(&entries);
  EXPECT_TRUE(designer.StillStopped()) << "the add-in waited for the designer's answer";
}

// A topic chosen for the last link is not chosen again for the next one.
TEST_F(PagesTest, ALinkWizardStartsWithNoTopicChosen) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  RecordNode earlier{};
  State().selectedTopic = &earlier;
  RecordNode* chosen = &earlier;
  RunWithStep(17, (folder_.file("Intro.doc") + "|see here").c_str(), [&] {
    chosen = State().selectedTopic;
    PostMessageA(State().wizard, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(chosen, nullptr);
}

}  // namespace

namespace {

// A new document's title may not be taken by a document of the project,
// by a file of the project's folder, or by the project's folder itself.
TEST_F(PagesTest, NewDocumentTitlesThatCannotBeUsed) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  ASSERT_TRUE(tsltest::WriteFileBytes(Projects() + "\\Sales\\Notes.doc", "someone's notes"));
  const std::string intro = Projects() + "\\Sales\\Intro.doc";
  std::vector<int> pages;
  RunWithStep(ACMD_DOC_CREATE, intro.c_str(), [&] {
    HWND frame = State().wizard;
    Press(frame, IDC_AUTHOR_NEXT);
    pages.push_back(State().currentPage);
    for (const char* title : {"intro", "Notes", "Sales", "Sales/Notes", "Guide"}) {
      SetDlgItemTextA(frame, IDC_AUTHOR_DOC_TITLE_EDIT, title);
      Press(frame, IDC_AUTHOR_NEXT);
      pages.push_back(State().currentPage);
    }
    PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(pages, (std::vector<int>{204, 204, 204, 204, 204, 210}));
  ASSERT_EQ(g_boxes.size(), 4u);
  EXPECT_EQ(g_boxes[0], "A document called \"intro\" already exists in the project\r\nPlease enter another title");
  EXPECT_EQ(g_boxes[1], "A document called \"Notes\" already exists in the project\r\nPlease enter another title");
  EXPECT_EQ(g_boxes[2], "Document and project name can't be the same.");
  EXPECT_EQ(g_boxes[3], "Please do not use the ?, *, \\, or / characters in the project or document title.");
  EXPECT_EQ(tsltest::ReadFileBytes(Projects() + "\\Sales\\Notes.doc"), "someone's notes");
}

}  // namespace

namespace {

void WithoutCopyNotice(CatalogueTree* tree) { tree->flags = CATALOGUE_NO_COPY_NOTICE | 0x3; }

// The options page stores the build options and starts the build with
// Word's scan of the first document; the author's choice not to be told of
// copied pictures outlives the build options.
TEST_F(PagesTest, BuildOptionsAreStoredAndTheScanStarts) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}}, WithoutCopyNotice);
  char output[kOutputBytes] = "";
  std::string folderShown;
  const int result = BuildFirstProject(output, [&](HWND frame) {
    folderShown = Text(GetDlgItem(frame, IDC_PROJECT_OUTPUT_FOLDER));
    SetDlgItemTextA(frame, IDC_PROJECT_PRIMARY_FILE, "index");
  });
  EXPECT_EQ(result, AREQ_SCANBOOKMARKS);
  EXPECT_EQ(std::string(output), Projects() + "\\Sales\\Intro.doc");
  EXPECT_EQ(folderShown, Projects() + "\\Sales\\Output files");
  CatalogueTree* tree = nullptr;
  EXPECT_EQ(ReadCatalogueFile(nullptr, GetModuleHandleA(nullptr), &tree, (Projects() + "\\Sales.tsp").c_str()), 1);
  ASSERT_NE(tree, nullptr);
  EXPECT_STREQ(tree->htmlname, "index");
  EXPECT_STREQ(tree->htmlext, ".htm");
  EXPECT_EQ(tree->flags, CATALOGUE_NO_COPY_NOTICE);
  FreeCatalogueTree(&tree);
  EXPECT_TRUE(tsltest::FileExists(Projects() + "\\Sales.chk"));  // held for the build
  // The author cancels while Word works: the project is let go.
  PostMessageA(State().wizard, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(RunTessalineCommand(State(), ACMD_RESUME, "", output), AREQ_DONE);
  EXPECT_FALSE(tsltest::FileExists(Projects() + "\\Sales.chk"));
}

// The build's log beside the documents takes the place of the log of an
// earlier build and of nothing else: an author's file of that name, or a
// log marked read-only, keeps every byte, and the build's pane names the
// file and the reason while the build goes on to ask Word for the scan.
// The log holds the lines of the build as far as it went when the author
// cancelled.
TEST_F(PagesTest, TheBuildLogReplacesOnlyTheLogOfAnEarlierBuild) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}}, WithoutCopyNotice);
  const std::string logPath = Projects() + "\\Sales\\Sales.log";
  const std::string scan = "Scanning \"Intro\" for unreferenced bookmarks ...\r\n";
  const std::string earlier = "Scanning \"Old\" for unreferenced bookmarks ...\r\nBuild failed due to fatal errors\r\n";
  const struct {
    const char* what;
    std::string before;  // empty: no file
    bool readOnly;
    std::string reason;  // empty: the log is written
  } cases[] = {
      {"no file", "", false, ""},
      {"an earlier log", earlier, false, ""},
      {"an earlier log of a build without documents to scan", "Building project \"Sales\" ...\r\n", false, ""},
      {"an author's file", "Sales: questions for the review\r\n", false,
       "the file there is not a log this program wrote, and it stays as it is"},
      {"a log marked read-only", earlier, true, tsl::SystemErrorText(ERROR_FILE_READ_ONLY)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.before.empty()) {
      ASSERT_TRUE(tsltest::WriteFileBytes(logPath, c.before));
    }
    if (c.readOnly) {
      ASSERT_TRUE(SetFileAttributesA(logPath.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    char output[kOutputBytes] = "";
    EXPECT_EQ(BuildFirstProject(output), AREQ_SCANBOOKMARKS);
    // The wizard waits for Word, its pane as the author sees it.
    const std::string pane = Text(GetDlgItem(State().wizard, IDC_PROJECT_LOG));
    EXPECT_EQ(std::string(output), Projects() + "\\Sales\\Intro.doc");
    PostMessageA(State().wizard, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(RunTessalineCommand(State(), ACMD_RESUME, "", output), AREQ_DONE);
    const std::string told = "The build's log could not be written to \"" + logPath + "\": " + c.reason + "\r\n";
    if (c.reason.empty()) {
      EXPECT_EQ(pane, scan);
      EXPECT_EQ(tsltest::ReadFileBytes(logPath), scan);
    } else {
      EXPECT_EQ(pane, told + scan);
      EXPECT_EQ(tsltest::ReadFileBytes(logPath), c.before);
    }
    SetFileAttributesA(logPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(DeleteFileA(logPath.c_str()));
  }
}

}  // namespace

namespace {

// Hands what is waiting to the frame as the wizard's loop does (keys
// through the dialog first).
void PumpAsTheWizard(HWND frame) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (IsDialogMessageA(frame, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

UINT ChartStep(HWND frame) {
  return static_cast<UINT>(SendDlgItemMessageA(frame, IDC_AUTHOR_WIZARD_CHART, WIZARDM_SETSTEP, 0, 0));
}

// Finish tells the page when the author goes to it or away: the flow
// chart then shows the last step, and once Finish has lost the focus the
// step of the page's choice again (the block page leaves it to the field
// the author goes to).
TEST_F(PagesTest, TheFlowChartFollowsTheFocusOfFinish) {
  struct Case {
    const char* page;
    UINT command;
    std::function<void(HWND)> fill;  // what the author does first
    int first;                       // where the focus is before Finish
    UINT chosen, focused, left;
  };
  const Case cases[] = {
      {"content", ACMD_INSERTCONTENT,
       [](HWND frame) { Choose(frame, IDC_AUTHOR_CONTENT_TREE, State().section); }, IDC_AUTHOR_CONTENT_TREE,
       IDS_STEP_CONTENT_CHECK, IDS_STEP_AUTHOR_DONE, IDS_STEP_CONTENT_CHECK},
      {"properties", ACMD_AUTHORPROPERTIES,
       [](HWND frame) {
         // The author goes down the grid to its first property.
         HWND grid = GetDlgItem(frame, IDC_AUTHOR_PROPERTY_GRID);
         SetFocus(grid);
         PostMessageA(grid, WM_KEYDOWN, VK_DOWN, 0x01500001);
         PostMessageA(grid, WM_KEYUP, VK_DOWN, 0xC1500001);
       },
       IDC_AUTHOR_PROPERTY_GRID, IDS_STEP_PROPERTY_SELECT, IDS_STEP_PROPERTY_DONE, IDS_STEP_PROPERTY_SELECT},
      {"block", ACMD_EXPANDBLOCK,
       [](HWND frame) {
         SetDlgItemTextA(frame, IDC_BLOCK_TEXT, "More");
         SetDlgItemTextA(frame, IDC_BLOCK_BOOKMARK, "more");
       },
       IDC_BLOCK_TEXT, IDS_STEP_BLOCK_TEXT, IDS_STEP_BLOCK_DONE, IDS_STEP_BLOCK_DONE},
      {"designer", ACMD_DESIGNERPROPERTIES,
       [](HWND frame) {
         // A company catalogue chosen, then its first property.
         HWND combo = GetDlgItem(frame, IDC_DESIGNER_CATALOGUES);
         SendMessageA(combo, CB_SETCURSEL, 0, 0);
         SendMessageA(frame, WM_COMMAND, MAKEWPARAM(IDC_DESIGNER_CATALOGUES, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo));
         HWND grid = GetDlgItem(frame, IDC_DESIGNER_GRID);
         SetFocus(grid);
         PostMessageA(grid, WM_KEYDOWN, VK_DOWN, 0x01500001);
         PostMessageA(grid, WM_KEYUP, VK_DOWN, 0xC1500001);
       },
       IDC_DESIGNER_GRID, IDS_STEP_DESIGNER_PRESENT, IDS_STEP_DESIGNER_DONE, IDS_STEP_DESIGNER_PRESENT},
  };
  auto withBoth = [](CatalogueTree* tree) {
    WithGallery(tree);
    WithProperties(tree);
  };
  MakeProject("Sales", {{"Intro", "Intro.doc"}}, withBoth);
  ASSERT_TRUE(WriteOption(Department().c_str(), "CompanyCatalogs"));
  MakeCatalogue("Company", WithProperties);
  const std::string intro = Projects() + "\\Sales\\Intro.doc";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    UINT chosen = 0, focused = 0, settled = 0, left = 0;
    bool finishEnded = false;
    const int result = RunWithStep(c.command, intro.c_str(), [&] {
      HWND frame = State().wizard;
      c.fill(frame);
      PumpAsTheWizard(frame);
      SetFocus(GetDlgItem(frame, c.first));
      chosen = ChartStep(frame);
      SetFocus(GetDlgItem(frame, IDC_AUTHOR_FINISH));
      focused = ChartStep(frame);
      // The picture is taken once the loop has put what the window drew
      // on the screen.
      g_later = [&, frame] {
        // What the page's controls told the frame on the way (the grid
        // losing the focus) has not moved the step away from Finish.
        settled = ChartStep(frame);
        tsltest::SaveScreenshotAfterPaint(frame, std::string("author_finish_focus_") + c.page + ".bmp");
        SetFocus(GetDlgItem(frame, IDCANCEL));
        left = ChartStep(frame);
        // The focus alone never pressed Finish.
        finishEnded = State().request != -1;
        Press(frame, IDCANCEL);
      };
      SetTimer(nullptr, 0, 300, RunLater);
    });
    EXPECT_EQ(result, AREQ_DONE);
    EXPECT_FALSE(finishEnded);
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(focused, c.focused);
    EXPECT_EQ(settled, c.focused);
    EXPECT_EQ(left, c.left);
  }
}

}  // namespace

namespace {

std::string Titles(RecordNode* first) {
  std::string titles;
  for (RecordNode* document = first; document; document = document->next)
    titles += std::string(titles.empty() ? "" : ",") + RecordData<CatalogueItemData>(document)->name;
  return titles;
}

// The screen point at the middle of the record's line in the tree, or
// below the last line for no record.
POINT ScreenPointOf(HWND tree, RecordNode* record) {
  RECT line{};
  if (record) {
    // The message takes the item in the rectangle's first bytes.
    const auto item = reinterpret_cast<HTREEITEM>(record->user);
    memcpy(&line, &item, sizeof item);
    SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&line));
  } else {
    GetClientRect(tree, &line);
    line.top = line.bottom - 6;
    line.left += 4;
  }
  POINT at{line.left + 4, (line.top + line.bottom) / 2};
  ClientToScreen(tree, &at);
  return at;
}

void SendMouse(DWORD flags, POINT at) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

// The author drags a document on the order page: the tree reports the
// start of the drag as it does once the mouse has moved with the button
// down (Wine's tree does not start one from synthesized input); the move
// and the release are real mouse input, which reach the page through the
// frame that holds the mouse.
void DragDocument(HWND frame, RecordNode* dragged, RecordNode* target) {
  HWND tree = GetDlgItem(frame, IDC_PROJECT_DOCUMENTS);
  // The author sees the lines before taking one: the tree knows where
  // its texts end once it has drawn them.
  UpdateWindow(tree);
  const POINT from = ScreenPointOf(tree, dragged);
  const POINT to = ScreenPointOf(tree, target);
  SendMouse(MOUSEEVENTF_MOVE, from);
  // The record tree asks for its labels wide, so it tells of a drag in
  // the wide form.
  NMTREEVIEWW begin{};
  begin.hdr = {tree, static_cast<UINT_PTR>(IDC_PROJECT_DOCUMENTS), static_cast<UINT>(TVN_BEGINDRAGW)};
  begin.action = 0;
  begin.itemNew.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  begin.itemNew.hItem = reinterpret_cast<HTREEITEM>(dragged->user);
  begin.itemNew.lParam = reinterpret_cast<LPARAM>(dragged);
  begin.ptDrag = from;
  ScreenToClient(tree, &begin.ptDrag);
  SendMessageA(frame, WM_NOTIFY, IDC_PROJECT_DOCUMENTS, reinterpret_cast<LPARAM>(&begin));
  SendMouse(MOUSEEVENTF_MOVE, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
  SendMouse(MOUSEEVENTF_MOVE, to);
  SendMouse(MOUSEEVENTF_LEFTUP, to);
}

// Page 206: a document dragged onto another takes its place (before it
// when it came from below, after it when from above); dropped where no
// document is, nothing moves. The order changed asks for a build, and the
// options page's Next saves it into the project file.
TEST_F(PagesTest, DraggingADocumentChangesTheProjectsOrder) {
  struct Case {
    const char* what;
    int dragged;  // index among the documents
    int target;   // -1: below the last document
    const char* order;
    bool moved;
  };
  const Case cases[] = {
      {"the last onto the first", 2, 0, "Gamma,Alpha,Beta", true},
      {"the first onto the last", 0, 2, "Beta,Gamma,Alpha", true},
      {"the first onto no document", 0, -1, "Alpha,Beta,Gamma", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeProject("Sales", {{"Alpha", "Alpha.doc"}, {"Beta", "Beta.doc"}, {"Gamma", "Gamma.doc"}}, WithoutCopyNotice);
    std::string shown, parents;
    int needsBuild = -1;
    char output[kOutputBytes] = "";
    const int result = RunWithStep(
        ACMD_PROJECT_CREATE + 1, "", [&] {
          HWND frame = State().wizard;
          Choose(frame, IDC_PROJECT_TREE);
          Press(frame, IDC_AUTHOR_NEXT);
          RecordNode* documents = State().selectedProject ? State().selectedProject->child : nullptr;
          std::vector<RecordNode*> list;
          for (RecordNode* document = documents; document; document = document->next) list.push_back(document);
          if (State().currentPage != IDD_PROJECT_COLLATE || list.size() != 3) {
            ADD_FAILURE() << "the order page does not show the three documents";
            PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
            return;
          }
          State().needsBuild = 0;
          DragDocument(frame, list[c.dragged], c.target >= 0 ? list[c.target] : nullptr);
          g_later = [&, frame] {
            RecordNode* project = State().selectedProject;
            shown = Titles(project->child);
            for (RecordNode* document = project->child; document; document = document->next)
              parents += document->parent == project ? "p" : "?";
            needsBuild = State().needsBuild;
            RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            tsltest::SaveScreenshotAfterPaint(frame, std::string("author_order_page_") + std::to_string(&c - cases) + ".bmp");
            Press(frame, IDC_AUTHOR_NEXT);
            Press(frame, IDC_AUTHOR_NEXT);
          };
          SetTimer(nullptr, 0, 300, RunLater);
        },
        output);
    EXPECT_EQ(result, AREQ_SCANBOOKMARKS);
    EXPECT_EQ(shown, c.order);
    EXPECT_EQ(parents, "ppp");
    EXPECT_EQ(needsBuild, c.moved ? 1 : 0);
    CatalogueTree* tree = nullptr;
    EXPECT_EQ(ReadCatalogueFile(nullptr, GetModuleHandleA(nullptr), &tree, (Projects() + "\\Sales.tsp").c_str()), 1);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Titles(tree->lists[CATALOGUE_DOCUMENTS]), c.order);
    FreeCatalogueTree(&tree);
    // Word is scanning the first document of the new order.
    EXPECT_EQ(std::string(output), Projects() + "\\Sales\\" + std::string(c.order).substr(0, std::string(c.order).find(',')) + ".doc");
    PostMessageA(State().wizard, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(RunTessalineCommand(State(), ACMD_RESUME, "", output), AREQ_DONE);
  }
}

}  // namespace

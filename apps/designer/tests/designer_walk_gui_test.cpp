// Developer walked through its pages as an administrator walks them: a new
// company catalogue made from a global one, titled, given a property,
// saved under its title and opened again; the Editor preview that follows.
#include "apps/designer/tests/designer_fixture.h"

#include "common/controls/property_grid.h"
#include "common/win/handles.h"
#include "interfaces/record_flags.h"

namespace {

using designertest::DesignerTest;
using designertest::Text;

RecordNode* FindProperty(CatalogueTree* tree, const char* name) {
  for (RecordNode* item = tree->lists[CATALOGUE_PROPERTIES]; item; item = item->next)
    if (lstrcmpA(RecordData<CatalogueItemData>(item)->name, name) == 0) return item;
  return nullptr;
}

TEST_F(DesignerTest, ACompanyCatalogIsMadeFromAGlobalOneSavedAndOpenedAgain) {
  MakeCatalog("Global", "Sales");
  ASSERT_TRUE(Start("C:\\Program Files\\Tessaline\\Developer.exe"));
  EXPECT_EQ(Text(main_), "Tessaline Developer");
  EXPECT_EQ(Page(), IDD_PAGE_SELECT);
  EXPECT_EQ(TreeShape(), "Global catalogs[Sales],Company catalogs");
  EXPECT_FALSE(Visible(IDC_BACK));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_NEXT)));
  ASSERT_TRUE(SelectCatalog("Sales"));
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_NEXT)));
  Screenshot("designer_select_page.bmp");

  // A global catalogue is never edited: Next makes a company catalogue.
  Click(IDC_NEXT);
  EXPECT_EQ(Page(), IDD_PAGE_START);
  EXPECT_TRUE(tsltest::FileExists(folder_.file("Company\\Based on Sales.tsk")));
  EXPECT_TRUE(Visible(IDC_START));
  EXPECT_FALSE(Visible(IDC_NEXT));
  EXPECT_NE(Text(Item(IDC_PROMPT_START)).find("Welcome to Tessaline Developer"), std::string::npos);
  Screenshot("designer_start_page.bmp");

  Click(IDC_START);
  EXPECT_EQ(Page(), IDD_PAGE_PROPERTIES);
  EXPECT_EQ(Text(Item(IDC_TITLE)), "Based on Sales");
  EXPECT_EQ(SendMessageA(Item(IDC_PROPERTIES), LB_GETCOUNT, 0, 0), 1);
  EXPECT_FALSE(designer::State().modified);

  // Next waits for a title.
  SetWindowTextA(Item(IDC_TITLE), "");
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_NEXT)));
  SetWindowTextA(Item(IDC_TITLE), "Sales Europe");
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_NEXT)));
  EXPECT_TRUE(designer::State().modified);

  // A new text property, named in the grid's editor.
  Command(IDM_PROPERTY_TEXT);
  HWND editor = GetFocus();
  ASSERT_NE(editor, nullptr);
  SetWindowTextA(editor, "Region");
  SendMessageA(Item(IDC_PROPERTIES), PROPERTYM_ENDEDIT, 0, 0);
  tsltest::PumpPendingMessages();
  EXPECT_EQ(SendMessageA(Item(IDC_PROPERTIES), LB_GETCOUNT, 0, 0), 2);
  ASSERT_NE(FindProperty(designer::State().tree, "Region"), nullptr);
  Screenshot("designer_properties_page.bmp");

  Click(IDC_NEXT);
  EXPECT_EQ(Page(), IDD_PAGE_GALLERY);
  Click(IDC_NEXT);
  EXPECT_EQ(Page(), IDD_PAGE_STYLES);
  Click(IDC_NEXT);
  EXPECT_EQ(Page(), IDD_PAGE_HEADERS);
  Click(IDC_NEXT);
  EXPECT_EQ(Page(), IDD_PAGE_WINDOWS);
  Click(IDC_NEXT);
  EXPECT_EQ(Page(), IDD_PAGE_FINISH);
  EXPECT_TRUE(Visible(IDC_FINISH));
  EXPECT_TRUE(Visible(IDC_BACK));
  Screenshot("designer_finish_page.bmp");

  // Finish saves under the title; No to the preview goes back to the list.
  designertest::g_answers = {IDNO};
  Click(IDC_FINISH);
  ASSERT_EQ(designertest::g_boxes.size(), 1u);
  EXPECT_EQ(designertest::g_boxes[0], "The catalog \"Sales Europe\" has been updated.\r\nDo you wish preview it?");
  EXPECT_EQ(Page(), IDD_PAGE_SELECT);
  EXPECT_FALSE(tsltest::FileExists(folder_.file("Company\\Based on Sales.tsk")));
  const std::string saved = folder_.file("Company\\Sales Europe.tsk");
  ASSERT_TRUE(tsltest::FileExists(saved));
  EXPECT_EQ(TreeShape(), "Global catalogs[Sales],Company catalogs[Sales Europe]");

  CatalogueTree* tree = nullptr;
  CatalogueReadProblem problem;
  ASSERT_EQ(ReadCatalogueFileChecked(nullptr, GetModuleHandleA(nullptr), &tree, saved.c_str(), &problem), 1);
  EXPECT_NE(FindProperty(tree, "Region"), nullptr);
  EXPECT_NE(FindProperty(tree, "Owner"), nullptr);
  EXPECT_STREQ(tree->lists[CATALOGUE_FOOTERS] ? RecordData<CatalogueItemData>(tree->lists[CATALOGUE_FOOTERS])->name : "",
               "Simple");
  int prompts = 0;
  for (RecordNode* prompt = tree->lists[CATALOGUE_PROMPTS]; prompt; prompt = prompt->next) ++prompts;
  EXPECT_EQ(prompts, 23);
  FreeCatalogueTree(&tree);

  // Opened again, the catalogue is edited in place.
  ASSERT_TRUE(SelectCatalog("Sales Europe"));
  Click(IDC_NEXT);
  EXPECT_EQ(Page(), IDD_PAGE_START);
  Click(IDC_START);
  EXPECT_EQ(Text(Item(IDC_TITLE)), "Sales Europe");
  EXPECT_EQ(SendMessageA(Item(IDC_PROPERTIES), LB_GETCOUNT, 0, 0), 2);
  // Beside it only the organizer's log.
  EXPECT_EQ(tsltest::ListFolder(folder_.file("Company")), (std::vector<std::string>{"Sales Europe.log", "Sales Europe.tsk"}));
}

TEST_F(DesignerTest, ThePreviewShowsEditorAndClosingItNeverAsks) {
  MakeCatalog("Company", "Support");
  ASSERT_TRUE(Start("C:\\Tessaline\\DEVELOPER.EXE"));
  ASSERT_TRUE(SelectCatalog("Support"));
  Click(IDC_NEXT);
  Click(IDC_START);
  SetWindowTextA(Item(IDC_TITLE), "Support desk");
  Click(IDC_NEXT);
  Click(IDC_NEXT);
  Click(IDC_NEXT);
  Click(IDC_NEXT);
  Click(IDC_NEXT);
  designertest::g_answers = {IDYES};
  Click(IDC_FINISH);
  EXPECT_TRUE(designer::State().preview);
  EXPECT_EQ(Text(main_), "Tessaline Developer - Editor preview");
  EXPECT_EQ(Page(), IDD_PAGE_START);
  EXPECT_NE(Text(Item(IDC_PROMPT_START)).find("Welcome to Tessaline Editor"), std::string::npos);
  Screenshot("designer_preview.bmp");

  // Back to the list ends the preview once the user agrees.
  designertest::g_boxes.clear();
  designertest::g_answers = {IDYES};
  Click(IDC_BACK);
  ASSERT_EQ(designertest::g_boxes.size(), 1u);
  EXPECT_EQ(designertest::g_boxes[0], "Going back terminates Editor preview\r\nDo you wish to continue?");
  EXPECT_EQ(Page(), IDD_PAGE_SELECT);
  EXPECT_FALSE(designer::State().preview);
  EXPECT_EQ(Text(main_), "Tessaline Developer");

  // In a new preview, Cancel closes at once.
  ASSERT_TRUE(SelectCatalog("Support desk"));
  Click(IDC_NEXT);
  Click(IDC_START);
  SetWindowTextA(Item(IDC_TITLE), "Support desk 2");
  Click(IDC_NEXT);
  Click(IDC_NEXT);
  Click(IDC_NEXT);
  Click(IDC_NEXT);
  Click(IDC_NEXT);
  designertest::g_answers = {IDYES};
  Click(IDC_FINISH);
  ASSERT_TRUE(designer::State().preview);
  Click(IDC_START);
  SetWindowTextA(Item(IDC_TITLE), "changed in the preview");
  designertest::g_boxes.clear();
  SendMessageA(main_, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(designertest::g_boxes.empty());
  EXPECT_FALSE(IsWindow(main_));
}

// Ctrl with the digit of a step label edits the prompt of the control
// after the label, as the key table sends it.
TEST_F(DesignerTest, APromptKeyEditsThePromptAfterTheLabel) {
  MakeCatalog("Company", "Support");
  OpenPropertiesPage("Developer.exe", "Support");
  designer::State().lastKey = '1';
  designertest::DialogAnswer answer("Item properties", IDCANCEL);
  SendMessageA(main_, WM_COMMAND, MAKEWPARAM(IDM_PROMPT_KEY, 1), 0);
  EXPECT_TRUE(designertest::DialogAnswer::shown());
}

// The dark pixels inside the check box of a grid row (row 0 is the first
// below the column names).
int CheckMarkPixels(HWND grid, int row) {
  RedrawWindow(grid, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const tsl::WindowDc dc(grid);
  int dark = 0;
  const int top = (row + 1) * 17;
  for (int y = top + 3; y < top + 13; ++y)
    for (int x = 3; x < 13; ++x) {
      const COLORREF pixel = GetPixel(dc.get(), x, y);
      if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 200) ++dark;
    }
  return dark;
}

TEST_F(DesignerTest, EditorChecksThePropertiesAuthorsMaySet) {
  CatalogueTree* tree = nullptr;
  CreateCatalogueTree(&tree);
  RecordNode* owner = NewCatalogueItem(ITEM_AUTHOR_PROPERTY | RECORD_HASMENU, "Owner");
  RecordNode* region = NewCatalogueItem(RECORD_HASMENU, "Region");
  AppendToLinkedList(&tree->lists[CATALOGUE_PROPERTIES], nullptr, owner, nullptr);
  AppendToLinkedList(&tree->lists[CATALOGUE_PROPERTIES], nullptr, region, owner);
  const std::string path = folder_.file("Department\\Support.tsk");
  ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, path.c_str()), 1);
  FreeCatalogueTree(&tree);

  OpenPropertiesPage("Editor.exe", "Support");
  HWND grid = Item(IDC_PROPERTIES);
  ASSERT_EQ(SendMessageA(grid, LB_GETCOUNT, 0, 0), 2);
  // The author may set Owner, not Region: one box is ticked, the other empty.
  EXPECT_GT(CheckMarkPixels(grid, 0), 4);
  EXPECT_EQ(CheckMarkPixels(grid, 1), 0);
  Screenshot("editor_properties_checks.bmp");

  // A click on Region's box lets authors set it.
  SendMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 2 * 17 + 8));
  SendMessageA(grid, WM_LBUTTONUP, 0, MAKELPARAM(7, 2 * 17 + 8));
  tsltest::PumpPendingMessages();
  EXPECT_GT(CheckMarkPixels(grid, 1), 4);
  RecordNode* property = FindProperty(designer::State().tree, "Region");
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(property->flags & 1u, 1u);
  EXPECT_TRUE(designer::State().modified);
}

}  // namespace

namespace {

// The two modes, by the program's name: what their About box and their
// first page's hint say.
struct ModeCase {
  const char* program;
  const char* caption;  // of the About box
  const char* shot;
  const char* made;     // the hint: the catalogs a new one is made from
  const char* deleted;  // and those a right click deletes
};
const ModeCase kModes[] = {
    {"Developer.exe", "About Tessaline Developer", "designer_about.bmp",
     "a global catalog to make a new company catalog", "or a company catalog to delete it"},
    {"Editor.exe", "About Tessaline Editor", "editor_about.bmp", "a company catalog to make a new department catalog",
     "or a department catalog to delete it"},
};

// Help > About names the mode with the program's version, the user and
// company of the Options, and the memory the records hold.
TEST_F(DesignerTest, AboutNamesTheModeTheLicenseeAndTheMemoryInUse) {
  MakeCatalog("Company", "Sales");
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.program);
    ASSERT_TRUE(Start(c.program));
    std::string product, user, company, memory;
    {
      designertest::DialogDriver driver(c.caption, [&](HWND dialog) {
        product = Text(GetDlgItem(dialog, IDC_ABOUT_PRODUCT));
        user = Text(GetDlgItem(dialog, IDC_ABOUT_USER));
        company = Text(GetDlgItem(dialog, IDC_ABOUT_COMPANY));
        memory = Text(GetDlgItem(dialog, IDC_ABOUT_MEMORY));
        designertest::SnapDialog(dialog, c.shot);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      });
      Command(IDM_ABOUT);
      ASSERT_TRUE(designertest::DialogDriver::done());
    }
    EXPECT_EQ(product.rfind(std::string(c.caption + 6) + " ", 0), 0u) << product;
    EXPECT_EQ(user, "Ann Author");
    EXPECT_EQ(company, "Hollenbrake Ltd");
    EXPECT_NE(memory.find("bytes in "), std::string::npos) << memory;
    Close();
  }
}

}  // namespace

namespace {

// Under each layout list a picture shows the chosen layout; the line above
// the picture says so, as it does for window layouts (it asked the reader
// to change or edit something the picture cannot change).
TEST_F(DesignerTest, TheLineAboveEachLayoutPictureSaysWhatThePictureShows) {
  MakeCatalog("Company", "Sales");
  OpenPropertiesPage("Developer.exe", "Sales");
  struct Case {
    int page;
    int prompt;
    const char* text;
  };
  const Case cases[] = {
      {IDD_PAGE_STYLES, IDC_PROMPT_STYLES_PREVIEW, "The selected style layout looks like this."},
      {IDD_PAGE_HEADERS, IDC_PROMPT_HEADERS_PREVIEW, "The selected header and footer layout looks like this."},
      {IDD_PAGE_WINDOWS, IDC_PROMPT_WINDOWS_PREVIEW, "The selected window layout looks like this."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (int step = 0; step < 6 && Page() != c.page; ++step) Click(IDC_NEXT);
    ASSERT_EQ(Page(), c.page);
    EXPECT_EQ(Text(Item(c.prompt)), c.text);
  }
}

}  // namespace

namespace {

// The first page's hint names the mode's own catalogs: those edited, those
// that only give a new catalog, and those a right click deletes.
TEST_F(DesignerTest, TheCatalogListsHintNamesTheCatalogsOfTheMode) {
  MakeCatalog("Company", "Sales");
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.program);
    ASSERT_TRUE(Start(c.program));
    ASSERT_EQ(Page(), IDD_PAGE_SELECT);
    const std::string hint = Text(Item(IDC_CATALOGS_HINT));
    EXPECT_NE(hint.find(c.made), std::string::npos) << hint;
    EXPECT_NE(hint.find(c.deleted), std::string::npos) << hint;
    Close();
  }
}

}  // namespace

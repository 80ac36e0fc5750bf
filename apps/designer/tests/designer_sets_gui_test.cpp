// The catalogue files behind the designer's list: new catalogues and their
// names, deleting one whose Word template projects use, renaming on save,
// and catalogues that cannot be opened; Editor's limits.
#include "apps/designer/tests/designer_fixture.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

#include "common/controls/property_grid.h"
#include "common/tests/support/author_files.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/mouse_input.h"
#include "common/text/system_error_text.h"
#include "winlib/catalogue/tests/unreadable_catalogues.h"

namespace {

using designertest::DesignerTest;
using designertest::DialogAnswer;
using designertest::Text;

class DesignerSetsTest : public DesignerTest {
 protected:
  void OpenSelected() {
    Click(IDC_NEXT);
    if (Page() == IDD_PAGE_START) Click(IDC_START);
  }
  // A company project made from a department template.
  void MakeProject(const char* name, const std::string& templatePath) {
    CatalogueTree* tree = nullptr;
    CreateCatalogueTree(&tree);
    lstrcpyA(tree->templatePath, templatePath.c_str());
    ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree,
                                 folder_.file(std::string("Projects\\") + name + ".tsp").c_str()),
              1);
    FreeCatalogueTree(&tree);
  }
};

TEST_F(DesignerSetsTest, NewCatalogsWithoutABaseAreNumbered) {
  ASSERT_TRUE(Start("Developer.exe"));
  HWND tree = Item(IDC_CATALOGS);
  RecordNode* company = designer::State().catalogs->next;
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(company->user));
  Command(IDM_CATALOG_NEW);
  company = designer::State().catalogs->next;
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(company->user));
  Command(IDM_CATALOG_NEW);
  EXPECT_EQ(TreeShape(), "Global catalogs,Company catalogs[Untitled catalog,Untitled catalog 2]");
  EXPECT_EQ(tsltest::ListFolder(folder_.file("Company")),
            (std::vector<std::string>{"Untitled catalog 2.tsk", "Untitled catalog.tsk"}));
}

// A right click with the mouse on the list below its last entry; what the
// menu it opens offered.
std::vector<std::string> RightClickBelowTheEntries(HWND main, HWND tree) {
  SetForegroundWindow(main);
  RECT area;
  GetWindowRect(tree, &area);
  const POINT below{(area.left + area.right) / 2, area.bottom - 10};
  INPUT inputs[] = {tsltest::MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, below),
                    tsltest::MouseInput(MOUSEEVENTF_RIGHTDOWN), tsltest::MouseInput(MOUSEEVENTF_RIGHTUP)};
  designertest::g_offered.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, designertest::ReadAndCloseMenu);
  SendInput(3, inputs, sizeof(INPUT));
  tsltest::WaitUntil([] {
    tsltest::PumpPendingMessages();
    return !designertest::g_offered.empty();
  },
                     10000);
  KillTimer(nullptr, timer);
  return designertest::g_offered;
}

// A list with nothing to right-click still offers a new catalogue: made in
// the folder new catalogues go to, or, where no Options value names one,
// refused with the value to set.
TEST_F(DesignerSetsTest, ARightClickOnNoCatalogOffersANewOne) {
  const std::vector<std::string> offered = {std::to_string(IDM_CATALOG_NEW) + " &New catalog"};
  ASSERT_TRUE(Start("Developer.exe"));
  EXPECT_EQ(RightClickBelowTheEntries(main_, Item(IDC_CATALOGS)), offered);
  Command(IDM_CATALOG_NEW);
  EXPECT_EQ(TreeShape(), "Global catalogs,Company catalogs[Untitled catalog]");
  EXPECT_TRUE(tsltest::FileExists(folder_.file("Company\\Untitled catalog.tsk")));
  Close();

  for (const char* option : {"GlobalCatalogs", "CompanyCatalogs", "DepartmentCatalogs"})
    ASSERT_TRUE(WriteOption("", option)) << option;
  ASSERT_TRUE(Start("Developer.exe"));
  EXPECT_EQ(TreeShape(), "");
  EXPECT_EQ(RightClickBelowTheEntries(main_, Item(IDC_CATALOGS)), offered);
  Screenshot("designer_empty_list.bmp");
  Command(IDM_CATALOG_NEW);
  ASSERT_EQ(designertest::g_boxes.size(), 1u);
  EXPECT_EQ(designertest::g_boxes[0],
            "There is no folder for new catalogs.\r\nSet the Options value CompanyCatalogs to the folder that keeps them.");
  EXPECT_EQ(TreeShape(), "");
}

// The list's keys reach the page as the tree's context-menu request: the
// menu key with no command opens the selected catalogue's menu; Delete
// carries the tree's delete command, which the list has none of, so the
// catalogue stays, selected, and no menu opens.
TEST_F(DesignerSetsTest, TheListsKeysOpenTheMenuOrLeaveTheCatalogAsItIs) {
  const std::string catalog = MakeCatalog("Company", "Sales");
  struct KeyCase {
    WORD key;
    std::vector<std::string> offered;
  };
  const KeyCase cases[] = {
      {VK_DELETE, {}},
      {VK_APPS, {std::to_string(IDM_CATALOG_NEW) + " &New", std::to_string(IDM_CATALOG_DELETE) + " &Delete"}},
  };
  ASSERT_TRUE(Start("Developer.exe"));
  ASSERT_TRUE(SelectCatalog("Sales"));
  HWND tree = Item(IDC_CATALOGS);
  RecordNode* sales = GetSelectedRecord(tree);
  ASSERT_NE(sales, nullptr);
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(designertest::MenuOpenedBy([&] {
                SetFocus(tree);
                SendMessageA(tree, WM_KEYDOWN, c.key, 0);
              }),
              c.offered);
    EXPECT_EQ(GetSelectedRecord(tree), sales);
    EXPECT_EQ(TreeShape(), "Global catalogs,Company catalogs[Sales]");
    EXPECT_TRUE(tsltest::FileExists(catalog));
    EXPECT_TRUE(designertest::g_boxes.empty());
  }
}

TEST_F(DesignerSetsTest, EditorCopiesDepartmentCatalogsAndBasesOnCompanyOnes) {
  MakeCatalog("Company", "Sales");
  MakeCatalog("Department", "Sales");
  ASSERT_TRUE(Start("C:\\Tessaline\\Editor.exe"));
  EXPECT_EQ(Text(main_), "Tessaline Editor");
  EXPECT_EQ(TreeShape(), "Company catalogs[Sales],Department catalogs[Sales]");
  RecordNode* companySales = designer::State().catalogs->child;
  RecordNode* departmentSales = designer::State().catalogs->next->child;
  RecordNode* copy = designer::NewCatalog(main_, departmentSales);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(RecordData<CatalogueEntryData>(copy)->name, "Copy of Sales");
  RecordNode* based = designer::NewCatalog(main_, companySales);
  ASSERT_NE(based, nullptr);
  EXPECT_STREQ(RecordData<CatalogueEntryData>(based)->name, "Based on Sales");
  EXPECT_EQ(tsltest::ListFolder(folder_.file("Department")),
            (std::vector<std::string>{"Based on Sales.tsk", "Copy of Sales.tsk", "Sales.tsk"}));

  // Editor sets the values of properties, never their names.
  ASSERT_TRUE(SelectCatalog("Sales"));  // the company one is locked: a new department catalogue
  Click(IDC_NEXT);
  if (Page() == IDD_PAGE_START) Click(IDC_START);
  ASSERT_EQ(Page(), IDD_PAGE_PROPERTIES);
  HWND grid = Item(IDC_PROPERTIES);
  SendMessageA(grid, LB_SETCURSEL, 0, 0);
  SendMessageA(grid, PROPERTYM_BEGINEDIT, 0, 0);
  EXPECT_NE(GetParent(GetFocus()), grid) << "the name opened for editing";
  SendMessageA(grid, PROPERTYM_BEGINEDIT, 1, 0);
  HWND editor = GetFocus();
  ASSERT_NE(editor, nullptr);
  SetWindowTextA(editor, "Sales Europe team");
  SendMessageA(grid, PROPERTYM_ENDEDIT, 0, 0);
  EXPECT_STREQ(RecordData<CatalogueItemData>(designer::State().tree->lists[CATALOGUE_PROPERTIES])->href,
               "Sales Europe team");
  Screenshot("editor_properties_page.bmp");
}

TEST_F(DesignerSetsTest, ADepartmentCatalogWhoseTemplateProjectsUseIsDeletedOnlyAsChosen) {
  MakeCatalog("Company", "Sales");
  const std::string catalog = MakeCatalog("Department", "Orders");
  const std::string templatePath = folder_.file("Department\\Orders.dot");
  ASSERT_TRUE(tsltest::WriteFileBytes(templatePath, "template"));
  MakeProject("Shop", templatePath);
  ASSERT_TRUE(Start("Editor.exe"));

  ASSERT_TRUE(SelectCatalog("Orders"));
  {
    DialogAnswer cancel("Department catalog removed or changed", IDCANCEL);
    Command(IDM_CATALOG_DELETE);
    EXPECT_TRUE(DialogAnswer::shown());
  }
  EXPECT_TRUE(tsltest::FileExists(catalog));
  EXPECT_TRUE(tsltest::FileExists(templatePath));
  EXPECT_EQ(TreeShape(), "Company catalogs[Sales],Department catalogs[Orders]");

  ASSERT_TRUE(SelectCatalog("Orders"));
  {
    DialogAnswer keepTemplate("Department catalog removed or changed", IDNO);
    Command(IDM_CATALOG_DELETE);
    EXPECT_TRUE(DialogAnswer::shown());
  }
  EXPECT_FALSE(tsltest::FileExists(catalog));
  EXPECT_TRUE(tsltest::FileExists(templatePath));
  EXPECT_EQ(TreeShape(), "Company catalogs[Sales],Department catalogs");
}

// Which projects use a department template is known only from the whole
// projects folder: one the system stops listing midway is named with the
// reason, and the template stays whatever the user answers to the
// deletion, since a project after that point may have been made from it.
TEST_F(DesignerSetsTest, ATemplateStaysWhenTheProjectsFolderIsNotListedToItsEnd) {
  MakeCatalog("Company", "Sales");
  const std::string catalog = MakeCatalog("Department", "Orders");
  const std::string templatePath = folder_.file("Department\\Orders.dot");
  ASSERT_TRUE(tsltest::WriteFileBytes(templatePath, "template"));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("Projects\\" + tsltest::UnlistedName()), "not read"));
  ASSERT_TRUE(Start("Editor.exe"));
  ASSERT_TRUE(SelectCatalog("Orders"));
  designertest::g_boxes.clear();
  designertest::g_answers = {IDYES, IDYES};
  {
    const tsltest::ListingStopsShort stops;
    Command(IDM_CATALOG_DELETE);
  }
  ASSERT_FALSE(designertest::g_boxes.empty());
  EXPECT_EQ(designertest::g_boxes[0], "The company projects folder \"" + folder_.file("Projects") +
                                          "\" could not be listed to its end: " +
                                          tsl::SystemErrorText(tsltest::kListingFault) +
                                          "\r\nWhether a project there uses the Word template \"" + templatePath +
                                          "\" is not known, so the template stays.");
  EXPECT_FALSE(tsltest::FileExists(catalog));
  EXPECT_EQ(tsltest::ReadFileBytes(templatePath), "template");
}

// A folder of catalogs the system stops listing midway is not shown as
// all there is: the box names it with the reason.
TEST_F(DesignerSetsTest, AFolderOfCatalogsNotListedToItsEndIsNamed) {
  MakeCatalog("Company", "Sales");
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("Company\\" + tsltest::UnlistedName()), "not read"));
  {
    const tsltest::ListingStopsShort stops;
    ASSERT_TRUE(Start("Developer.exe"));
  }
  EXPECT_EQ(designertest::g_boxes,
            std::vector<std::string>{"The folder \"" + folder_.file("Company") + "\" could not be listed to its end: " +
                                     tsl::SystemErrorText(tsltest::kListingFault) +
                                     "\r\nThe catalogs after where the listing stopped are not shown."});
}

// Saving a changed department catalogue whose Word template a company
// project was made from asks whether the template goes: Yes deletes it,
// so that the next project makes a new one; No keeps it.
TEST_F(DesignerSetsTest, SavingADepartmentCatalogAsksWhetherItsUsedTemplateGoes) {
  MakeCatalog("Company", "Sales");
  MakeCatalog("Department", "Orders");
  const std::string templatePath = folder_.file("Department\\Orders.dot");
  MakeProject("Shop", templatePath);
  struct Case {
    int answer;
    bool kept;
  };
  const Case cases[] = {{IDNO, true}, {IDYES, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer == IDYES ? "Yes" : "No");
    ASSERT_TRUE(tsltest::WriteFileBytes(templatePath, "template"));
    ASSERT_TRUE(Start("Editor.exe"));
    ASSERT_TRUE(SelectCatalog("Orders"));
    Click(IDC_NEXT);
    if (Page() == IDD_PAGE_START) Click(IDC_START);
    ASSERT_EQ(Page(), IDD_PAGE_PROPERTIES);
    designer::MarkModified();
    designertest::g_answers = {IDYES};  // save the changes
    {
      DialogAnswer answer("Department catalog changed", c.answer);
      Click(IDC_BACK);
      if (Page() != IDD_PAGE_SELECT) Click(IDC_BACK);
      EXPECT_TRUE(DialogAnswer::shown());
    }
    EXPECT_EQ(Page(), IDD_PAGE_SELECT);
    EXPECT_EQ(tsltest::FileExists(templatePath), c.kept);
    Close();
  }
}

// The Word template of a catalog is made for company projects, which name
// it: a file of its name that no project names may be an author's own, and
// neither saving the catalog nor deleting it takes it; the user is told it
// stays.
TEST_F(DesignerSetsTest, ATemplateNoProjectWasMadeFromStaysByteForByte) {
  MakeCatalog("Company", "Sales");
  const std::string templatePath = folder_.file("Department\\Orders.dot");
  MakeProject("Shop", folder_.file("Department\\Invoices.dot"));
  const std::string told = "No company project was made from the Word template \"" + templatePath +
                           "\", which has the catalog's name: it may be an author's own file, and stays as it is.\r\n"
                           "If it was made from this catalog, delete it, so that the next project makes a new one.";
  const struct {
    bool save;  // else delete
    bool catalogStays;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.save ? "save" : "delete");
    const std::string catalog = MakeCatalog("Department", "Orders");
    ASSERT_TRUE(tsltest::WriteFileBytes(templatePath, "an author's own template"));
    ASSERT_TRUE(Start("Editor.exe"));
    ASSERT_TRUE(SelectCatalog("Orders"));
    if (c.save) {
      OpenSelected();
      ASSERT_EQ(Page(), IDD_PAGE_PROPERTIES);
      designer::MarkModified();
      designertest::g_boxes.clear();
      EXPECT_EQ(designer::SaveCatalog(main_, true), 1);
    } else {
      designertest::g_boxes.clear();
      designertest::g_answers = {IDYES};
      Command(IDM_CATALOG_DELETE);
      ASSERT_FALSE(designertest::g_boxes.empty());
      designertest::g_boxes.erase(designertest::g_boxes.begin());  // the question
    }
    EXPECT_EQ(designertest::g_boxes, std::vector<std::string>{told});
    EXPECT_EQ(tsltest::FileExists(catalog), c.catalogStays);
    EXPECT_EQ(tsltest::ReadFileBytes(templatePath), "an author's own template");
    Close();
  }
}

// A company project that cannot be read whole (damaged in its middle, cut
// short, written by a newer version) may have been made from the
// catalog's Word template: deleting the catalog names the project with
// its fault, the template stays as it is, and so does the project.
TEST_F(DesignerSetsTest, ATemplateAProjectThatCannotBeReadMayUseStays) {
  MakeCatalog("Company", "Sales");
  const std::string templatePath = folder_.file("Department\\Orders.dot");
  const std::string project = folder_.file("Projects\\Shop.tsp");
  MakeProject("Shop", templatePath);
  const auto cases = cataloguetest::UnreadableCataloguesFrom(tsltest::ReadFileBytes(project));
  ASSERT_EQ(cases.size(), 3u);
  const std::string notKnown =
      "\r\nWhether this project uses the Word template \"" + templatePath + "\" is not known, so the template stays.";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(project, c.text));
    const std::string catalog = MakeCatalog("Department", "Orders");
    ASSERT_TRUE(tsltest::WriteFileBytes(templatePath, "template"));
    ASSERT_TRUE(Start("Editor.exe"));
    ASSERT_TRUE(SelectCatalog("Orders"));
    designertest::g_boxes.clear();
    designertest::g_answers = {IDYES, IDYES};
    Command(IDM_CATALOG_DELETE);
    ASSERT_EQ(designertest::g_boxes.size(), 2u);  // what was wrong, then the question
    const std::string& said = designertest::g_boxes[0];
    EXPECT_NE(said.find("\"" + project + "\""), std::string::npos) << said;
    EXPECT_NE(said.find(c.fault), std::string::npos) << said;
    EXPECT_EQ(said.substr(said.size() - std::min(said.size(), notKnown.size())), notKnown) << said;
    EXPECT_FALSE(tsltest::FileExists(catalog));
    EXPECT_EQ(tsltest::ReadFileBytes(templatePath), "template");
    EXPECT_EQ(tsltest::ReadFileBytes(project), c.text);
    Close();
  }
}

// A catalogue's component folder holds the files the organizer gathered
// for it and may hold an author's files too: deleting the catalogue takes
// only the files it names there, and folders left empty; an author's
// files, even named like the catalogue's, and the files it names outside
// stay byte for byte.
TEST_F(DesignerSetsTest, DeletingACatalogTakesOnlyItsOwnFilesFromItsFolder) {
  const std::string catalog = MakeCatalog("Company", "Sales");
  const std::string components = folder_.file("Company\\Sales");
  const std::string footer = components + "\\footer layouts\\Simple.bmp";
  const std::string preview = components + "\\style previews\\Plain.bmp";
  const std::string outside = folder_.file("Content\\logo.bmp");
  CreateDirectoryA(components.c_str(), nullptr);
  for (const std::string& file : {footer, preview, outside}) {
    CreateDirectoryA(file.substr(0, file.rfind('\\')).c_str(), nullptr);
    ASSERT_TRUE(tsltest::WriteFileBytes(file, "the catalog's")) << file;
  }
  {
    CatalogueTree* tree = nullptr;
    ASSERT_EQ(ReadCatalogueFile(nullptr, GetModuleHandleA(nullptr), &tree, catalog.c_str()), 1);
    lstrcpyA(RecordData<CatalogueItemData>(tree->lists[CATALOGUE_FOOTERS])->image, footer.c_str());
    lstrcpyA(RecordData<CatalogueItemData>(tree->lists[CATALOGUE_FOOTERS])->online, outside.c_str());
    lstrcpyA(RecordData<CatalogueItemData>(tree->lists[CATALOGUE_STYLES])->image, preview.c_str());
    ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, catalog.c_str()), 1);
    FreeCatalogueTree(&tree);
  }
  const std::vector<std::pair<std::string, std::string>> authors = {
      {components + "\\notes.txt", "the author's notes"},
      {components + "\\footer layouts\\Simple.emf", "the author's footer"},
      {components + "\\footer layouts\\Simple.bmp.old", "the author's copy"},
  };
  for (const auto& [file, bytes] : authors) ASSERT_TRUE(tsltest::WriteFileBytes(file, bytes)) << file;
  ASSERT_TRUE(Start("Developer.exe"));

  ASSERT_TRUE(SelectCatalog("Sales"));
  designertest::g_boxes.clear();
  designertest::g_answers = {IDYES};
  Command(IDM_CATALOG_DELETE);
  ASSERT_EQ(designertest::g_boxes.size(), 1u) << "the question, and no message of a failure";
  EXPECT_NE(designertest::g_boxes[0].find("delete the \"Sales\" catalog"), std::string::npos) << designertest::g_boxes[0];
  EXPECT_FALSE(tsltest::FileExists(catalog));
  EXPECT_FALSE(tsltest::FileExists(footer));
  EXPECT_FALSE(tsltest::FileExists(components + "\\style previews")) << "a folder the deletion emptied goes";
  for (const auto& [file, bytes] : authors) EXPECT_EQ(tsltest::ReadFileBytes(file), bytes) << file;
  EXPECT_EQ(tsltest::ReadFileBytes(outside), "the catalog's") << "a file outside the catalog's folder";
  EXPECT_EQ(TreeShape(), "Global catalogs,Company catalogs");
}

// Deleting a catalogue, with a component folder that holds only the
// catalogue's files, holds an author's files too, or is a folder the system
// keeps for the user: the catalogue's files go only from its own folder,
// the folder goes once nothing else is in it, and the author's files stay.
TEST_F(DesignerSetsTest, DeletingACatalogTakesItsFilesOnlyFromItsOwnFolder) {
  const struct {
    const char* what;
    bool authors;
    bool desktop;
  } cases[] = {
      {"the catalog's files only", false, false},
      {"the author's files beside them", true, false},
      {"the folder is the user's Desktop", false, true},
  };
  std::vector<std::string> catalogs;
  for (const auto& c : cases) {
    const std::string name = "Sales" + std::to_string(&c - cases);
    catalogs.push_back(MakeCatalog("Company", name.c_str()));
    const std::string footer = folder_.file("Company\\" + name + "\\footer layouts\\Simple.bmp");
    ASSERT_TRUE(CreateDirectoryA(folder_.file("Company\\" + name).c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(footer.substr(0, footer.rfind('\\')).c_str(), nullptr));
    ASSERT_TRUE(tsltest::WriteFileBytes(footer, "the catalog's"));
    CatalogueTree* tree = nullptr;
    ASSERT_EQ(ReadCatalogueFile(nullptr, GetModuleHandleA(nullptr), &tree, catalogs.back().c_str()), 1);
    lstrcpyA(RecordData<CatalogueItemData>(tree->lists[CATALOGUE_FOOTERS])->image, footer.c_str());
    ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, catalogs.back().c_str()), 1);
    FreeCatalogueTree(&tree);
  }
  ASSERT_TRUE(Start("Developer.exe"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "Sales" + std::to_string(&c - cases);
    const std::string components = folder_.file("Company\\" + name);
    std::unique_ptr<tsltest::AuthorFiles> authors;
    if (c.authors) {
      authors = std::make_unique<tsltest::AuthorFiles>(components, std::vector<std::string>{"footer layouts\\Simple.emf"});
      ASSERT_TRUE(authors->written());
    }
    ASSERT_TRUE(tsltest::NameUserShellFolder("Desktop", c.desktop ? components : folder_.file("Desktop")));
    ASSERT_TRUE(SelectCatalog(name.c_str()));
    designertest::g_boxes.clear();
    designertest::g_answers = {IDYES};
    Command(IDM_CATALOG_DELETE);
    EXPECT_FALSE(tsltest::FileExists(catalogs[&c - cases]));
    EXPECT_EQ(tsltest::FileExists(components + "\\footer layouts\\Simple.bmp"), c.desktop);
    EXPECT_EQ(tsltest::FileExists(components), c.desktop || c.authors);
    if (authors) {
      EXPECT_EQ(authors->Lost(), std::vector<std::string>{});
    }
    ASSERT_EQ(designertest::g_boxes.size(), c.desktop ? 2u : 1u) << "the question, and what was not deleted";
    if (c.desktop) {
      EXPECT_EQ(designertest::g_boxes[1], "The catalog's folder \"" + components +
                                              "\" is a folder the system or Tessaline keeps, or holds one: nothing in it was deleted.");
    }
  }
}

// A catalog whose file was marked read-only while it was open is not
// saved over, though the system would let it be: the author is told the
// file and why, the file keeps its bytes, nothing is left beside it, and
// the catalog stays modified.
TEST_F(DesignerSetsTest, ACatalogMarkedReadOnlyWhileOpenIsNotSavedOver) {
  const std::string alpha = MakeCatalog("Company", "Alpha");
  ASSERT_TRUE(Start("Developer.exe"));
  ASSERT_TRUE(SelectCatalog("Alpha"));
  OpenSelected();
  ASSERT_EQ(Page(), IDD_PAGE_PROPERTIES);
  const std::string before = tsltest::ReadFileBytes(alpha);
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(SetFileAttributesA(alpha.c_str(), FILE_ATTRIBUTE_READONLY));
  designer::State().modified = true;
  designertest::g_boxes.clear();
  EXPECT_EQ(designer::SaveCatalog(main_, true), 0);
  EXPECT_EQ(designertest::g_boxes, std::vector<std::string>{"The catalog \"" + alpha +
                                                            "\" could not be saved and keeps what it held: the file "
                                                            "is marked read-only"});
  EXPECT_EQ(tsltest::ReadFileBytes(alpha), before);
  EXPECT_EQ(tsltest::ListFolder(folder_.file("Company")), std::vector<std::string>{"Alpha.tsk"});
  EXPECT_TRUE(designer::State().modified);
  ASSERT_TRUE(SetFileAttributesA(alpha.c_str(), FILE_ATTRIBUTE_NORMAL));
}

// A catalog whose file holds elements the designer does not know was not
// read whole: saving it asks first, naming the file and them, and No
// keeps the file as it is and the catalog modified.
TEST_F(DesignerSetsTest, ACatalogHoldingElementsItDoesNotKnowIsSavedOverOnlyWhenTheUserSays) {
  const std::string alpha = MakeCatalog("Company", "Alpha");
  std::string bytes = tsltest::ReadFileBytes(alpha);
  const size_t end = bytes.find("</tessaline-catalogue>");
  ASSERT_NE(end, std::string::npos);
  bytes.insert(end, "  <glossary>\r\n    <term name=\"hotspot\" />\r\n  </glossary>\r\n");
  ASSERT_TRUE(tsltest::WriteFileBytes(alpha, bytes));
  ASSERT_TRUE(Start("Developer.exe"));
  ASSERT_TRUE(SelectCatalog("Alpha"));
  OpenSelected();
  ASSERT_EQ(Page(), IDD_PAGE_PROPERTIES);
  designer::State().modified = true;
  designertest::g_boxes.clear();
  designertest::g_answers = {IDNO};
  EXPECT_EQ(designer::SaveCatalog(main_, true), 0);
  EXPECT_EQ(designertest::g_boxes,
            std::vector<std::string>{"The catalog \"" + alpha +
                                     "\" holds elements this program does not know: <glossary>.\r\n"
                                     "Saving it leaves them out of the file. Save it all the same?"});
  EXPECT_EQ(tsltest::ReadFileBytes(alpha), bytes);
  EXPECT_TRUE(designer::State().modified);
}

// A catalog whose file another program saved while it was open is not
// saved over: the author is told the file, it keeps that program's
// bytes, and the catalog stays modified.
TEST_F(DesignerSetsTest, ACatalogChangedOnDiskWhileOpenIsNotSavedOver) {
  const std::string alpha = MakeCatalog("Company", "Alpha");
  ASSERT_TRUE(Start("Developer.exe"));
  ASSERT_TRUE(SelectCatalog("Alpha"));
  OpenSelected();
  ASSERT_EQ(Page(), IDD_PAGE_PROPERTIES);
  std::string other = tsltest::ReadFileBytes(alpha);
  const size_t end = other.find("</tessaline-catalogue>");
  ASSERT_NE(end, std::string::npos);
  other.insert(end, "  <links>\r\n    <item name=\"Intranet\" />\r\n  </links>\r\n");
  ASSERT_TRUE(tsltest::WriteFileBytes(alpha, other));
  designer::State().modified = true;
  designertest::g_boxes.clear();
  EXPECT_EQ(designer::SaveCatalog(main_, true), 0);
  EXPECT_EQ(designertest::g_boxes,
            std::vector<std::string>{"The catalog \"" + alpha +
                                     "\" was changed or replaced on disk after this program read it, and was not "
                                     "saved over: the file keeps what it holds now, and your changes are not saved."});
  EXPECT_EQ(tsltest::ReadFileBytes(alpha), other);
  EXPECT_TRUE(designer::State().modified);
}

// A new title renames the catalog's file only with a save that went
// through. A save refused (the file marked read-only or changed on disk
// while open, or the user keeping elements the designer does not know)
// names the file under the name it has, which it keeps with its bytes, and
// the list stays as it was, and so does the Word template made from the
// file; once a save goes through, the file takes the title's name and the
// outdated template goes.
TEST_F(DesignerSetsTest, ACatalogWhoseSaveIsRefusedKeepsItsFileName) {
  const std::string glossary = "  <glossary>\r\n    <term name=\"hotspot\" />\r\n  </glossary>\r\n";
  const auto withInserted = [](const std::string& bytes, const std::string& inserted) {
    std::string changed = bytes;
    changed.insert(changed.find("</tessaline-catalogue>"), inserted);
    return changed;
  };
  using Change = std::function<bool(const std::string& file, const std::string& opened)>;
  const Change markReadOnly = [](const std::string& f, const std::string&) {
    return SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_READONLY) != 0;
  };
  const Change markWritable = [](const std::string& f, const std::string&) {
    return SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_NORMAL) != 0;
  };
  const Change saveAnotherList = [&](const std::string& f, const std::string& opened) {
    return tsltest::WriteFileBytes(f, withInserted(opened, "  <links>\r\n  </links>\r\n"));
  };
  const Change putBackAsOpened = [](const std::string& f, const std::string& opened) {
    return tsltest::WriteFileBytes(f, opened);
  };
  const Change nothing = [](const std::string&, const std::string&) { return true; };
  const struct {
    const char* name;
    bool unknownElements;  // the file holds some when opened
    Change block;          // while open
    Change clear;
    std::deque<int> answers;  // to the first save's question, then the second's
    const char* refusal;      // after the file's name
  } cases[] = {
      {"Alpha", false, markReadOnly, markWritable, {}, "\" could not be saved and keeps what it held: the file is marked read-only"},
      {"Beta", false, saveAnotherList, putBackAsOpened, {},
       "\" was changed or replaced on disk after this program read it, and was not saved over: the file keeps what it "
       "holds now, and your changes are not saved."},
      {"Gamma", true, nothing, nothing, {IDNO, IDYES},
       "\" holds elements this program does not know: <glossary>.\r\nSaving it leaves them out of the file. Save it "
       "all the same?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = MakeCatalog("Company", c.name);
    if (c.unknownElements) {
      ASSERT_TRUE(tsltest::WriteFileBytes(file, withInserted(tsltest::ReadFileBytes(file), glossary)));
    }
    const std::string renamed = folder_.file(std::string("Company\\") + c.name + " renamed.tsk");
    // The catalog's Word template, which a company project was made from.
    const std::string madeTemplate = folder_.file(std::string("Company\\") + c.name + ".dot");
    ASSERT_TRUE(tsltest::WriteFileBytes(madeTemplate, "made from the catalog"));
    MakeProject(c.name, madeTemplate);
    ASSERT_TRUE(Start("Developer.exe"));
    ASSERT_TRUE(SelectCatalog(c.name));
    OpenSelected();
    ASSERT_EQ(Page(), IDD_PAGE_PROPERTIES);
    const std::string opened = tsltest::ReadFileBytes(file);
    const std::string list = TreeShape();
    ASSERT_TRUE(c.block(file, opened));
    const std::string blocked = tsltest::ReadFileBytes(file);
    SetWindowTextA(Item(IDC_TITLE), (std::string(c.name) + " renamed").c_str());
    designertest::g_boxes.clear();
    designertest::g_answers = c.answers;
    EXPECT_EQ(designer::SaveCatalog(main_, true), 0);
    ASSERT_FALSE(designertest::g_boxes.empty());
    EXPECT_EQ(designertest::g_boxes[0], "The catalog \"" + file + c.refusal);
    EXPECT_EQ(tsltest::ReadFileBytes(file), blocked);
    EXPECT_FALSE(tsltest::FileExists(renamed));
    EXPECT_EQ(TreeShape(), list);
    EXPECT_TRUE(tsltest::FileExists(madeTemplate));

    ASSERT_TRUE(c.clear(file, opened));
    designertest::g_boxes.clear();
    {
      DialogAnswer deleteTemplate("Department catalog changed", IDYES);
      EXPECT_EQ(designer::SaveCatalog(main_, true), 1) << ::testing::PrintToString(designertest::g_boxes);
      EXPECT_TRUE(DialogAnswer::shown());
    }
    EXPECT_FALSE(tsltest::FileExists(file)) << ::testing::PrintToString(designertest::g_boxes);
    EXPECT_TRUE(tsltest::FileExists(renamed));
    EXPECT_FALSE(tsltest::FileExists(madeTemplate));
    Close();
  }
}

TEST_F(DesignerSetsTest, ATitleThatCannotNameTheFileKeepsTheOldName) {
  MakeCatalog("Company", "Alpha");
  MakeCatalog("Company", "Beta");
  ASSERT_TRUE(Start("Developer.exe"));
  ASSERT_TRUE(SelectCatalog("Alpha"));
  OpenSelected();
  ASSERT_EQ(Page(), IDD_PAGE_PROPERTIES);
  const struct {
    const char* title;
    const char* box;
  } cases[] = {
      {"Beta", "The catalog \"Beta\" already exists\r\nPlease choose another name for this catalog"},
      {"..\\..\\Escaped", "\"..\\..\\Escaped\" cannot be the name of a catalog file\r\nPlease choose another name for this catalog"},
      {"CON", "\"CON\" cannot be the name of a catalog file\r\nPlease choose another name for this catalog"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    designertest::g_boxes.clear();
    SetWindowTextA(Item(IDC_TITLE), c.title);
    EXPECT_EQ(designer::SaveCatalog(main_, true), 0);
    ASSERT_EQ(designertest::g_boxes.size(), 1u);
    EXPECT_EQ(designertest::g_boxes[0], c.box);
    EXPECT_STREQ(designer::CatalogTitle(), "Alpha");
  }
  EXPECT_EQ(tsltest::ListFolder(folder_.file("Company")), (std::vector<std::string>{"Alpha.tsk", "Beta.tsk"}));
  EXPECT_EQ(tsltest::ListFolder(folder_.path()),
            (std::vector<std::string>{"Company", "Content", "Department", "Global", "Projects"}));
}

TEST_F(DesignerSetsTest, CatalogsThatCannotBeEditedStayUnopened) {
  const std::string readOnly = MakeCatalog("Company", "Locked");
  SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
  const std::string damaged = folder_.file("Company\\Damaged.tsk");
  const std::string bytes = "<?xml version=\"1.0\"?>\r\n<tessaline-catalogue>\r\n  <content>\r\n    <item name=\"cut";
  ASSERT_TRUE(tsltest::WriteFileBytes(damaged, bytes));
  ASSERT_TRUE(Start("Developer.exe"));

  ASSERT_TRUE(SelectCatalog("Locked"));
  Click(IDC_NEXT);
  EXPECT_EQ(Page(), IDD_PAGE_SELECT);
  ASSERT_EQ(designertest::g_boxes.size(), 1u);
  EXPECT_EQ(designertest::g_boxes[0], "This catalog is marked as read only\r\nCan't edit a read only catalog.");

  designertest::g_boxes.clear();
  ASSERT_TRUE(SelectCatalog("Damaged"));
  Click(IDC_NEXT);
  EXPECT_EQ(Page(), IDD_PAGE_SELECT);
  ASSERT_EQ(designertest::g_boxes.size(), 1u);
  EXPECT_NE(designertest::g_boxes[0].find("is damaged and was not opened"), std::string::npos) << designertest::g_boxes[0];
  EXPECT_EQ(tsltest::ReadFileBytes(damaged), bytes);
  EXPECT_EQ(designer::State().open, nullptr);
  SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A catalogue damaged in its middle, cut short or written by a newer build
// is refused every way the user has to it (opening it, a new catalogue
// based on it), and when the user then closes Developer it is still byte
// for byte as it was and nothing was made beside it.
TEST_F(DesignerSetsTest, UnreadableCatalogsStayAsTheyWereWhenTheUserLeaves) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* box;
  };
  const Case cases[] = {
      {"Damaged",
       "<?xml version=\"1.0\"?>\r\n<tessaline-catalogue>\r\n  <content>\r\n    <\x01tem name=\"x\" />\r\n"
       "  </content>\r\n</tessaline-catalogue>\r\n",
       "is damaged and was not opened"},
      {"Cut", "<?xml version=\"1.0\"?>\r\n<tessaline-catalogue>\r\n  <content>\r\n    <item name=\"cut",
       "is damaged and was not opened"},
      {"Newer",
       "<?xml version=\"1.0\"?>\r\n<tessaline-catalogue generator=\"Future 9\" version=\"655360\" "
       "build=\"4294967295\">\r\n  <content>\r\n    <item name=\"x\" />\r\n  </content>\r\n"
       "</tessaline-catalogue>\r\n",
       "was created with Future 9 and was not opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_.file(std::string("Company\\") + c.name + ".tsk");
    ASSERT_TRUE(tsltest::WriteFileBytes(path, c.bytes));
    const std::vector<std::string> company = tsltest::ListFolder(folder_.file("Company"));
    ASSERT_TRUE(Start("Developer.exe"));
    ASSERT_TRUE(SelectCatalog(c.name));
    designertest::g_boxes.clear();
    Click(IDC_NEXT);
    EXPECT_EQ(Page(), IDD_PAGE_SELECT);
    EXPECT_EQ(designer::State().open, nullptr);
    Command(IDM_CATALOG_NEW);
    ASSERT_EQ(designertest::g_boxes.size(), 2u);
    for (const std::string& box : designertest::g_boxes) EXPECT_NE(box.find(c.box), std::string::npos) << box;
    SendMessageA(main_, WM_CLOSE, 0, 0);
    tsltest::PumpPendingMessages();
    EXPECT_FALSE(IsWindow(main_)) << "Developer did not close";
    Close();
    EXPECT_EQ(tsltest::ReadFileBytes(path), c.bytes);
    EXPECT_EQ(tsltest::ListFolder(folder_.file("Company")), company);
  }
}

TEST_F(DesignerSetsTest, EditorPassesOverPagesWhosePromptDeveloperHid) {
  // A department catalogue whose start page Developer hid.
  CatalogueTree* tree = nullptr;
  CreateCatalogueTree(&tree);
  RecordNode* hidden = NewCataloguePrompt(IDC_PROMPT_START);
  hidden->flags = PROMPT_HIDDEN_IN_EDITING;
  AppendToLinkedList(&tree->lists[CATALOGUE_PROMPTS], nullptr, hidden, nullptr);
  ASSERT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, folder_.file("Department\\Quiet.tsk").c_str()), 1);
  FreeCatalogueTree(&tree);
  ASSERT_TRUE(Start("Editor.exe"));
  ASSERT_TRUE(SelectCatalog("Quiet"));
  Click(IDC_NEXT);
  EXPECT_EQ(Page(), IDD_PAGE_PROPERTIES);
  EXPECT_EQ(designer::PreviousPageFrom(IDD_PAGE_PROPERTIES), IDD_PAGE_SELECT);
  // Back without changes goes straight to the list.
  Click(IDC_BACK);
  EXPECT_EQ(Page(), IDD_PAGE_SELECT);
  EXPECT_TRUE(designertest::g_boxes.empty());
}

}  // namespace

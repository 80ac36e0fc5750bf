// modprint's property pages under Xvfb, each opened for its record in a
// stand-in sheet: the layout page's template list (the program folder's
// print templates) and its words, and the properties grid with its file
// rows, added and deleted rows and edits that reach the record at once.
// Each page is screenshotted.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/settings/runtime_files.h"
#include "common/settings/settings.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"
#include "plugins/navigation/modtoc/tests/record_page_double.h"
#include "plugins/output/modprint/modprint.h"
#include "plugins/output/modprint/print_ids.h"
#include "plugins/output/modprint/print_records.h"
#include "plugins/shared/plugin_records.h"
#include "interfaces/record_flags.h"

namespace {

using namespace modprint;

using pagetest::CountDirty;
using pagetest::g_dirty;

class PrintPage : public pagetest::RecordPageTest {
 public:
  static void SetUpTestSuite() {
    RecordPageTest::SetUpTestSuite();
    host_ = new hosttest::HostBinding;
    ASSERT_NE(host_->Bind(), 0);
    host_->table.SetDirtyFlag = CountDirty;
    tslplugin::SetTable(&host_->table);
    BindRecordPages(GetModuleHandleA(nullptr), tslplugin::Table);
    RegisterPrintRecords();
  }
  static void TearDownTestSuite() {
    tslplugin::SetTable(nullptr);
    delete host_;
    RecordPageTest::TearDownTestSuite();
  }
  void SetUp() override {
    ASSERT_TRUE(registry_.active());
    // The program folder, with the print templates the layout page lists.
    ASSERT_TRUE(WriteOption(program_.path().c_str(), "ProgramDir"));
    templates_ = program_.file("Printer Templates");
    CreateDirectoryA(templates_.c_str(), nullptr);
    g_dirty = 0;
  }
  void TearDown() override { Close(); }
  // The page goes before its records.
  void Close() {
    RecordPageTest::TearDown();
    if (page_record_) host_->table.DeleteAllFromLinkedList(&page_record_);
  }

  // A property record of fresh default settings.
  RecordNode* DefaultProperty(int16_t type) {
    Close();
    page_record_ = CreateDefaultPrintRecords();
    RecordNode* record = tslplugin::FindPropertyOf(page_record_, type);
    EXPECT_NE(record, nullptr);
    return record;
  }
  // The same with its page opened.
  RecordNode* OpenProperty(int dialog, DLGPROC proc, int16_t type) {
    RecordNode* record = DefaultProperty(type);
    EXPECT_NE(Open(dialog, proc, record), nullptr);
    return record;
  }
  void AddTemplate(const char* name) { tsltest::WriteFileBytes(templates_ + "\\" + name, "<html></html>"); }
  std::vector<std::string> ComboEntries(int id) {
    std::vector<std::string> entries;
    const LRESULT count = SendDlgItemMessageA(page_, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[300] = "";
      SendDlgItemMessageA(page_, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      entries.push_back(text);
    }
    return entries;
  }
  LRESULT Limit(int id) { return SendDlgItemMessageA(page_, id, EM_GETLIMITTEXT, 0, 0); }

  HWND Grid() { return GetDlgItem(page_, IDC_PRINT_GRID); }
  int Rows() { return static_cast<int>(SendMessageA(Grid(), LB_GETCOUNT, 0, 0)); }
  RecordNode* Row(int row) {
    return reinterpret_cast<RecordNode*>(SendMessageA(Grid(), LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
  }
  std::vector<std::string> Names(RecordNode* list) {
    std::vector<std::string> names;
    for (RecordNode* prop = list->child; prop; prop = prop->next)
      names.push_back(RecordData<PrintPropData>(prop)->name);
    return names;
  }
  HWND VisibleEditor() {
    for (HWND child = GetWindow(Grid(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char name[32] = "";
      GetClassNameA(child, name, sizeof name);
      if (IsWindowVisible(child) && lstrcmpA(name, "ScrollBar") != 0) return child;
    }
    return nullptr;
  }
  std::string EditorClass() {
    char name[32] = "";
    if (HWND editor = VisibleEditor()) GetClassNameA(editor, name, sizeof name);
    return name;
  }
  void BeginEdit(int row, int column) {
    SendMessageA(Grid(), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(Grid(), PROPERTYM_BEGINEDIT, static_cast<WPARAM>(column), 0);
    tsltest::PumpPendingMessages();
  }
  void TypeIntoEditor(const char* text) {
    HWND editor = VisibleEditor();
    ASSERT_NE(editor, nullptr);
    SetWindowTextA(editor, text);
    SendMessageA(Grid(), PROPERTYM_ENDEDIT, 0, 0);
    tsltest::PumpPendingMessages();
  }
  void Command(UINT id) {
    SendMessageA(page_, WM_COMMAND, id, 0);
    tsltest::PumpPendingMessages();
  }

  static inline hosttest::HostBinding* host_ = nullptr;
  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir program_;
  std::string templates_;
  RecordNode* page_record_ = nullptr;
};

TEST_F(PrintPage, ThePagePageShowsItsPicture) {
  page_record_ = CreateDefaultPrintRecords();
  ASSERT_NE(OpenRegistered(host_->table, REC_PRINT_PAGE, IDD_PRINT_WINDOW, page_record_), nullptr);
  EXPECT_TRUE(ShowsBitmap(IDC_PRINT_PICTURE));
  EXPECT_FALSE(Screenshot("print_page_window.bmp").empty());
}

// The template list holds the program folder's "*.htm" files by name,
// nothing else; the stored template is selected, or the first entry when
// it is not listed (and then Apply stores that entry).
TEST_F(PrintPage, TheLayoutListsTheInstalledTemplatesAndSelectsTheStoredOne) {
  for (const char* name : {"Handbook.htm", "Letter.htm", "Default printer layout.htm", "notes.txt"})
    AddTemplate(name);
  CreateDirectoryA((templates_ + "\\Old.htm").c_str(), nullptr);
  // The project is marked changed only when Apply changed the record.
  const struct {
    const char* stored;
    const char* selected;
    int dirty;
  } cases[] = {
      {"Default printer layout", "Default printer layout", 0},
      {"Letter", "Letter", 0},
      {"Removed since", "Default printer layout", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    RecordNode* layout = DefaultProperty(REC_PRINT_LAYOUT);
    ASSERT_NE(layout, nullptr);
    lstrcpyA(RecordData<PrintLayoutData>(layout)->templateName, c.stored);
    ASSERT_NE(Open(IDD_PRINT_LAYOUT, reinterpret_cast<DLGPROC>(DoPrintLayoutMsgs), layout), nullptr);
    EXPECT_EQ(ComboEntries(IDC_PRINT_TEMPLATE),
              (std::vector<std::string>{"Default printer layout", "Handbook", "Letter"}));
    EXPECT_EQ(Text(IDC_PRINT_TEMPLATE), c.selected);
    g_dirty = 0;
    ASSERT_TRUE(Apply());
    EXPECT_STREQ(RecordData<PrintLayoutData>(layout)->templateName, c.selected);
    EXPECT_EQ(g_dirty, c.dirty);
  }
  EXPECT_FALSE(Screenshot("print_page_layout.bmp").empty());
}

// A template folder the system stops listing midway: the stored template
// may lie beyond where it stopped, so it is offered and stays selected,
// and Apply keeps it instead of the first template listed.
TEST_F(PrintPage, AStoredTemplateBeyondAListingCutShortIsKept) {
  for (const char* name : {"Default printer layout.htm", "Handbook.htm", "Letter.htm", "Zebra.htm"}) AddTemplate(name);
  RecordNode* layout = DefaultProperty(REC_PRINT_LAYOUT);
  ASSERT_NE(layout, nullptr);
  lstrcpyA(RecordData<PrintLayoutData>(layout)->templateName, "Zebra");
  {
    const tsltest::ListingStopsShort stops(L"Letter.htm");
    ASSERT_NE(Open(IDD_PRINT_LAYOUT, reinterpret_cast<DLGPROC>(DoPrintLayoutMsgs), layout), nullptr);
  }
  EXPECT_EQ(Text(IDC_PRINT_TEMPLATE), "Zebra");
  g_dirty = 0;
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(RecordData<PrintLayoutData>(layout)->templateName, "Zebra");
  EXPECT_EQ(g_dirty, 0);
}

TEST_F(PrintPage, TheLayoutsWordsTakeThirtyTwoCharactersAndApplyStoresThem) {
  AddTemplate("Handbook.htm");
  RecordNode* layout =
      OpenProperty(IDD_PRINT_LAYOUT, reinterpret_cast<DLGPROC>(DoPrintLayoutMsgs), REC_PRINT_LAYOUT);
  ASSERT_NE(layout, nullptr);
  const struct {
    int id;
    const char* shown;
    const char* typed;
  } fields[] = {
      {IDC_PRINT_SEE, "See", "Siehe"},
      {IDC_PRINT_ON_PAGE, "on page", "auf Seite"},
      {IDC_PRINT_SEE_PAGE, "See page", "Siehe Seite"},
  };
  for (const auto& field : fields) {
    EXPECT_EQ(Text(field.id), field.shown);
    EXPECT_EQ(Limit(field.id), 32);
    Type(field.id, field.typed);
  }
  SendDlgItemMessageA(page_, IDC_PRINT_TEMPLATE, CB_SETCURSEL, 0, 0);
  ASSERT_TRUE(Apply());
  const auto* d = RecordData<PrintLayoutData>(layout);
  EXPECT_STREQ(d->see, "Siehe");
  EXPECT_STREQ(d->page, "auf Seite");
  EXPECT_STREQ(d->seePage, "Siehe Seite");
  EXPECT_STREQ(d->templateName, "Handbook");
  EXPECT_EQ(g_dirty, 1);
}

// The program folder as it is built offers the default template, selected
// for new settings, and holds the logo the default properties name.
TEST_F(PrintPage, TheProgramFolderOffersTheDefaultTemplateAndLogo) {
  ASSERT_TRUE(WriteOption(tsltest::TestProgramFolder().c_str(), "ProgramDir"));
  RecordNode* layout =
      OpenProperty(IDD_PRINT_LAYOUT, reinterpret_cast<DLGPROC>(DoPrintLayoutMsgs), REC_PRINT_LAYOUT);
  ASSERT_NE(layout, nullptr);
  const std::vector<std::string> entries = ComboEntries(IDC_PRINT_TEMPLATE);
  EXPECT_NE(std::find(entries.begin(), entries.end(), "Default printer layout"), entries.end());
  EXPECT_EQ(Text(IDC_PRINT_TEMPLATE), "Default printer layout");
  EXPECT_FALSE(Screenshot("print_page_layout_installed.bmp").empty());
  RecordNode* list = DefaultProperty(REC_PRINT_PROP);
  ASSERT_NE(list, nullptr);
  std::string logo;
  for (RecordNode* prop = list->child; prop; prop = prop->next)
    if (lstrcmpA(RecordData<PrintPropData>(prop)->name, "logo") == 0) logo = RecordData<PrintPropData>(prop)->value;
  EXPECT_EQ(logo, tsltest::TestProgramFolder() + "\\" + tsl::runtime::kDefaultPrintLogo);
  EXPECT_TRUE(tsltest::FileExists(logo)) << logo;
}

// Without a template folder the list stays empty and Apply keeps the
// stored template while it stores the words.
TEST_F(PrintPage, WithoutTemplatesTheStoredTemplateIsKept) {
  RemoveDirectoryA(templates_.c_str());
  RecordNode* layout =
      OpenProperty(IDD_PRINT_LAYOUT, reinterpret_cast<DLGPROC>(DoPrintLayoutMsgs), REC_PRINT_LAYOUT);
  ASSERT_NE(layout, nullptr);
  EXPECT_TRUE(ComboEntries(IDC_PRINT_TEMPLATE).empty());
  Type(IDC_PRINT_SEE, "Voir");
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(RecordData<PrintLayoutData>(layout)->templateName, "Default printer layout");
  EXPECT_STREQ(RecordData<PrintLayoutData>(layout)->see, "Voir");
}

// One row per property; the logo's value is edited with the file editor,
// a text's in place; an edit reaches the record at once.
TEST_F(PrintPage, ThePropertiesShowOneRowPerPropertyWithAFileEditorForFiles) {
  RecordNode* list =
      OpenProperty(IDD_PRINT_PROPERTIES, reinterpret_cast<DLGPROC>(DoPrintPropMsgs), REC_PRINT_PROP);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(Rows(), 8);
  EXPECT_EQ(Row(0), list->child);
  EXPECT_FALSE(Screenshot("print_page_properties.bmp").empty());
  const struct {
    int row;
    const char* name;
    const char* editor;
    const char* typed;
  } cases[] = {
      {0, "title", "Edit", "Installing Tessaline"},
      {3, "logo", "DD_FILE", "D:\\art\\logo.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordNode* prop = Row(c.row);
    ASSERT_NE(prop, nullptr);
    EXPECT_STREQ(RecordData<PrintPropData>(prop)->name, c.name);
    BeginEdit(c.row, 1);
    EXPECT_EQ(EditorClass(), c.editor);
    TypeIntoEditor(c.typed);
    EXPECT_STREQ(RecordData<PrintPropData>(prop)->value, c.typed);
  }
  BeginEdit(1, 0);
  TypeIntoEditor("editor");
  EXPECT_STREQ(RecordData<PrintPropData>(Row(1))->name, "editor");
  EXPECT_EQ(g_dirty, 3);
}

// The menu's add commands append an empty row (a file row for a file
// property) and open its name for typing; delete removes the selected
// row's record.
TEST_F(PrintPage, PropertiesAreAddedAndDeletedFromTheMenu) {
  RecordNode* list =
      OpenProperty(IDD_PRINT_PROPERTIES, reinterpret_cast<DLGPROC>(DoPrintPropMsgs), REC_PRINT_PROP);
  ASSERT_NE(list, nullptr);
  const struct {
    UINT command;
    const char* name;
    uint32_t flags;
  } adds[] = {{IDM_ADD_TEXT_PROPERTY, "edition", 0}, {IDM_ADD_FILE_PROPERTY, "stamp", VALUE_IS_PATH}};
  int rows = 8;
  for (const auto& add : adds) {
    SCOPED_TRACE(add.name);
    Command(add.command);
    ASSERT_EQ(Rows(), ++rows);
    RecordNode* prop = Row(rows - 1);
    EXPECT_EQ(prop->parent, list);
    EXPECT_EQ(prop->flags, add.flags);
    EXPECT_STREQ(RecordData<PrintPropData>(prop)->name, "");
    EXPECT_EQ(EditorClass(), "Edit") << "a new row opens with its name";
    TypeIntoEditor(add.name);
  }
  EXPECT_EQ(g_dirty, 4);  // two adds, two names
  EXPECT_FALSE(Screenshot("print_page_properties_added.bmp").empty());

  SendMessageA(Grid(), LB_SETCURSEL, 3, 0);  // logo
  Command(IDM_DELETE_PROPERTY);
  EXPECT_EQ(Rows(), 9);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"title", "author", "copyright", "toc_heading",
                                                   "appendix_heading", "glossary_heading",
                                                   "index_heading", "edition", "stamp"}));
  EXPECT_EQ(g_dirty, 5);
  // Nothing selected: delete does nothing.
  SendMessageA(Grid(), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  Command(IDM_DELETE_PROPERTY);
  EXPECT_EQ(Rows(), 9);
  EXPECT_EQ(g_dirty, 5);
}

}  // namespace

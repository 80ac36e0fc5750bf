// Page 208, the catalogue's window layouts: Developer makes a layout for
// the base module's browser engine, sees the engine's layout in the
// preview, edits it there, and finds the edit again after saving and
// reopening the catalogue. Deleting a layout's files keeps the files
// another layout still names.
#include "apps/designer/modbase_binding.h"
#include "apps/designer/tests/designer_fixture.h"
#include "common/tests/support/combo_font_check.h"
#include "host/tests/unreadable_publishing_projects.h"
#include "host/designer/designer_ids.h"

namespace {

using designertest::DesignerTest;

// Fills an item dialog (its name, and a template for dialog 216) and
// presses OK while it runs.
class LayoutDialogAnswer {
 public:
  explicit LayoutDialogAnswer(const char* name, const char* caption = "Properties for layout item",
                              const char* templatePath = nullptr) {
    name_ = name;
    caption_ = caption;
    template_ = templatePath;
    shown_ = false;
    timer_ = SetTimer(nullptr, 0, 30, Answer);
  }
  ~LayoutDialogAnswer() { KillTimer(nullptr, timer_); }
  LayoutDialogAnswer(const LayoutDialogAnswer&) = delete;
  LayoutDialogAnswer& operator=(const LayoutDialogAnswer&) = delete;
  static bool shown() { return shown_; }

 private:
  static void CALLBACK Answer(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA(MAKEINTATOM(32770), caption_);
    if (!dialog || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, timer);
    shown_ = true;
    SetDlgItemTextA(dialog, IDC_ITEM_NAME, name_);
    if (template_) SetDlgItemTextA(dialog, IDC_ITEM_TEMPLATE, template_);
    designertest::SnapDialog(dialog, template_ ? "designer_header_item_dialog.bmp" : "designer_layout_item_dialog.bmp");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  }
  static inline const char* name_ = "";
  static inline const char* caption_ = "";
  static inline const char* template_ = nullptr;
  static inline bool shown_ = false;
  UINT_PTR timer_ = 0;
};

class WindowLayoutsTest : public DesignerTest {
 protected:
  HWND Preview() const { return Item(IDC_LAYOUT_PREVIEW); }
  RecordNode* Layouts() const { return designer::State().tree->lists[CATALOGUE_LAYOUTS]; }
  std::string Names() const {
    std::string names;
    for (RecordNode* record = Layouts(); record; record = record->next)
      names += (names.empty() ? "" : ",") + std::string(RecordData<CatalogueItemData>(record)->name);
    return names;
  }
  RecordNode* NewLayout(const char* name) {
    LayoutDialogAnswer answer(name);
    Command(IDM_CONTENT_NEW);
    EXPECT_TRUE(LayoutDialogAnswer::shown());
    RecordNode* last = Layouts();
    while (last && last->next) last = last->next;
    return last;
  }
  void GoToLayouts(const char* catalog) {
    OpenPropertiesPage("Developer.exe", catalog);
    Click(IDC_NEXT);
    ASSERT_EQ(Page(), IDD_PAGE_GALLERY);
    Click(IDC_NEXT);
    ASSERT_EQ(Page(), IDD_PAGE_STYLES);
    Click(IDC_NEXT);
    ASSERT_EQ(Page(), IDD_PAGE_HEADERS);
    Click(IDC_NEXT);
    ASSERT_EQ(Page(), IDD_PAGE_WINDOWS);
  }
  static int Frames(const std::string& path) {
    const std::string text = tsltest::ReadFileBytes(path);
    int count = 0;
    for (size_t at = text.find("<frame "); at != std::string::npos; at = text.find("<frame ", at + 1)) ++count;
    return count;
  }
};

TEST_F(WindowLayoutsTest, ALayoutIsMadeEditedInThePreviewAndKeptAcrossASave) {
  MakeCatalog("Company", "Sales");
  GoToLayouts("Sales");
  // The chosen layout's project is missing: the preview says so.
  EXPECT_EQ(ShownEngineLayout(Preview()), nullptr);
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_NEXT)));
  Screenshot("designer_window_layouts_missing.bmp");

  RecordNode* browser = NewLayout("Browser");
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(Names(), "Standard,Browser");
  const std::string project = RecordData<CatalogueItemData>(browser)->href;
  EXPECT_EQ(project.rfind(folder_.file("Company\\content\\"), 0), 0u) << project;
  EXPECT_EQ(project.substr(project.size() - 4), ".tsl");
  EXPECT_TRUE(tsltest::FileExists(project));
  EXPECT_EQ(RecordData<CatalogueItemData>(browser)->level, (7 << 16) | 1);
  EXPECT_STREQ(designer::State().tree->windowLayout, "Browser");
  HWND engine = ShownEngineLayout(Preview());
  ASSERT_NE(engine, nullptr);

  // A frame split in the engine's own window.
  const int before = Frames(project);
  HWND pane = GetWindow(engine, GW_CHILD);
  ASSERT_NE(pane, nullptr);
  SendMessageA(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  SendMessageA(pane, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  SendMessageA(Preview(), WM_COMMAND, IDM_FRAME_SPLIT_COLS, 0);
  tsltest::PumpPendingMessages();
  EXPECT_TRUE(IsLayoutPreviewModified(Preview()));
  Screenshot("designer_window_layouts.bmp");

  // Leaving the page writes the layout; Finish saves the catalogue.
  Click(IDC_NEXT);
  ASSERT_EQ(Page(), IDD_PAGE_FINISH);
  EXPECT_GT(Frames(project), before);
  designertest::g_answers = {IDNO};
  Click(IDC_FINISH);
  ASSERT_EQ(Page(), IDD_PAGE_SELECT);

  CatalogueTree* saved = nullptr;
  CatalogueReadProblem problem;
  ASSERT_EQ(ReadCatalogueFileChecked(nullptr, GetModuleHandleA(nullptr), &saved,
                                     folder_.file("Company\\Sales.tsk").c_str(), &problem),
            1);
  EXPECT_STREQ(saved->windowLayout, "Browser");
  ASSERT_NE(saved->lists[CATALOGUE_LAYOUTS], nullptr);
  RecordNode* kept = saved->lists[CATALOGUE_LAYOUTS]->next;
  ASSERT_NE(kept, nullptr);
  // The organizer gathered the project into the catalogue's component folder.
  const std::string gathered = folder_.file("Company\\Sales\\window layouts\\Browser.tsl");
  EXPECT_STREQ(RecordData<CatalogueItemData>(kept)->href, gathered.c_str());
  EXPECT_GT(Frames(gathered), before);
  EXPECT_EQ(RecordData<CatalogueItemData>(kept)->level, (7 << 16) | 1);
  FreeCatalogueTree(&saved);

  // Opened again, the page shows the edited layout.
  ASSERT_TRUE(SelectCatalog("Sales"));
  Click(IDC_NEXT);
  Click(IDC_START);
  Click(IDC_NEXT);
  Click(IDC_NEXT);
  Click(IDC_NEXT);
  Click(IDC_NEXT);
  ASSERT_EQ(Page(), IDD_PAGE_WINDOWS);
  engine = ShownEngineLayout(Preview());
  ASSERT_NE(engine, nullptr);
  EXPECT_FALSE(IsLayoutPreviewModified(Preview()));
  Screenshot("designer_window_layouts_reopened.bmp");
}

// A layout made and left without an edit is written with the engine's
// settings, read back by the project reader a build uses: without them
// every build of the layout is refused.
TEST_F(WindowLayoutsTest, ALayoutLeftUneditedIsSavedWithTheEnginesSettings) {
  MakeCatalog("Company", "Sales");
  GoToLayouts("Sales");
  RecordNode* browser = NewLayout("Browser");
  ASSERT_NE(browser, nullptr);
  const std::string project = RecordData<CatalogueItemData>(browser)->href;
  ASSERT_NE(ShownEngineLayout(Preview()), nullptr);
  Click(IDC_NEXT);
  ASSERT_EQ(Page(), IDD_PAGE_FINISH);

  UINT failure = 0;
  CallbackTable* table = designer::AcquireModbase(&failure);
  ASSERT_NE(table, nullptr) << failure;
  designer::ProjectLists lists;
  designer::UseProjectLists(&lists);
  ModuleEntry* base = table->GetModulePntr(MODULE_MODBASE, 1);
  ASSERT_NE(base, nullptr);
  EXPECT_NE(base->proc(0, EXTM_READPROJECT, 0, reinterpret_cast<LPARAM>(project.c_str())), 0) << project;
  RecordNode* global = table->GlobalSettingsList;
  while (global && global->type != REC_GLOBAL_PROPERTIES) global = global->next;
  ASSERT_NE(global, nullptr);
  auto* settings = RecordData<GlobalPropertiesData>(global);
  EXPECT_EQ(settings->module, 1);
  EXPECT_EQ(settings->item, 7);
  EXPECT_NE(settings->engineSettings, nullptr) << tsltest::ReadFileBytes(project);
  table->DeleteAllFromLinkedList(&settings->engineSettings);
  table->DeleteAllFromLinkedList(&table->TocLayoutList);
  table->DeleteAllFromLinkedList(&table->GlobalSettingsList);
  designer::ReturnProjectLists(&lists);
  designer::ReleaseModbase();
}

// The chosen window layout whose project cannot be read whole (damaged,
// cut short, written by a newer version) shows no layout; leaving the page
// and saving the catalogue, which runs the organizer, leave the project
// where it is, byte for byte as it was.
TEST_F(WindowLayoutsTest, ALayoutWhoseProjectCannotBeReadIsShownNoneAndKeptAsItWas) {
  // A layout made, chosen and saved, which the organizer gathers.
  MakeCatalog("Company", "Sales");
  GoToLayouts("Sales");
  ASSERT_NE(NewLayout("Browser"), nullptr);
  ASSERT_NE(ShownEngineLayout(Preview()), nullptr);
  Click(IDC_NEXT);
  designertest::g_answers = {IDNO};
  Click(IDC_FINISH);
  ASSERT_EQ(Page(), IDD_PAGE_SELECT);
  Close();
  const std::string project = folder_.file("Company\\Sales\\window layouts\\Browser.tsl");
  const auto cases = hosttest::UnreadablePublishingProjectsFrom(tsltest::ReadFileBytes(project));
  ASSERT_FALSE(cases.empty()) << project;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(project, c.text));
    const std::vector<std::string> beside = tsltest::ListFolder(folder_.file("Company\\Sales\\window layouts"));
    GoToLayouts("Sales");
    EXPECT_STREQ(designer::State().tree->windowLayout, "Browser");
    EXPECT_EQ(ShownEngineLayout(Preview()), nullptr);
    Click(IDC_NEXT);
    ASSERT_EQ(Page(), IDD_PAGE_FINISH);
    designertest::g_answers = {IDNO};
    Click(IDC_FINISH);
    ASSERT_EQ(Page(), IDD_PAGE_SELECT);
    Close();
    EXPECT_EQ(tsltest::ReadFileBytes(project), c.text);
    EXPECT_EQ(tsltest::ListFolder(folder_.file("Company\\Sales\\window layouts")), beside) << "nothing made beside it";
  }
}

TEST_F(WindowLayoutsTest, AHeaderAndFooterLayoutIsMadeAndChosen) {
  MakeCatalog("Company", "Sales");
  OpenPropertiesPage("Developer.exe", "Sales");
  Click(IDC_NEXT);
  Click(IDC_NEXT);
  Click(IDC_NEXT);
  ASSERT_EQ(Page(), IDD_PAGE_HEADERS);
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_NEXT)));  // "Simple" is chosen
  const std::string dot = folder_.file("Content\\letters.dot");
  ASSERT_TRUE(tsltest::WriteFileBytes(dot, "template"));
  {
    LayoutDialogAnswer answer("Letters", "Properties for header and footer item", dot.c_str());
    Command(IDM_CONTENT_NEW);
    EXPECT_TRUE(LayoutDialogAnswer::shown());
  }
  RecordNode* footers = designer::State().tree->lists[CATALOGUE_FOOTERS];
  ASSERT_NE(footers, nullptr);
  ASSERT_NE(footers->next, nullptr);
  EXPECT_STREQ(RecordData<CatalogueItemData>(footers->next)->name, "Letters");
  EXPECT_STREQ(RecordData<CatalogueItemData>(footers->next)->href, dot.c_str());
  EXPECT_STREQ(designer::State().tree->footerLayout, "Letters");
  EXPECT_TRUE(designer::State().modified);
  Screenshot("designer_header_layouts.bmp");
  // Delete with Yes takes the layout; the template it names is the
  // author's (not in the catalogue's own folder) and stays, which is said.
  designertest::g_answers = {IDYES};
  Command(IDM_CONTENT_DELETE);
  EXPECT_EQ(tsltest::ReadFileBytes(dot), "template");
  EXPECT_EQ(designertest::g_boxes.back(), "\"" + dot + "\" was kept: only files in the catalog's own folder \"" +
                                              folder_.file("Company\\Sales") + "\" are deleted with its items.");
  EXPECT_EQ(designer::State().tree->lists[CATALOGUE_FOOTERS]->next, nullptr);
}

// The style, header and footer, and window layout pages' lists read in
// the page's font, closed and dropped down.
TEST_F(WindowLayoutsTest, TheLayoutChoicesReadInThePagesFont) {
  MakeCatalog("Company", "Sales");
  OpenPropertiesPage("Developer.exe", "Sales");
  Click(IDC_NEXT);
  ASSERT_EQ(Page(), IDD_PAGE_GALLERY);
  const struct {
    int page, combo;
  } pages[] = {{IDD_PAGE_STYLES, IDC_STYLE_LAYOUTS}, {IDD_PAGE_HEADERS, IDC_HEADER_LAYOUTS}, {IDD_PAGE_WINDOWS, IDC_WINDOW_LAYOUTS}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    Click(IDC_NEXT);
    ASSERT_EQ(Page(), p.page);
    HWND combo = Item(p.combo);
    ASSERT_NE(combo, nullptr);
    const auto name = [combo](int entry) {
      const LRESULT data = SendMessageA(combo, CB_GETITEMDATA, entry, 0);
      if (data == 0 || data == CB_ERR) return std::string();
      return std::string(RecordData<CatalogueItemData>(reinterpret_cast<RecordNode*>(data))->name);
    };
    const int shown = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    ASSERT_NE(shown, CB_ERR) << "the catalogue's layout is chosen";
    tsltest::ExpectComboDrawnInThePagesFont(GetParent(combo), p.combo, name(shown));
    tsltest::ExpectDroppedListInThePagesFont(GetParent(combo), p.combo, name);
  }
}

TEST_F(WindowLayoutsTest, DeletingALayoutsFilesKeepsTheFilesAnotherLayoutNames) {
  MakeCatalog("Company", "Sales");
  GoToLayouts("Sales");
  RecordNode* first = NewLayout("First");
  ASSERT_NE(first, nullptr);
  const std::string project = RecordData<CatalogueItemData>(first)->href;
  // A second layout naming the same project, as the organizer leaves two
  // layouts that came from one file.
  RecordNode* second = NewCatalogueItem(0, "Second");
  lstrcpyA(RecordData<CatalogueItemData>(second)->href, project.c_str());
  AppendToLinkedList(&designer::State().tree->lists[CATALOGUE_LAYOUTS], nullptr, second, first);

  SendMessageA(Item(IDC_WINDOW_LAYOUTS), CB_SETCURSEL, 1, 0);
  SendMessageA(main_, WM_COMMAND, MAKEWPARAM(IDC_WINDOW_LAYOUTS, CBN_SELCHANGE), 0);
  designertest::g_answers = {IDYES};
  Command(IDM_CONTENT_DELETE);
  EXPECT_EQ(Names(), "Standard,Second");
  EXPECT_TRUE(tsltest::FileExists(project));

  // Cancel keeps the layout; Yes on the last one that names it deletes it.
  SendMessageA(Item(IDC_WINDOW_LAYOUTS), CB_SETCURSEL, 1, 0);
  SendMessageA(main_, WM_COMMAND, MAKEWPARAM(IDC_WINDOW_LAYOUTS, CBN_SELCHANGE), 0);
  designertest::g_answers = {IDCANCEL};
  Command(IDM_CONTENT_DELETE);
  EXPECT_EQ(Names(), "Standard,Second");
  designertest::g_answers = {IDYES};
  Command(IDM_CONTENT_DELETE);
  EXPECT_EQ(Names(), "Standard");
  EXPECT_FALSE(tsltest::FileExists(project));
  EXPECT_EQ(designertest::g_boxes.back(), "Do you wish to remove the content and bitmap files as well?");
}

}  // namespace

namespace {

TEST_F(WindowLayoutsTest, ChoosingTheHelp2EngineAsksFirstAndNoMakesNoFile) {
  MakeCatalog("Company", "Sales");
  GoToLayouts("Sales");
  const std::string content = folder_.file("Company\\content");
  const size_t before = tsltest::ListFolder(content).size();
  bool listed = false;
  bool stayed = false;
  {
    designertest::DialogDriver driver("Properties for layout item", [&](HWND dialog) {
      SetDlgItemTextA(dialog, IDC_ITEM_NAME, "Collection");
      HWND type = GetDlgItem(dialog, IDC_LAYOUT_TYPE);
      const LRESULT count = SendMessageA(type, CB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) {
        if (SendMessageA(type, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) != static_cast<LRESULT>(5 | (1 << 16)))
          continue;
        SendMessageA(type, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        listed = true;
      }
      designertest::g_answers = {IDNO};
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
      stayed = IsWindow(dialog) && IsWindowVisible(dialog);
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(IDM_CONTENT_NEW);
    ASSERT_TRUE(designertest::DialogDriver::done());
  }
  ASSERT_TRUE(listed) << "the Help 2 engine is not among the output types";
  EXPECT_TRUE(stayed);
  ASSERT_FALSE(designertest::g_boxes.empty());
  EXPECT_EQ(designertest::g_boxes.back(),
            "Microsoft is currently developing Help 2. You will need to have the Vendor/MVP preview installed to view "
            "Help 2 systems.\r\nDo you still wish to use Help 2 layout?");
  EXPECT_EQ(Names(), "Standard");
  EXPECT_EQ(tsltest::ListFolder(content).size(), before);
}

}  // namespace

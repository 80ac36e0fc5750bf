// modchm's property pages under Xvfb, each opened for its record in a
// stand-in sheet, driven through its controls and applied: what each shows,
// what apply stores, what it leaves alone, and the target page keeping its
// edits and the size window in step. Each page is screenshotted.
#include <windows.h>

#include <string>

#include "common/controls/edit_fields.h"
#include "host/tests/host_binding.h"
#include "common/tests/support/record_page_test.h"
#include "plugins/output/modchm/hh_page_ids.h"
#include "plugins/output/modchm/hh_records.h"
#include "plugins/shared/layout_designer/size_window.h"
#include "common/win/handles.h"

namespace {

// The buttons a new main pane shows, and Home.
constexpr uint32_t kShownButtons = HHBUTTONS_HIDE | HHBUTTONS_BACK | HHBUTTONS_HOME | HHBUTTONS_OPTIONS | HHBUTTONS_PRINT;
// The tabs of a new contents pane.
constexpr uint32_t kNewTabs = HHTABS_CONTENTS | HHTABS_INDEX | HHTABS_SEARCH;

using namespace modchm;

using pagetest::ApplyPage;
using pagetest::CountDirty;
using pagetest::g_dirty;
using pagetest::g_updates;

// Fixture for the page tests. The host binding, window classes and record handlers are set up once
// per suite; the counters and the records in owned_ belong to a single test. A test gets a record
// from Make or Pane, opens its page with OpenFor, drives the controls with the base class's
// helpers and then reads the record's data directly.
class HhPage : public pagetest::RecordPageTest {
 public:
  // gtest runs this for HhPage's suite and again for HhTargetPage's, so TearDownTestSuite has to
  // undo each registration or the second round would find the window classes already taken.
  static void SetUpTestSuite() {
    RecordPageTest::SetUpTestSuite();
    ASSERT_NE(RegisterEditSpinClass(GetModuleHandleA(nullptr)), 0);
    ASSERT_TRUE(tsldesigner::RegisterSizeWindowClasses(GetModuleHandleA(nullptr), FALSE));
    host_ = new hosttest::HostBinding;
    ASSERT_NE(host_->Bind(), 0);
    // Both callbacks are replaced after Bind and before SetTable, so the code under test meets the
    // counting versions from its first call. Tests read g_dirty to see that a change was stored
    // and g_updates to see that a page asked for an update by itself.
    host_->table.SetDirtyFlag = CountDirty;
    host_->table.UpdateFrameWindow = ApplyPage;
    SetTable(&host_->table);
    // These calls register the handlers that Make, Pane and OpenFor depend on; a record type
    // without a handler can be neither created nor shown.
    RegisterEngineRecords();
    RegisterContentsStyleRecords();
    RegisterFooterRecords();
  }
  // Runs in the reverse order of the setup. The table is withdrawn before the binding that holds
  // it is deleted, so nothing is left pointing into freed memory.
  static void TearDownTestSuite() {
    SetTable(nullptr);
    delete host_;
    tsldesigner::UnregisterSizeWindowClasses(GetModuleHandleA(nullptr));
    UnregisterEditSpinClass(GetModuleHandleA(nullptr));
    RecordPageTest::TearDownTestSuite();
  }
  // The counters are globals shared with the callbacks. Without the reset, a check for exactly 1
  // would depend on which tests ran before.
  void SetUp() override {
    g_dirty = 0;
    g_updates = 0;
  }
  // The base class cleans up first, while the record that the page was opened for still exists;
  // the records go afterwards.
  void TearDown() override {
    RecordPageTest::TearDown();
    // The loop variable is a reference to the pointer because the delete call takes the address of
    // the list's head.
    for (RecordNode*& record : owned_) host_->table.DeleteAllFromLinkedList(&record);
    owned_.clear();
  }

  // A record made by its handler, under `parent` when given.
  RecordNode* Make(int16_t type, RecordNode* parent = nullptr) {
    // RECM_CREATE carries the parent in lParam and returns the new record as the message result,
    // hence the two casts.
    RecordHandler* handler = host_->table.GetRecordHandlerPntr(type);
    auto* record = reinterpret_cast<RecordNode*>(
        SendRecordMessage(handler, nullptr, RECM_CREATE, 0, reinterpret_cast<LPARAM>(parent)));
    // A record with a parent belongs to that parent's tree and goes when the parent is deleted.
    // Listing it here as well would free it twice.
    if (!parent) owned_.push_back(record);
    return record;
  }
  // Any image value other than kContentsPaneImage yields a main pane. The pane brings its property
  // records along, which the tests fetch with FindPropertyOf instead of making them.
  RecordNode* Pane(int32_t image) {
    RecordNode* pane = image == kContentsPaneImage ? CreateTocPaneRecord(33) : CreateMainPaneRecord(67);
    owned_.push_back(pane);
    return pane;
  }
  // The dialog procedure comes from the type's registered handler, so a test also covers the link
  // between record type and page. The type must be registered, because the handler is used
  // straight away.
  HWND OpenFor(int dialog, int16_t type, RecordNode* record) {
    RecordHandler* handler = host_->table.GetRecordHandlerPntr(type);
    return Open(dialog, reinterpret_cast<DLGPROC>(handler->pageProc), record);
  }
  // Sends the notification an edit field gives its parent on losing the focus: id in the low word,
  // code in the high word, control handle in lParam. No real focus change is needed, so the result
  // doesn't depend on which window is active.
  void KillFocus(int id) {
    SendMessageA(page_, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(GetDlgItem(page_, id)));
    // Work that the page posts to itself in response is finished before the caller reads the
    // fields.
    tsltest::PumpPendingMessages();
  }
  std::string ComboText(int id) { return Text(id); }

  static inline hosttest::HostBinding* host_ = nullptr;
  // Heads of the record trees that TearDown deletes; records made under a parent are not listed.
  std::vector<RecordNode*> owned_;
};

// A pane's own page shows the viewer's picture, centred; the pages of the
// other engines' panes look the same.
TEST_F(HhPage, ThePanePageShowsTheViewersPicture) {
  ASSERT_NE(OpenFor(IDD_HH_WINDOW, REC_HTMLHELP_WINDOW, Pane(kMainPaneImage)), nullptr);
  EXPECT_TRUE(ShowsBitmap(IDC_WINDOW_PICTURE));
  ExpectPictureCentred(IDC_WINDOW_PICTURE);
  EXPECT_FALSE(Screenshot("hh_page_pane.bmp").empty());
}

TEST_F(HhPage, LinkTextShowsAndStoresTheButtonText) {
  RecordNode* alink = Make(REC_HHALINK);
  ASSERT_NE(OpenFor(IDD_HH_ALINK, REC_HHALINK, alink), nullptr);
  EXPECT_EQ(Text(IDC_ALINK_TEXT), "Related topics");
  EXPECT_FALSE(Screenshot("hh_page_link_text.bmp").empty());
  Type(IDC_ALINK_TEXT, "See also");
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(RecordData<HhAlinkData>(alink)->text, "See also");
  // Typing and one Apply together mark the project as changed exactly once.
  EXPECT_EQ(g_dirty, 1);
}

// Uses a private registry and a temporary AppData folder, so the viewer's state file that the page
// may delete is the one written here and not the user's own.
TEST_F(HhPage, ButtonsApplyAtOnceAndOnlyTheTextBitForgetsTheViewersWindow) {
  tsltest::TempDir appData;
  tsltest::PrivateUserRegistry registry;
  ASSERT_TRUE(registry.active());
  {
    // The inner block closes the key before the page is opened and looks the folder up.
    tsl::RegKey key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER,
                              "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 0,
                              nullptr, 0, KEY_WRITE, nullptr, key.out(), nullptr),
              ERROR_SUCCESS);
    // The size of a REG_SZ value counts the terminating null, hence the + 1.
    RegSetValueExA(key.get(), "AppData", 0, REG_SZ, reinterpret_cast<const BYTE*>(appData.path().c_str()),
                   static_cast<DWORD>(appData.path().size() + 1));
  }
  // CreateDirectoryA makes one level at a time, so the outer folder has to come first.
  CreateDirectoryA(appData.file("Microsoft").c_str(), nullptr);
  CreateDirectoryA(appData.file("Microsoft\\HTML Help").c_str(), nullptr);
  const std::string state = appData.file("Microsoft\\HTML Help\\hh.dat");
  ASSERT_TRUE(tsltest::WriteFileBytes(state, "window state"));

  RecordNode* main = Pane(kMainPaneImage);
  RecordNode* buttons = FindPropertyOf(main, REC_HHBUTTONS);
  ASSERT_NE(OpenFor(IDD_HH_BUTTONS, REC_HHBUTTONS, buttons), nullptr);
  for (int id : {IDC_BUTTONS_SHOW_TEXT, IDC_BUTTONS_HIDE, IDC_BUTTONS_BACK, IDC_BUTTONS_PRINT,
                 IDC_BUTTONS_OPTIONS})
    EXPECT_TRUE(Checked(id)) << id;
  // Home is off in a new pane although kShownButtons contains it: that constant describes the
  // state after the click below.
  for (int id : {IDC_BUTTONS_HOME, IDC_BUTTONS_NEXT, IDC_BUTTONS_USER1})
    EXPECT_FALSE(Checked(id)) << id;
  EXPECT_FALSE(Screenshot("hh_page_buttons.bmp").empty());

  // No Apply() follows: the click alone must reach the record. The pane starts with text, hide,
  // back, options and print; adding Home gives HHBUTTONS_TEXT | kShownButtons.
  Click(IDC_BUTTONS_HOME);
  EXPECT_EQ(g_updates, 1);
  EXPECT_EQ(RecordData<HhButtonsData>(buttons)->attrib, HHBUTTONS_TEXT | kShownButtons);
  // The text bit hasn't changed yet, so the state file must still be there.
  EXPECT_TRUE(tsltest::FileExists(state));

  // Text and address are typed first and get stored along with the box clicks that follow, again
  // without Apply().
  Type(IDC_BUTTONS_TEXT1, "Web");
  Type(IDC_BUTTONS_URL1, "http://example.com");
  Click(IDC_BUTTONS_USER1);
  // Switches button text off, which clears HHBUTTONS_TEXT from the stored bits and, unlike the
  // Home click, must remove the state file.
  Click(IDC_BUTTONS_SHOW_TEXT);
  const auto* data = RecordData<HhButtonsData>(buttons);
  EXPECT_EQ(data->attrib, uint32_t{HHBUTTONS_JUMP1} | kShownButtons);
  EXPECT_STREQ(data->text1, "Web");
  EXPECT_STREQ(data->url1, "http://example.com");
  EXPECT_FALSE(tsltest::FileExists(state));
}

TEST_F(HhPage, TabsKeepTheBitsOtherPagesOwnAndTheCharacterSet) {
  RecordNode* contents = Pane(kContentsPaneImage);
  RecordNode* tabs = FindPropertyOf(contents, REC_HHTABS);
  auto* data = RecordData<HhTabsData>(tabs);
  // Filled in before the page opens, because the page takes its state from the record at that
  // point. HHTABS_BINARY_TOC and HHTABS_HIDE_TOC are edited on the tree page, so this page has to
  // carry them through.
  data->attrib = HHTABS_CONTENTS | HHTABS_INDEX | HHTABS_BINARY_TOC | HHTABS_HIDE_TOC | HHTABS_SEARCH;
  data->charset = 161;
  lstrcpyA(data->face, "No Such Face");
  ASSERT_NE(OpenFor(IDD_HH_TABS, REC_HHTABS, tabs), nullptr);
  EXPECT_TRUE(Checked(IDC_TABS_INDEX));
  EXPECT_TRUE(Checked(IDC_TABS_SEARCH));
  EXPECT_FALSE(Checked(IDC_TABS_FAVORITES));
  // A face this machine lacks stays selected.
  EXPECT_EQ(ComboText(IDC_TABS_FACE), "No Such Face");
  EXPECT_EQ(ComboText(IDC_TABS_SIZE), "8");
  EXPECT_FALSE(Screenshot("hh_page_tabs.bmp").empty());
  // One box goes off and one goes on: the index bit leaves, the favorites bit arrives and the
  // other four bits stay as they were set above.
  Click(IDC_TABS_INDEX);
  Click(IDC_TABS_FAVORITES);
  EXPECT_EQ(data->attrib, HHTABS_CONTENTS | HHTABS_BINARY_TOC | HHTABS_HIDE_TOC | HHTABS_FAVORITES | HHTABS_SEARCH);
  // Both clicks store the page while the face is one the machine doesn't have; the record's own
  // character set must survive that.
  EXPECT_EQ(data->charset, 161);
  EXPECT_STREQ(data->face, "No Such Face");
}

// The tree page writes to two records: tree styles go to the pane's REC_HHFORMAT record, while the
// binary and hide boxes change bits in its sibling REC_HHTABS record. The test opens the page for
// the first and watches both.
TEST_F(HhPage, TreeStylesAndTheContentsFileBitsOfTheSamePane) {
  RecordNode* contents = Pane(kContentsPaneImage);
  RecordNode* format = FindPropertyOf(contents, REC_HHFORMAT);
  auto* tabs = RecordData<HhTabsData>(FindPropertyOf(contents, REC_HHTABS));
  ASSERT_NE(OpenFor(IDD_HH_TREE, REC_HHFORMAT, format), nullptr);
  // A new pane's tree: plus/minus squares, lines from the root, selection kept.
  EXPECT_TRUE(Checked(IDC_TREE_PLUSMINUS));
  EXPECT_TRUE(Checked(IDC_TREE_ROOT_LINES));
  EXPECT_TRUE(Checked(IDC_TREE_SHOW_SELECTION));
  EXPECT_FALSE(Checked(IDC_TREE_LINES));
  EXPECT_FALSE(Checked(IDC_TREE_BINARY));
  EXPECT_FALSE(Screenshot("hh_page_tree.bmp").empty());
  Click(IDC_TREE_FULL_ROW);
  Click(IDC_TREE_BINARY);
  Click(IDC_TREE_HIDE_PANE);
  EXPECT_EQ(RecordData<HhFormatData>(format)->attrib,
            HHFORMAT_PLUS_MINUS | HHFORMAT_ROOT_LINES | HHFORMAT_SHOW_SELECTION | HHFORMAT_FULL_ROW_SELECT);
  EXPECT_EQ(tabs->attrib, kNewTabs | HHTABS_BINARY_TOC | HHTABS_HIDE_TOC);
  // A second click takes back just the hide bit; the binary bit set before it stays.
  Click(IDC_TREE_HIDE_PANE);
  EXPECT_EQ(tabs->attrib, kNewTabs | HHTABS_BINARY_TOC);
}

TEST_F(HhPage, FontShowsAndStoresFaceAndSize) {
  RecordNode* font = FindPropertyOf(Pane(kContentsPaneImage), REC_HHFONT);
  ASSERT_NE(OpenFor(IDD_HH_FONT, REC_HHFONT, font), nullptr);
  EXPECT_EQ(ComboText(IDC_FONT_SIZE), "8");
  EXPECT_FALSE(Screenshot("hh_page_font.bmp").empty());
  Type(IDC_FONT_FACE, "Courier New");
  // A start index of -1 makes the search cover the whole list. CB_SELECTSTRING matches by prefix,
  // so the list has to offer an entry that begins with 40.
  SendDlgItemMessageA(page_, IDC_FONT_SIZE, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>("40"));
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(RecordData<HhFontData>(font)->face, "Courier New");
  EXPECT_EQ(RecordData<HhFontData>(font)->size, 40);
}

// While the default box is checked the fields show the default values but are disabled, labels
// included. Clearing the box opens them, and what is typed then goes into the record on Apply.
TEST_F(HhPage, WindowSizeFieldsAreOpenOnlyWithoutTheDefaultSize) {
  RecordNode* size = FindPropertyOf(Pane(kMainPaneImage), REC_HHSIZE);
  ASSERT_NE(OpenFor(IDD_HH_SIZE, REC_HHSIZE, size), nullptr);
  EXPECT_TRUE(Checked(IDC_SIZE_DEFAULT));
  EXPECT_EQ(Text(IDC_SIZE_W), "800");
  for (int id : {IDC_SIZE_X, IDC_SIZE_Y, IDC_SIZE_W, IDC_SIZE_H, IDC_SIZE_X_LABEL, IDC_SIZE_H_LABEL})
    EXPECT_FALSE(Enabled(id)) << id;
  Click(IDC_SIZE_DEFAULT);
  for (int id : {IDC_SIZE_X, IDC_SIZE_Y, IDC_SIZE_W, IDC_SIZE_H, IDC_SIZE_X_LABEL, IDC_SIZE_H_LABEL})
    EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_FALSE(Screenshot("hh_page_window.bmp").empty());
  Type(IDC_SIZE_CAPTION, "Manual");
  Type(IDC_SIZE_X, "20");
  Type(IDC_SIZE_W, "640");
  Click(IDC_SIZE_TOPMOST);
  ASSERT_TRUE(Apply());
  const auto* data = RecordData<HhSizeData>(size);
  EXPECT_STREQ(data->caption, "Manual");
  EXPECT_EQ(data->x, 20);
  EXPECT_EQ(data->width, 640);
  // The height was not typed, so the default of 600 that the field showed is what gets stored.
  EXPECT_EQ(data->height, 600);
  // Compares the whole value, so this also proves that the default bit went away when its box was
  // cleared.
  EXPECT_EQ(data->attrib, static_cast<uint32_t>(HHSIZE_TOPMOST));
}

TEST_F(HhPage, ContentsStyleOptionsAndTree) {
  RecordNode* pages = Make(REC_HHPAGES);
  ASSERT_NE(OpenFor(IDD_HH_PAGES, REC_HHPAGES, pages), nullptr);
  EXPECT_TRUE(Checked(IDC_PAGES_TOOLBAR));
  EXPECT_TRUE(Checked(IDC_PAGES_BOLD));
  EXPECT_EQ(Text(IDC_PAGES_CONTENTS), "Contents");
  EXPECT_EQ(Text(IDC_PAGES_BASE), ".");
  EXPECT_FALSE(Screenshot("hh_page_options.bmp").empty());
  // This edit isn't applied on its own; the toolbar click below stores it together with the box,
  // which is why g_updates is 1 and not 2.
  Type(IDC_PAGES_INDEX, "Stichwort");
  Click(IDC_PAGES_TOOLBAR);  // applies at once
  EXPECT_EQ(g_updates, 1);
  EXPECT_EQ(RecordData<HhPagesData>(pages)->attrib, static_cast<uint32_t>(HHPAGES_BOLD));
  EXPECT_STREQ(RecordData<HhPagesData>(pages)->index, "Stichwort");

  RecordNode* xformat = Make(REC_HHXFORMAT);
  ASSERT_NE(OpenFor(IDD_HH_XTREE, REC_HHXFORMAT, xformat), nullptr);
  EXPECT_TRUE(Checked(IDC_XTREE_BORDER));
  EXPECT_TRUE(Checked(IDC_XTREE_SUNKEN));
  EXPECT_FALSE(Checked(IDC_XTREE_RTL));
  EXPECT_FALSE(Screenshot("hh_page_control_tree.bmp").empty());
  Click(IDC_XTREE_RTL);
  Click(IDC_XTREE_SUNKEN);
  // Of the starting styles only the sunken one is gone. Plus/minus, root lines and the kept
  // selection have no click here and must come through unchanged.
  EXPECT_EQ(RecordData<HhXFormatData>(xformat)->attrib, HHXFORMAT_RIGHT_TO_LEFT | HHXFORMAT_BORDER | HHXFORMAT_PLUS_MINUS |
                                                            HHXFORMAT_ROOT_LINES | HHXFORMAT_SHOW_SELECTION);
}

// Opens the target page in SetUp, so each test starts with a fresh record showing its defaults.
class HhTargetPage : public HhPage {
 public:
  void SetUp() override {
    HhPage::SetUp();
    // The parent is built by hand as one block, the node followed by its data. It comes from the
    // host's allocator because the host's delete call frees it in TearDown. Only type and name are
    // filled in, so the links must arrive as null.
    targets_ = static_cast<RecordNode*>(host_->table.AllocateMemory(sizeof(RecordNode) + sizeof(TargetData)));
    targets_->type = REC_TARGET;
    // The name has to be in place before the child is made: a new target record starts out
    // included or not depending on its parent's name, and "side" gives an included one.
    lstrcpyA(RecordData<TargetData>(targets_)->name, "side");
    owned_.push_back(targets_);
    // Made under targets_, so it is deleted with that record and has no entry of its own in
    // owned_.
    target_ = Make(REC_HHTARGET, targets_);
    ASSERT_NE(OpenFor(IDD_HH_TARGET, REC_HHTARGET, target_), nullptr);
  }
  // Client width (index 0) or height (any other index) of the size window, which stands for the
  // screen in miniature. Expected values are computed from it because a dialog control's pixel
  // size varies with the dialog font.
  int Screen(int index) {
    RECT client{};
    GetClientRect(GetDlgItem(page_, IDC_TARGET_SIZE), &client);
    return index == 0 ? client.right : client.bottom;
  }
  RecordNode* targets_ = nullptr;
  RecordNode* target_ = nullptr;
};

// The defaults are x 10, y 10, width 80 and height 120. They pass through the size window before
// they appear in the fields, so a value that doesn't fit is shown already corrected.
TEST_F(HhTargetPage, ShowsTheRectangleTheSizeWindowAccepted) {
  EXPECT_TRUE(Checked(IDC_TARGET_INCLUDE));
  EXPECT_FALSE(Checked(IDC_TARGET_MAXIMIZE));
  EXPECT_EQ(Text(IDC_TARGET_X), "10");
  EXPECT_EQ(Text(IDC_TARGET_Y), "10");
  EXPECT_EQ(Text(IDC_TARGET_W), "80");
  // 120 is taller than the miniature screen: the size window clamps it.
  EXPECT_EQ(Text(IDC_TARGET_H), std::to_string(std::min(120, Screen(1))));
  EXPECT_FALSE(Screenshot("hh_page_target.bmp").empty());
}

TEST_F(HhTargetPage, EditsAreClampedWhenTheyLoseTheFocus) {
  // If the miniature screen were 160 wide, a width of 10 would be raised to the minimum of 30 and
  // x would become 130, the right edge; 999 would be cut to 160 with x 0; 40 fits, so x stays 5.
  struct Case {
    const char* width;
    std::string x, shownWidth;
  } cases[] = {
      {"10", std::to_string(Screen(0) - 30), "30"},
      {"999", "0", std::to_string(Screen(0))},
      {"40", "5", "40"},
  };
  for (const Case& c : cases) {
    // Typed again for each case, since the case before may have moved x.
    Type(IDC_TARGET_X, "5");
    Type(IDC_TARGET_W, c.width);
    // Only the width loses the focus, yet x is checked too: the rectangle is corrected as a whole.
    KillFocus(IDC_TARGET_W);
    EXPECT_EQ(Text(IDC_TARGET_W), c.shownWidth) << c.width;
    EXPECT_EQ(Text(IDC_TARGET_X), c.x) << c.width;
  }
}

TEST_F(HhTargetPage, MaximizeAndIncludeDecideWhatCanBeEdited) {
  Click(IDC_TARGET_MAXIMIZE);
  tsltest::PumpPendingMessages();
  EXPECT_TRUE(Checked(IDC_TARGET_MAXIMIZE));
  for (int id : {IDC_TARGET_X, IDC_TARGET_Y, IDC_TARGET_W, IDC_TARGET_H, IDC_TARGET_X_LABEL})
    EXPECT_FALSE(Enabled(id)) << id;
  // Maximizing locks the numbers but not the size window itself; clearing the include box further
  // down locks that as well.
  EXPECT_TRUE(Enabled(IDC_TARGET_SIZE));
  EXPECT_FALSE(Screenshot("hh_page_target_maximized.bmp").empty());
  // Has to come before the include box is cleared, since that disables this box.
  Click(IDC_TARGET_TOPMOST);
  Click(IDC_TARGET_INCLUDE);
  tsltest::PumpPendingMessages();
  for (int id : {IDC_TARGET_SIZE, IDC_TARGET_CAPTION, IDC_TARGET_MAXIMIZE, IDC_TARGET_TOPMOST})
    EXPECT_FALSE(Enabled(id)) << id;

  Type(IDC_TARGET_CAPTION, "Glossary");
  char title[32] = "";
  // The size window carries the caption as its own title, so a typed caption must show there
  // before anything is applied.
  GetDlgItemTextA(page_, IDC_TARGET_SIZE, title, sizeof title);
  EXPECT_STREQ(title, "Glossary");
  ASSERT_TRUE(Apply());
  const auto* data = RecordData<HhTargetData>(target_);
  // Not included any more; maximized and on top as the boxes still show.
  EXPECT_EQ(data->attr, static_cast<uint32_t>(HHTARGET_MAXIMIZED | HHTARGET_TOPMOST));
  EXPECT_STREQ(data->caption, "Glossary");
}

}  // namespace

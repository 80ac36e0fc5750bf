// modjavahelp's property pages under Xvfb, each opened for its record in a
// stand-in sheet, driven through its controls and applied: what each shows,
// the lengths its fields take, what apply stores, and the target page's
// controls enabled by its two boxes. Each page is screenshotted.
#include <windows.h>

#include <algorithm>
#include <string>

#include "host/tests/host_binding.h"
#include "common/tests/support/record_page_test.h"
#include "plugins/output/modjavahelp/jh_designer_ids.h"
#include "plugins/output/modjavahelp/jh_pages.h"
#include "plugins/output/modjavahelp/jh_records.h"
#include "plugins/shared/layout_designer/size_window.h"

namespace {

using namespace modjavahelp;

using pagetest::ApplyPage;
using pagetest::CountDirty;
using pagetest::g_dirty;
using pagetest::g_updates;

// A fixture for opening one record's property page per test. The suite binds a host callback table
// once and gives it to the plug-in, with two entries replaced so that the tests can read dirty
// marks and updates from g_dirty and g_updates. A test makes a record, opens its page, works the
// controls and then reads the record's own data, which TearDown frees.
class JhPage : public pagetest::RecordPageTest {
 public:
  static void SetUpTestSuite() {
    RecordPageTest::SetUpTestSuite();
    // Window classes must exist before a dialog whose template names them is opened, or the dialog
    // is not created.
    ASSERT_TRUE(tsldesigner::RegisterSizeWindowClasses(GetModuleHandleA(nullptr), FALSE));
    host_ = new hosttest::HostBinding;
    ASSERT_NE(host_->Bind(), 0);
    // Replaced after Bind has filled the table and before the plug-in is given it, so page code
    // reaches these two functions and not the host's own.
    host_->table.SetDirtyFlag = CountDirty;
    host_->table.UpdateFrameWindow = ApplyPage;
    tslplugin::SetTable(&host_->table);
    RegisterEngineRecords();
  }
  static void TearDownTestSuite() {
    // The plug-in holds a pointer into host_, so it is cleared before the object goes.
    tslplugin::SetTable(nullptr);
    delete host_;
    tsldesigner::UnregisterSizeWindowClasses(GetModuleHandleA(nullptr));
    RecordPageTest::TearDownTestSuite();
  }
  void SetUp() override {
    // The counters are globals and outlive a test; without the reset, an exact count such as
    // g_dirty == 1 would include earlier tests.
    g_dirty = 0;
    g_updates = 0;
  }
  void TearDown() override {
    RecordPageTest::TearDown();
    // Freed only after the base class's teardown, since an open page still refers to the record.
    // It is null when a test stopped before making one.
    if (record_) host_->table.DeleteAllFromLinkedList(&record_);
  }

  // A record made by its handler, and its page opened.
  RecordNode* OpenNew(int dialog, int16_t type) {
    // The handler found by type supplies both the create message and the page's dialog procedure.
    // The record goes into record_ at once, so TearDown frees it even if the page fails to open.
    RecordHandler* handler = host_->table.GetRecordHandlerPntr(type);
    record_ = reinterpret_cast<RecordNode*>(
        SendRecordMessage(handler, nullptr, RECM_CREATE, 0, 0));
    EXPECT_NE(record_, nullptr);
    EXPECT_NE(Open(dialog, reinterpret_cast<DLGPROC>(handler->pageProc), record_), nullptr);
    return record_;
  }
  LRESULT Limit(int id) { return SendDlgItemMessageA(page_, id, EM_GETLIMITTEXT, 0, 0); }
  // The target designer's miniature screen: 0 its width, 1 its height.
  int Screen(int index) {
    RECT client{};
    // A client rectangle starts at 0,0, so right and bottom are the width and height themselves.
    GetClientRect(GetDlgItem(page_, IDC_JH_DESIGNER), &client);
    return index == 0 ? client.right : client.bottom;
  }
  void KillFocus(int id) {
    // Sends the notification an edit control gives its parent, with no need for real keyboard
    // focus, then lets posted messages finish before the test reads the fields.
    SendMessageA(page_, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(GetDlgItem(page_, id)));
    tsltest::PumpPendingMessages();
  }
  bool DesignerMaximized() {
    // Looks at the designer's first child window, the one standing for the target's window, not at
    // the designer itself.
    return IsZoomed(GetWindow(GetDlgItem(page_, IDC_JH_DESIGNER), GW_CHILD)) != FALSE;
  }

  static inline hosttest::HostBinding* host_ = nullptr;
  RecordNode* record_ = nullptr;
};

TEST_F(JhPage, ThePanePageShowsTheViewersPicture) {
  // The default settings are a list of panes; record_ holds its head, so TearDown frees them all.
  record_ = CreateDefaultSettings();
  ASSERT_NE(OpenRegistered(host_->table, REC_JAVAHELP_WINDOW, IDD_JH_WINDOW, record_), nullptr);
  EXPECT_TRUE(ShowsBitmap(IDC_JH_PICTURE));
  ExpectPictureCentred(IDC_JH_PICTURE);
  EXPECT_FALSE(Screenshot("jh_page_window.bmp").empty());
}

TEST_F(JhPage, TabsShowTheirTextsAndABoxClickedReachesTheRecordAtOnce) {
  RecordNode* tabs = OpenNew(IDD_JH_TABS, REC_JHTABS);
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(Text(IDC_JH_TEXT_CONTENTS), "Table of contents");
  EXPECT_EQ(Text(IDC_JH_TEXT_INDEX), "Index");
  EXPECT_EQ(Text(IDC_JH_TEXT_SEARCH), "Search");
  for (int id : {IDC_JH_TAB_CONTENTS, IDC_JH_TAB_INDEX, IDC_JH_TAB_SEARCH}) EXPECT_TRUE(Checked(id));
  for (int id : {IDC_JH_TEXT_CONTENTS, IDC_JH_TEXT_INDEX, IDC_JH_TEXT_SEARCH})
    EXPECT_EQ(Limit(id), 128);
  EXPECT_FALSE(Screenshot("jh_page_tabs.bmp").empty());

  Type(IDC_JH_TEXT_SEARCH, "Volltextsuche");
  // The click alone makes the page apply itself through UpdateFrameWindow. The text typed before
  // it is therefore stored too, though the test never calls Apply.
  Click(IDC_JH_TAB_INDEX);
  EXPECT_EQ(g_updates, 1);
  const auto* d = RecordData<JhTabsData>(tabs);
  EXPECT_EQ(d->attrib, JHTABS_CONTENTS | JHTABS_SEARCH);
  EXPECT_STREQ(d->search, "Volltextsuche");
  // Only a lower bound: the test does not fix how many times typing and clicking mark the project
  // dirty.
  EXPECT_GE(g_dirty, 1);
  // All three off: the help set will have no views.
  Click(IDC_JH_TAB_CONTENTS);
  Click(IDC_JH_TAB_SEARCH);
  EXPECT_EQ(d->attrib, 0u);
}

TEST_F(JhPage, PopupSizesTakeFourDigitsAndApplyStoresThem) {
  RecordNode* popup = OpenNew(IDD_JH_POPUP, REC_JHPOPUP);
  ASSERT_NE(popup, nullptr);
  // The typed sizes differ from the shown defaults, so a field that is not stored shows up; 1024
  // uses all four digits.
  const struct {
    int id;
    const char* shown;
    const char* typed;
  } fields[] = {
      {IDC_JH_DEF_WIDTH, "200", "250"},
      {IDC_JH_DEF_HEIGHT, "100", "120"},
      {IDC_JH_POPUP_WIDTH, "300", "1024"},
      {IDC_JH_POPUP_HEIGHT, "150", "768"},
  };
  for (const auto& field : fields) {
    EXPECT_EQ(Text(field.id), field.shown);
    EXPECT_EQ(Limit(field.id), 4);
    Type(field.id, field.typed);
  }
  EXPECT_FALSE(Screenshot("jh_page_popup.bmp").empty());
  ASSERT_TRUE(Apply());
  const auto* d = RecordData<JhPopupData>(popup);
  EXPECT_EQ(d->aw, 250);
  EXPECT_EQ(d->ah, 120);
  EXPECT_EQ(d->pw, 1024);
  EXPECT_EQ(d->ph, 768);
  // Four edited fields and one apply mark the project dirty once.
  EXPECT_EQ(g_dirty, 1);
}

TEST_F(JhPage, TheTargetShowsThePlaceItsDesignerAccepted) {
  RecordNode* target = OpenNew(IDD_JH_TARGET, REC_JHTARGET);
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(Checked(IDC_JH_INCLUDE));
  EXPECT_FALSE(Checked(IDC_JH_MAXIMIZE));
  EXPECT_FALSE(DesignerMaximized());
  // 120 is taller than the miniature screen: the designer clamps it.
  const struct {
    int id;
    // A string and not a literal, because the expected height depends on the size of the miniature
    // screen.
    std::string shown;
  } fields[] = {{IDC_JH_X, "10"},
                {IDC_JH_Y, "10"},
                {IDC_JH_WIDTH, "80"},
                {IDC_JH_HEIGHT, std::to_string(std::min(120, Screen(1)))}};
  for (const auto& field : fields) {
    EXPECT_EQ(Text(field.id), field.shown);
    EXPECT_EQ(Limit(field.id), 3);
  }
  EXPECT_FALSE(Screenshot("jh_page_target.bmp").empty());

  // A field losing the focus goes through the designer: too wide a window
  // is made as wide as the screen and moved to its left edge.
  Type(IDC_JH_X, "5");
  // 999 is the largest number three digits can hold, and wider than the miniature screen. The
  // designer cuts the width to Screen(0), which leaves no room for x = 5, so x becomes 0.
  Type(IDC_JH_WIDTH, "999");
  KillFocus(IDC_JH_WIDTH);
  EXPECT_EQ(Text(IDC_JH_WIDTH), std::to_string(Screen(0)));
  EXPECT_EQ(Text(IDC_JH_X), "0");
  Type(IDC_JH_X, "5");
  Type(IDC_JH_WIDTH, "40");
  // A width of 40 leaves room for x = 5, so this time the designer keeps both values and apply
  // stores them.
  KillFocus(IDC_JH_X);
  ASSERT_TRUE(Apply());
  EXPECT_EQ(RecordData<JhTargetData>(target)->x, 5);
  EXPECT_EQ(RecordData<JhTargetData>(target)->width, 40);
  EXPECT_EQ(g_dirty, 1);
}

TEST_F(JhPage, TheTargetsBoxesDecideWhatCanBeEditedAndApplyStoresThem) {
  RecordNode* target = OpenNew(IDD_JH_TARGET, REC_JHTARGET);
  ASSERT_NE(target, nullptr);
  // Boxes clicked from the default (included, not maximized).
  const struct {
    // The rows are clicks on one open page, each starting from the state the row before left, so
    // their order matters. Maximize gives both flags, include off leaves JHTARGET_MAXIMIZED alone,
    // include on brings both back, and maximize off returns to the default.
    int click;
    bool include, maximize;
    bool designerEnabled, placeEnabled;
    uint32_t attr;
    const char* shot;
  } cases[] = {
      {IDC_JH_MAXIMIZE, true, true, true, false, JHTARGET_INCLUDE | JHTARGET_MAXIMIZED,
       "jh_page_target_maximized.bmp"},
      {IDC_JH_INCLUDE, false, true, false, false, JHTARGET_MAXIMIZED,
       "jh_page_target_excluded.bmp"},
      {IDC_JH_INCLUDE, true, true, true, false, JHTARGET_INCLUDE | JHTARGET_MAXIMIZED, nullptr},
      {IDC_JH_MAXIMIZE, true, false, true, true, JHTARGET_INCLUDE, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attr);
    Click(c.click);
    EXPECT_EQ(Checked(IDC_JH_INCLUDE), c.include);
    EXPECT_EQ(Checked(IDC_JH_MAXIMIZE), c.maximize);
    EXPECT_EQ(DesignerMaximized(), c.maximize);
    // The maximize box and the designer follow the include box alone. An excluded target keeps its
    // maximize check, only disabled.
    EXPECT_EQ(Enabled(IDC_JH_MAXIMIZE), c.designerEnabled);
    EXPECT_EQ(Enabled(IDC_JH_DESIGNER), c.designerEnabled);
    // The place can be edited only when the target is included and not maximized, which holds in
    // the last row alone.
    for (int id : {IDC_JH_X, IDC_JH_Y, IDC_JH_WIDTH, IDC_JH_HEIGHT})
      EXPECT_EQ(Enabled(id), c.placeEnabled) << id;
    // The last two rows have no picture: the third repeats the first row's state and the fourth
    // the default.
    if (c.shot) {
      EXPECT_FALSE(Screenshot(c.shot).empty());
    }
    // Applied after each click with the page still open, so the stored flags are checked for every
    // state.
    ASSERT_TRUE(Apply());
    EXPECT_EQ(RecordData<JhTargetData>(target)->attr, c.attr);
  }
}

}  // namespace

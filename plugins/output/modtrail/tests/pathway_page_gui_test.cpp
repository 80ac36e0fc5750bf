// The pathway's property page shown for a record inside a stand-in sheet:
// it shows the record, Apply stores exactly what was changed through the
// controls, and the host hears of a change only when there was one.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>

#include "common/dialog_pages.h"
#include "common/edit_fields.h"
#include "common/tests/support/record_builders.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "plugins/output/modtrail/modtrail.h"
#include "plugins/output/modtrail/pathway_page_ids.h"

namespace {

int g_dirty = 0;
void TSL_API CountDirty() { ++g_dirty; }

RecordNode* TSL_API AppendPropertyDouble(RecordNode** head, RecordNode* owner, RecordNode* record,
                                         RecordNode*) {
  record->parent = owner;
  record->properties = *head;
  *head = record;
  return record;
}

RecordHandler* TSL_API RegisterDouble(int, HINSTANCE, int, RecordPageProc, const RecordDescriptor*) {
  return nullptr;
}

class PathwayPage : public testing::Test {
 public:
  static void SetUpTestSuite() {
    RegisterFileClass(GetModuleHandleA(nullptr), FALSE);
    window_ = new tsltest::TestWindow(520, 340);
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
    UnregisterFileClass(GetModuleHandleA(nullptr));
  }

  void SetUp() override {
    window_->Reset();
    g_dirty = 0;
    table_.AllocateMemory = ::AllocateMemory;
    table_.AppendProperty = AppendPropertyDouble;
    table_.RegisterRecordHandler = RegisterDouble;
    table_.SetDirtyFlag = CountDirty;
    FooterPathwayProc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&table_), 0);
    record_ = reinterpret_cast<RecordNode*>(
        DoPathwayMsgs(nullptr, RECM_CREATE, 0, reinterpret_cast<LPARAM>(&owner_)));
    ASSERT_NE(record_, nullptr);
    page_ = CreatePageFromTemplate(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_PATHWAY),
                                   window_->hwnd(), reinterpret_cast<DLGPROC>(DoPathwayMsgs),
                                   reinterpret_cast<LPARAM>(record_));
    ASSERT_NE(page_, nullptr);
    SetWindowPos(page_, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    tsltest::PumpPendingMessages();
  }
  void TearDown() override {
    if (page_) DestroyWindow(page_);
    tsltest::PumpPendingMessages();
  }

  std::string Text(int id) {
    char text[300] = "";
    GetDlgItemTextA(page_, id, text, sizeof text);
    return text;
  }
  void Type(int id, const char* text) {
    SetDlgItemTextA(page_, id, text);
    tsltest::PumpPendingMessages();
  }
  void Click(int id) {
    SendDlgItemMessageA(page_, id, BM_CLICK, 0, 0);
    tsltest::PumpPendingMessages();
  }
  bool Apply() {
    PSHNOTIFY notify{};
    notify.hdr.hwndFrom = window_->hwnd();
    notify.hdr.code = static_cast<UINT>(PSN_APPLY);
    SetWindowLongPtrA(page_, DWLP_MSGRESULT, -1);
    SendMessageA(page_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    return GetWindowLongPtrA(page_, DWLP_MSGRESULT) == PSNRET_NOERROR;
  }
  PathwayData& Data() { return *RecordData<PathwayData>(record_); }

  static inline tsltest::TestWindow* window_ = nullptr;
  CallbackTable table_{};
  RecordNode owner_{};
  RecordNode* record_ = nullptr;
  HWND page_ = nullptr;
};

TEST_F(PathwayPage, ShowsTheDefaults) {
  EXPECT_EQ(Text(IDC_PATHWAY_PREFIX), "Your pathway: ");
  EXPECT_EQ(Text(IDC_PATHWAY_SEPARATOR), " > ");
  EXPECT_EQ(Text(IDC_PATHWAY_PICTURE), "");
  EXPECT_EQ(Text(IDC_PATHWAY_ALT), "");
  EXPECT_EQ(IsDlgButtonChecked(page_, IDC_PATHWAY_PREFIX_BOLD), BST_CHECKED);
  for (int id : {IDC_PATHWAY_PREFIX_ITALIC, IDC_PATHWAY_SEPARATOR_BOLD, IDC_PATHWAY_SEPARATOR_ITALIC}) {
    EXPECT_EQ(IsDlgButtonChecked(page_, id), BST_UNCHECKED) << id;
  }
  const std::string shot = tsltest::SaveScreenshotAfterPaint(page_, "pathway_page.bmp");
  EXPECT_FALSE(shot.empty());
}

TEST_F(PathwayPage, ApplyStoresWhatWasChangedAndNothingElse) {
  Type(IDC_PATHWAY_PREFIX, "You are here: ");
  Click(IDC_PATHWAY_PREFIX_BOLD);
  Click(IDC_PATHWAY_SEPARATOR_ITALIC);
  Type(IDC_PATHWAY_PICTURE, "C:\\pictures\\band.gif");
  Type(IDC_PATHWAY_ALT, "Our band");
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(Data().text, "You are here: ");
  EXPECT_STREQ(Data().sep, " > ");
  EXPECT_STREQ(Data().src, "C:\\pictures\\band.gif");
  EXPECT_STREQ(Data().alt, "Our band");
  EXPECT_EQ(Data().attr, static_cast<uint32_t>(PATHWAY_SEPARATOR_ITALIC));
  EXPECT_EQ(g_dirty, 1);
  // Applying again without a change leaves the project as it is.
  ASSERT_TRUE(Apply());
  EXPECT_EQ(g_dirty, 1);
}

TEST_F(PathwayPage, TheSeparatorKeepsNoMoreThanTheRecordHolds) {
  Type(IDC_PATHWAY_SEPARATOR, " :: and more :: ");
  ASSERT_TRUE(Apply());
  EXPECT_EQ(std::string(Data().sep), std::string(" :: and more :: ").substr(0, sizeof Data().sep - 1));
}

}  // namespace

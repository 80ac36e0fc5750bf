// The pathway's property page shown for a record inside a stand-in sheet:
// it shows the record, Apply stores exactly what was changed through the
// controls, and the host hears of a change only when there was one.
#include <string>

#include "common/tests/support/record_page_test.h"
#include "plugins/output/modtrail/modtrail.h"
#include "plugins/output/modtrail/pathway_page_ids.h"

namespace {

// The callback table holds plain functions that carry no object, so the count has to be a global.
// It outlives a test, which is why SetUp sets it back to zero.
int g_dirty = 0;
void TSL_API CountDirty() { ++g_dirty; }

// Puts the record at the front of the list, using its properties pointer as the link to the former
// head.
RecordNode* TSL_API AppendPropertyDouble(RecordNode** head, RecordNode* owner, RecordNode* record,
                                         RecordNode*) {
  record->parent = owner;
  record->properties = *head;
  *head = record;
  return record;
}

// EXTM_INIT can register its record type without a host. No handler is needed, because the tests
// call DoPathwayMsgs themselves.
RecordHandler* TSL_API RegisterDouble(int, HINSTANCE, int, RecordPageProc, const RecordDescriptor*) {
  return nullptr;
}

class PathwayPage : public pagetest::RecordPageTest {
 public:
  void SetUp() override {
    g_dirty = 0;
    table_.AllocateMemory = ::AllocateMemory;
    table_.AppendProperty = AppendPropertyDouble;
    table_.RegisterRecordHandler = RegisterDouble;
    table_.SetDirtyFlag = CountDirty;
    // The entries are set before the table is handed over, and the record is created after that.
    // All other entries are null, so a callback newly used by the page needs a double here.
    FooterPathwayProc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&table_), 0);
    record_ = reinterpret_cast<RecordNode*>(
        DoPathwayMsgs(nullptr, RECM_CREATE, 0, reinterpret_cast<LPARAM>(&owner_)));
    ASSERT_NE(record_, nullptr);
    ASSERT_NE(Open(IDD_PATHWAY, reinterpret_cast<DLGPROC>(DoPathwayMsgs), record_), nullptr);
  }

  PathwayData& Data() { return *RecordData<PathwayData>(record_); }

  CallbackTable table_{};
  RecordNode owner_{};
  RecordNode* record_ = nullptr;
};

TEST_F(PathwayPage, ShowsTheDefaults) {
  EXPECT_EQ(Text(IDC_PATHWAY_PREFIX), "Your pathway: ");
  EXPECT_EQ(Text(IDC_PATHWAY_SEPARATOR), " > ");
  EXPECT_EQ(Text(IDC_PATHWAY_PICTURE), "");
  EXPECT_EQ(Text(IDC_PATHWAY_ALT), "");
  EXPECT_TRUE(Checked(IDC_PATHWAY_PREFIX_BOLD));
  for (int id : {IDC_PATHWAY_PREFIX_ITALIC, IDC_PATHWAY_SEPARATOR_BOLD, IDC_PATHWAY_SEPARATOR_ITALIC}) {
    EXPECT_FALSE(Checked(id)) << id;
  }
  const std::string shot = Screenshot("pathway_page.bmp");
  EXPECT_FALSE(shot.empty());
}

TEST_F(PathwayPage, ApplyStoresWhatWasChangedAndNothingElse) {
  Type(IDC_PATHWAY_PREFIX, "You are here: ");
  // Bold is on by default for the prefix, so this click clears it, while the next one sets the
  // separator's italic. That leaves the italic bit alone in attr.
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
  // Five controls were changed, but one Apply reports one change.
  EXPECT_EQ(g_dirty, 1);
  // Applying again without a change leaves the project as it is.
  ASSERT_TRUE(Apply());
  EXPECT_EQ(g_dirty, 1);
}

// The expected text is cut by the field's own size, so it follows a change of the record. With
// room for eight characters, " :: and " is what remains.
TEST_F(PathwayPage, TheSeparatorKeepsNoMoreThanTheRecordHolds) {
  Type(IDC_PATHWAY_SEPARATOR, " :: and more :: ");
  ASSERT_TRUE(Apply());
  EXPECT_EQ(std::string(Data().sep), std::string(" :: and more :: ").substr(0, sizeof Data().sep - 1));
}

}  // namespace

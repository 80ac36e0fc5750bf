/*
 * Checks sorting one level of records by the text key its type carries: title, name or path. Build
 * makes a parent with keyed children, Sorted sorts them, checks the chain links and reads the keys
 * back in list order. Comparison ignores case, tags come out in descending order, and records
 * without a key split the list into runs that are sorted separately. Equal keys must keep their
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/record_types.h"
#include "common/tests/support/record_builders.h"

using tsltest::NewPlainRecord;
using tsltest::NewRecord;
using tsltest::PoolItemsInUse;
using tsltest::SetText;

namespace {

using Names = std::vector<std::string>;

class RecordSortTest : public ::testing::Test {
 protected:
  // The children are freed through their parent. A list on a local head, as in the top level test,
  // is not covered and must be deleted there.
  void TearDown() override {
    DeleteAllFromLinkedList(&parent_);
    EXPECT_EQ(PoolItemsInUse(), 0);
  }
  // Children of one parent, each "type:key" ("other" for a plain record).
  void Build(int16_t type, const Names& keys) {
    // Replaces parent_ without freeing it, so a caller that builds again must delete the previous
    // tree first.
    parent_ = NewPlainRecord(0);
    for (const std::string& key : keys) {
      RecordNode* r = nullptr;
      if (key == "other") {
        r = NewPlainRecord(0, REC_TARGET);
      } else {
        r = MakeKeyed(type, key.c_str());
      }
      AppendToLinkedList(&parent_->child, parent_, r, nullptr);
    }
  }
  // The field is given as a pointer to a member array. N is deduced from it, so one function
  // serves key fields of different lengths in different record types.
  template <typename T, size_t N>
  static RecordNode* Keyed(int16_t type, char (T::*field)[N], const char* key) {
    T* data;
    RecordNode* r = NewRecord(type, &data);
    SetText(data->*field, key);
    return r;
  }
  // Picks the field that serves as the key for a type. Key reads the same fields back, so a type
  // added here needs its case there too; otherwise it would read as "other".
  static RecordNode* MakeKeyed(int16_t type, const char* key) {
    switch (type) {
      case REC_TOPIC: return Keyed(type, &TopicRecord::title, key);
      case REC_CATALOGUE_ITEM: return Keyed(type, &CatalogueItemData::name, key);
      case REC_CATALOGUE_STYLE:
      case REC_CATALOGUE_RECORD: return Keyed(type, &CatalogueStyleData::name, key);
      case REC_CATALOGUE_ENTRY: return Keyed(type, &CatalogueEntryData::path, key);
      default: return Keyed(type, &TagRecord::name, key);
    }
  }
  static std::string Key(const RecordNode* r) {
    switch (r->type) {
      case REC_TOPIC: return RecordData<TopicRecord>(r)->title;
      case REC_CATALOGUE_ITEM: return RecordData<CatalogueItemData>(r)->name;
      case REC_CATALOGUE_STYLE:
      case REC_CATALOGUE_RECORD: return RecordData<CatalogueStyleData>(r)->name;
      case REC_CATALOGUE_ENTRY: return RecordData<CatalogueEntryData>(r)->path;
      case REC_TAG: return RecordData<TagRecord>(r)->name;
      default: return "other";
    }
  }
  // Sorts through the address of parent_->child because the first record may change, and checks
  // the links before reading the keys.
  Names Sorted() {
    SortRecordsByName(&parent_->child);
    EXPECT_EQ(tsltest::ChainFault(parent_->child, parent_), "");
    Names names;
    for (RecordNode* r = parent_->child; r; r = r->next) names.push_back(Key(r));
    return names;
  }
  RecordNode* parent_ = nullptr;
};

struct SortCase {
  int16_t type;
  Names input;
  Names expected;
};

// A lower-case and an upper-case letter compare as equal, so "ab", "a", "B" gives "a", "ab", "B".
// With "c", "b", "other", "a" only the first two change places: "a" stays behind the plain record
// though it would sort first.
TEST_F(RecordSortTest, SortsOneLevelByEachTypesKey) {
  const SortCase cases[] = {
      {REC_TOPIC, {"b", "A", "c"}, {"A", "b", "c"}},
      {REC_TOPIC, {"e", "d", "c", "b", "a"}, {"a", "b", "c", "d", "e"}},
      {REC_TOPIC, {"Zeta"}, {"Zeta"}},
      {REC_TOPIC, {"ab", "a", "B"}, {"a", "ab", "B"}},
      {REC_CATALOGUE_ITEM, {"Styles", "content", "Basics"}, {"Basics", "content", "Styles"}},
      {REC_CATALOGUE_STYLE, {"Heading 2", "heading 1"}, {"heading 1", "Heading 2"}},
      {REC_CATALOGUE_RECORD, {"y", "x"}, {"x", "y"}},
      {REC_CATALOGUE_ENTRY, {"C:\\b.tsk", "C:\\A.tsk"}, {"C:\\A.tsk", "C:\\b.tsk"}},
      {REC_TAG, {"a", "c", "b"}, {"c", "b", "a"}},
      {REC_TAG, {"p", "h1", "span", "div"}, {"span", "p", "h1", "div"}},
      // Other records keep their place relative to their neighbours.
      {REC_TOPIC, {"b", "other", "a"}, {"b", "other", "a"}},
      {REC_TOPIC, {"c", "b", "other", "a"}, {"b", "c", "other", "a"}},
      {REC_TAG, {"other", "a", "b"}, {"other", "b", "a"}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    Build(c.type, c.input);
    EXPECT_EQ(Sorted(), c.expected);
    // Build does not free the old tree, so each case removes its own.
    DeleteAllFromLinkedList(&parent_);
  }
}

// The keys compare as b, a, a, b, a at positions 0 to 4. A stable ascending sort therefore gives
// positions 1, 2, 4, then 0, 3. Comparing the node pointers tells the two records named "a" apart.
TEST_F(RecordSortTest, EqualKeysKeepTheirOrder) {
  Build(REC_TOPIC, {"b", "A", "a", "B", "a"});
  std::vector<RecordNode*> before;
  for (RecordNode* r = parent_->child; r; r = r->next) before.push_back(r);
  EXPECT_EQ(Sorted(), (Names{"A", "a", "a", "b", "B"}));
  std::vector<RecordNode*> after;
  for (RecordNode* r = parent_->child; r; r = r->next) after.push_back(r);
  EXPECT_EQ(after, (std::vector<RecordNode*>{before[1], before[2], before[4], before[0], before[3]}));
}

// With no parent record the sort has to update the caller's head, and the new first record must
// have no prev. An empty list stays empty.
TEST_F(RecordSortTest, TopLevelHeadFollowsTheNewFirstRecord) {
  RecordNode* head = nullptr;
  for (const char* title : {"b", "a"}) AppendToLinkedList(&head, nullptr, MakeKeyed(REC_TOPIC, title), nullptr);
  SortRecordsByName(&head);
  EXPECT_EQ(Key(head), "a");
  EXPECT_EQ(head->prev, nullptr);
  EXPECT_EQ(Key(head->next), "b");
  DeleteAllFromLinkedList(&head);
  RecordNode* empty = nullptr;
  SortRecordsByName(&empty);
  EXPECT_EQ(empty, nullptr);
}

}  // namespace

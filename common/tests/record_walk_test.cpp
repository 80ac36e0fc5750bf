/*
 * Checks the two walks over a record tree and the ready-made procedures passed to them, on one
 * small fixed tree. Both walks go depth first, a record before its children and those before its
 * next sibling. EnumLinkedList calls a procedure until one answers zero; FindInLinkedList returns
 * the first record its predicate accepts. The two LPARAM values after the procedure reach it
 * unchanged and carry flags, types or pointers.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "interfaces/record_types.h"
#include "common/tests/support/record_builders.h"

using tsltest::NewPlainRecord;
using tsltest::PoolItemsInUse;

namespace {

using V = std::vector<int>;

// Tree 1(11, 12(121)), 2, 3(31) built from order numbers.
class RecordWalkTest : public ::testing::Test {
 protected:
  // Builds a tree with a leaf, a record with one child and a grandchild, so that walks have to
  // descend, come back up and go on. Some tests change types and flags, so it is built anew for
  // each.
  void SetUp() override {
    RecordNode* one = Add(&root_, nullptr, 1);
    Add(&one->child, one, 11);
    RecordNode* twelve = Add(&one->child, one, 12);
    Add(&twelve->child, twelve, 121);
    Add(&root_, nullptr, 2);
    RecordNode* three = Add(&root_, nullptr, 3);
    Add(&three->child, three, 31);
  }
  void TearDown() override {
    DeleteAllFromLinkedList(&root_);
    EXPECT_EQ(PoolItemsInUse(), 0);
  }
  // Records the node by its order as well, so orders must be unique in the tree.
  RecordNode* Add(RecordNode** head, RecordNode* parent, int order) {
    RecordNode* r = NewPlainRecord(order);
    byOrder_[order] = r;
    return AppendToLinkedList(head, parent, r, nullptr);
  }
  RecordNode* root_ = nullptr;
  // Points into the tree and owns nothing; the nodes are freed through root_.
  std::map<int, RecordNode*> byOrder_;
};

// Records each visit; answers 0 at the record whose order is stopAt.
struct Visits {
  V seen;
  int stopAt = 0;
};

// The visit is noted before the answer is given, so the stopping record itself appears in seen.
int TSL_API RecordVisit(RecordNode* record, LPARAM visits, LPARAM) {
  auto* v = reinterpret_cast<Visits*>(visits);
  v->seen.push_back(record->order);
  return record->order == v->stopAt ? 0 : 1;
}

// Rejects each record after noting its order, which makes a search walk the whole tree and leave
// its path behind.
int TSL_API NeverMatches(RecordNode* record, LPARAM visits, LPARAM) {
  reinterpret_cast<V*>(visits)->push_back(record->order);
  return 0;
}

int TSL_API OrderIs(RecordNode* record, LPARAM order, LPARAM) { return record->order == order; }

// A zero answer does not spare the children of the record that gave it. Stopping at 1 still visits
// 11, 12 and 121, and only then is 2 left out. The result is 0 if the walk was stopped and 1 if it
// ran through, as it does for an empty tree.
TEST_F(RecordWalkTest, EnumVisitsChildrenOfTheStoppingRecordThenStops) {
  struct Case {
    int stopAt;
    V seen;
    int result;
  };
  const Case cases[] = {
      {0, {1, 11, 12, 121, 2, 3, 31}, 1},
      {1, {1, 11, 12, 121}, 0},    // children still visited, sibling 2 not
      {121, {1, 11, 12, 121}, 0},  // a zero deep down ends every level
      {2, {1, 11, 12, 121, 2}, 0},
      {31, {1, 11, 12, 121, 2, 3, 31}, 0},
  };
  for (const Case& c : cases) {
    Visits visits{{}, c.stopAt};
    EXPECT_EQ(EnumLinkedList(root_, RecordVisit, reinterpret_cast<LPARAM>(&visits), 0), c.result)
        << c.stopAt;
    EXPECT_EQ(visits.seen, c.seen) << c.stopAt;
  }
  Visits none;
  EXPECT_EQ(EnumLinkedList(nullptr, RecordVisit, reinterpret_cast<LPARAM>(&none), 0), 1);
  EXPECT_TRUE(none.seen.empty());
}

TEST_F(RecordWalkTest, FindSearchesInDocumentOrder) {
  V order;
  EXPECT_EQ(FindInLinkedList(root_, NeverMatches, reinterpret_cast<LPARAM>(&order), 0), nullptr);
  EXPECT_EQ(order, (V{1, 11, 12, 121, 2, 3, 31}));
  EXPECT_EQ(FindInLinkedList(root_, OrderIs, 121, 0), byOrder_[121]);
  EXPECT_EQ(FindInLinkedList(root_, OrderIs, 31, 0), byOrder_[31]);
  // The search covers the given record, the siblings after it and what lies below them. Record 11
  // lies under 1, before the start, so it is not found.
  EXPECT_EQ(FindInLinkedList(byOrder_[2], OrderIs, 11, 0), nullptr);  // not after 2
  EXPECT_EQ(FindInLinkedList(nullptr, OrderIs, 1, 0), nullptr);
}

// Searching from a record's child for a pointer tells whether that pointer lies in its subtree:
// 121 is below 1 but not below 3.
TEST_F(RecordWalkTest, PointerPredicatesTellSubtreesAndDocumentOrder) {
  EXPECT_EQ(FindInLinkedList(byOrder_[1]->child, FindRecordPntr, reinterpret_cast<LPARAM>(byOrder_[121]), 0),
            byOrder_[121]);
  EXPECT_EQ(FindInLinkedList(byOrder_[3]->child, FindRecordPntr, reinterpret_cast<LPARAM>(byOrder_[121]), 0),
            nullptr);
  // Given two records, the search returns the one that comes first in the tree, whichever argument
  // it was: 121 precedes 31.
  EXPECT_EQ(FindInLinkedList(root_, FindEitherRecord, reinterpret_cast<LPARAM>(byOrder_[31]),
                             reinterpret_cast<LPARAM>(byOrder_[121])),
            byOrder_[121]);
}

TEST_F(RecordWalkTest, FindRecordTypeComparesSigned16BitTypes) {
  RecordNode* odd = NewPlainRecord(4, -2);
  AppendToLinkedList(&root_, nullptr, odd, nullptr);
  byOrder_[12]->type = REC_TOPIC;
  EXPECT_EQ(FindInLinkedList(root_, FindRecordType, 0, REC_TOPIC), byOrder_[12]);
  EXPECT_EQ(FindInLinkedList(root_, FindRecordType, 0, -2), odd);
  // Only the low 16 bits count, read as signed: 0xFFFE is -2, so it finds the same record as -2
  // does.
  EXPECT_EQ(FindInLinkedList(root_, FindRecordType, 0, 0xFFFE), odd);
  EXPECT_EQ(FindInLinkedList(root_, FindRecordType, 0, REC_META), nullptr);
}

// Each procedure answers nonzero throughout, so the walk reaches all seven records and returns 1.
TEST_F(RecordWalkTest, VisitProcedures) {
  int count = 0;
  EXPECT_EQ(EnumLinkedList(root_, CountRecordsProc, reinterpret_cast<LPARAM>(&count), 0), 1);
  EXPECT_EQ(count, 7);

  EXPECT_EQ(EnumLinkedList(root_, SetRecordFlagsProc, RECORD_CHECKED | RECORD_USED, 0), 1);
  EXPECT_EQ(byOrder_[121]->flags, RECORD_CHECKED | RECORD_USED);
  // The first value is set and the second cleared: CHECKED and USED become PARTCHECKED and USED.
  EnumLinkedList(root_, SetRecordFlagsProc, RECORD_PARTCHECKED, RECORD_CHECKED);
  EXPECT_EQ(byOrder_[31]->flags, RECORD_PARTCHECKED | RECORD_USED);

  const uint32_t nest = RECORD_CONTAINER | RECORD_EXPANDED;
  byOrder_[1]->flags = nest;                  // has children: stays
  byOrder_[2]->flags = nest | RECORD_USED;    // empty: loses both marks
  byOrder_[11]->flags = nest | RECORD_FIXED;  // empty but fixed: stays
  byOrder_[121]->flags = RECORD_EXPANDED;     // not a container: untouched
  // Both nesting marks are dropped only from a record that is a container, has no children and is
  // not fixed. The four records above each differ in one of these points.
  EXPECT_EQ(EnumLinkedList(root_, ClearEmptyContainerProc, 0, 0), 1);
  EXPECT_EQ(byOrder_[1]->flags, nest);
  EXPECT_EQ(byOrder_[2]->flags, RECORD_USED);
  EXPECT_EQ(byOrder_[11]->flags, nest | RECORD_FIXED);
  EXPECT_EQ(byOrder_[121]->flags, RECORD_EXPANDED);
}

}  // namespace

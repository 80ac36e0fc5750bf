/*
 * Exercises the linked record lists on small trees built from order numbers: appending, unlinking,
 * deleting, freeing attached lists, reparenting and nesting. Trees hang from root_, which the
 * fixture deletes after each test before checking that the node pool is back at zero items and
 * zero bytes. Tests compare the orders along a chain with the expected ones and ask ChainFault
 * about its links, where an empty string means no fault. Where freeing matters, they count pool
 * items before and after the call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "interfaces/record_types.h"
#include "common/tests/support/record_builders.h"

using tsltest::ChainFault;
using tsltest::NewPlainRecord;
using tsltest::NewRecord;
using tsltest::Orders;
using tsltest::PoolItemsInUse;

namespace {

using V = std::vector<int>;

// Every test leaves the pool as it found it: what a tree took, deleting it
// gives back.
class RecordListTest : public ::testing::Test {
 protected:
  // Frees only what hangs from root_. A test that builds a list on a head of its own, or takes
  // records out of the tree, has to delete them itself, or the item count here is not zero.
  void TearDown() override {
    DeleteAllFromLinkedList(&root_);
    EXPECT_EQ(PoolItemsInUse(), 0);
    EXPECT_EQ(GetModuleNodePool()->bytes, 0u);
  }

  // A parent record 100 at the top with children of the given orders.
  RecordNode* Parent(const V& children) {
    // The parent is appended to root_, not assigned, so a second call adds another record 100
    // beside the first and both are freed with root_.
    RecordNode* parent = AppendToLinkedList(&root_, nullptr, NewPlainRecord(100), nullptr);
    for (int order : children) AppendToLinkedList(&parent->child, parent, NewPlainRecord(order), nullptr);
    return parent;
  }
  // Looks at direct children only and gives the first one with that order, or null. Expectations
  // use it after a list has changed, so a null result there means the record has left the chain.
  static RecordNode* Child(RecordNode* parent, int order) {
    for (RecordNode* r = parent->child; r; r = r->next)
      if (r->order == order) return r;
    return nullptr;
  }
  // The record need not be in a tree yet. Its children are appended behind those it already has,
  // in the order given.
  static void AddChildren(RecordNode* record, const V& orders) {
    for (int order : orders) AppendToLinkedList(&record->child, record, NewPlainRecord(order), nullptr);
  }
  // A property is linked in at the front by hand: its own properties field serves as the link to
  // the next one. Adding 2 and then 3 therefore gives the chain 3, 2.
  static void AddProperty(RecordNode* owner, int order) {
    PropertyNode* property = NewPlainRecord(order, REC_PARAMETER);
    property->parent = owner;
    property->properties = owner->properties;
    owner->properties = property;
  }

  RecordNode* root_ = nullptr;
};

// Passing null as the last record makes the append walk to the end of the chain. With an empty
// list the node becomes the head, and the call returns the node it was given.
TEST_F(RecordListTest, AppendFindsTheLastRecordOrTakesTheOneGiven) {
  RecordNode* head = nullptr;
  RecordNode* a = NewPlainRecord(1);
  EXPECT_EQ(AppendToLinkedList(&head, nullptr, a, nullptr), a);
  EXPECT_EQ(head, a);
  AppendToLinkedList(&head, nullptr, NewPlainRecord(2), nullptr);
  RecordNode* c = AppendToLinkedList(&head, nullptr, NewPlainRecord(3), nullptr);
  AppendToLinkedList(&head, nullptr, NewPlainRecord(4), nullptr);
  EXPECT_EQ(Orders(head), (V{1, 2, 3, 4}));
  EXPECT_EQ(ChainFault(head, nullptr), "");

  // With a known last the node goes behind it: what followed is cut off.
  RecordNode* cutOff = c->next;
  // The list is 1, 2, 3, 4 and c is record 3, so 5 replaces 4 as its follower. The pointer to 4
  // had to be saved first, since nothing in the list leads to it afterwards.
  AppendToLinkedList(&head, nullptr, NewPlainRecord(5), c);
  EXPECT_EQ(Orders(head), (V{1, 2, 3, 5}));
  // Record 4 is now a list of its own. Without this delete it would still be counted in TearDown.
  DeleteAllFromLinkedList(&cutOff);
  DeleteAllFromLinkedList(&head);
  EXPECT_EQ(head, nullptr);
}

// The node gets its two children before it joins the list. Appending has to set its parent and
// prev links and leave the child chain 20, 21 as it is.
TEST_F(RecordListTest, AppendSetsTheParentAndKeepsTheNodesOwnChildren) {
  RecordNode* parent = Parent({1});
  RecordNode* node = NewPlainRecord(2);
  AddChildren(node, {20, 21});
  AppendToLinkedList(&parent->child, parent, node, nullptr);
  EXPECT_EQ(node->parent, parent);
  EXPECT_EQ(node->prev, Child(parent, 1));
  EXPECT_EQ(Orders(node->child), (V{20, 21}));
}

// One run to take out of the children 1, 2, 3, 4: first and last are the orders at its ends, and
// lastChildren are given to the last record before the call. With promote set, those children are
// expected where the run stood.
struct UnlinkCase {
  const char* name;
  int first, last;
  bool promote;
  V lastChildren;
  V expected;
  int replacement;  // order of the record returned, 0 for none
};

// The returned record is the one now standing where the run began: the first promoted child if
// there is one, otherwise the record after the run, or null when the run reached the end. For
// example, taking out 2 to 3 with children 7, 8 promoted leaves 1, 7, 8, 4 and returns 7.
TEST_F(RecordListTest, UnlinkTakesARunOutOfAParentsChildList) {
  const UnlinkCase cases[] = {
      {"head", 1, 1, false, {}, {2, 3, 4}, 2},
      {"head run", 1, 2, false, {}, {3, 4}, 3},
      {"middle", 2, 3, false, {}, {1, 4}, 4},
      {"tail", 4, 4, false, {}, {1, 2, 3}, 0},
      {"all", 1, 4, false, {}, {}, 0},
      {"children without promote", 2, 2, false, {7, 8}, {1, 3, 4}, 3},
      {"promote at head", 1, 2, true, {7, 8}, {7, 8, 3, 4}, 7},
      {"promote in middle", 2, 3, true, {7, 8}, {1, 7, 8, 4}, 7},
      {"promote at tail", 4, 4, true, {7}, {1, 2, 3, 7}, 7},
      {"promote without children", 2, 2, true, {}, {1, 3, 4}, 3},
  };
  for (const UnlinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordNode* parent = Parent({1, 2, 3, 4});
    RecordNode* first = Child(parent, c.first);
    RecordNode* last = Child(parent, c.last);
    AddChildren(last, c.lastChildren);
    // Remembered before the call so that the check on last->child below compares with the chain as
    // it was.
    RecordNode* promoted = last->child;

    RecordNode* replacement = UnlinkFromLinkedList(&parent->child, first, last, c.promote);
    EXPECT_EQ(replacement ? replacement->order : 0, c.replacement);
    EXPECT_EQ(Orders(parent->child), c.expected);
    EXPECT_EQ(ChainFault(parent->child, parent), "");
    // The run keeps its inner links, and last still points at its children.
    EXPECT_EQ(last->child, promoted);
    // If an inner link were broken, r would become null before it reached last. The fatal
    // assertion then leaves the test instead of following the null pointer.
    for (RecordNode* r = first; r != last; r = r->next) ASSERT_NE(r, nullptr);

    // Free the run apart from promoted children, which now belong to the parent.
    if (c.promote) last->child = nullptr;
    // Deleting follows the next links, so the run must end here. Otherwise the records still in
    // the parent's list could be freed along with it.
    last->next = nullptr;
    first->prev = nullptr;
    DeleteAllFromLinkedList(&first);
    // Removes this case's parent so that the next case starts from an empty root_.
    DeleteAllFromLinkedList(&root_);
  }
}

// Without a parent record, the caller's head variable is what has to move on: removing 1 from 1,
// 2, 3 leaves head at 2 with no prev.
TEST_F(RecordListTest, UnlinkAtTheTopLevelMovesTheHead) {
  RecordNode* head = nullptr;
  for (int order : {1, 2, 3}) AppendToLinkedList(&head, nullptr, NewPlainRecord(order), nullptr);
  RecordNode* first = head;
  EXPECT_EQ(UnlinkFromLinkedList(&head, first, first, 0)->order, 2);
  EXPECT_EQ(Orders(head), (V{2, 3}));
  EXPECT_EQ(head->prev, nullptr);
  // Cuts record 1 off from 2 and 3, which still belong to head and are deleted separately.
  first->next = nullptr;
  DeleteAllFromLinkedList(&first);
  DeleteAllFromLinkedList(&head);
}

// The six items are record 2, its children 20 and 21, the grandchild 200, and the properties 30
// and 31. Property 31 hangs from the child 20, so properties below the top of the subtree have to
// be released too.
TEST_F(RecordListTest, DeletingAContainerWithoutPromoteFreesItsSubtreeAndProperties) {
  RecordNode* parent = Parent({1, 2, 3});
  RecordNode* r = Child(parent, 2);
  AddChildren(r, {20, 21});
  AddChildren(r->child, {200});
  AddProperty(r, 30);
  AddProperty(r->child, 31);
  const int before = PoolItemsInUse();

  EXPECT_EQ(DeleteFromLinkedList(&parent->child, r, r, 0)->order, 3);
  EXPECT_EQ(Orders(parent->child), (V{1, 3}));
  EXPECT_EQ(ChainFault(parent->child, parent), "");
  EXPECT_EQ(PoolItemsInUse(), before - 6);
}

// The children 20 and 21 move up between 1 and 3 and the first of them is returned. Property 30 is
// not promoted; it goes with its record.
TEST_F(RecordListTest, DeletingWithPromoteKeepsTheChildrenInTheRunsPlace) {
  RecordNode* parent = Parent({1, 2, 3});
  RecordNode* r = Child(parent, 2);
  AddChildren(r, {20, 21});
  AddProperty(r, 30);
  const int before = PoolItemsInUse();

  EXPECT_EQ(DeleteFromLinkedList(&parent->child, r, r, 1)->order, 20);
  EXPECT_EQ(Orders(parent->child), (V{1, 20, 21, 3}));
  EXPECT_EQ(ChainFault(parent->child, parent), "");
  EXPECT_EQ(PoolItemsInUse(), before - 2);  // the record and its property
}

// Only the children of the run's last record are promoted. Of the run 2 to 3, records 2, 3 and 20
// are freed, which makes three items, while 30 and 31 take the run's place.
TEST_F(RecordListTest, DeletingARunWithPromoteFreesTheChildrenOfItsOtherRecords) {
  RecordNode* parent = Parent({1, 2, 3, 4});
  AddChildren(Child(parent, 2), {20});
  AddChildren(Child(parent, 3), {30, 31});
  const int before = PoolItemsInUse();

  DeleteFromLinkedList(&parent->child, Child(parent, 2), Child(parent, 3), 1);
  EXPECT_EQ(Orders(parent->child), (V{1, 30, 31, 4}));
  EXPECT_EQ(ChainFault(parent->child, parent), "");
  EXPECT_EQ(PoolItemsInUse(), before - 3);
}

// Some record types own more than children and properties: lists inside their data, a catalogue
// block, a style record, value buffers. One tree carries each of these, several with children
// below, so that a list skipped on deletion shows up in the pool counts.
TEST_F(RecordListTest, DeleteAllReleasesAttachedListsPropertiesAndHeapValues) {
  TocItemData* item;
  RecordNode* toc = AppendToLinkedList(&root_, nullptr, NewRecord(REC_TOC_ITEM, &item), nullptr);
  AppendToLinkedList(&item->fileLayout, nullptr, NewPlainRecord(5, REC_PAGE_STYLES), nullptr);
  AppendToLinkedList(&item->headings, nullptr, NewPlainRecord(6), nullptr);
  AddChildren(item->fileLayout, {7});
  AddProperty(toc, 8);
  AddChildren(toc->properties, {9});

  GlobalPropertiesData* global;
  RecordNode* settings = AppendToLinkedList(&root_, nullptr, NewRecord(REC_GLOBAL_PROPERTIES, &global), nullptr);
  AppendToLinkedList(&global->engineSettings, nullptr, NewPlainRecord(10), nullptr);
  AddChildren(settings, {11});

  CatalogueEntryData* entry;
  AppendToLinkedList(&root_, nullptr, NewRecord(REC_CATALOGUE_ENTRY, &entry), nullptr);
  // The catalogue is a separate pool block that the entry points to, so deletion has to release
  // the lists in it as well as the block itself.
  entry->catalogue = static_cast<CatalogueTree*>(AllocateMemory(sizeof(CatalogueTree)));
  for (int i = 0; i < kCatalogueListCount; ++i)
    AppendToLinkedList(&entry->catalogue->lists[i], nullptr, NewPlainRecord(i, REC_CATALOGUE_ITEM), nullptr);
  AddChildren(entry->catalogue->lists[3], {12});

  TagRecord* tag;
  AppendToLinkedList(&root_, nullptr, NewRecord(REC_TAG, &tag), nullptr);
  TagRecord* style;
  // The style is a tag record of its own, reached only through tag->style, and it brings a second
  // values buffer.
  tag->style = NewRecord(REC_TAG, &style);
  style->valuesCapacity = 64;
  style->values = static_cast<char*>(AllocateHeapMemory(64));
  tag->valuesCapacity = 512;
  tag->values = static_cast<char*>(AllocateHeapMemory(512));

  // An empty catalogue entry and a tag without values buffer are fine too.
  AppendToLinkedList(&root_, nullptr, NewRecord<CatalogueEntryData>(REC_CATALOGUE_ENTRY), nullptr);
  AppendToLinkedList(&root_, nullptr, NewRecord<TagRecord>(REC_TAG), nullptr);

  // Makes sure something was taken, so that the zero byte count in TearDown proves a release.
  ASSERT_GT(GetModuleNodePool()->bytes, 0u);
  DeleteAllFromLinkedList(&root_);
  EXPECT_EQ(root_, nullptr);
  // TearDown checks that the pool is empty.
}

// Both properties go, while the two items left are the parent and its child 1.
TEST_F(RecordListTest, FreeRecordListsKeepsTheRecordAndItsChildren) {
  RecordNode* parent = Parent({1});
  AddProperty(parent, 2);
  AddProperty(parent, 3);
  FreeRecordLists(parent);
  EXPECT_EQ(parent->properties, nullptr);
  EXPECT_EQ(Orders(parent->child), (V{1}));
  EXPECT_EQ(PoolItemsInUse(), 2);
}

// The new parent is given to the records of the chain itself, and the level below is set to its
// own direct parent. The grandchild's link is cleared first to show that the call restores it to
// record 2, not to the new parent.
TEST_F(RecordListTest, SetParentReachesEveryLevel) {
  RecordNode* parent = Parent({1, 2});
  AddChildren(Child(parent, 2), {20});
  RecordNode* grandchild = Child(parent, 2)->child;
  grandchild->parent = nullptr;
  RecordNode* other = Parent({});
  // Only parent links change: the records stay in the old parent's child chain, which is why
  // Child(parent, ...) still finds them.
  SetParentInLinkedList(parent->child, other);
  EXPECT_EQ(Child(parent, 1)->parent, other);
  EXPECT_EQ(Child(parent, 2)->parent, other);
  EXPECT_EQ(grandchild->parent, Child(parent, 2));
}

// One call works in both directions. A plain record takes the siblings after it, up to the given
// last, as children; a container given itself as last puts its children back behind it.
TEST_F(RecordListTest, NestingMovesFollowingSiblingsUnderTheNodeAndBack) {
  RecordNode* parent = Parent({1, 2, 3, 4});
  RecordNode* a = Child(parent, 1);
  // From 1, 2, 3, 4 the records 2 and 3 move under 1, and 1 is followed by 4. The record is also
  // marked as an expanded container.
  NestInLinkedList(nullptr, a, Child(parent, 3));
  EXPECT_EQ(Orders(parent->child), (V{1, 4}));
  EXPECT_EQ(Orders(a->child), (V{2, 3}));
  EXPECT_EQ(ChainFault(parent->child, parent), "");
  EXPECT_EQ(ChainFault(a->child, a), "");
  EXPECT_EQ(a->flags & (RECORD_CONTAINER | RECORD_EXPANDED), RECORD_CONTAINER | RECORD_EXPANDED);

  // A container with last other than itself: nothing happens.
  NestInLinkedList(nullptr, a, Child(parent, 4));
  EXPECT_EQ(Orders(parent->child), (V{1, 4}));

  // The children 2 and 3 return between 1 and 4, so the original order is back and both marks are
  // gone.
  NestInLinkedList(nullptr, a, a);
  EXPECT_EQ(Orders(parent->child), (V{1, 2, 3, 4}));
  EXPECT_EQ(ChainFault(parent->child, parent), "");
  EXPECT_EQ(a->child, nullptr);
  EXPECT_EQ(a->flags & (RECORD_CONTAINER | RECORD_EXPANDED), 0u);
}

// Here the run reaches the end of the list, so the nesting record must become the last one with a
// null next.
TEST_F(RecordListTest, NestingToTheEndAndWithoutChildren) {
  RecordNode* parent = Parent({1, 2, 3});
  RecordNode* b = Child(parent, 2);
  NestInLinkedList(nullptr, b, Child(parent, 3));
  EXPECT_EQ(Orders(parent->child), (V{1, 2}));
  EXPECT_EQ(b->next, nullptr);
  EXPECT_EQ(Orders(b->child), (V{3}));

  // Nesting a record with itself only marks it; un-nesting an empty
  // container only clears the marks.
  RecordNode* c = b->child;
  NestInLinkedList(nullptr, c, c);
  EXPECT_EQ(c->flags & RECORD_CONTAINER, RECORD_CONTAINER);
  NestInLinkedList(nullptr, c, c);
  EXPECT_EQ(c->flags & (RECORD_CONTAINER | RECORD_EXPANDED), 0u);
  EXPECT_EQ(Orders(b->child), (V{3}));
}

}  // namespace

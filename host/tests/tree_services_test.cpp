// modbase's tree and property services: moving runs, deep copies, the
// children-first walk and the property list.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "host_binding.h"

namespace {

using hosttest::HostBinding;

// Builds small trees of records out of modbase's own memory and runs the table's list services on
// them. Tests compare a list by its record types, so each record gets a type number that tells it
// apart. What hangs below head_ is freed after each test; a list with a head of its own must be
// freed by the test that made it.
class TreeServices : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(host_.Bind(hosttest::CopyModbase(folder_.path())), 1); }
  // Also runs for tests that have emptied the list themselves, with head_ null by then.
  void TearDown() override { host_.table.DeleteAllFromLinkedList(&head_); }

  RecordNode* Record(int type, RecordNode* parent, uint32_t flags = 0, unsigned dataSize = 8) {
    // Without a parent the record goes to the end of the top list, otherwise to the end of the
    // parent's children.
    return RecordIn(parent ? &parent->child : &head_, type, parent, flags, dataSize);
  }
  // A record at the end of any list, with room for type data of dataSize.
  RecordNode* RecordIn(RecordNode** list, int type, RecordNode* parent, uint32_t flags = 0,
                       unsigned dataSize = 8) {
    // Record and type data are one allocation, so freeing the record frees its data too.
    auto* record = static_cast<RecordNode*>(host_.table.AllocateMemory(sizeof(RecordNode) + dataSize));
    record->type = static_cast<int16_t>(type);
    record->flags = flags;
    return host_.table.AppendToLinkedList(list, parent, record, nullptr);
  }

  // The chain as "type(children) type", a "!" behind a record whose parent
  // link disagrees with where it sits.
  static std::string Shape(const RecordNode* first, const RecordNode* parent = nullptr) {
    // Record 1 with children 11 and 12, followed by record 2, reads "1(11 12) 2". Back links and
    // properties do not show here, so tests that depend on them check them separately.
    std::string text;
    for (const RecordNode* record = first; record; record = record->next) {
      if (!text.empty()) text += ' ';
      text += std::to_string(record->type);
      if (record->parent != parent) text += '!';
      if (record->child) text += '(' + Shape(record->child, record) + ')';
    }
    return text;
  }

  // Follows `next` on one level only; children and parent links are not looked at.
  static std::vector<int> Types(const RecordNode* first) {
    std::vector<int> types;
    for (; first; first = first->next) types.push_back(first->type);
    return types;
  }

  tsltest::TempDir folder_;
  HostBinding host_;
  RecordNode* head_ = nullptr;
};

TEST_F(TreeServices, IntoANonContainerPlacesTheRunAfterTheTarget) {
  RecordNode* a = Record(1, nullptr);
  RecordNode* b = Record(2, nullptr);
  RecordNode* c = Record(3, nullptr);
  // The two numbers after the target are `before` and `into`. The target lacks RECORD_CONTAINER,
  // so "into" falls back to "after": 1 2 3 becomes 1 3 2.
  host_.table.MoveInLinkedList(&head_, c, c, a, 0, 1, 1);
  EXPECT_EQ(Types(head_), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(a->child, nullptr);
  (void)b;
}

TEST_F(TreeServices, IntoAContainerMakesTheRunItsFirstChildren) {
  RecordNode* folder = Record(1, nullptr, RECORD_CONTAINER);
  RecordNode* old = Record(9, folder);
  RecordNode* x = Record(2, nullptr);
  RecordNode* y = Record(3, nullptr);
  // The run from x to y moves as one piece and lands ahead of the child already there: 9 becomes 2
  // 3 9.
  host_.table.MoveInLinkedList(&head_, x, y, folder, 0, 1, 1);
  EXPECT_EQ(Types(head_), (std::vector<int>{1}));
  EXPECT_EQ(Types(folder->child), (std::vector<int>{2, 3, 9}));
  EXPECT_EQ(x->parent, folder);
  EXPECT_EQ(y->parent, folder);
  // Types follows only the forward links, so the back link at the seam is checked by itself.
  EXPECT_EQ(old->prev, y);
}

TEST_F(TreeServices, MovingAFirstChildBeforeItsNextSiblingKeepsTheParentLink) {
  RecordNode* parent = Record(1, nullptr, RECORD_CONTAINER);
  RecordNode* first = Record(2, parent);
  RecordNode* second = Record(3, parent);
  // The record already stands before its target, so the order must stay. The list's head is
  // parent->child and not head_, and it must still name `first` afterwards.
  host_.table.MoveInLinkedList(&head_, first, first, second, 1, 0, 1);
  EXPECT_EQ(parent->child, first);
  EXPECT_EQ(Types(parent->child), (std::vector<int>{2, 3}));
  // This time the order does change, 2 3 to 3 2, so parent->child has to switch to the moved
  // record, whose back link becomes null.
  host_.table.MoveInLinkedList(&head_, second, second, first, 1, 0, 1);
  EXPECT_EQ(parent->child, second);
  EXPECT_EQ(Types(parent->child), (std::vector<int>{3, 2}));
  EXPECT_EQ(second->prev, nullptr);
  EXPECT_EQ(first->parent, parent);
}

// Moves that would hang a run below itself, or change the head of a list
// the head address does not hold, leave both lists as they were.
TEST_F(TreeServices, MovesThatWouldTearTheTreeChangeNothing) {
  // The records of a case are given by type number and looked up in the map filled below.
  struct Case {
    const char* what;
    int first, last, target, before, into;
  };
  // Records by type: 1 (11 (111) 12) 2 in the tree; 5 6 in a list apart.
  const Case cases[] = {
      {"into its own child", 1, 1, 11, 0, 1},
      {"after its own grandchild", 1, 1, 111, 0, 0},
      {"a run holding the target", 1, 2, 2, 0, 0},
      {"a run whose last does not follow its first", 2, 1, 12, 0, 0},
      {"before the first record of a list the head does not hold", 12, 12, 5, 1, 0},
      {"the first record of a list the head does not hold", 5, 5, 2, 0, 0},
  };
  // Each case gets fresh lists and frees them at its end, so a move that did tear something cannot
  // spoil the next case.
  for (const Case& c : cases) {
    RecordNode* apart = nullptr;
    std::map<int, RecordNode*> records;
    records[1] = Record(1, nullptr, RECORD_CONTAINER);
    records[11] = Record(11, records[1], RECORD_CONTAINER);
    records[111] = Record(111, records[11]);
    records[12] = Record(12, records[1]);
    records[2] = Record(2, nullptr);
    records[5] = RecordIn(&apart, 5, nullptr, RECORD_CONTAINER);
    records[6] = RecordIn(&apart, 6, nullptr);
    host_.table.MoveInLinkedList(&head_, records[c.first], records[c.last], records[c.target],
                                 c.before, c.into, 1);
    // Shape would also show a "!" where only a parent link had changed.
    EXPECT_EQ(Shape(head_), "1(11(111) 12) 2") << c.what;
    EXPECT_EQ(Shape(apart), "5 6") << c.what;
    host_.table.DeleteAllFromLinkedList(&head_);
    host_.table.DeleteAllFromLinkedList(&apart);
  }
  // With both lists freed after each case, a count of zero shows that no record was cut loose by a
  // refused move.
  EXPECT_EQ(host_.LiveItems(), 0u);
}

// A document's file layout is a list of its own that the head of the
// contents does not reach; records moved into it still learn their parent.
TEST_F(TreeServices, ARunMovedIntoAListTheHeadDoesNotReachLearnsItsParent) {
  // Gives the list behind head_ a record, so that the end of the test can show it untouched.
  Record(1, nullptr);
  RecordNode* layout = nullptr;
  RecordNode* pageStyles = RecordIn(&layout, 5, nullptr, RECORD_CONTAINER);
  RecordNode* mapping = RecordIn(&pageStyles->child, 8, pageStyles, RECORD_CONTAINER);
  RecordIn(&mapping->child, 12, mapping);
  RecordNode* charStyles = RecordIn(&layout, 7, nullptr, RECORD_CONTAINER);

  // The mapping is the only child of 5, which is left with none, while its own child 12 travels
  // along. The missing "!" behind 8 shows that its parent is now 7.
  host_.table.MoveInLinkedList(&head_, mapping, mapping, charStyles, 0, 1, 1);
  EXPECT_EQ(Shape(layout), "5 7(8(12))");
  // Back on the top level the record must lose its parent again. Neither move displaces 5 as the
  // first record, so `layout` stays the right head.
  host_.table.MoveInLinkedList(&head_, mapping, mapping, pageStyles, 0, 0, 1);
  EXPECT_EQ(Shape(layout), "5 8(12) 7");
  EXPECT_EQ(Shape(head_), "1");
  // TearDown frees only what head_ reaches, so this list is freed here.
  host_.table.DeleteAllFromLinkedList(&layout);
}

// Records whose type data owns lists or a buffer (a tag's values and
// style, a word's blocks, a catalogue, a document's headings and file
// layout): the copy owns copies, so each tree can be freed on its own.
TEST_F(TreeServices, ACopyOwnsCopiesOfWhatItsTypeDataHolds) {
  CallbackTable& table = host_.table;
  RecordNode* tag = Record(REC_TAG, nullptr, 0, sizeof(TagRecord));
  {
    auto* data = RecordData<TagRecord>(tag);
    lstrcpyA(data->name, "a");
    data->valuesCapacity = 32;
    // The buffer comes from the table's heap because it is freed through the table together with
    // the record.
    data->values = static_cast<char*>(table.AllocateHeapMemory(32));
    // Twelve bytes: 5 for "href" and its zero, 6 for "x.htm" and its zero, and the literal's own
    // closing zero as the end of the list.
    memcpy(data->values, "href\0x.htm\0", 12);
    RecordNode* style = RecordIn(&data->style, REC_TAG, nullptr, 0, sizeof(TagRecord));
    lstrcpyA(RecordData<TagRecord>(style)->name, "style");
  }
  RecordNode* word = Record(REC_WORD, nullptr, 0, sizeof(WordRecord));
  // The blocks name the word as their parent, so the blocks of a copy must name the copied word.
  RecordIn(&RecordData<WordRecord>(word)->blocks, 3, word);
  RecordNode* entry = Record(REC_CATALOGUE_ENTRY, nullptr, 0, sizeof(CatalogueEntryData));
  {
    // The catalogue is an allocation of its own with lists inside, so a full copy has to go three
    // steps deep: entry, tree, list.
    auto* tree = static_cast<CatalogueTree*>(table.AllocateMemory(sizeof(CatalogueTree)));
    lstrcpyA(tree->directory, "C:\\catalogue");
    RecordIn(&tree->lists[4], 4, nullptr);
    RecordData<CatalogueEntryData>(entry)->catalogue = tree;
  }
  RecordNode* item = Record(REC_TOC_ITEM, nullptr, 0, sizeof(TocItemData));
  {
    auto* data = RecordData<TocItemData>(item);
    RecordIn(&data->headings, 9, nullptr);
    RecordNode* styles = RecordIn(&data->fileLayout, 5, nullptr, RECORD_CONTAINER);
    RecordIn(&styles->child, 2, styles);
    RecordNode* topic = RecordIn(&data->fileLayout, REC_TOPIC, nullptr, 0, sizeof(TopicRecord));
    // A link back to the item that holds the layout, not something the topic owns. The copy must
    // turn it to the copied item instead of copying the item again.
    RecordData<TopicRecord>(topic)->document = item;
  }
  // Taken while only the originals exist, so a complete copy must exactly double it.
  const uint32_t originals = host_.LiveItems();

  RecordNode* copy = nullptr;
  table.CopyLinkedList(head_, &copy, nullptr);
  ASSERT_EQ(Types(copy), (std::vector<int>{REC_TAG, REC_WORD, REC_CATALOGUE_ENTRY, REC_TOC_ITEM}));
  EXPECT_EQ(host_.LiveItems(), 2 * originals);
  RecordNode* tagCopy = copy;
  RecordNode* wordCopy = tagCopy->next;
  RecordNode* entryCopy = wordCopy->next;
  RecordNode* itemCopy = entryCopy->next;
  const auto* tagData = RecordData<TagRecord>(tagCopy);
  // These checks stop the test on failure, because a pointer shared with the original would be
  // read below after the original is freed.
  ASSERT_NE(tagData->values, RecordData<TagRecord>(tag)->values);
  ASSERT_NE(tagData->style, RecordData<TagRecord>(tag)->style);
  const auto* blocks = RecordData<WordRecord>(wordCopy)->blocks;
  ASSERT_NE(blocks, RecordData<WordRecord>(word)->blocks);
  const CatalogueTree* tree = RecordData<CatalogueEntryData>(entryCopy)->catalogue;
  ASSERT_NE(tree, RecordData<CatalogueEntryData>(entry)->catalogue);
  const auto* itemData = RecordData<TocItemData>(itemCopy);
  ASSERT_NE(itemData->headings, RecordData<TocItemData>(item)->headings);
  ASSERT_NE(itemData->fileLayout, RecordData<TocItemData>(item)->fileLayout);

  // The originals go; the copies still read as they did.
  table.DeleteAllFromLinkedList(&head_);
  EXPECT_EQ(host_.LiveItems(), originals);
  // Compared with its length, since a plain string comparison would stop after "href".
  EXPECT_EQ(std::string(tagData->values, 12), std::string("href\0x.htm\0", 12));
  EXPECT_STREQ(RecordData<TagRecord>(tagData->style)->name, "style");
  // Passing wordCopy as the parent makes Shape add a "!" if the block still named the original
  // word.
  EXPECT_EQ(Shape(blocks, wordCopy), "3");
  EXPECT_STREQ(tree->directory, "C:\\catalogue");
  EXPECT_EQ(Shape(tree->lists[4]), "4");
  EXPECT_EQ(Shape(itemData->headings), "9");
  // The topic shows as its type, 23, beside the styles record that kept its child 2.
  EXPECT_EQ(Shape(itemData->fileLayout), "5(2) 23");
  EXPECT_EQ(RecordData<TopicRecord>(itemData->fileLayout->next)->document, itemCopy);
  table.DeleteAllFromLinkedList(&copy);
  EXPECT_EQ(host_.LiveItems(), 0u);
}

// The walk hands its callback a record and two values; the head travels in the first of them, the
// table and the list of visits through these globals.
CallbackTable* g_walkTable = nullptr;
std::vector<int> g_visits;

// Deletes the record it is called for and returns the one the walk is to go on with.
RecordNode* TSL_API DeleteVisited(RecordNode* record, LPARAM head, LPARAM) {
  g_visits.push_back(record->type);
  // Children were visited, and deleted, first.
  EXPECT_EQ(record->child, nullptr);
  // Must be read before the deletion, after which the record's memory is gone.
  RecordNode* next = record->next;
  // The deletion needs the address that holds the list's head: the parent's child link, or for a
  // top record the head passed to the walk. Earlier siblings are deleted by then, so the record is
  // the first of its list and that head has to move on.
  RecordNode** list = record->parent ? &record->parent->child : reinterpret_cast<RecordNode**>(head);
  g_walkTable->DeleteFromLinkedList(list, record, record, 0);
  return next;
}

TEST_F(TreeServices, AWalkThatDeletesEveryRecordVisitsEachOnceChildrenFirst) {
  RecordNode* a = Record(1, nullptr, RECORD_CONTAINER);
  RecordNode* a1 = Record(11, a, RECORD_CONTAINER);
  Record(111, a1);
  Record(12, a);
  Record(2, nullptr);
  g_walkTable = &host_.table;
  g_visits.clear();
  host_.table.WalkLinkedList(head_, DeleteVisited, reinterpret_cast<LPARAM>(&head_), 0);
  // 111 goes before its parent 11, then 12, and only then 1, whose children are both gone; 2 has
  // none and comes last.
  EXPECT_EQ(g_visits, (std::vector<int>{111, 11, 12, 1, 2}));
  EXPECT_EQ(head_, nullptr);
  EXPECT_EQ(host_.LiveItems(), 0u);
}

TEST_F(TreeServices, CopyIsDeepAndLinksNothingToTheSource) {
  RecordNode* a = Record(1, nullptr, RECORD_CONTAINER);
  RecordNode* child = Record(2, a);
  // Made by hand because RecordIn appends to a list of siblings, while a property hangs on its
  // owner's property list.
  auto* property = static_cast<RecordNode*>(host_.table.AllocateMemory(sizeof(RecordNode) + 8));
  property->type = 3;
  property->flags = RECORD_CONTAINER;
  host_.table.AppendProperty(&a->properties, a, property, nullptr);
  // A child below the property, so the copy has to descend into properties as well as into
  // children.
  Record(4, property);
  RecordData<int32_t>(child)[0] = 42;

  RecordNode* copy = nullptr;
  host_.table.CopyLinkedList(a, &copy, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, a);
  EXPECT_EQ(copy->type, 1);
  ASSERT_NE(copy->child, nullptr);
  EXPECT_NE(copy->child, child);
  // A parent link still naming the source would break once the source is freed.
  EXPECT_EQ(copy->child->parent, copy);
  EXPECT_EQ(RecordData<int32_t>(copy->child)[0], 42);
  RecordNode* copiedProperty = host_.table.FindProperty(copy, 3);
  ASSERT_NE(copiedProperty, nullptr);
  EXPECT_NE(copiedProperty, property);
  EXPECT_EQ(copiedProperty->parent, copy);
  ASSERT_NE(copiedProperty->child, nullptr);
  EXPECT_EQ(copiedProperty->child->type, 4);
  EXPECT_EQ(copiedProperty->child->parent, copiedProperty);
  // The copy belongs to no list of the fixture; the source is left to TearDown.
  host_.table.DeleteAllFromLinkedList(&copy);
}

TEST_F(TreeServices, PropertiesAppendInOrderAndAreFoundByType) {
  RecordNode* owner = Record(1, nullptr);
  // Asking a null record for a property is allowed and finds nothing, just like asking a record
  // that has none.
  EXPECT_EQ(host_.table.FindProperty(nullptr, 3), nullptr);
  EXPECT_EQ(host_.table.FindProperty(owner, 3), nullptr);
  RecordNode* props[3];
  for (int i = 0; i < 3; ++i) {
    props[i] = static_cast<RecordNode*>(host_.table.AllocateMemory(sizeof(RecordNode)));
    // The three types are 3, 4 and -5.
    props[i]->type = static_cast<int16_t>(i == 2 ? -5 : 3 + i);
    host_.table.AppendProperty(&owner->properties, owner, props[i], nullptr);
  }
  EXPECT_EQ(owner->properties, props[0]);
  // The chain runs through the `properties` field of each property, not through `next`.
  EXPECT_EQ(props[0]->properties, props[1]);
  EXPECT_EQ(props[1]->properties, props[2]);
  // The parent is the owner of the list, even for a property that hangs behind another one.
  EXPECT_EQ(props[2]->parent, owner);
  EXPECT_EQ(host_.table.FindProperty(owner, 4), props[1]);
  // In 16 bits -5 is 65536 - 5 = 65531, which is 0xFFFB; compared as full integers the two would
  // differ.
  EXPECT_EQ(host_.table.FindProperty(owner, 0xFFFB), props[2]);  // compared as 16 bits
}

}  // namespace

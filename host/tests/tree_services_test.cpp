// modbase's tree and property services: moving runs, deep copies, the
// children-first walk and the property list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "host_binding.h"

namespace {

using hosttest::HostBinding;

class TreeServices : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(host_.Bind(hosttest::CopyModbase(folder_.path())), 1); }
  void TearDown() override { host_.table.DeleteAllFromLinkedList(&head_); }

  RecordNode* Record(int type, RecordNode* parent, uint32_t flags = 0) {
    auto* record = static_cast<RecordNode*>(host_.table.AllocateMemory(sizeof(RecordNode) + 8));
    record->type = static_cast<int16_t>(type);
    record->flags = flags;
    RecordNode** list = parent ? &parent->child : &head_;
    return host_.table.AppendToLinkedList(list, parent, record, nullptr);
  }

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
  host_.table.MoveInLinkedList(&head_, x, y, folder, 0, 1, 1);
  EXPECT_EQ(Types(head_), (std::vector<int>{1}));
  EXPECT_EQ(Types(folder->child), (std::vector<int>{2, 3, 9}));
  EXPECT_EQ(x->parent, folder);
  EXPECT_EQ(y->parent, folder);
  EXPECT_EQ(old->prev, y);
}

TEST_F(TreeServices, MovingAFirstChildBeforeItsNextSiblingKeepsTheParentLink) {
  RecordNode* parent = Record(1, nullptr, RECORD_CONTAINER);
  RecordNode* first = Record(2, parent);
  RecordNode* second = Record(3, parent);
  host_.table.MoveInLinkedList(&head_, first, first, second, 1, 0, 1);
  EXPECT_EQ(parent->child, first);
  EXPECT_EQ(Types(parent->child), (std::vector<int>{2, 3}));
  host_.table.MoveInLinkedList(&head_, second, second, first, 1, 0, 1);
  EXPECT_EQ(parent->child, second);
  EXPECT_EQ(Types(parent->child), (std::vector<int>{3, 2}));
  EXPECT_EQ(second->prev, nullptr);
  EXPECT_EQ(first->parent, parent);
}

CallbackTable* g_walkTable = nullptr;
std::vector<int> g_visits;

RecordNode* TSL_API DeleteVisited(RecordNode* record, LPARAM head, LPARAM) {
  g_visits.push_back(record->type);
  // Children were visited, and deleted, first.
  EXPECT_EQ(record->child, nullptr);
  RecordNode* next = record->next;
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
  EXPECT_EQ(g_visits, (std::vector<int>{111, 11, 12, 1, 2}));
  EXPECT_EQ(head_, nullptr);
  uint32_t bytes = 0, pages = 0;
  host_.table.GetMemoryStats(&bytes, &pages);
  EXPECT_EQ(pages, 0u);
}

TEST_F(TreeServices, CopyIsDeepAndLinksNothingToTheSource) {
  RecordNode* a = Record(1, nullptr, RECORD_CONTAINER);
  RecordNode* child = Record(2, a);
  auto* property = static_cast<RecordNode*>(host_.table.AllocateMemory(sizeof(RecordNode) + 8));
  property->type = 3;
  property->flags = RECORD_CONTAINER;
  host_.table.AppendProperty(&a->properties, a, property, nullptr);
  Record(4, property);
  RecordData<int32_t>(child)[0] = 42;

  RecordNode* copy = nullptr;
  host_.table.CopyLinkedList(a, &copy, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, a);
  EXPECT_EQ(copy->type, 1);
  ASSERT_NE(copy->child, nullptr);
  EXPECT_NE(copy->child, child);
  EXPECT_EQ(copy->child->parent, copy);
  EXPECT_EQ(RecordData<int32_t>(copy->child)[0], 42);
  RecordNode* copiedProperty = host_.table.FindProperty(copy, 3);
  ASSERT_NE(copiedProperty, nullptr);
  EXPECT_NE(copiedProperty, property);
  EXPECT_EQ(copiedProperty->parent, copy);
  ASSERT_NE(copiedProperty->child, nullptr);
  EXPECT_EQ(copiedProperty->child->type, 4);
  EXPECT_EQ(copiedProperty->child->parent, copiedProperty);
  host_.table.DeleteAllFromLinkedList(&copy);
}

TEST_F(TreeServices, PropertiesAppendInOrderAndAreFoundByType) {
  RecordNode* owner = Record(1, nullptr);
  EXPECT_EQ(host_.table.FindProperty(nullptr, 3), nullptr);
  EXPECT_EQ(host_.table.FindProperty(owner, 3), nullptr);
  RecordNode* props[3];
  for (int i = 0; i < 3; ++i) {
    props[i] = static_cast<RecordNode*>(host_.table.AllocateMemory(sizeof(RecordNode)));
    props[i]->type = static_cast<int16_t>(i == 2 ? -5 : 3 + i);
    host_.table.AppendProperty(&owner->properties, owner, props[i], nullptr);
  }
  EXPECT_EQ(owner->properties, props[0]);
  EXPECT_EQ(props[0]->properties, props[1]);
  EXPECT_EQ(props[1]->properties, props[2]);
  EXPECT_EQ(props[2]->parent, owner);
  EXPECT_EQ(host_.table.FindProperty(owner, 4), props[1]);
  EXPECT_EQ(host_.table.FindProperty(owner, 0xFFFB), props[2]);  // compared as 16 bits
}

}  // namespace

// Deleting a record from a record tree after the host's question, and
// sorting a record's children by label: the list, the tree's items, the
// selection afterwards and the project's modified mark, on records from
// modbase's pool whose labels their handler gives.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "winlib/record_tree.h"
#include "interfaces/record_types.h"
#include "common/tests/support/test_window.h"
#include "host/tests/host_binding.h"

namespace {

// Each test starts from a small set of records allocated through the host table and shown in a
// real tree view, whose messages the test window hands to the record tree code. Deletions go
// through a stub question that logs the call and returns a preset answer, and a stub in the host
// table's dirty slot counts modifications. The linked list and the tree items are each written out
// in one text form, so a single expected string checks both. The host must be bound before its
// table is handed over.
constexpr int kTreeId = 300;

struct Asked {
  HWND owner;
  std::string record;
};
std::vector<Asked> g_asked;
// SetUp does not reset this, so a test that relies on an answer sets it before deleting.
INT_PTR g_answer = IDCANCEL;
int g_dirty = 0;

std::string NameOf(const RecordNode* record) {
  // No record gives an empty name, so a missing selection fails a comparison instead of being
  // dereferenced.
  return record ? RecordData<MetaData>(record)->name : "";
}

INT_PTR RecordQuestion(HWND owner, RecordNode* record) {
  g_asked.push_back({owner, NameOf(record)});
  return g_answer;
}

void TSL_API CountDirty() { ++g_dirty; }

class DeleteAndSort : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitCommonControls();
    ASSERT_EQ(host_.Bind(), 1);
    host_.LoadModules();  // the handlers that give the labels
    host_.table.SetDirtyFlag = CountDirty;
    SetRecordTreeTable(&host_.table);
    window_ = new tsltest::TestWindow(300, 260);
  }
  static void TearDownTestSuite() {
    delete window_;
    SetRecordTreeTable(nullptr);
    SetRecordDeleteQuestion(nullptr);
  }
  // A; B[B1, B2]; C; F (fixed), fresh from the pool with a fresh tree.
  void SetUp() override {
    window_->Reset();
    g_asked.clear();
    g_dirty = 0;
    SetRecordDeleteQuestion(RecordQuestion);
    // The top level comes first: B1 and B2 look up B in named_, and without B there they would get
    // a null parent and land at the top level.
    for (const char* name : {"A", "B", "C", "F"}) Add(name, nullptr);
    for (const char* name : {"B1", "B2"}) Add(name, named_["B"]);
    named_["B"]->flags |= RECORD_CONTAINER | RECORD_EXPANDED;
    named_["F"]->flags |= RECORD_FIXED;
    // The dialog side of the tree: its item texts come from the records.
    window_->handler = [this](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      LRESULT result = 0;
      // head_ goes by address, so the handler sees the current first record even after a delete or
      // sort replaces it.
      if (tree_ && HandleRecordTreeMsgs(dialog, message, wParam, lParam, tree_, &head_, &result)) return result;
      return std::nullopt;
    };
    tree_ = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, 0, 0,
                            300, 260, window_->hwnd(), reinterpret_cast<HMENU>(kTreeId), nullptr, nullptr);
    // Filling comes last because the handler that supplies the item texts needs tree_ to be set.
    InsertRecordsInTree(tree_, head_, TVI_ROOT);
  }
  void TearDown() override {
    // The tree goes before the records that its handler reads.
    DestroyWindow(tree_);
    // The next SetUp in the same test appends to this same head_, so the list has to be emptied
    // here.
    host_.table.DeleteAllFromLinkedList(&head_);
    named_.clear();
  }

  RecordNode* Add(const char* name, RecordNode* parent) {
    // One block holds the node with its MetaData behind it.
    auto* record =
        static_cast<RecordNode*>(host_.table.AllocateMemory(sizeof(RecordNode) + sizeof(MetaData)));
    record->type = REC_META;
    lstrcpynA(RecordData<MetaData>(record)->name, name, sizeof(MetaData::name));
    host_.table.AppendToLinkedList(parent ? &parent->child : &head_, parent, record, nullptr);
    named_[name] = record;
    return record;
  }
  // Children follow their parent in brackets, by recursion: B holding B1 and B2 gives "B[B1,B2]".
  // An empty list gives "".
  static std::string Shape(const RecordNode* first) {
    std::string shape;
    for (const RecordNode* record = first; record; record = record->next) {
      if (!shape.empty()) shape += ',';
      shape += NameOf(record);
      if (record->child) shape += "[" + Shape(record->child) + "]";
    }
    return shape;
  }
  // The tree's items as the reader sees them, in the same form.
  std::string ItemShape(HTREEITEM first) const {
    std::string shape;
    for (HTREEITEM item = first; item; item = TreeView_GetNextSibling(tree_, item)) {
      char text[64] = "";
      TVITEMA data{};
      data.mask = TVIF_TEXT;
      data.hItem = item;
      data.pszText = text;
      data.cchTextMax = sizeof(text);
      TreeView_GetItem(tree_, &data);
      if (!shape.empty()) shape += ',';
      shape += text;
      if (HTREEITEM child = TreeView_GetChild(tree_, item)) shape += "[" + ItemShape(child) + "]";
    }
    return shape;
  }
  std::string ItemShape() const { return ItemShape(TreeView_GetRoot(tree_)); }

  static inline hosttest::HostBinding host_;
  static inline tsltest::TestWindow* window_ = nullptr;
  RecordNode* head_ = nullptr;
  // Deleting a record leaves its entry here, so that name must not be used again before the next
  // SetUp.
  std::map<std::string, RecordNode*> named_;
  HWND tree_ = nullptr;
};

TEST_F(DeleteAndSort, DeletingFollowsTheAnswer) {
  struct Case {
    const char* name;
    const char* record;
    INT_PTR answer;
    bool asked;
    int deleted;
    const char* shape;
    // Compared only when deleted is 1; the empty strings in the other rows are placeholders.
    const char* selected;
  } cases[] = {
      {"yes takes the children too", "B", IDYES, true, 1, "A,C,F", "C"},
      {"no leaves the children in its place", "B", IDNO, true, 1, "A,B1,B2,C,F", "B1"},
      {"cancel keeps it", "B", IDCANCEL, true, 0, "A,B[B1,B2],C,F", ""},
      {"a child goes from its parent", "B2", IDYES, true, 1, "A,B[B1],C,F", "C"},
      {"the last child leaves an empty section", "B1", IDYES, true, 1, "A,B[B2],C,F", "B2"},
      {"a fixed record is not even asked about", "F", IDYES, false, 0, "A,B[B1,B2],C,F", ""},
      {"the record after it is selected", "C", IDYES, true, 1, "A,B[B1,B2],F", "F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture has already run SetUp once, so its tree and records are released before each row
    // builds its own.
    TearDown();
    SetUp();
    g_answer = c.answer;
    EXPECT_EQ(DeleteRecordFromTree(tree_, &head_, named_[c.record]), c.deleted);
    // Stops the test on a mismatch, since g_asked[0] is read next.
    ASSERT_EQ(g_asked.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(g_asked[0].owner, window_->hwnd());
      EXPECT_EQ(g_asked[0].record, c.record);
    }
    EXPECT_EQ(Shape(head_), c.shape);
    EXPECT_EQ(ItemShape(), c.shape);
    // One deletion marks the project once, even when B takes B1 and B2 with it.
    EXPECT_EQ(g_dirty, c.deleted);
    if (c.deleted) {
      EXPECT_EQ(NameOf(GetSelectedRecord(tree_)), c.selected);
    }
  }
  // A section whose children all went stops being a section.
  TearDown();
  SetUp();
  g_answer = IDYES;
  EXPECT_EQ(DeleteRecordFromTree(tree_, &head_, named_["B1"]), 1);
  EXPECT_EQ(DeleteRecordFromTree(tree_, &head_, named_["B2"]), 1);
  EXPECT_EQ(named_["B"]->flags & RECORD_CONTAINER, 0u);
}

TEST_F(DeleteAndSort, WithoutAQuestionNothingIsDeleted) {
  SetRecordDeleteQuestion(nullptr);
  // With yes preset, a result of 0 can only come from the missing question.
  g_answer = IDYES;
  EXPECT_EQ(DeleteRecordFromTree(tree_, &head_, named_["A"]), 0);
  EXPECT_EQ(Shape(head_), "A,B[B1,B2],C,F");
  EXPECT_EQ(g_dirty, 0);
}

TEST_F(DeleteAndSort, ChildrenAreSortedByLabelWithoutRegardToCase) {
  RecordNode* parent = named_["C"];
  for (const char* name : {"delta", "Alpha", "charlie", "Bravo"}) Add(name, parent);
  parent->flags |= RECORD_CONTAINER | RECORD_EXPANDED;
  // Add only links records into the list, so the tree is refilled to show the four new children
  // before they are sorted.
  RefillRecordTree(tree_, head_);
  EXPECT_EQ(SortChildren(tree_, &head_, parent), 1);
  EXPECT_EQ(Shape(head_), "A,B[B1,B2],C[Alpha,Bravo,charlie,delta],F");
  EXPECT_EQ(ItemShape(), Shape(head_));
  EXPECT_EQ(g_dirty, 1);
  // A record without children has nothing to sort: nothing changes.
  EXPECT_EQ(SortChildren(tree_, &head_, named_["A"]), 0);
  EXPECT_EQ(SortChildren(tree_, &head_, nullptr), 0);
  EXPECT_EQ(Shape(head_), "A,B[B1,B2],C[Alpha,Bravo,charlie,delta],F");
  // Still 1 from the first sort: the two calls that returned 0 added no mark.
  EXPECT_EQ(g_dirty, 1);
}

}  // namespace

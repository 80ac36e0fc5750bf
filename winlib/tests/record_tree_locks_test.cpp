// Check locks of a check-box tree: which records MarkLockedRecords locks,
// on a small hierarchy of sections, a fixed section and items.
#include <gtest/gtest.h>

#include <string>

#include "winlib/record_tree.h"
#include "winlib/tests/record_links.h"

namespace {

struct Tree {
  // A(section, checked)[A1(checked), A2(section)[A2a]], B(section)[B1(section, checked)[B1a]],
  // C(fixed section)[C1], D(locked before)
  RecordNode nodes[11] = {};
  const char* names[11] = {"A", "A1", "A2", "A2a", "B", "B1", "B1a", "C", "C1", "D", ""};
  RecordNode* first = &nodes[0];

  Tree() {
    auto& n = nodes;
    treetest::LinkChildren(nullptr, {&n[0], &n[4], &n[7], &n[9]});
    treetest::LinkChildren(&n[0], {&n[1], &n[2]});
    treetest::LinkChildren(&n[2], {&n[3]});
    treetest::LinkChildren(&n[4], {&n[5]});
    treetest::LinkChildren(&n[5], {&n[6]});
    treetest::LinkChildren(&n[7], {&n[8]});
    for (int i : {0, 2, 4, 5, 7}) n[i].flags |= RECORD_CONTAINER;
    for (int i : {0, 1, 5}) n[i].flags |= RECORD_CHECKED;
    n[7].flags |= RECORD_FIXED;
    n[9].flags |= RECORD_PARTCHECKED;
  }
  std::string Locked() const {
    std::string locked;
    for (int i = 0; i < 10; ++i) {
      if (nodes[i].flags & RECORD_PARTCHECKED) locked += std::string(locked.empty() ? "" : ",") + names[i];
    }
    return locked;
  }
};

TEST(MarkLockedRecords, LocksWhatLiesBelowSectionsInTheOtherState) {
  const struct {
    int lock, state;
    const char* locked;
  } cases[] = {
      // Below each unchecked section; a fixed section locks nothing.
      {0, 0, "A2a,B1,B1a"},
      // Below each checked section.
      {0, 1, "A1,A2,A2a,B1a"},
      {1, 0, "A,A1,A2,A2a,B,B1,B1a,C,C1,D"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << test.lock << "," << test.state);
    Tree tree;
    MarkLockedRecords(tree.first, test.lock, test.state);
    EXPECT_EQ(tree.Locked(), test.locked);
  }
}

TEST(MarkLockedRecords, CheckingASectionAgainUnlocksItsRecords) {
  Tree tree;
  MarkLockedRecords(tree.first, 0, 0);
  tree.nodes[4].flags |= RECORD_CHECKED;  // B checked
  MarkLockedRecords(tree.first, 0, 0);
  EXPECT_EQ(tree.Locked(), "A2a");
}

}  // namespace

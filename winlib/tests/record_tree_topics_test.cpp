// The kit's contents hierarchy: topics are promoted and demoted only inside
// the in-contents folder, and only under a topic before them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "winlib/record_tree.h"
#include "winlib/tests/record_links.h"
#include "interfaces/record_types.h"
#include "host/tests/host_binding.h"

namespace {

// Topics(202)[InContents(203)[A, U(url), C(tab topic), B], NotInContents(204)[D, E]]
struct KitContents {
  // A record's place in this array is its identity: Named and Shape both map index to letter
  // through "TIABCUNDE", so nodes[5] is U wherever the moves link it.
  RecordNode nodes[9] = {};
  RecordNode* head = &nodes[0];

  KitContents() {
    const int16_t types[] = {REC_ZEP_TOPICS, REC_ZEP_INCONTENTS, REC_ZEP_TOPIC, REC_ZEP_TOPIC, REC_ZEP_TOPICTAB,
                             REC_ZEP_URL, REC_ZEP_NOTINCONTENTS, REC_ZEP_TOPIC, REC_ZEP_TOPIC};
    for (int i = 0; i < 9; ++i) nodes[i].type = types[i];
    // The siblings are linked in the order A, U, C, B, which is not their order in the array; the
    // expected shapes follow the links.
    treetest::LinkChildren(&nodes[0], {&nodes[1], &nodes[6]});
    treetest::LinkChildren(&nodes[1], {&nodes[2], &nodes[5], &nodes[4], &nodes[3]});
    treetest::LinkChildren(&nodes[6], {&nodes[7], &nodes[8]});
    // Only the three folders start as containers. The topics start with no flags, so a container
    // flag on A or C later comes from a demotion.
    for (int i : {0, 1, 6}) nodes[i].flags = RECORD_CONTAINER | RECORD_FIXED;
  }
  RecordNode* Named(char letter) {
    const char* names = "TIABCUNDE";
    // The letter must be one of the nine in names; for another one strchr gives null and the
    // subtraction has no meaning.
    return &nodes[strchr(names, letter) - names];
  }
  // The in-contents folder's entries, children in brackets, then "|" and
  // the other folder's.
  std::string Shape(const RecordNode* first) const {
    // Each level builds its own string, so a comma stands only between siblings: with U under A
    // the recursion gives "U" and the caller "A[U],C,B".
    std::string shape;
    const char* names = "TIABCUNDE";
    for (const RecordNode* record = first; record; record = record->next) {
      if (!shape.empty()) shape += ',';
      shape += names[record - nodes];
      if (record->child) shape += "[" + Shape(record->child) + "]";
    }
    return shape;
  }
  // Starts below the two folders, so a record moved out beside them would be absent from the text
  // and the comparison would fail.
  std::string Shape() const { return Shape(nodes[1].child) + "|" + Shape(nodes[6].child); }
};

struct TopicCase {
  const char* name;
  std::vector<std::pair<char, char>> steps;  // record, 'P' promote or 'D' demote; the last is checked
  const char* shape;
  bool moved;
};

class KitTopics : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The assertion leaves the set-up early, so the table is not handed over unless the binding
    // succeeded.
    ASSERT_EQ(host_.Bind(), 1);
    SetRecordTreeTable(&host_.table);
  }
  static void TearDownTestSuite() { SetRecordTreeTable(nullptr); }
  static inline hosttest::HostBinding host_;
};

TEST_F(KitTopics, MoveOnlyInsideTheContentsFolder) {
  // For example, U then C demoted from A,U,C,B gives A[U],C,B and then A[U,C],B; promoting U puts
  // it right after its old parent: A[C],U,B.
  const TopicCase cases[] = {
      {"any entry goes under the topic before it", {{'U', 'D'}}, "A[U],C,B|D,E", true},
      {"a tab topic before takes it too", {{'B', 'D'}}, "A,U,C[B]|D,E", true},
      {"nothing goes under a link", {{'C', 'D'}}, "A,U,C,B|D,E", false},
      {"demote into a section as its last entry", {{'U', 'D'}, {'C', 'D'}}, "A[U,C],B|D,E", true},
      {"the first topic cannot be demoted", {{'A', 'D'}}, "A,U,C,B|D,E", false},
      {"topics outside the contents stay", {{'E', 'D'}}, "A,U,C,B|D,E", false},
      {"a topic is not promoted out of the folder", {{'A', 'P'}}, "A,U,C,B|D,E", false},
      {"promoting an only child ends the section", {{'U', 'D'}, {'U', 'P'}}, "A,U,C,B|D,E", true},
      {"promoting the first of two leaves the other", {{'U', 'D'}, {'C', 'D'}, {'U', 'P'}}, "A[C],U,B|D,E", true},
      {"promoting the last of two", {{'U', 'D'}, {'C', 'D'}, {'C', 'P'}}, "A[U],C,B|D,E", true},
  };
  for (const TopicCase& test : cases) {
    SCOPED_TRACE(test.name);
    KitContents kit;
    int moved = 0;
    // Each step overwrites moved, so the result compared below is that of the last step, while the
    // shape shows the sum of them.
    for (const auto& [letter, step] : test.steps) {
      RecordNode* record = kit.Named(letter);
      moved = step == 'P' ? PromoteTopic(&kit.head, record) : DemoteTopic(&kit.head, record);
    }
    EXPECT_EQ(kit.Shape(), test.shape);
    EXPECT_EQ(moved != 0, test.moved);
    // A topic that lost its last child is a plain topic again.
    for (char letter : {'A', 'C'}) {
      // A and C are the topics that take children in these cases; the flag and the child pointer
      // must agree after refused moves too.
      const RecordNode* record = kit.Named(letter);
      EXPECT_EQ((record->flags & RECORD_CONTAINER) != 0, record->child != nullptr) << letter;
    }
  }
}

}  // namespace

// Pass 2 finds the topics of pass 1 by number: in the contents tree (at
// any depth, under any document's headings), then outside the contents,
// then in the glossary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/tests/link_test_context.h"
#include "convert/shared/topic_writer.h"

namespace {

using linktest::LinkContext;
using tsltest::NewRecord;

RecordNode* Topic(int number, const char* title) {
  RecordNode* topic = NewRecord<TopicRecord>(REC_TOPIC);
  RecordData<TopicRecord>(topic)->number = number;
  lstrcpynA(RecordData<TopicRecord>(topic)->title, title, sizeof(TopicRecord::title));
  return topic;
}

std::string TitleOf(const RecordNode* topic) {
  return topic ? RecordData<TopicRecord>(topic)->title : "(none)";
}

// The titles pass 2 finds for numbers 1 to count.
std::vector<std::string> Found(BuildContext* context, Conversion& conversion, int count) {
  std::vector<std::string> titles;
  for (int number = 1; number <= count; ++number)
    titles.push_back(TitleOf(FindTopicByNumber(context, conversion, number)));
  return titles;
}

class TopicNumbers : public ::testing::Test {
 protected:
  ~TopicNumbers() override {
    ForgetTopicNumbers(context_.conversion());
    DeleteAllFromLinkedList(&contents_);
  }

  // Two documents: the second one's topics hang under the first one's
  // heading, and the context points at the second document's list, as it
  // does while that document is read.
  void BuildTree(const char* suffix) {
    RecordNode* first = Topic(1, (std::string("one") + suffix).c_str());
    AppendToLinkedList(&contents_, nullptr, first, nullptr);
    AppendToLinkedList(&first->child, first, Topic(2, (std::string("two") + suffix).c_str()),
                       nullptr);
    RecordNode* nested = Topic(3, (std::string("three") + suffix).c_str());
    AppendToLinkedList(&first->child, first, nested, nullptr);
    AppendToLinkedList(&contents_, nullptr, Topic(5, (std::string("five") + suffix).c_str()),
                       nullptr);
    AppendToLinkedList(&nested->child, nested, Topic(4, (std::string("four") + suffix).c_str()),
                       nullptr);
    context_.get()->contentsHead = &nested->child;
  }

  LinkContext context_{2};
  RecordNode* contents_ = nullptr;
};

TEST_F(TopicNumbers, EveryTopicIsFoundWhereverItHangs) {
  BuildContext* c = context_.get();
  // The context's own topic 1 is outside the contents: the tree's comes first.
  BuildTree("");
  context_.AddTopic(6, 11, "six outside", "six.htm");
  context_.AddTopic(7, 10, "seven in the glossary", "seven.htm");
  context_.AddTopic(4, 11, "another four", "four.htm");
  EXPECT_EQ(Found(c, context_.conversion(), 8), (std::vector<std::string>{"one", "two", "three", "four", "five",
                                                                          "six outside", "seven in the glossary",
                                                                          "(none)"}));
  // Asked again, or out of order, the same records.
  EXPECT_EQ(TitleOf(FindTopicByNumber(c, context_.conversion(), 4)), "four");
  EXPECT_EQ(TitleOf(FindTopicByNumber(c, context_.conversion(), 2)), "two");
  EXPECT_EQ(FindTopicByNumber(c, context_.conversion(), 0), nullptr);
  EXPECT_EQ(FindTopicByNumber(c, context_.conversion(), -1), nullptr);
}

TEST_F(TopicNumbers, ATopicPlacedAfterTheFirstIsAskedForIsFound) {
  BuildContext* c = context_.get();
  BuildTree("");
  EXPECT_EQ(TitleOf(FindTopicByNumber(c, context_.conversion(), 1)), "one");
  EXPECT_EQ(FindTopicByNumber(c, context_.conversion(), 8), nullptr);
  context_.AddTopic(8, 11, "eight", "eight.htm");
  EXPECT_EQ(TitleOf(FindTopicByNumber(c, context_.conversion(), 8)), "eight");
}

TEST_F(TopicNumbers, ANewPassFindsTheNewTopicsNotTheOldOnes) {
  BuildContext* c = context_.get();
  BuildTree(" of the first build");
  EXPECT_EQ(Found(c, context_.conversion(), 2), (std::vector<std::string>{"one of the first build",
                                                                          "two of the first build"}));
  // The next build in the same context: the old tree is gone (kept here,
  // unlisted, so that nothing reads freed records by chance).
  RecordNode* old = contents_;
  contents_ = nullptr;
  BuildTree(" of the second build");
  EXPECT_EQ(Found(c, context_.conversion(), 5), (std::vector<std::string>{"one of the second build",
                                                                          "two of the second build",
                                                                          "three of the second build",
                                                                          "four of the second build",
                                                                          "five of the second build"}));
  DeleteAllFromLinkedList(&old);
}

}  // namespace

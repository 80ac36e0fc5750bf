/*
 * Drives the group stack by feeding start and end tags one at a time through PushPopGroup, whose
 * result says whether the tag is to be written. A start tag pushes a group and an end tag pops the
 * innermost one, so a flag set on the open group decides what its end tag returns. The last test
 * covers the separate stack of span flags, which stops growing at a fixed depth.
 */
#include "convert/reader/group_stack.h"

#include <gtest/gtest.h>

#include "common/text/small_html_tag_reader.h"
#include "convert/convert_string_ids.h"
#include "convert/tests/convert_test_support.h"
#include "convert/reader/tag_values.h"
#include "convert/reader/word_html_tag_reader.h"

namespace {

using converttest::Report;
using converttest::ReportLog;

// The tag record is deleted right after the call, so whatever the stack keeps must be its own
// copy.
int PushPop(GroupStack* stack, const ReportLog& log, const char* name) {
  RecordNode* tag = NewTagRecord(name);
  const int write = PushPopGroup(stack, log.host(), tag);
  DeleteTagRecord(&tag);
  return write;
}

TEST(PushPopGroup, WarnsOnceBeyond128AndStillWritesTheEndTags) {
  ReportLog log;
  GroupStack stack{};
  for (int i = 0; i < 130; ++i) EXPECT_EQ(PushPop(&stack, log, i % 2 ? "span" : "div"), 1);
  EXPECT_EQ(stack.count, 130);
  EXPECT_EQ(log.reports(), (std::vector<Report>{{3, IDS_CONVERT_GROUPS_TOO_DEEP, "128"}}));
  // End tags are not matched by name: "/span" also closes the 65 div groups. The 131st end tag
  // finds the stack empty, is reported as unbalanced and leaves the count at 0.
  for (int i = 0; i < 130; ++i) EXPECT_EQ(PushPop(&stack, log, "/span"), 1);
  EXPECT_EQ(PushPop(&stack, log, "/div"), 1);
  EXPECT_EQ(log.reports().back(), (Report{3, IDS_CONVERT_GROUPS_UNBALANCED, ""}));
  EXPECT_EQ(stack.count, 0);
}

TEST(PushPopGroup, SuppressedGroupHidesItsEndTag) {
  ReportLog log;
  GroupStack stack{};
  PushPop(&stack, log, "div");
  InnermostGroup(&stack)->flags |= TAG_SUPPRESSED;
  EXPECT_EQ(PushPop(&stack, log, "/div"), 0);
  PushPop(&stack, log, "span");
  PushPop(&stack, log, "span");
  // Two spans are still open here; clearing drops them without an unbalanced report.
  ClearGroupStack(&stack);
  EXPECT_EQ(stack.count, 0);
  EXPECT_TRUE(log.reports().empty());
}

// A group opened where one closed before is a copy of its own tag, made
// over the closed one's; clearing the stack leaves no copy behind.
TEST(PushPopGroup, AGroupOpenedAfterOneClosedIsItsOwnTagsCopy) {
  ReportLog log;
  GroupStack stack{};
  // Counted before the first push, so that the final comparison covers the outer div too.
  const uint32_t inUse = CountPoolItemsInUse();
  PushPop(&stack, log, "div");
  for (const char* name : {"span", "p", "span"}) {
    RecordNode* tag = NewTagRecord(name);
    ASSERT_EQ(AddTagAttribute(tag, "class", name), 1);
    EXPECT_EQ(PushPopGroup(&stack, log.host(), tag), 1);
    DeleteTagRecord(&tag);
    const RecordNode* group = InnermostGroup(&stack);
    ASSERT_NE(group, nullptr);
    EXPECT_STREQ(RecordData<TagRecord>(group)->name, name);
    char value[16] = "";
    EXPECT_TRUE(GetTagValue(group, "class", value, sizeof value));
    EXPECT_STREQ(value, name);
    InnermostGroup(&stack)->flags |= TAG_SUPPRESSED;
    EXPECT_EQ(PushPop(&stack, log, "/span"), 0) << name;
    EXPECT_STREQ(RecordData<TagRecord>(InnermostGroup(&stack))->name, "div");
  }
  PushPop(&stack, log, "span");
  EXPECT_EQ(InnermostGroup(&stack)->flags & TAG_SUPPRESSED, 0u) << "the closed copy's marks are gone";
  EXPECT_EQ(PushPop(&stack, log, "/span"), 1);
  ClearGroupStack(&stack);
  EXPECT_EQ(CountPoolItemsInUse(), inUse);
  EXPECT_TRUE(log.reports().empty());
}

TEST(SpanFlags, GrowAndStopAtTheLimitWithOneReport) {
  ReportLog log;
  SpanFlags spans{};
  int tracked = 0;
  for (int i = 0; i < kSpanDepthLimit + 10; ++i)
    tracked += PushSpanFlags(&spans, log.host(), i % 2 ? SPAN_WRITTEN : SPAN_RAW_HTML) ? 1 : 0;
  EXPECT_EQ(tracked, kSpanDepthLimit);
  ASSERT_EQ(log.reports().size(), 1u);
  EXPECT_EQ(log.reports()[0].id, static_cast<UINT>(IDS_CONVERT_SPANS_TOO_DEEP));
  // Even pushes are raw HTML and odd ones written, so the last tracked push, kSpanDepthLimit - 1,
  // is a written one. The ten refused pushes left nothing to pop.
  EXPECT_EQ(PopSpanFlags(&spans), SPAN_WRITTEN);
  EXPECT_EQ(PopSpanFlags(&spans), SPAN_RAW_HTML);
  FreeSpanFlags(&spans);
  EXPECT_EQ(PopSpanFlags(&spans), 0);
}

}  // namespace

// Each build context has one conversion: what one build's walk keeps is
// never seen by another's, a finished walk starts the next document afresh
// without losing the build's topics, and forgetting a build's tables
// leaves nothing for a later context at the same address.
#include <gtest/gtest.h>

#include <memory>

#include "convert/list_tables.h"
#include "convert/shared/conversion.h"

namespace {

// Zeroed, as a build makes its context.
std::unique_ptr<BuildContext> NewContext() { return std::make_unique<BuildContext>(); }

TEST(Conversion, EachContextHasItsOwn) {
  auto first = NewContext();
  auto second = NewContext();
  Conversion& one = ConversionOf(first.get());
  EXPECT_EQ(&one, &ConversionOf(first.get()));
  EXPECT_NE(&one, &ConversionOf(second.get()));
  one.walk.skipping = 1;
  one.linkContentDepth = 2;
  EXPECT_EQ(ConversionOf(second.get()).walk.skipping, 0);
  EXPECT_EQ(ConversionOf(second.get()).linkContentDepth, 0);
  ForgetListTables(first.get());
  ForgetListTables(second.get());
}

TEST(Conversion, AFinishedWalkKeepsTheBuildsTopics) {
  auto context = NewContext();
  Conversion& conversion = ConversionOf(context.get());
  conversion.walk.topicOpen = 1;
  conversion.walk.nesting = 1;
  conversion.topicsRead = true;
  ReleaseWalkState(context.get());
  EXPECT_EQ(conversion.walk.topicOpen, 0);
  EXPECT_EQ(conversion.walk.nesting, 0);
  EXPECT_TRUE(conversion.topicsRead);
  ForgetListTables(context.get());
}

TEST(Conversion, ForgettingTheTablesForgetsTheConversion) {
  auto context = NewContext();
  Conversion& conversion = ConversionOf(context.get());
  conversion.walk.topicOpen = 1;
  conversion.fieldBlockDepth = 3;
  conversion.topicsRead = true;
  ForgetListTables(context.get());
  // A context made later at the same address meets a new conversion.
  const Conversion& fresh = ConversionOf(context.get());
  EXPECT_EQ(fresh.walk.topicOpen, 0);
  EXPECT_EQ(fresh.fieldBlockDepth, 0);
  EXPECT_FALSE(fresh.topicsRead);
  ForgetListTables(context.get());
}

}  // namespace

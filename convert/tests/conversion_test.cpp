// Each build context's conversion has one owner: what one build's walk
// keeps is never seen by another's, a finished walk starts the next
// document afresh without losing the build's topics, and an entry point
// that arrives with the context alone meets the owner's conversion, or,
// for a context nobody owns, one of its own that lasts for the call and is
// met again by the calls made inside it.
#include <gtest/gtest.h>

#include <memory>

#include "convert/shared/conversion.h"

namespace {

// Zeroed, as a build makes its context.
std::unique_ptr<BuildContext> NewContext() { return std::make_unique<BuildContext>(); }

TEST(Conversion, EachContextsEntriesMeetItsOwnersConversion) {
  auto first = NewContext();
  auto second = NewContext();
  ConversionOwner one(first.get());
  ConversionOwner two(second.get());
  EXPECT_EQ(&EntryConversion(first.get()).get(), &one.get());
  EXPECT_EQ(&EntryConversion(second.get()).get(), &two.get());
  one.get().walk.skipping = 1;
  one.get().linkContentDepth = 2;
  EXPECT_EQ(EntryConversion(second.get()).get().walk.skipping, 0);
  EXPECT_EQ(EntryConversion(second.get()).get().linkContentDepth, 0);
}

TEST(Conversion, AFinishedWalkKeepsTheBuildsTopics) {
  auto context = NewContext();
  ConversionOwner owner(context.get());
  Conversion& conversion = owner.get();
  conversion.walk.topicOpen = 1;
  conversion.walk.nesting = 1;
  conversion.topicsRead = true;
  conversion.ResetWalk();
  EXPECT_EQ(conversion.walk.topicOpen, 0);
  EXPECT_EQ(conversion.walk.nesting, 0);
  EXPECT_TRUE(conversion.topicsRead);
}

TEST(Conversion, AnEntryWithoutAnOwnerHasOneForItsCallAndTheCallsInsideIt) {
  auto context = NewContext();
  {
    ConversionOwner owner(context.get());
    owner.get().walk.topicOpen = 1;
    owner.get().fieldBlockDepth = 3;
    owner.get().topicsRead = true;
  }
  // The owner is gone: a context at the same address meets nothing of it.
  EntryConversion outer(context.get());
  EXPECT_EQ(outer.get().walk.topicOpen, 0);
  EXPECT_EQ(outer.get().fieldBlockDepth, 0);
  EXPECT_FALSE(outer.get().topicsRead);
  // An included page's walk, entered while the outer call runs, goes on
  // with the same conversion.
  outer.get().walk.nesting = 1;
  EXPECT_EQ(&EntryConversion(context.get()).get(), &outer.get());
}

}  // namespace

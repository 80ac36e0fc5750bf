// Each build context's conversion has one owner: what one build's walk
// keeps is never seen by another's, a finished walk starts the next
// document afresh without losing the build's topics, and an entry point
// that arrives with the context alone meets the owner's conversion, or,
// for a context nobody owns, one of its own that lasts for the call and is
// met again by the calls made inside it. What a build's first pass read of
// its documents it keeps for the second, once each and within its bound.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/files/buffered_file.h"
#include "common/tests/support/test_support.h"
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

// The whole text of a file read as a build reads its documents.
std::string ReadAll(BufferedFile* file) {
  std::string text;
  char c = 0;
  while (ReadBufferedByte(file, &c)) text += c;
  return text;
}

TEST(Conversion, ADocumentsTextIsKeptOnceForTheSecondPassWithinItsBound) {
  tsltest::TempDir folder;
  const std::string path = folder.file("chapter.htm");
  const std::string head = "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">";
  ASSERT_TRUE(tsltest::WriteFileBytes(path, head + "<p>caf\xE9 first</p>"));
  KeptSources kept;
  const SourceFileFacts facts{{1, 2}, 17};

  BufferedFile read;
  ASSERT_TRUE(OpenDecodedPage(&read, path.c_str()));
  EXPECT_EQ(ReadAll(&read), head + "<p>caf\xC3\xA9 first</p>");
  ASSERT_TRUE(kept.Keep(path.c_str(), &read, facts));
  EXPECT_EQ(read.memory, nullptr);
  CloseDecodedPage(&read);

  // Read again while it is kept (the contents names it twice): the first
  // text stays, the second is the reader's to free.
  ASSERT_TRUE(tsltest::WriteFileBytes(path, "<p>changed</p>"));
  BufferedFile again;
  ASSERT_TRUE(OpenDecodedPage(&again, path.c_str()));
  EXPECT_FALSE(kept.Keep(path.c_str(), &again, facts));
  EXPECT_NE(again.memory, nullptr);
  CloseDecodedPage(&again);

  BufferedFile taken;
  SourceFileFacts told;
  ASSERT_TRUE(kept.Take(path.c_str(), &taken, &told));
  EXPECT_STREQ(taken.path, path.c_str());
  EXPECT_EQ(ReadAll(&taken), head + "<p>caf\xC3\xA9 first</p>");
  EXPECT_EQ(told.size, 17u);
  EXPECT_EQ(told.written.dwHighDateTime, 2u);
  CloseDecodedPage(&taken);
  EXPECT_EQ(kept.bytes(), 0u);
  BufferedFile none;
  EXPECT_FALSE(kept.Take(path.c_str(), &none, &told));

  // A text that would pass the bound is not kept: the second pass reads
  // the file again.
  BufferedFile large;
  ASSERT_TRUE(OpenDecodedPage(&large, path.c_str()));
  const int32_t capacity = large.memoryCapacity;
  large.memoryCapacity = static_cast<int32_t>(KeptSources::kKeptBytes) + 1;
  EXPECT_FALSE(kept.Keep(path.c_str(), &large, facts));
  large.memoryCapacity = capacity;
  EXPECT_NE(large.memory, nullptr);
  CloseDecodedPage(&large);
  EXPECT_FALSE(kept.Take(path.c_str(), &none, &told));
}

}  // namespace

// Names compared without regard to case in every script, and older
// projects' Latin-1 names still folded as before.
#include <gtest/gtest.h>

#include "common/text/text_collation.h"
#include "common/text/text_compare.h"

namespace {

struct Pair {
  const char* a;
  const char* b;
  int order;  // CompareNoCase's sign
};

const Pair kPairs[] = {
    {"\xC3\x9C"
     "bung",
     "\xC3\xBC"
     "bung",
     0},                                                                                          // Übung, übung
    {"\xD0\x9E\xD0\x91\xD0\x97\xD0\x9E\xD0\xA0", "\xD0\xBE\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80", 0},  // ОБЗОР, обзор
    {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1", 0},  // ΣΟΦΙΑ, σοφια
    {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC", 0},                                  // 日本
    {"ReadMe.HTM", "readme.htm", 0},
    {"\xC9t\xE9", "\xE9T\xC9", 0},          // Été in Latin-1 bytes, as older projects hold it
    {"\xC9t\xE9", "\xC3\xA9t\xC3\xA9", 0},  // the same name in Latin-1 and in UTF-8
    {"Kapitel \xC3\x9C"
     "bung",
     "kapitel \xC3\xBC"
     "bung",
     0},  // an ASCII start, then letters that must be decoded to compare
    {"page", "page\xC3\xA9", -1},
    {"abc", "abd", -1},
    {"ab", "abc", -1},
    {"\xC3\xBC", "v", 1},          // ü after v: letters by their code points
    {"\xD0\xB0", "\xD0\x91", -1},  // а before Б
    {"\xC3\x9C"
     "bung",
     "Ubung",
     1},
};

int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1
                                                        : 0; }

TEST(TextCompare, NamesCompareWithoutRegardToCaseInEveryScript) {
  for (const Pair& pair : kPairs) {
    SCOPED_TRACE(std::string(pair.a) + " / " + pair.b);
    EXPECT_EQ(Sign(CompareNoCase(pair.a, pair.b)), pair.order);
    EXPECT_EQ(Sign(CompareNoCase(pair.b, pair.a)), -pair.order);
    EXPECT_EQ(EqualNoCase(pair.a, pair.b), pair.order == 0);
    EXPECT_EQ(EqualNoCase(pair.b, pair.a), pair.order == 0);
    EXPECT_EQ(EqualNoCase(std::string_view(pair.a), std::string_view(pair.b)), pair.order == 0);
    EXPECT_EQ(FoldedNoCase(pair.a) == FoldedNoCase(pair.b), pair.order == 0);
  }
  EXPECT_TRUE(StartsWithNoCase("\xD0\x9E\xD0\x91\xD0\x97\xD0\x9E\xD0\xA0.htm", "\xD0\xBE\xD0\xB1"));
}

// What a reader sees sorted (index keywords, search words) sorts in the
// user's collation without regard to case, whatever the script: read as the
// system's code page, UTF-8 would sort by the letters its bytes spell there.
TEST(TextCollation, KeywordsSortInTheUsersCollationInEveryScript) {
  const Pair kSorted[] = {
      {"apple", "Banana", -1},
      {"\xC3\x9C"
       "BUNG",
       "\xC3\xBC"
       "bung",
       0},                                                                                          // ÜBUNG, übung
      {"\xD0\x9E\xD0\x91\xD0\x97\xD0\x9E\xD0\xA0", "\xD0\xBE\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80", 0},  // ОБЗОР, обзор
      {"\xD1\x91\xD0\xB6", "\xD0\x96\xD1\x83\xD0\xBA", -1},                                         // ёж before Жук
      {"\xC9t\xE9", "\xE9T\xC9", 0},                                                                // Été in Latin-1 bytes, as older projects hold it
  };
  for (const Pair& pair : kSorted) {
    SCOPED_TRACE(std::string(pair.a) + " / " + pair.b);
    EXPECT_EQ(Sign(tsl::CollateNoCase(pair.a, pair.b)), pair.order);
    EXPECT_EQ(Sign(tsl::CollateNoCase(pair.b, pair.a)), -pair.order);
  }
}

// The index sorts by keys made once per keyword: a key that orders two
// texts otherwise than the comparison would put an entry in another place
// than a reader finds it by the comparison's order.
TEST(TextCollation, KeysOrderTextsAsTheComparisonDoes) {
  const std::string longWord(300, 'q');
  const char* const kWords[] = {
      "", "a", "A", "apple", "Apple", "apples", "Banana", "co-op", "coop", "it's", "its", "10", "9", "_x",
      "\xC3\x9C"
      "bung",
      "\xC3\xBC"
      "bung",
      "Ubung", "v",                                                                            // Übung, übung
      "\xD0\x9E\xD0\x91\xD0\x97\xD0\x9E\xD0\xA0", "\xD0\xBE\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80",  // ОБЗОР, обзор
      "\xD1\x91\xD0\xB6", "\xD0\x96\xD1\x83\xD0\xBA",                                          // ёж, Жук
      "\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5",                                              // 日本, 日
      "\xC9t\xE9", "\xC3\xA9t\xC3\xA9",                                                        // Été in Latin-1 and in UTF-8
      longWord.c_str(), "C# 100% &"};
  for (const char* a : kWords) {
    for (const char* b : kWords) {
      SCOPED_TRACE(std::string(a) + " / " + b);
      EXPECT_EQ(Sign(tsl::CollationKeyNoCase(a).compare(tsl::CollationKeyNoCase(b))), Sign(tsl::CollateNoCase(a, b)));
    }
  }
}

// A key made in a string that held another (a longer one, an empty one)
// is the key made anew: nothing of the earlier key stays.
TEST(TextCollation, KeyMadeInReusedRoomIsTheKeyMadeAnew) {
  const std::string longWord(300, 'q');
  const char* const kWords[] = {longWord.c_str(), "a", "",
                                "\xC3\x9C"
                                "bung",
                                "\xE6\x97\xA5\xE6\x9C\xAC", "\xC9t\xE9", "C# 100% &", "apples", ""};
  std::string room = "what an earlier key left";
  for (int pass = 0; pass < 2; ++pass) {
    for (const char* word : kWords) {
      SCOPED_TRACE(word);
      tsl::CollationKeyNoCase(word, &room);
      EXPECT_EQ(room, tsl::CollationKeyNoCase(word));
    }
  }
}

// Markup's names lowered: A-Z only, every other byte (digits, signs, the
// bytes of UTF-8) as it stands, into a string or into room on the stack.
TEST(AsciiLowerTest, OnlyCapitalLettersChange) {
  const struct {
    std::string_view text;
    std::string_view lowered;
  } cases[] = {
      {"", ""},
      {"MSO-Outline-LEVEL", "mso-outline-level"},
      {"@[Z]`{", "@[z]`{"},
      {"\xC3\x9C"
       "BUNG",
       "\xC3\x9C"
       "bung"},
      {"C# 100% &", "c# 100% &"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.text));
    EXPECT_EQ(AsciiLower(test.text), test.lowered);
    char room[32];
    EXPECT_EQ(AsciiLowerInto(test.text, room), test.lowered);
  }
}

}  // namespace

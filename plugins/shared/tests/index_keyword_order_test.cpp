// The order the contents styles' indexes list their keywords in: as a
// reader looks them up (leading punctuation passed over, without regard to
// case, in the user's collation over any script), keywords that look up
// alike in the order the build had them, each keyword carrying what
// belongs to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plugins/shared/plugin_index_keywords.h"

namespace {

struct Keyword {
  std::string text;
  int topic;
};

std::vector<std::string> Texts(const std::vector<Keyword>& keywords) {
  std::vector<std::string> texts;
  for (const Keyword& keyword : keywords) texts.push_back(keyword.text);
  return texts;
}

std::vector<Keyword> Sorted(std::vector<Keyword> keywords) {
  tslplugin::SortAsLookedUp(&keywords, [](const Keyword& keyword) -> std::string_view { return keyword.text; });
  return keywords;
}

TEST(IndexKeywordOrder, KeywordsGoWhereAReaderLooksThemUpAndAlikeOnesKeepTheirOrder) {
  const struct {
    std::vector<std::string> given, sorted;
  } cases[] = {
      {{"output", "Apple", "(none)", "-outfmt", "apple", "\"zebra\""},
       {"Apple", "apple", "(none)", "-outfmt", "output", "\"zebra\""}},
      {{"\"zebra\"", "apple", "-outfmt", "(none)", "Apple", "output"},
       {"apple", "Apple", "(none)", "-outfmt", "output", "\"zebra\""}},
      // Letters of other scripts sort among their own, not by their bytes.
      {{"zoo", "Übung", "ubung", "Uhr", "apple"}, {"apple", "ubung", "Übung", "Uhr", "zoo"}},
      {{"#b", "(c)", "a"}, {"a", "#b", "(c)"}},
  };
  for (const auto& c : cases) {
    std::vector<Keyword> keywords;
    for (size_t i = 0; i < c.given.size(); ++i) keywords.push_back({c.given[i], static_cast<int>(i)});
    const std::vector<Keyword> sorted = Sorted(keywords);
    EXPECT_EQ(Texts(sorted), c.sorted);
    // Each keyword still carries its own topic.
    for (const Keyword& keyword : sorted) {
      const auto given = std::find(c.given.begin(), c.given.end(), keyword.text);
      EXPECT_EQ(keyword.topic, given - c.given.begin()) << keyword.text;
    }
  }
}

TEST(IndexKeywordOrder, ManyKeywordsOfAnyScriptSortAsTheirLookupComparisonDoes) {
  // Keywords in scripts, cases and punctuation mixed, several alike: the
  // sort gives the order a stable sort by the reader's comparison gives.
  const char* const kWords[] = {"Обзор", "обзор", "日本語", "(Übung)", "übung", "C# 100% &", "c#", "-build",
                                "Build", "zebra", "Zebra", "éclair", "Eclair", "2nd", "10th", "ångström"};
  std::vector<Keyword> keywords;
  for (int round = 0; round < 7; ++round)
    for (const char* word : kWords) keywords.push_back({word, static_cast<int>(keywords.size())});
  std::reverse(keywords.begin(), keywords.end());
  std::vector<Keyword> expected = keywords;
  std::stable_sort(expected.begin(), expected.end(), [](const Keyword& a, const Keyword& b) {
    return tslplugin::LookedUpBefore(a.text, b.text);
  });
  const std::vector<Keyword> sorted = Sorted(keywords);
  ASSERT_EQ(Texts(sorted), Texts(expected));
  for (size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i].topic, expected[i].topic) << i;
}

}  // namespace

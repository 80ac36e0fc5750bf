#include "control/query.h"

#include "control/tests/table_model.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tsl {
namespace {

// A main project and one sub-project (index 0). Topic 2 is listed three
// times in the contents: twice under one title, once under another.
const TableModel& HelpSystem() {
  static const TableModel model(
      {
          {{1, -1}, "Basics", "basics"},          // 0
          {{2, -1}, "Topics", "topics"},          // 1
          {{3, -1}, "Colours", "colours"},        // 2
          {{4, -1}, "Fonts", "fonts"},            // 3
          {{2, -1}, "Topics", "topics"},          // 4
          {{1, 0}, "Sub basics", "sub/basics"},   // 5: the same topic number in the sub-project
          {{2, -1}, "More on topics", "topics"},  // 6
      },
      {
          {"help", {{1, -1}, {2, -1}}},
          {"topic", {{2, -1}, {3, -1}}},
          {"a", {{1, -1}}},
          {"b", {{2, -1}, {3, -1}}},
          {"c", {{3, -1}, {4, -1}}},
          {"a&b", {{4, -1}}},
          {"sub", {{1, 0}}},
          {"cased", {{1, -1}}},
          {"CASED", {{4, -1}}},
          {"Or", {{3, -1}}},
      });
  return model;
}

std::vector<size_t> HitsOf(const Query& query, const SearchModel& model) {
  std::vector<size_t> hits;
  for (size_t entry = 0; entry < model.EntryCount(); ++entry)
    if (query.IsHit(entry)) hits.push_back(entry);
  return hits;
}

struct QueryCase {
  const char* query;
  std::vector<size_t> hits;
  const char* error = "";
  bool root = true;
  const char* andWord = "And";
  const char* orWord = "Or";
};

void PrintTo(const QueryCase& c, std::ostream* out) { *out << '"' << c.query << '"'; }

class QueryTable : public testing::TestWithParam<QueryCase> {};

TEST_P(QueryTable, FindsTheEntriesOfTheQuery) {
  const QueryCase& c = GetParam();
  Query query(c.query, c.andWord, c.orWord);
  EXPECT_EQ(query.Error(), c.error);
  EXPECT_EQ(query.Root() != nullptr, c.root);
  query.Evaluate(HelpSystem());
  EXPECT_EQ(HitsOf(query, HelpSystem()), c.hits);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, QueryTable,
    testing::Values(
        // help = 0 1 4 6, topic = 1 2 4 6, a = 0, b = 1 2 4 6, c = 2 3
        QueryCase{"help And topic", {1, 4, 6}},
        QueryCase{"help topic", {1, 4, 6}},
        QueryCase{"help aNd topic", {1, 4, 6}},
        QueryCase{"help & topic", {1, 4, 6}},
        QueryCase{"a Or b c", {0, 2}},
        QueryCase{"(a Or b) c", {2}},
        QueryCase{"a | b | c", {0, 1, 2, 3, 4, 6}},
        QueryCase{"b c Or a", {0, 2}},
        QueryCase{"help (topic Or c)", {1, 4, 6}},
        QueryCase{"((a))", {0}},
        QueryCase{"a |", {0}},
        QueryCase{"a ) b", {0}},
        QueryCase{"a&b", {3}},
        QueryCase{"zzz", {}},
        QueryCase{"a zzz", {}},
        QueryCase{"zzz Or a", {0}},
        QueryCase{"HELP", {0, 1, 4, 6}},
        // Of two words equal but for case, the later one answers.
        QueryCase{"Cased", {3}},
        // A topic reference names its project: the sub-project's topic 1
        // is another page than the main project's.
        QueryCase{"sub", {5}},
        QueryCase{"a Or sub", {0, 5}},
        QueryCase{"(a", {}, "expected )"},
        QueryCase{"| a", {}, "expected word"},
        QueryCase{"a Or Or", {}, "expected word"},
        QueryCase{"", {}, "", false},
        QueryCase{"   ", {}, "", false},
        // The operator words are the captions of the And and Or buttons:
        // in German "Or" is only a word again.
        QueryCase{"a Oder c", {0, 2, 3}, "", true, "Und", "Oder"},
        QueryCase{"help UND topic", {1, 4, 6}, "", true, "Und", "Oder"},
        QueryCase{"b Or", {2}, "", true, "Und", "Oder"}));

TEST(QueryTokenizer, SplitsAtBlanksAndParenthesesOnly) {
  struct Case {
    const char* text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"a&b (c)d", {"a&b", "(", "c", ")", "d"}},
      {"  x  AND y or(z) ", {"x", "&", "y", "|", "(", "z", ")"}},
      {"& | &x |y", {"&", "|", "&x", "|y"}},
      {"tab\there", {"tab\there"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    QueryTokenizer tokenizer(c.text, "and", "or");
    std::vector<std::string> tokens;
    for (std::string token = tokenizer.NextToken(); !token.empty(); token = tokenizer.NextToken())
      tokens.push_back(token);
    EXPECT_EQ(tokens, c.tokens) << c.text;
    EXPECT_EQ(tokenizer.NextToken(), "") << c.text;
  }
}

// The result list of a search, after a list that still shows the items of
// an earlier one.
RecordingList ListedHits(const char* text, size_t* returned) {
  RecordingList list;
  list.Add("left from the last search", 99);
  Query query(text, "And", "Or");
  query.Evaluate(HelpSystem());
  *returned = query.ListHits(HelpSystem(), list);
  return list;
}

TEST(QueryHits, ListOnePageOnceUnderEachOfItsTitles) {
  size_t returned = 0;
  RecordingList list = ListedHits("help", &returned);
  // Entry 4 repeats entry 1's page and title; entry 6 shows the page under
  // another title and stays.
  std::vector<std::pair<std::string, size_t>> expected = {
      {"Basics", 0}, {"Topics", 1}, {"More on topics", 6}};
  EXPECT_EQ(list.items, expected);
  EXPECT_EQ(returned, 3u);
}

TEST(QueryHits, AQueryWithoutHitsEmptiesTheList) {
  size_t returned = 1;
  RecordingList list = ListedHits("zzz", &returned);
  EXPECT_TRUE(list.items.empty());
  EXPECT_EQ(returned, 0u);
}

TEST(QueryDepth, PastedQueriesTooDeepToParseAreRejectedNotRunOutOfStack) {
  std::string words;
  for (int i = 0; i < 400; ++i) words += "help ";
  Query usual(words, "And", "Or");
  EXPECT_EQ(usual.Error(), "");
  usual.Evaluate(HelpSystem());
  EXPECT_EQ(HitsOf(usual, HelpSystem()), (std::vector<size_t>{0, 1, 4, 6}));

  std::string manyWords;
  for (int i = 0; i < 50000; ++i) manyWords += "a ";
  std::string manyParentheses = std::string(50000, '(') + "a";
  std::string manyOrs;
  for (int i = 0; i < 50000; ++i) manyOrs += "a Or ";
  for (const std::string& text : {manyWords, manyParentheses, manyOrs}) {
    Query query(text, "And", "Or");
    EXPECT_FALSE(query.Error().empty()) << text.substr(0, 20);
    query.Evaluate(HelpSystem());
    EXPECT_FALSE(query.IsHit(0));
  }
}

}  // namespace
}  // namespace tsl

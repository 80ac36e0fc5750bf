// Splits a find query into tokens: words, "(" and ")", and the operators
// "&" and "|". The reader types the operators as the captions of the find
// pane's And and Or buttons, so the words that mean them follow the
// language the author gave those buttons.
#pragma once

#include <string>
#include <string_view>

namespace tsl {

class QueryTokenizer {
 public:
  QueryTokenizer(std::string_view text, std::string_view andWord, std::string_view orWord);

  // The next token; the empty text once the query is used up.
  std::string NextToken();

 private:
  std::string text_;
  std::string andWord_;
  std::string orWord_;
  size_t position_ = 0;
};

// A token that stands for a word to look up rather than for an operator or
// a parenthesis.
bool IsQueryWord(std::string_view token);

}  // namespace tsl

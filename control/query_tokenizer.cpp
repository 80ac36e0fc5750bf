#include "control/query_tokenizer.h"

#include "common/text/text_compare.h"

namespace tsl {

QueryTokenizer::QueryTokenizer(std::string_view text, std::string_view andWord,
                               std::string_view orWord)
    : text_(text), andWord_(andWord), orWord_(orWord) {}

std::string QueryTokenizer::NextToken() {
  // Only the space separates: "&" and "|" inside a word leave it one word,
  // so "a&b" is looked up as typed.
  while (position_ < text_.size() && text_[position_] == ' ') ++position_;
  if (position_ >= text_.size()) return {};
  char first = text_[position_];
  if (first == '(' || first == ')') {
    ++position_;
    return std::string(1, first);
  }
  size_t end = text_.find_first_of(" ()", position_);
  if (end == std::string::npos) end = text_.size();
  std::string token = text_.substr(position_, end - position_);
  position_ = end;
  if (EqualNoCase(token, andWord_)) return "&";
  if (EqualNoCase(token, orWord_)) return "|";
  return token;
}

bool IsQueryWord(std::string_view token) {
  if (token.empty()) return false;
  char first = token.front();
  return first != '&' && first != '(' && first != ')' && first != '|';
}

}  // namespace tsl

// A find query parsed into a tree of words joined by AND and OR, and its
// evaluation into a hit set: one byte per contents entry, 255 where the
// entry's page holds the words. OR binds weaker than AND and groups to the
// right; two words side by side mean AND; parentheses group.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "control/growable_array.h"
#include "control/query_tokenizer.h"
#include "control/search_model.h"

namespace tsl {

using HitSet = ByteArray;
constexpr unsigned char kHit = 255;

struct QueryNode {
  std::string text;  // the word of a leaf, "&" or "|" for an operator
  std::unique_ptr<QueryNode> first;
  std::unique_ptr<QueryNode> second;  // an operator's may be missing: "a |"
  HitSet hits;
};

class Query {
 public:
  Query(std::string_view text, std::string_view andWord, std::string_view orWord);

  // Empty when the query parsed. A query with an error is not evaluated.
  const std::string& Error() const { return error_; }
  // None for a query without tokens.
  const QueryNode* Root() const { return root_.get(); }

  // Fills the root's hit set; does nothing for a query with an error or
  // without a root.
  void Evaluate(const SearchModel& model);
  bool IsHit(size_t entry) const;

  // Puts every hit entry into the result list, once per page and title
  // (the lowest entry number stays), and returns how many items it holds.
  size_t ListHits(const SearchModel& model, ResultList& list) const;

 private:
  void Advance();
  bool Deeper();
  std::unique_ptr<QueryNode> ParseExpression();
  std::unique_ptr<QueryNode> ParseTerm();
  std::unique_ptr<QueryNode> ParseFactor();

  QueryTokenizer tokenizer_;
  std::string previous_;
  std::string current_;
  std::string error_;
  std::unique_ptr<QueryNode> root_;
  int depth_ = 0;
};

}  // namespace tsl

/*
 * Parses a search text by recursive descent and evaluates the tree against a model, one mark per
 * entry. The constructor does all the parsing; Evaluate then fills the hits from the leaves up,
 * and IsHit reads them from the root. "&" binds tighter than "|", and two words side by side are
 * joined as if by "&". A parse error leaves Evaluate with nothing to do.
 */
#include "control/query.h"

#include <utility>

#include "common/text/text_compare.h"

namespace tsl {
namespace {

// Every word and every parenthesis nests the parse, the tree and its
// evaluation one level deeper; a pasted query of thousands of words or
// parentheses would otherwise run the stack out. No reader types this many.
constexpr int kMaxQueryDepth = 1000;

// Restores the depth on every return path. Expressions and terms share one counter, so three plain
// words reach depth 4: one expression and three nested terms.
struct DepthGuard {
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  int& depth_;
};

std::unique_ptr<QueryNode> MakeNode(std::string text, std::unique_ptr<QueryNode> first,
                                    std::unique_ptr<QueryNode> second) {
  auto node = std::make_unique<QueryNode>();
  node->text = std::move(text);
  node->first = std::move(first);
  node->second = std::move(second);
  return node;
}

// The hits of one word: the last full-text word of that name, whatever its
// case, marks every entry that shows one of its topics.
void EvaluateWord(const SearchModel& model, QueryNode& leaf) {
  leaf.hits.SetSize(model.EntryCount());
  // WordCount() stands for "not found". The loop runs on after a match, which is how the last one
  // wins.
  size_t found = model.WordCount();
  for (size_t word = 0; word < model.WordCount(); ++word) {
    if (EqualNoCase(model.WordName(word), leaf.text)) found = word;
  }
  if (found == model.WordCount()) return;
  for (size_t position = 0; position < model.WordTopicCount(found); ++position) {
    TopicReference reference = model.WordTopic(found, position);
    for (size_t entry = 0; entry < model.EntryCount(); ++entry) {
      TopicReference topic = model.EntryTopic(entry);
      // Both topic and project must agree; a topic number alone doesn't make a match.
      if (topic.topic == reference.topic && topic.project == reference.project)
        leaf.hits[entry] = kHit;
    }
  }
}

void EvaluateNode(const SearchModel& model, QueryNode& node) {
  if (!node.first) {
    EvaluateWord(model, node);
    return;
  }
  EvaluateNode(model, *node.first);
  // The first child's hits are moved up and the second's emptied below, so that after evaluation
  // only the root holds a set.
  node.hits = std::move(node.first->hits);
  // A text such as "cat |" leaves no second operand and gives the hits of "cat".
  if (!node.second) return;
  EvaluateNode(model, *node.second);
  HitSet& other = node.second->hits;
  bool both = node.text == "&";
  for (size_t entry = 0; entry < node.hits.Size() && entry < other.Size(); ++entry)
    node.hits[entry] = both ? (node.hits[entry] & other[entry]) : (node.hits[entry] | other[entry]);
  other.SetSize(0);
}

}  // namespace

Query::Query(std::string_view text, std::string_view andWord, std::string_view orWord)
    : tokenizer_(text, andWord, orWord) {
  // The parser looks one token ahead, so current_ must be filled before parsing starts.
  current_ = tokenizer_.NextToken();
  root_ = ParseExpression();
}

void Query::Advance() {
  previous_ = std::move(current_);
  current_ = tokenizer_.NextToken();
}

bool Query::Deeper() {
  if (depth_ < kMaxQueryDepth) return true;
  error_ = "query too long";
  return false;
}

std::unique_ptr<QueryNode> Query::ParseExpression() {
  if (current_.empty() || !Deeper()) return nullptr;
  DepthGuard guard(depth_);
  std::unique_ptr<QueryNode> term = ParseTerm();
  if (current_ != "|") return term;
  Advance();
  // The right side recurses, so "a | b | c" becomes a | (b | c).
  return MakeNode("|", std::move(term), ParseExpression());
}

std::unique_ptr<QueryNode> Query::ParseTerm() {
  if (!Deeper()) return nullptr;
  DepthGuard guard(depth_);
  std::unique_ptr<QueryNode> factor = ParseFactor();
  // A word or "(" straight after a factor continues the term: "a b | c" becomes (a & b) | c.
  if (current_ != "(" && !IsQueryWord(current_)) return factor;
  return MakeNode("&", std::move(factor), ParseTerm());
}

std::unique_ptr<QueryNode> Query::ParseFactor() {
  std::unique_ptr<QueryNode> node;
  if (current_ == "(") {
    Advance();
    node = ParseExpression();
    if (current_ == ")")
      Advance();
    else
      error_ = "expected )";
  } else if (IsQueryWord(current_)) {
    node = MakeNode(current_, nullptr, nullptr);
    Advance();
  } else {
    error_ = "expected word";
  }
  // The "&" is swallowed here, so "a & b" and "a b" build the same tree, and a trailing "&" is
  // accepted.
  if (current_ == "&") Advance();
  return node;
}

void Query::Evaluate(const SearchModel& model) {
  if (!error_.empty() || !root_) return;
  EvaluateNode(model, *root_);
}

bool Query::IsHit(size_t entry) const {
  // Before evaluation, or after a parse error, the root has no marks and no entry is a hit.
  return root_ && entry < root_->hits.Size() && root_->hits[entry] != 0;
}

}  // namespace tsl

// The mutations the hand-run fuzzers apply to a text seed: pieces of the
// format inserted, bytes changed, runs erased or doubled, the text cut.
// The generator is a plain xorshift so that a printed seed repeats a run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tsltest {

class TextMutator {
 public:
  explicit TextMutator(std::vector<std::string_view> pieces) : pieces_(std::move(pieces)) {}

  void Seed(uint32_t seed) { state_ = seed | 1; }
  uint32_t seed() const { return state_; }
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

  // One mutation at a random place; the five kinds are equally likely.
  void MutateOnce(std::string* text, size_t longestErase = 64) {
    const size_t at = text->empty() ? 0 : Next() % text->size();
    switch (Next() % 5) {
      case 0:
        if (!pieces_.empty()) text->insert(at, pieces_[Next() % pieces_.size()]);
        break;
      case 1:
        if (!text->empty()) (*text)[at] = static_cast<char>(Next());
        break;
      case 2:
        text->erase(at, Next() % longestErase);
        break;
      case 3:
        text->insert(at, text->substr(at, Next() % 256));
        break;
      default:
        text->resize(at);
        break;
    }
  }

 private:
  std::vector<std::string_view> pieces_;
  uint32_t state_ = 2463534242u;
};

}  // namespace tsltest

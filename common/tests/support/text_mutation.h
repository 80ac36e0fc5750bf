// The mutations the hand-run fuzzers apply to a text seed: pieces of the
// format inserted, bytes changed, runs erased or doubled, the text cut.
// The generator is a plain xorshift so that a printed seed repeats a run.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/tests/support/test_support.h"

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

  // One to `most` mutations of the text.
  std::string Mutated(std::string text, int most, size_t longestErase) {
    const int steps = 1 + static_cast<int>(Next() % static_cast<uint32_t>(most));
    for (int i = 0; i < steps; ++i) MutateOnce(&text, longestErase);
    return text;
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

// The rounds of a hand-run fuzzer: until `seconds` have passed, a seed
// chosen at random is mutated and checked (an empty answer: the oracle
// held). The run starts from the clock, or from TSL_FUZZ_SEED, and prints
// the seed so that it can be repeated. The first input that breaks the
// oracle is saved in the artifacts as `failureName` (its seed beside it as
// `seedName`, when given) and gives 1; a run that holds gives 0.
inline int RunMutationRounds(TextMutator& mutator, int seconds, const std::vector<std::string>& seeds,
                             const std::function<std::string(const std::string&)>& mutate,
                             const std::function<std::string(const std::string& seed, const std::string& input)>& check,
                             const char* failureName, const char* seedName = nullptr) {
  if (seeds.empty()) return 2;
  const DWORD limit = static_cast<DWORD>(seconds) * 1000;
  const DWORD start = GetTickCount();
  mutator.Seed(start);
  if (const char* seed = getenv("TSL_FUZZ_SEED")) mutator.Seed(static_cast<uint32_t>(strtoul(seed, nullptr, 10)));
  std::printf("seed %lu\n", static_cast<unsigned long>(mutator.seed()));
  long rounds = 0;
  while (GetTickCount() - start < limit) {
    const std::string& seed = seeds[mutator.Next() % seeds.size()];
    const std::string input = mutate(seed);
    ++rounds;
    const std::string why = check(seed, input);
    if (!why.empty()) {
      const std::string path = ArtifactPath(failureName);
      WriteFileBytes(path, input);
      if (seedName) WriteFileBytes(ArtifactPath(seedName), seed);
      std::printf("after %ld rounds: %s: %s\n", rounds, why.c_str(), path.c_str());
      return 1;
    }
  }
  std::printf("%ld rounds, the oracle held\n", rounds);
  return 0;
}

// The other form of a hand-run fuzzer, "check input": checks one saved
// input again, says whether the oracle holds and gives 0 when it does.
inline int CheckSavedInput(const char* path, const std::function<std::string(const std::string& input)>& check) {
  const std::string why = check(ReadFileBytes(path));
  std::printf("%s\n", why.empty() ? "holds" : why.c_str());
  return why.empty() ? 0 : 1;
}

}  // namespace tsltest

// The main the hand-run fuzzers of files share: rounds of mutations over
// seed files, and the check of one saved input again.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"

namespace tsltest {

// The main of a fuzzer of files: "name seconds seed..." runs rounds over
// the seed files (and `builtIn` seeds) with mutate and check, saving the
// first input that breaks the oracle as failureName; "name check input"
// checks a saved input again. Gives what RunMutationRounds gives, 2 for a
// wrong call.
inline int RunSeedFuzzer(int argc, char** argv, const char* usage, TextMutator& mutator,
                         const std::function<std::string(const std::string&)>& check, const char* failureName,
                         std::vector<std::string> builtIn = {}, bool seedsNeeded = true) {
  if (argc < (seedsNeeded ? 3 : 2)) {
    std::fprintf(stderr, "usage: %s\n", usage);
    return 2;
  }
  if (strcmp(argv[1], "check") == 0) {
    if (argc < 3) return 2;
    return CheckSavedInput(argv[2], check);
  }
  std::vector<std::string> seeds;
  for (int i = 2; i < argc; ++i) seeds.push_back(ReadFileBytes(argv[i]));
  for (std::string& seed : builtIn) seeds.push_back(std::move(seed));
  return RunMutationRounds(
      mutator, atoi(argv[1]), seeds,
      [&mutator](const std::string& seed) { return mutator.Mutated(seed, 4, 48); },
      [&check](const std::string&, const std::string& input) { return check(input); }, failureName);
}

}  // namespace tsltest

// A large generated build on the build double: chapters of books and
// pages, keywords on one to four topics each and full-text words on few or
// many topics, as a manual's would be. Benchmarks time the writers on it;
// tests read what the writers made of it.
#pragma once

#include <string>
#include <vector>

#include "plugins/navigation/modtoc/tests/modtoc_double.h"

namespace modtoctest {

// A word of the generated vocabulary.
std::string Vocabulary(int number);

// topicCount topics in 20 chapters, with their keywords and words; the
// topics in the order made (pre-order of the contents).
std::vector<RecordNode*> MakeGeneratedBuild(BuildDouble& build, int topicCount);

}  // namespace modtoctest

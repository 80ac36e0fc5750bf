// Time of one find query over a large generated help system:
// query_bench [topics [rounds]] (default 2000 topics, 20 rounds). Every
// topic is in the contents once and carries 60 full-text words out of a
// vocabulary of 20,000, as a manual's pages would. Prints the best time of
// the rounds for parsing, evaluating and listing a three-word query, and
// how many results it gave.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "control/query.h"
#include "control/tests/table_model.h"

namespace {

constexpr int kVocabulary = 20000;
constexpr int kWordsPerTopic = 60;

std::string WordName(int number) { return "word" + std::to_string(number); }

tsl::TableModel MakeHelpSystem(int topics) {
  std::vector<tsl::TableEntry> entries;
  std::vector<tsl::TableWord> words(kVocabulary);
  for (int w = 0; w < kVocabulary; ++w) words[w].name = WordName(w);
  unsigned seed = 12345;
  for (int t = 0; t < topics; ++t) {
    const uint32_t topic = static_cast<uint32_t>(t + 1);
    entries.push_back({{topic, -1}, "Topic " + std::to_string(t), "topic" + std::to_string(t)});
    for (int k = 0; k < kWordsPerTopic; ++k) {
      seed = seed * 1103515245u + 12345u;
      // Common words come up far more often than rare ones.
      int w = static_cast<int>((seed >> 8) % kVocabulary);
      if (k % 3 == 0) w %= 200;
      words[w].topics.push_back({topic, -1});
    }
  }
  return tsl::TableModel(std::move(entries), std::move(words));
}

}  // namespace

int main(int argc, char** argv) {
  const int topics = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
  const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
  const tsl::TableModel model = MakeHelpSystem(topics);
  const std::string text = WordName(7) + " " + WordName(42) + " Or " + WordName(5000);
  double best = 1e9;
  size_t results = 0;
  for (int round = 0; round < rounds; ++round) {
    tsl::RecordingList list;
    const double start = BenchSeconds();
    tsl::Query query(text, "And", "Or");
    query.Evaluate(model);
    results = query.ListHits(model, list);
    best = std::min(best, BenchSeconds() - start);
  }
  printf("query \"%s\" over %d topics: %.3f ms, %zu results\n", text.c_str(), topics, best * 1000,
         results);
  return 0;
}

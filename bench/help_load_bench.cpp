// Time of the contents control's start-up over a large generated help
// system: help_load_bench <folder> [topics [rounds]] (default 2000 topics,
// 10 rounds). The build's data files are written once into the folder;
// each round loads them through file:// URLs (contents with its tree and
// title list, full-text words, index keywords) and answers a three-word
// find query. Prints the best time of the rounds for each, in ms.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_clock.h"
#include "control/help_data.h"
#include "control/query.h"
#include "control/tests/control_data_files.h"
#include "control/tests/help_model_double.h"
#include "control/tests/table_model.h"
#include "plugins/navigation/modtoc/tests/generated_build.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: help_load_bench <folder> [topics [rounds]]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int topics = argc > 2 ? std::max(1, atoi(argv[2])) : 2000;
  const int rounds = argc > 3 ? std::max(1, atoi(argv[3])) : 10;
  CreateDirectoryA(folder.c_str(), nullptr);

  {
    modtoctest::BuildDouble build(folder);
    build.InitProcs();
    modtoctest::MakeGeneratedBuild(build, topics);
    build.Frame("TslContentsFrame");
    for (const auto& file : helptest::kControlDataFiles) {
      if (file.writer(build.context, (build.folder + file.name).c_str()) != 1) {
        fprintf(stderr, "help_load_bench: %s was not written\n", file.name);
        return 1;
      }
    }
  }
  char full[MAX_PATH] = "";
  GetFullPathNameA(folder.c_str(), MAX_PATH, full, nullptr);
  std::string url = std::string("file:///") + full + "/";
  std::replace(url.begin(), url.end(), '\\', '/');

  const std::string text = modtoctest::Vocabulary(7) + " " + modtoctest::Vocabulary(42) + " Or " +
                           modtoctest::Vocabulary(500);
  double bestLoad = 1e9, bestQuery = 1e9;
  size_t entries = 0, words = 0, keywords = 0, results = 0;
  for (int round = 0; round < rounds; ++round) {
    tsl::UrlFetcher fetcher;
    helptest::RecordingView view;
    tsl::HelpData help(fetcher, view);
    helptest::NameControlDataFiles(help);
    double start = BenchSeconds();
    help.OpenHelp(url);
    help.BindWindows();
    help.LoadWords();
    help.LoadKeywords();
    bestLoad = std::min(bestLoad, BenchSeconds() - start);
    entries = help.EntryCount();
    words = help.WordCount();
    keywords = help.Keywords().size();

    tsl::RecordingList list;
    start = BenchSeconds();
    tsl::Query query(text, "And", "Or");
    query.Evaluate(help);
    results = query.ListHits(help, list);
    bestQuery = std::min(bestQuery, BenchSeconds() - start);
  }
  printf(
      "contents control, %d topics (%zu entries, %zu words, %zu keywords): load %.3f ms; "
      "query \"%s\" %.3f ms, %zu results (best of %d rounds)\n",
      topics, entries, words, keywords, bestLoad * 1000, text.c_str(), bestQuery * 1000, results, rounds);
  return 0;
}

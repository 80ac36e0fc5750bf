// Time and size of the DeftTOC contents system for a large generated build:
// navigation_bench <output folder> [topics [rounds]] (default 2000 topics,
// 3 rounds). The topics form 20 chapters of books and pages; every topic
// has keywords and full-text words as a manual's would. Prints the best
// time of the rounds and the bytes of the contents, index and full-text
// files it wrote (the last round's files stay in the folder, for a look in
// a browser).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "plugins/navigation/modtoc/tests/generated_build.h"

namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const char* KindOf(const std::string& file) {
  if (file.rfind("find", 0) == 0 || file.rfind("TslFind", 0) == 0) return "full-text";
  if (file.rfind("index", 0) == 0 || file.rfind("TslIndex", 0) == 0) return "index";
  if (file.rfind("TslToc", 0) == 0 || file == "TslContents.htm" || file == "contents.js") return "contents";
  return "other";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: navigation_bench <output folder> [topics [rounds]]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int topicCount = argc > 2 ? std::max(1, atoi(argv[2])) : 2000;
  const int rounds = argc > 3 ? std::max(1, atoi(argv[3])) : 3;
  CreateDirectoryA(folder.c_str(), nullptr);

  double best = 1e30;
  std::map<std::string, std::pair<int, long long>> sizes;  // kind -> files, bytes
  for (int round = 0; round < rounds; ++round) {
    EmptyFolder(folder);
    modtoctest::BuildDouble build(folder);
    build.InitProcs();
    modtoctest::MakeGeneratedBuild(build, topicCount);
    RecordNode* frame = build.Frame("TslContentsFrame");
    TocDeftTOCProc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(frame), 0);
    char page[MAX_PATH] = "";
    const double start = Now();
    const LRESULT written = TocDeftTOCProc(0, EXTM_FINISH, reinterpret_cast<WPARAM>(page),
                                           reinterpret_cast<LPARAM>(build.context));
    best = std::min(best, Now() - start);
    if (written != 1) {
      fprintf(stderr, "navigation_bench: the contents system was not written\n");
      return 1;
    }
    sizes.clear();
    for (const auto& [file, bytes] : modtoctest::ReadTree(build.folder + "toc")) {
      auto& entry = sizes[KindOf(file)];
      entry.first += 1;
      entry.second += static_cast<long long>(bytes.size());
    }
  }

  printf("DeftTOC contents system, %d topics: best of %d rounds %.3f s (%.0f topics/s)\n", topicCount,
         rounds, best, topicCount / best);
  for (const auto& [kind, entry] : sizes) {
    printf("  %-10s %6d files %12lld bytes\n", kind.c_str(), entry.first, entry.second);
  }
  return 0;
}

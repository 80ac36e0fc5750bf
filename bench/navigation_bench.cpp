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
#include "plugins/navigation/modtoc/tests/modtoc_double.h"

namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string Name(const char* stem, int number) {
  char text[64];
  snprintf(text, sizeof text, "%s%04d", stem, number);
  return text;
}

// A word of the generated vocabulary: letters spread over the alphabet
// and a few Latin-1 ones, as a manual's index would have them.
std::string Vocabulary(int number) {
  static const char* const kStems[] = {"alpha", "beta", "config", "delta", "\xE9" "dition", "file",
                                       "graph", "help", "index", "join", "kernel", "layout",
                                       "menu", "node", "option", "print", "query", "record",
                                       "style", "table", "user", "view", "window", "xml",
                                       "year", "zone", "\xFC" "ber"};
  constexpr int kCount = sizeof kStems / sizeof kStems[0];
  return std::string(kStems[number % kCount]) + std::to_string(number / kCount);
}

struct Build {
  std::vector<RecordNode*> topics;
};

void MakeBuild(modtoctest::BuildDouble& build, int topicCount, Build* out) {
  const int chapters = 20;
  const int perChapter = std::max(1, topicCount / chapters);
  for (int c = 0; c < chapters && static_cast<int>(out->topics.size()) < topicCount; ++c) {
    RecordNode* chapter = build.Topic(("Chapter " + std::to_string(c + 1)).c_str(),
                                      (Name("chapter", c) + ".htm").c_str());
    out->topics.push_back(chapter);
    RecordNode* section = nullptr;
    for (int t = 1; t < perChapter && static_cast<int>(out->topics.size()) < topicCount; ++t) {
      const int number = static_cast<int>(out->topics.size());
      const std::string title = "Topic " + std::to_string(number) + " \"" + Vocabulary(number) + "\"";
      const std::string file = "ch" + std::to_string(c) + "\\" + Name("topic", number) + ".htm";
      if (t % 10 == 1) {
        section = build.Topic(title.c_str(), file.c_str(), chapter, 2);
        out->topics.push_back(section);
      } else {
        out->topics.push_back(build.Topic(title.c_str(), file.c_str(), section, 3));
      }
    }
  }
  // Keywords: one and a half per topic, each on one to four topics; the
  // list is sorted as the build sorts it.
  const int keywordCount = topicCount * 3 / 2;
  std::vector<std::string> keywords;
  for (int k = 0; k < keywordCount; ++k) keywords.push_back(Vocabulary(k * 7) + ", " + Vocabulary(k));
  std::sort(keywords.begin(), keywords.end(), [](const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) < 0;
  });
  for (int k = 0; k < keywordCount; ++k) {
    std::vector<RecordNode*> on;
    for (int i = 0; i <= k % 4; ++i) on.push_back(out->topics[(k * 31 + i * 97) % out->topics.size()]);
    build.Keyword(keywords[k].c_str(), on);
  }
  // Words: ten per topic on average, common words on many topics.
  const int wordCount = topicCount * 5;
  std::vector<std::string> words;
  for (int w = 0; w < wordCount; ++w) words.push_back(Vocabulary(w));
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  for (size_t w = 0; w < words.size(); ++w) {
    // Topic numbers ascending and each once, as the word index keeps them.
    std::vector<size_t> at;
    const size_t spread = w % 50 == 0 ? out->topics.size() / 4 : 1 + w % 3;
    for (size_t i = 0; i < spread; ++i) at.push_back((w * 13 + i * 7) % out->topics.size());
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    std::vector<RecordNode*> on;
    for (size_t i : at) on.push_back(out->topics[i]);
    build.Word(words[w].c_str(), on);
  }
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
    Build made;
    MakeBuild(build, topicCount, &made);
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

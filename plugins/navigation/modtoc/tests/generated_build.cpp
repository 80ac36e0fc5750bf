/*
 * Builds a large set of contents records whose content depends solely on topicCount, so two runs
 * with the same count hand the build double the same titles, paths, keywords and words. Topics
 * come first, because the keyword and word passes refer to them by their index in the returned
 * vector. Both later passes spread their entries with fixed multipliers and a modulo instead of
 * random numbers. A count of zero leaves all three passes with nothing to do, so the modulo by the
 * number of topics is never reached.
 */
#include "plugins/navigation/modtoc/tests/generated_build.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace modtoctest {

namespace {

// Pads the number to four digits: "topic" and 7 give "topic0007".
std::string Name(const char* stem, int number) {
  char text[64];
  snprintf(text, sizeof text, "%s%04d", stem, number);
  return text;
}

}  // namespace

// Letters spread over the alphabet and a few Latin-1 ones, as a manual's
// index would have them.
std::string Vocabulary(int number) {
  // The accented letters stand in literals of their own because a hex escape takes in every hex
  // digit that follows: joined up, the "d" of "dition" or the "be" of "ber" would become part of
  // the character's code.
  static const char* const kStems[] = {"alpha", "beta", "config", "delta",
                                       "\xE9"
                                       "dition",
                                       "file",
                                       "graph", "help", "index", "join", "kernel", "layout",
                                       "menu", "node", "option", "print", "query", "record",
                                       "style", "table", "user", "view", "window", "xml",
                                       "year", "zone",
                                       "\xFC"
                                       "ber"};
  constexpr int kCount = sizeof kStems / sizeof kStems[0];
  // The number must not be negative. The remainder picks one of the 27 stems and the quotient is
  // appended, so different numbers give different words: 3 is "delta0" and 30 is "delta1".
  return std::string(kStems[number % kCount]) + std::to_string(number / kCount);
}

std::vector<RecordNode*> MakeGeneratedBuild(BuildDouble& build, int topicCount) {
  std::vector<RecordNode*> topics;
  const int chapters = 20;
  // Each chapter counts as one of its own topics: 400 topics give 20 per chapter, the chapter
  // itself and 19 below it. Below 20 topics the minimum of 1 leaves chapters without children, and
  // the outer loop stops at topicCount.
  const int perChapter = std::max(1, topicCount / chapters);
  for (int c = 0; c < chapters && static_cast<int>(topics.size()) < topicCount; ++c) {
    RecordNode* chapter = build.Topic(("Chapter " + std::to_string(c + 1)).c_str(),
                                      (Name("chapter", c) + ".htm").c_str());
    topics.push_back(chapter);
    RecordNode* section = nullptr;
    for (int t = 1; t < perChapter && static_cast<int>(topics.size()) < topicCount; ++t) {
      const int number = static_cast<int>(topics.size());
      const std::string title = "Topic " + std::to_string(number) + " \"" + Vocabulary(number) + "\"";
      const std::string file = "ch" + std::to_string(c) + "\\" + Name("topic", number) + ".htm";
      // A section starts at t = 1, 11, 21 and so on, and takes the up to nine pages after it. As t
      // begins at 1, each chapter has a section before its first level 3 page needs one as parent.
      if (t % 10 == 1) {
        section = build.Topic(title.c_str(), file.c_str(), chapter, 2);
        topics.push_back(section);
      } else {
        topics.push_back(build.Topic(title.c_str(), file.c_str(), section, 3));
      }
    }
  }
  // Keywords: one and a half per topic, each on one to four topics; the
  // list is sorted as the build sorts it.
  const int keywordCount = topicCount * 3 / 2;
  std::vector<std::string> keywords;
  for (int k = 0; k < keywordCount; ++k) keywords.push_back(Vocabulary(k * 7) + ", " + Vocabulary(k));
  // The case-insensitive system order used here can differ from the byte order used for the words
  // below.
  std::sort(keywords.begin(), keywords.end(), [](const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) < 0;
  });
  for (int k = 0; k < keywordCount; ++k) {
    std::vector<RecordNode*> on;
    // With 400 topics, k = 2 gives the topics 62, 159 and 256.
    for (int i = 0; i <= k % 4; ++i) on.push_back(topics[(k * 31 + i * 97) % topics.size()]);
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
    // Every fiftieth word goes on a quarter of the topics, the others on one to three.
    const size_t spread = w % 50 == 0 ? topics.size() / 4 : 1 + w % 3;
    for (size_t i = 0; i < spread; ++i) at.push_back((w * 13 + i * 7) % topics.size());
    std::sort(at.begin(), at.end());
    // The steps of 7 can wrap round onto topics already taken: with 140 topics a common word asks
    // for 35 but reaches only 20 different ones.
    at.erase(std::unique(at.begin(), at.end()), at.end());
    std::vector<RecordNode*> on;
    for (size_t i : at) on.push_back(topics[i]);
    build.Word(words[w].c_str(), on);
  }
  return topics;
}

}  // namespace modtoctest

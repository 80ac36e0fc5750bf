// The topic writer's tag reader on elements of many attributes:
// attributes_bench [rounds]. For elements of 1,000 to 200,000 attributes
// (a 200,000-attribute element is a page of about 2 MB), the best of the
// rounds of reading the element with the reader a build uses, in seconds
// and in microseconds per attribute: the reader keeps the first
// kTagAttributesKept and reads past the rest, so the time per attribute
// stays flat as elements grow. Beside it, adding as many distinct
// attributes to a tag as the reader keeps, one at a time.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_clock.h"
#include "convert/reader/tag_values.h"
#include "convert/tests/convert_test_support.h"
#include "convert/reader/word_html_tag_reader.h"

namespace {

std::string Element(int attributes) {
  std::string element = "span";
  for (int i = 0; i < attributes; ++i) element += " lang" + std::to_string(i) + "=EN-GB";
  return element + ">";
}

double ReadElement(const std::string& element) {
  converttest::Document doc(element);
  converttest::ReportLog log;
  const double start = BenchSeconds();
  RecordNode* tag = ReadNextTag(doc.get(), log.host(), nullptr, 0);
  const double seconds = BenchSeconds() - start;
  if (!tag) return -1;
  DeleteTagRecord(&tag);
  return seconds;
}

double AddAttributes(int count) {
  RecordNode* tag = NewTagRecord("span");
  const double start = BenchSeconds();
  for (int i = 0; i < count; ++i) SetTagValue(tag, ("lang" + std::to_string(i)).c_str(), "EN-GB");
  const double seconds = BenchSeconds() - start;
  DeleteTagRecord(&tag);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
  std::printf("%10s %10s %12s %14s\n", "attributes", "bytes", "seconds", "us/attribute");
  for (int attributes : {1000, 5000, 20000, 50000, 200000}) {
    const std::string element = Element(attributes);
    double best = -1;
    for (int round = 0; round < rounds; ++round) {
      const double seconds = ReadElement(element);
      if (seconds < 0) {
        std::printf("%10d: the reader had no memory\n", attributes);
        return 1;
      }
      if (best < 0 || seconds < best) best = seconds;
    }
    std::printf("%10d %10zu %12.4f %14.3f\n", attributes, element.size(), best, best * 1e6 / attributes);
  }
  double best = -1;
  for (int round = 0; round < rounds; ++round) {
    const double seconds = AddAttributes(kTagAttributesKept);
    if (best < 0 || seconds < best) best = seconds;
  }
  std::printf("adding %d attributes to one tag: %.4f s\n", kTagAttributesKept, best);
  return 0;
}

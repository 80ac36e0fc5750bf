// Speed of the topic writer on Word HTML: convert_bench [rounds] page.htm...
// For each page, the best of the rounds of (a) merely reading its bytes
// through BufferedFile and (b) both passes of a build over it (h1 to h3
// splitting topics, pages written to a temporary folder), in MB of page
// per second; the page's files are made before the clock starts.
// TSL_BENCH_SAMPLES=<file> also samples the walks (stack_sampler.h).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/bench_clock.h"
#include "bench/stack_sampler.h"
#include "common/buffered_file.h"
#include "common/tests/support/test_support.h"
#include "convert/tests/convert_test_support.h"

namespace {

double ReadOnly(const std::string& path) {
  const double start = BenchSeconds();
  BufferedFile file;
  if (!OpenBufferedFile(&file, path.c_str(), GENERIC_READ)) return -1;
  char c = 0;
  unsigned long sum = 0;
  while (ReadBufferedByte(&file, &c)) sum += static_cast<unsigned char>(c);
  CloseBufferedFile(&file);
  const double seconds = BenchSeconds() - start;
  return sum == 0xFFFFFFFF ? -1 : seconds;  // keeps the loop from being dropped
}

const char* g_samples = nullptr;
bool g_sampled = false;

double WalkBothPasses(const std::string& html) {
  converttest::ReportLog log;
  converttest::BuildContextDouble build(log);
  for (int level = 1; level <= 3; ++level)
    build.AddPageStyle(("h" + std::to_string(level)).c_str(), "", level);
  // The page is written to a file for each pass before the clock starts.
  converttest::Document first(html), second(html);
  if (!first.opened() || !second.opened()) return -1;
  std::unique_ptr<StackSampler> sampler;
  if (g_samples) sampler = std::make_unique<StackSampler>(g_samples, g_sampled);
  g_sampled = true;
  const double start = BenchSeconds();
  build.RunPass(1, first.get());
  build.RunPass(2, second.get());
  return BenchSeconds() - start;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1, rounds = 5;
  if (argc > 1 && atoi(argv[1]) > 0) {
    rounds = atoi(argv[1]);
    first = 2;
  }
  // The samples of every walk go to the one file: the first walk's
  // sampler starts it, the others append.
  g_samples = getenv("TSL_BENCH_SAMPLES");
  std::printf("%-40s %10s %12s %12s\n", "page", "bytes", "read MB/s", "walk MB/s");
  double allBytes = 0, allRead = 0, allWalk = 0;
  for (int i = first; i < argc; ++i) {
    const std::string html = tsltest::ReadFileBytes(argv[i]);
    double read = 1e30, walk = 1e30;
    for (int r = 0; r < rounds; ++r) {
      read = std::min(read, ReadOnly(argv[i]));
      walk = std::min(walk, WalkBothPasses(html));
    }
    const double megabytes = html.size() / 1e6;
    allBytes += megabytes;
    allRead += read;
    allWalk += walk;
    std::string name = argv[i];
    name = name.substr(name.find_last_of("\\/") + 1);
    // Bytes of the page per second of both passes together.
    std::printf("%-40s %10zu %12.1f %12.1f\n", name.c_str(), html.size(), megabytes / read,
                megabytes / walk);
  }
  if (allRead > 0 && allWalk > 0)
    std::printf("%-40s %10.0f %12.1f %12.1f\n", "all pages", allBytes * 1e6, allBytes / allRead,
                allBytes / allWalk);
  return 0;
}

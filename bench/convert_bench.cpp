// Speed of the topic writer on Word HTML: convert_bench [rounds] page.htm...
// For each page, the best of the rounds of (a) merely reading its bytes
// through BufferedFile and (b) both passes of a build over it (h1 to h3
// splitting topics, pages written to a temporary folder), in MB of page
// per second, the page's bytes counted once for the two passes.
// Each round is one build, as an author runs them: the page is read where
// it lies, so every pass and round resolves its links from the same
// folder; its pages are written and its files copied into the build's
// output folder. The build's context, its writers (page_write_behind.h,
// which take its new pages and copies as a real build hands them over), its
// output folder and the record there that names each file before it is made
// (writing_record.h, opened as a build writing into its output opens it)
// are made before the clock starts, and the page is
// opened before each pass is timed; each pass's time ends once what it
// handed to the writers is in place, as a build collects it.
// Beside it the floor of the files the build wrote (file_floor.h): the
// files the walk left in its output folder, written again under their
// names and sizes (in the same subfolders) by bare CreateFile, WriteFile,
// CloseHandle in an empty folder; and the page's bytes per second of the
// walk's time beyond that floor. Over all pages a last line gives the
// walks' time and the floors' in sum: "walk <ms> ms; same-name floor <ms> ms".
// Beside it "collection <ms> ms": of the best walks, the time the build's
// thread waited at the end of the passes for the writers to put in place
// what it handed them.
// Then the converter's own time ("own ms", best of the rounds): the same
// build with its pages reflowed but only counted, its copies only noted,
// so no file is made; the last line "own <ms> ms" sums it over the pages.
// TSL_BENCH_SAMPLES=<file> also samples the walks (stack_sampler.h), the
// ones that write nothing with TSL_BENCH_SAMPLE_OWN=1. For profiling the
// own time: TSL_BENCH_OWN_ONLY=1 leaves out the walks that write files,
// TSL_BENCH_RANGES=<file> gets each timed pass's "<start> <end>" in seconds
// (for perf_symbols.py --ranges), TSL_BENCH_WORDS=<file> the search words
// of each page's last walk that writes nothing.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/file_floor.h"
#include "bench/stack_sampler.h"
#include "bench/word_list_dump.h"
#include "common/files/buffered_file.h"
#include "common/files/page_write_behind.h"
#include "common/files/writing_record.h"
#include "common/tests/support/test_support.h"
#include "convert/build_services.h"
#include "convert/tests/convert_test_support.h"
#include "convert/shared/topic_page.h"

namespace {

double ReadOnly(const std::string& path) {
  const double start = BenchSeconds();
  BufferedFile file;
  if (!OpenBufferedFile(&file, path.c_str(), GENERIC_READ)) return -1;
  char c = 0;
  unsigned long sum = 0;
  while (ReadBufferedByte(&file, &c)) sum += static_cast<unsigned char>(c);
  CloseReadBufferedFile(&file);
  const double seconds = BenchSeconds() - start;
  return sum == 0xFFFFFFFF ? -1 : seconds;  // keeps the loop from being dropped
}

// Of the last walk, the seconds its passes waited at their end for the
// writers.
double g_collection = 0;

const char* g_samples = nullptr;  // the file the next walk is sampled into, if any
bool g_sampled = false;
FILE* g_ranges = nullptr;  // TSL_BENCH_RANGES: the timed passes' bounds go here
FILE* g_words = nullptr;   // TSL_BENCH_WORDS: each page's search words go here

// The files and subfolders the last walk left in its output folder.
struct OutputTree {
  std::vector<FloorFile> files;
  std::vector<std::wstring> folders;
};
OutputTree g_output;

// The page decoded as a build reads it; closes itself.
class OpenPage {
 public:
  explicit OpenPage(const std::string& path) : opened_(OpenDecodedPage(&file_, path.c_str())) {}
  ~OpenPage() {
    if (opened_) CloseDecodedPage(&file_);
  }
  OpenPage(const OpenPage&) = delete;
  OpenPage& operator=(const OpenPage&) = delete;
  BufferedFile* get() { return opened_ ? &file_ : nullptr; }

 private:
  BufferedFile file_{};
  bool opened_;
};

// Seconds of one pass; the page's opening is not timed. As the build
// driver does after each pass, the pages and copies handed to the writers
// are collected (all in place, or their failures told) within the pass's
// time.
double TimedPass(converttest::BuildContextDouble& build, int pass, const std::string& path) {
  OpenPage page(path);
  if (!page.get()) return -1;
  const double start = BenchSeconds();
  build.RunPass(pass, page.get());
  const double ran = BenchSeconds() - start;
  const bool collected = CollectWrittenPages(build.conversion().pageWriter, false);
  const double end = BenchSeconds();
  g_collection += end - start - ran;
  if (g_ranges) std::fprintf(g_ranges, "%.6f %.6f\n", start, end);
  return collected ? end - start : -1;
}

// TSL_BENCH_KEEP=<folder>: the output of each page's last walk is copied
// into <folder>\<page's file name>, for comparing two trees' pages.
void KeepOutput(const std::string& output, const std::string& page) {
  const char* keep = getenv("TSL_BENCH_KEEP");
  if (!keep || !*keep) return;
  const std::string name = page.substr(page.find_last_of("\\/") + 1);
  const std::wstring from(output.begin(), output.end());
  const std::string to = std::string(keep) + "\\" + name;
  const std::wstring into(to.begin(), to.end());
  CreateDirectoryW(into.c_str(), nullptr);
  for (const std::wstring& folder : g_output.folders) CreateDirectoryW((into + L"\\" + folder).c_str(), nullptr);
  for (const FloorFile& file : g_output.files)
    if (!CopyFileW((from + L"\\" + file.relative).c_str(), (into + L"\\" + file.relative).c_str(), FALSE))
      std::fprintf(stderr, "can't keep %ls\n", file.relative.c_str());
}

// Both passes of a one-page build. With PageTarget::kDisk the pages are
// written and the files they link copied as a build does; with
// PageTarget::kCounted the pages are reflowed but only counted and the
// copies merely noted, which leaves the converter's own work.
double WalkBothPasses(const std::string& path, PageTarget pages) {
  converttest::ReportLog log;
  converttest::BuildContextDouble build(log);
  for (int level = 1; level <= 3; ++level)
    build.AddPageStyle(("h" + std::to_string(level)).c_str(), "", level);
  build.get()->services.WriteToHtmlFile = WriteToHtmlFile;
  build.get()->services.WriteDoctype = WriteDoctype;
  // A build's writers are made with its context, before the clock, and
  // take its new pages and copies as they come.
  std::unique_ptr<tsl::PageWriteBehind> writers;
  const std::string recorded = build.outputFolder() + "\\";
  if (pages == PageTarget::kDisk) {
    // As the build driver does for a build writing into its output: each
    // file is named in the record there before it is made.
    if (!tsl::OpenWritingRecord(recorded, 1)) return -1;
    writers = std::make_unique<tsl::PageWriteBehind>();
    build.get()->services.CopyFileToOutput = CopyFileToOutput;
    build.conversion().pageWriter = writers.get();
  }
  build.conversion().pages = pages;
  build.SetDocumentPath(path);
  std::unique_ptr<StackSampler> sampler;
  if (g_samples) sampler = std::make_unique<StackSampler>(g_samples, g_sampled);
  g_sampled = true;
  g_collection = 0;
  const double first = TimedPass(build, 1, path);
  const double second = first < 0 ? -1 : TimedPass(build, 2, path);
  sampler.reset();
  if (g_words && pages == PageTarget::kCounted) DumpWordList(g_words, path.c_str(), build.get()->words);
  if (pages == PageTarget::kDisk) {
    tsl::CloseWritingRecord(recorded);
    g_output = OutputTree();
    ListFloorTree(build.outputFolder(), &g_output.files, &g_output.folders);
    KeepOutput(build.outputFolder(), path);
  }
  return second < 0 ? -1 : first + second;
}

}  // namespace

int main(int argc, char** argv) {
  CallbackTable callbacks{};
  SetTopicPageCallbacks(&callbacks);
  int first = 1, rounds = 5;
  if (argc > 1 && atoi(argv[1]) > 0) {
    rounds = atoi(argv[1]);
    first = 2;
  }
  // The samples of every walk go to the one file: the first walk's
  // sampler starts it, the others append. TSL_BENCH_SAMPLE_OWN=1 samples
  // the walks that write nothing instead.
  const char* samples = getenv("TSL_BENCH_SAMPLES");
  const char* sampleOwn = getenv("TSL_BENCH_SAMPLE_OWN");
  const bool ownSampled = sampleOwn && *sampleOwn == '1';
  const char* ownOnly = getenv("TSL_BENCH_OWN_ONLY");
  const bool diskWalks = !ownOnly || *ownOnly != '1';
  const char* ranges = getenv("TSL_BENCH_RANGES");
  if (ranges && *ranges) g_ranges = std::fopen(ranges, "w");
  const char* words = getenv("TSL_BENCH_WORDS");
  if (words && *words) g_words = std::fopen(words, "w");
  // Beside each page the floor of its build's files: the same names and
  // sizes made anew, without the build.
  char temp[MAX_PATH];
  GetTempPathA(sizeof(temp), temp);
  const std::string floorFolder = std::string(temp) + "tsl_convert_floor";
  std::printf("%-40s %10s %12s %12s %8s %10s %14s %10s\n", "page", "bytes", "read MB/s", "walk MB/s",
              "files", "floor ms", "beyond MB/s", "own ms");
  double allBytes = 0, allRead = 0, allWalk = 0, allFloor = 0, allOwn = 0, allCollection = 0;
  for (int i = first; i < argc; ++i) {
    const std::string html = tsltest::ReadFileBytes(argv[i]);
    double read = 1e30, walk = 1e30, own = 1e30, collection = 0;
    for (int r = 0; r < rounds; ++r) {
      read = std::min(read, ReadOnly(argv[i]));
      g_samples = ownSampled ? nullptr : samples;
      const double seconds = diskWalks ? WalkBothPasses(argv[i], PageTarget::kDisk) : 0;
      if (diskWalks && seconds >= 0 && seconds < walk) collection = g_collection;
      g_samples = ownSampled ? samples : nullptr;
      const double counted = seconds < 0 ? -1 : WalkBothPasses(argv[i], PageTarget::kCounted);
      if (seconds < 0 || counted < 0) {
        std::fprintf(stderr, "can't read %s\n", argv[i]);
        return 1;
      }
      walk = std::min(walk, seconds);
      own = std::min(own, counted);
    }
    const OutputTree output = g_output;
    double floor = 1e30;
    for (int r = 0; r < rounds && !output.files.empty(); ++r) {
      const double made = TreeFloorSeconds(floorFolder, output.files, output.folders).create;
      if (made < 0) {
        std::fprintf(stderr, "can't make the floor's files in %s\n", floorFolder.c_str());
        return 1;
      }
      floor = std::min(floor, made);
    }
    if (output.files.empty()) floor = 0;
    const double megabytes = html.size() / 1e6;
    allBytes += megabytes;
    allRead += read;
    allWalk += walk;
    allFloor += floor;
    allOwn += own;
    allCollection += collection;
    std::string name = argv[i];
    name = name.substr(name.find_last_of("\\/") + 1);
    // Bytes of the page per second of both passes together.
    std::printf("%-40s %10zu %12.1f %12.1f %8d %10.1f %14.1f %10.1f\n", name.c_str(), html.size(),
                megabytes / read, megabytes / walk, static_cast<int>(output.files.size()), floor * 1000,
                megabytes / (walk - floor), own * 1000);
  }
  EmptyFolder(floorFolder);
  RemoveDirectoryA(floorFolder.c_str());
  if (allRead > 0 && allWalk > 0) {
    std::printf("%-40s %10.0f %12.1f %12.1f %8s %10.1f %14.1f %10.1f\n", "all pages", allBytes * 1e6,
                allBytes / allRead, allBytes / allWalk, "", allFloor * 1000,
                allBytes / (allWalk - allFloor), allOwn * 1000);
    std::printf("walk %.1f ms; same-name floor %.1f ms\n", allWalk * 1000, allFloor * 1000);
    std::printf("collection %.1f ms\n", allCollection * 1000);
  }
  if (allRead > 0) std::printf("own %.1f ms\n", allOwn * 1000);
  return 0;
}

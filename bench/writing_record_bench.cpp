// What naming each file in the build's record of the files it is writing
// costs: 2,000 small pages saved whole into an output folder with no build
// writing there, into a folder a build made (marked) without a record (a
// new site written beside the output), with the build's record open in the writer's own module
// (modbase's pages and copies), and with the record held open by another
// module (a plug-in's files, which find it above them). Run by hand under
// Wine (bench/run_writing_record_bench.sh [files]); never by CTest.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench/bench_clock.h"
#include "bench/bench_folder.h"
#include "common/files/folder_clearing.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/files/writing_record.h"
#include "common/win/handles.h"

namespace {

// Seconds to save `files` pages into `folder` (with its trailing
// backslash), each through the suite's writer of whole files.
double SavePages(const std::string& folder, int files) {
  const std::string page(2048, 'x');
  const double start = BenchSeconds();
  for (int i = 0; i < files; ++i)
    if (!tsl::SaveWholeFile((folder + "page" + std::to_string(i) + ".htm").c_str(), page.data(), page.size(),
                            FILE_ATTRIBUTE_NORMAL, tsl::TemporaryPlace::kStagingKept))
      std::fprintf(stderr, "page %d not saved (%lu)\n", i, GetLastError());
  const double seconds = BenchSeconds() - start;
  tsl::RemoveEmptyStaging(folder.substr(0, folder.size() - 1));
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string folder = std::string(temp) + "writing_record_bench\\";
  (void)tsl::CreateFolder(folder.c_str(), nullptr);
  const auto round = [&](const char* what, auto&& before, auto&& after) {
    EmptyFolder(folder.substr(0, folder.size() - 1));
    (void)tsl::CreateFolder(folder.c_str(), nullptr);
    before();
    const double seconds = SavePages(folder, files);
    after();
    std::printf("%-34s %5d pages %8.1f ms %7.1f us a page\n", what, files, seconds * 1000, seconds * 1e6 / files);
  };
  for (int pass = 0; pass < 2; ++pass) {
    round(
        "no build writing there", [] {}, [] {});
    round(
        "a build's folder of its own", [&] { (void)tsl::MarkBuildOutput(folder.c_str()); }, [] {});
    round(
        "the record open in this module", [&] { (void)tsl::OpenWritingRecord(folder, 1); },
        [&] { tsl::CloseWritingRecord(folder); });
    tsl::FileHandle held;
    round(
        "the record held by another module",
        [&] {
          (void)tsl::OpenWritingRecord(folder, 1);
          tsl::CloseWritingRecord(folder);
          held.reset(tsl::OpenFileHandle(tsl::WritingRecordPath(folder).c_str(), GENERIC_READ | FILE_APPEND_DATA,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
        },
        [&] { held.reset(); });
  }
  EmptyFolder(folder.substr(0, folder.size() - 1));
  (void)tsl::RemoveFolder(folder.c_str());
  return 0;
}

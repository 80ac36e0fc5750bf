// Time of the professional contents styles for a large generated build,
// next to DeftTOC's on the same build: contents_styles_bench <output
// folder> [topics [rounds]] (default 2000 topics, 3 rounds). Times the
// DeftTOC contents system, the tracking Dynamic HTML contents (frame sets,
// contents.js, index.js, find.js) and the three data files of the
// contents control, each the best of the rounds, with the bytes written.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench/bench_clock.h"
#include "bench/bench_folder.h"
#include "plugins/navigation/modtoc/tests/generated_build.h"
#include "plugins/navigation/modtocplus/control_data_files.h"
#include "plugins/navigation/modtocplus/modtocplus_module.h"

namespace {

long long FolderBytes(const std::string& folder) {
  long long bytes = 0;
  for (const auto& [file, content] : modtoctest::ReadTree(folder)) bytes += static_cast<long long>(content.size());
  return bytes;
}

// The installed runtime folders are copied by every style alike; the
// benchmark times what the styles write themselves.
int TSL_API CopyNothing(BuildContext*, const char*, const char*) { return 1; }

struct Timing {
  const char* name;
  double best = 1e30;
  long long bytes = 0;
};

// One round of one writer on a fresh build of the generated manual: the
// writer's time only, then the bytes it left in its folder.
bool Round(const std::string& folder, int topicCount, Timing* timing,
           const std::function<bool(modtoctest::BuildDouble&)>& write, const std::string& written) {
  EmptyFolder(folder);
  modtoctest::BuildDouble build(folder);
  build.InitProcs();
  modtoctest::MakeGeneratedBuild(build, topicCount);
  build.context->services.CopyDirectoryToOutput = CopyNothing;
  const double start = BenchSeconds();
  if (!write(build)) return false;
  timing->best = std::min(timing->best, BenchSeconds() - start);
  timing->bytes = FolderBytes(build.folder + written);
  return true;
}

bool FinishContents(modtoctest::BuildDouble& build, PluginProc proc) {
  RecordNode* frame = build.Frame("TslContentsFrame");
  proc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build.table), 0);
  proc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(frame), 0);
  char page[MAX_PATH] = "";
  return proc(0, EXTM_FINISH, reinterpret_cast<WPARAM>(page), reinterpret_cast<LPARAM>(build.context)) == 1;
}

bool WriteDataFiles(modtoctest::BuildDouble& build) {
  const std::string data = build.folder + "data\\";
  CreateDirectoryA(data.c_str(), nullptr);
  return modtocplus::WriteContentsData(build.context, (data + "TessalineContents.gif").c_str()) == 1 &&
         modtocplus::WriteIndexData(build.context, (data + "TessalineIndex.gif").c_str()) == 1 &&
         modtocplus::WriteFindData(build.context, (data + "TessalineFind.gif").c_str()) == 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: contents_styles_bench <output folder> [topics [rounds]]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int topicCount = argc > 2 ? std::max(1, atoi(argv[2])) : 2000;
  const int rounds = argc > 3 ? std::max(1, atoi(argv[3])) : 3;
  CreateDirectoryA(folder.c_str(), nullptr);

  Timing deft{"DeftTOC contents system"};
  Timing dhtml{"Dynamic HTML contents"};
  Timing data{"contents control data files"};
  for (int round = 0; round < rounds; ++round) {
    // The Dynamic HTML contents last: its pages stay in the folder for the
    // search's timing in Chromium (bench/run_contents_styles_bench.sh).
    const bool ok =
        Round(
            folder, topicCount, &deft, [](auto& build) { return FinishContents(build, TocDeftTOCProc); }, "toc") &&
        Round(folder, topicCount, &data, WriteDataFiles, "data") &&
        Round(
            folder, topicCount, &dhtml, [](auto& build) { return FinishContents(build, TocTessalineDHTMLProc); },
            "toc");
    if (!ok) {
      fprintf(stderr, "contents_styles_bench: a contents style was not written\n");
      return 1;
    }
  }
  printf("%d topics, best of %d rounds:\n", topicCount, rounds);
  for (const Timing* t : {&deft, &dhtml, &data}) {
    printf("  %-30s %8.3f s %8.0f topics/s %12lld bytes\n", t->name, t->best, topicCount / t->best, t->bytes);
  }
  return 0;
}

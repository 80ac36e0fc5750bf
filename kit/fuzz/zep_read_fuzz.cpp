// Mutation fuzzing of the kit project reader, run by hand under Wine (see
// run_zep_fuzz.sh): zep_read_fuzz seconds seed.zep... Each round mutates a
// seed with pieces of hostile project files and reads it with
// ZepReadProject into a list that holds an open project. Besides a crash,
// it stops at the first input after which the open project was lost on a
// failed read, or a read project could not be written back, or the file
// read was changed, or whose read took memory out of proportion to its
// size, and saves that input beside
// the artifacts. At the end it prints its figures: rounds, inputs read
// whole, the largest input and the most memory one read took.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/tests/support/memory_growth.h"
#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"
#include "interfaces/tslzep.h"
#include "kit/fuzz/zep_fragments.h"

namespace {

const std::vector<std::string_view> kFragments = kitfuzz::ZepProjectFragments();

// What one read may take: a record is a few kilobytes and an element that
// makes one a few bytes, so a read may take a few hundred times its file,
// beside a floor for what the process settles into (pool pages, the
// reader's buffers). A file that makes a reader take more is a finding.
constexpr size_t kMemoryFloor = 32u << 20;
constexpr size_t kMemoryPerByte = 512;

uint32_t g_seed = 2463534242u;
uint32_t Next() {
  g_seed ^= g_seed << 13;
  g_seed ^= g_seed >> 17;
  g_seed ^= g_seed << 5;
  return g_seed;
}

std::string Mutate(std::string text) {
  const int steps = 1 + Next() % 8;
  for (int i = 0; i < steps; ++i) {
    const size_t at = text.empty() ? 0 : Next() % text.size();
    switch (Next() % 6) {
      case 0: {
        const std::string_view fragment = kFragments[Next() % kFragments.size()];
        text.insert(at, fragment);
        break;
      }
      case 1:
        if (!text.empty()) text[at] = static_cast<char>(Next());
        break;
      case 2:
        text.erase(at, Next() % 64);
        break;
      case 3:
        text.insert(at, text.substr(at, Next() % 256));
        break;
      case 4:
        text.insert(at, std::string(Next() % 20000, 'x'));
        break;
      default:
        text.resize(at);
        break;
    }
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zep_read_fuzz seconds seed.zep...\n");
    return 2;
  }
  tsltest::TempDir folder;
  hosttest::HostBinding host;
  if (host.Bind(hosttest::CopyModbase(folder.path())) != 1) return 3;
  host.LoadModules();
  HMODULE kit = LoadLibraryA(kTslZepFileName);
  if (!kit) return 3;
  auto read = reinterpret_cast<ZepReadProjectProc>(
      reinterpret_cast<void*>(GetProcAddress(kit, "ZepReadProject")));
  auto write = reinterpret_cast<ZepWriteProjectProc>(
      reinterpret_cast<void*>(GetProcAddress(kit, "ZepWriteProject")));
  auto registerAll = reinterpret_cast<ZepRegisterAllRecordHandlersProc>(
      reinterpret_cast<void*>(GetProcAddress(kit, "ZepRegisterAllRecordHandlers")));
  if (!read || !write || !registerAll) return 3;
  registerAll(&host.table);

  const DWORD limit = static_cast<DWORD>(atoi(argv[1])) * 1000;
  std::vector<std::string> seeds;
  for (int i = 2; i < argc; ++i) seeds.push_back(tsltest::ReadFileBytes(argv[i]));
  RecordNode* project = nullptr;
  if (read(&host.table, &project, argv[2]) != 1) return 3;

  const DWORD start = GetTickCount();
  g_seed = start | 1;
  if (const char* seed = getenv("TSL_FUZZ_SEED")) g_seed = static_cast<uint32_t>(strtoul(seed, nullptr, 10)) | 1;
  std::printf("seed %lu\n", static_cast<unsigned long>(g_seed));
  const std::string input = folder.file("input.zep");
  const std::string output = folder.file("output.zep");
  long rounds = 0, accepted = 0;
  size_t largest = 0, mostMemory = 0, mostMemoryInput = 0;
  while (GetTickCount() - start < limit) {
    const std::string text = Mutate(seeds[Next() % seeds.size()]);
    tsltest::WriteFileBytes(input, text);
    host.log.clear();
    RecordNode* open = project;
    ++rounds;
    const tsltest::MemoryGrowth growth;
    const int result = read(&host.table, &project, input.c_str());
    const size_t memory = growth.Bytes();
    const bool outOfProportion = memory > kMemoryFloor + kMemoryPerByte * text.size();
    // Reading never writes back over the file read.
    const bool inputChanged = tsltest::ReadFileBytes(input) != text;
    const bool broken = outOfProportion || inputChanged ||
                        (result ? !project || write(&host.table, project, output.c_str()) != 1
                                : project != open);
    if (result) ++accepted;
    largest = std::max(largest, text.size());
    if (memory > mostMemory) {
      mostMemory = memory;
      mostMemoryInput = text.size();
    }
    if (broken) {
      const std::string path = tsltest::ArtifactPath("zep_fuzz_failure.zep");
      tsltest::WriteFileBytes(path, text);
      if (outOfProportion)
        std::printf("a read of %zu bytes took %zu bytes of memory\n", text.size(), memory);
      if (inputChanged) std::printf("the file read was changed\n");
      std::printf("reader broke its promise after %ld rounds: %s\n", rounds, path.c_str());
      return 1;
    }
  }
  host.table.DeleteAllFromLinkedList(&project);
  std::printf("%ld rounds (%ld read whole) in %lu s, no crash, the open project always kept\n",
              rounds, accepted, static_cast<unsigned long>((GetTickCount() - start) / 1000));
  std::printf(
      "largest input %zu bytes; most memory one read took %zu bytes (input %zu bytes); "
      "allowed %zu bytes plus %zu per input byte\n",
      largest, mostMemory, mostMemoryInput, kMemoryFloor, kMemoryPerByte);
  FreeLibrary(kit);
  return 0;
}

// Mutation fuzzing of a publishing project as Tessapress opens and saves
// it, run by hand under Wine (see run_press_open_save_fuzz.sh):
// press_open_save_fuzz seconds seed.tsl... The first seed is also the
// project the author has open; each round damages a seed the way disks,
// copies, editors and newer versions do and takes Tessapress's File > Open
// and Save through it (publishing_open_save.h says what must hold). The
// first input that breaks this is saved beside the artifacts;
// "press_open_save_fuzz check input.tsl open.tsl" checks it again.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "apps/tessapress/fuzz/publishing_open_save.h"
#include "common/tests/support/seed_fuzzer.h"
#include "common/tests/support/test_support.h"
#include "host/fuzz/publishing_fragments.h"

namespace {

tsltest::TextMutator g_mutator(hostfuzz::PublishingProjectFragments());

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc > 1 && strcmp(argv[1], "check") == 0;
  if (argc < (check ? 4 : 3)) {
    std::fprintf(stderr,
                 "usage: press_open_save_fuzz seconds seed.tsl...\n"
                 "       press_open_save_fuzz check input.tsl open.tsl\n");
    return 2;
  }
  const tsltest::ShownBoxes boxes;
  tsltest::TempDir folder;
  pressfuzz::OpenSave session(folder.path(), tsltest::ReadFileBytes(argv[check ? 3 : 2]));
  if (!session.started()) {
    std::fprintf(stderr, "modbase.dll could not be bound\n");
    return 2;
  }
  const int result = tsltest::RunSeedFuzzer(
      argc, argv, "press_open_save_fuzz seconds seed.tsl...", g_mutator, [&](const std::string& input) { return session.Check(input); },
      "press_open_save_fuzz_input.tsl");
  if (result != 2) std::printf("%ld inputs opened as projects\n", session.opened());
  return result;
}

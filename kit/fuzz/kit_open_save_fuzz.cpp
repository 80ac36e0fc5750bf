// Mutation fuzzing of a kit project as the kit's panel opens and saves it,
// run by hand under Wine (see run_kit_open_save_fuzz.sh):
// kit_open_save_fuzz seconds seed.zep... The kit's code runs in this
// process. The first seed is also the project the author has open; each
// round damages a seed the way disks, copies, editors and newer versions
// do and takes the kit's open and save through it (kit_open_save.h says
// what must hold). The first input that breaks this is saved beside the
// artifacts; "kit_open_save_fuzz check input.zep open.zep" checks it again.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/tests/support/seed_fuzzer.h"
#include "common/tests/support/test_support.h"
#include "kit/fuzz/kit_open_save.h"
#include "kit/fuzz/zep_fragments.h"

namespace {

tsltest::TextMutator g_mutator(kitfuzz::ZepProjectFragments());

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc > 1 && strcmp(argv[1], "check") == 0;
  if (argc < (check ? 4 : 3)) {
    std::fprintf(stderr,
                 "usage: kit_open_save_fuzz seconds seed.zep...\n"
                 "       kit_open_save_fuzz check input.zep open.zep\n");
    return 2;
  }
  tsltest::TempDir folder;
  kitfuzz::OpenSave session(folder.path(), tsltest::ReadFileBytes(argv[check ? 3 : 2]));
  if (!session.started()) {
    std::fprintf(stderr, "the kit could not be started in this process\n");
    return 2;
  }
  const int result = tsltest::RunSeedFuzzer(
      argc, argv, "kit_open_save_fuzz seconds seed.zep...", g_mutator,
      [&](const std::string& input) { return session.Check(input); }, "kit_open_save_fuzz_input.zep");
  if (result != 2) std::printf("%ld inputs opened as projects\n", session.opened());
  return result;
}

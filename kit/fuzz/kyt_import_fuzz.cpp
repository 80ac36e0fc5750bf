// Mutation fuzzing of a predecessor project as the import takes it, run by
// hand under Wine (see run_kyt_import_fuzz.sh): kyt_import_fuzz seconds
// [input...]. The kit's code runs in this process. It starts from the
// sample project of the earliest and the latest version the import reads,
// each with its hypergraphics picture (an input is the project file, the
// mark of kyt_import_check.h and the picture); each round damages one the
// way disks, copies and editors do and imports it into a new project
// (kyt_import_check.h says what must hold). The first input that breaks
// this is saved beside the artifacts; "kyt_import_fuzz check input" checks
// it again.
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/tests/support/seed_fuzzer.h"
#include "common/tests/support/test_support.h"
#include "kit/fuzz/kyt_import_check.h"

namespace {

// Fragments of predecessor projects and their pictures: block classes,
// references, counts and offsets that lead far, and the picture's first
// byte.
tsltest::TextMutator g_mutator(std::vector<std::string_view>{
    "KYTMACRO", "KYTEMBED", "KYTEXTEN", "LNK0000002A", "KYT00000010", "PIC00000033", "TOP00000010",
    std::string_view("\xFF\xFF\xFF\x7F", 4), std::string_view("\0\0\0\0", 4), std::string_view("\xFF\xFF", 2),
    std::string_view("\x6C\0\0\0", 4), "C:\\OLD\\HELP\\docs\\", "..\\..\\", "\\\\server\\share\\"});

}  // namespace

int main(int argc, char** argv) {
  tsltest::TempDir folder;
  std::vector<std::string> samples;
  for (const int version : {37, 63}) {
    kytfix::Sample sample(version);
    const std::string laid = folder.file("sample " + std::to_string(version));
    if (!kytfuzz::LaySample(sample, laid)) {
      std::fprintf(stderr, "the sample of version %d could not be written\n", version);
      return 2;
    }
    samples.push_back(kytfuzz::JoinedInput(tsltest::ReadFileBytes(laid + "\\" + kytfuzz::kProjectName),
                                           tsltest::ReadFileBytes(laid + "\\" + kytfuzz::kPictureName)));
  }
  kytfuzz::ImportSession session(folder.path(), tsltest::FolderContents(folder.file("sample 63")));
  if (!session.started()) {
    std::fprintf(stderr, "the kit could not be started in this process\n");
    return 2;
  }
  const int result = tsltest::RunSeedFuzzer(
      argc, argv, "kyt_import_fuzz seconds [input...] | kyt_import_fuzz check input", g_mutator,
      [&](const std::string& input) { return session.Check(input); }, "kyt_import_fuzz_input.kyt", std::move(samples),
      false);
  if (result != 2) std::printf("%ld inputs imported\n", session.imported());
  return result;
}

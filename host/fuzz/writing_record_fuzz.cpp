// Mutation fuzzing of the reader of the record a stopped build leaves of
// the files it was writing, run by hand under Wine (see
// run_writing_record_fuzz.sh): writing_record_fuzz seconds seed.txt...
// Each round damages a seed record (one that names its files, and an
// earlier version's that holds the start alone) and reads it as the next
// build reads it. The reader must end, and give only names that stay below
// the output, no more of them than the record has lines, and none from an
// earlier version's record.
// The first input that breaks this is saved beside the artifacts.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/files/writing_record.h"
#include "common/paths/path_parts.h"
#include "common/settings/program_command_line.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"

namespace {

const std::string kLongName(300, 'N');
const std::string kManyDigits(40, '9');

tsltest::TextMutator g_mutator({".names", ".names\r\n", "\r\n", "\n", "\r", "\\", "/", "..", "..\\", "\\\\", "C:",
                                ":", "*", "?", "\"", "<", "|", " ", ".", "CON", "aux.htm", "\xEF\xBB\xBF", "\xC3\xA9",
                                std::string(1, '\0'), kLongName, kManyDigits});

std::string Check(const std::string& folder, const std::string& input) {
  if (!tsltest::WriteFileBytes(folder + ".tessaline-build\\writing.txt", input)) return "the input could not be written";
  size_t lines = 1;
  for (const char c : input)
    if (c == '\n') ++lines;
  tsl::WritingRecordText record;
  if (!tsl::ReadWritingRecord(folder, &record)) return "the record could not be read";
  if (!record.namesFiles && !record.names.empty()) return "an earlier version's record names files";
  if (record.names.size() > lines)
    return std::to_string(record.names.size()) + " names in " + std::to_string(lines) + " lines";
  for (const std::string& name : record.names)
    if (name.empty() || !tsl::StaysInside(name) || name.find('/') != std::string::npos) return "the name " + name;
  return {};
}

}  // namespace

int main() {
  const std::vector<std::string> arguments = tsl::ProgramArguments();
  if (arguments.size() < 2) {
    std::fprintf(stderr, "usage: writing_record_fuzz seconds seed.txt...\n");
    return 2;
  }
  tsltest::TempDir folder;
  const std::string output = folder.path() + "\\";
  if (!CreateDirectoryA((output + ".tessaline-build").c_str(), nullptr)) return 2;
  std::vector<std::string> seeds;
  for (size_t i = 1; i < arguments.size(); ++i) seeds.push_back(tsltest::ReadFileBytes(arguments[i]));
  return tsltest::RunMutationRounds(
      g_mutator, atoi(arguments[0].c_str()), seeds,
      [](std::string text) { return g_mutator.Mutated(std::move(text), 6, 64); },
      [&](const std::string&, const std::string& input) { return Check(output, input); }, "writing_record_fuzz_input.txt",
      "writing_record_fuzz_seed.txt");
}

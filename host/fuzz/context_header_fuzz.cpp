// Mutation fuzzing of the reader of a program's header file of help context
// ids, run by hand under Wine (see run_context_header_fuzz.sh):
// context_header_fuzz seconds seed.h... Each round damages a seed header
// (the kit's own headers in its four languages, and the tests' forms) and
// reads it as the kit and the build read it. The reader must end, and give
// only declarations with a name of at most its length, a number other than
// 0, and no more of them than the file has lines.
// The first input that breaks this is saved beside the artifacts.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/settings/program_command_line.h"
#include "common/files/context_header_file.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"

namespace {

// A name longer than the reader keeps, and a line longer than it reads.
const std::string kLongName(300, 'N');
const std::string kLongBlanks(1100, ' ');

tsltest::TextMutator g_mutator({"#define ", "#DEFINE ", "DEFINE ", "Define ", " FOR ", " for ", "const ", "CONST ",
                                "GLOBAL CONST ", "Public ", "=", " = ", ";", "'", "//", "/", "\"", "0x", "0X", "&H",
                                "&h", "$", "26L", "4294967295", "99999999999999999999", "\t", "\r\n", "\n", "\r",
                                kLongName, kLongBlanks, "\xEF\xBB\xBF", "\xFF\xFE"});

std::string Check(const std::string& folder, const std::string& input) {
  const std::string path = folder + "\\header.h";
  if (!tsltest::WriteFileBytes(path, input)) return "the input could not be written";
  size_t lines = 1;
  for (const char c : input)
    if (c == '\n' || c == '\r') ++lines;
  std::string why;
  size_t declared = 0;
  const bool opened = tsl::ForEachContextHeaderNumber(path.c_str(), nullptr, [&](const char* name, uint32_t number) {
    ++declared;
    const size_t length = strlen(name);
    if (length == 0 || length > static_cast<size_t>(tsl::kContextHeaderNameChars))
      why = "a name of " + std::to_string(length) + " characters";
    else if (number == 0)
      why = "a declaration of the number 0";
    return why.empty();
  });
  if (!opened) return "the file could not be opened";
  if (why.empty() && declared > lines)
    why = std::to_string(declared) + " declarations in " + std::to_string(lines) + " lines";
  return why;
}

}  // namespace

int main() {
  // The seeds' paths whole in any script, not in the ANSI code page.
  const std::vector<std::string> arguments = tsl::ProgramArguments();
  if (arguments.size() < 2) {
    std::fprintf(stderr, "usage: context_header_fuzz seconds seed.h...\n");
    return 2;
  }
  tsltest::TempDir folder;
  std::vector<std::string> seeds;
  for (size_t i = 1; i < arguments.size(); ++i) seeds.push_back(tsltest::ReadFileBytes(arguments[i]));
  return tsltest::RunMutationRounds(
      g_mutator, atoi(arguments[0].c_str()), seeds,
      [](std::string text) { return g_mutator.Mutated(std::move(text), 6, 64); },
      [&](const std::string&, const std::string& input) { return Check(folder.path(), input); },
      "context_header_fuzz_input.h", "context_header_fuzz_seed.h");
}

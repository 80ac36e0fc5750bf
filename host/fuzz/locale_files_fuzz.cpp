// Mutation fuzzing of the readers of the build's locale files, run by hand
// under Wine (see run_locale_files_fuzz.sh): locale_files_fuzz seconds
// stp|dlm seed... Each round damages a seed (stop-word lists, word-character
// files) and reads it as the build reads it. The reader must end and take
// only what the file can give: stop words of at most kWordChars bytes, in
// lower case, each spelling once, no more of them than the file has lines
// within the bound, and the cut said exactly when the file is longer than
// the bound; a word-character file sets only the ASCII entries of the table.
// The first input that breaks this is saved beside the artifacts.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common/settings/program_command_line.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "convert/index/word_chars.h"
#include "convert/index/word_index.h"
#include "host/build_driver/locale_tables.h"

namespace {

// Longer than a word, a line of blanks past either bound, and the marks
// of 16-bit text.
const std::string kLongWord(300, 'w');
const std::string kPastWordChars(kWordCharFileBytes + 10, ' ');
const std::string kPastStopWords(kStopWordFileBytes + 10, ' ');

tsltest::TextMutator g_mutator({"=", "==", "\r\n", "\n", "\r", "\t", " ", "0", "7F", "80", "FF", "1FF", "41=",
                                "=255", "=99999999999", "\xC3\x9C", "\xD0\x9E\xD0\x91", "\xE6\x97\xA5",
                                "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", "&#1234;", "&amp;", "<meta charset=utf-16>",
                                std::string_view("\0", 1), kLongWord, kPastWordChars, kPastStopWords});

size_t LinesWithin(const std::string& input, size_t bound) {
  size_t lines = 1;
  for (size_t i = 0; i < input.size() && i < bound; ++i)
    if (input[i] == '\n' || input[i] == '\r') ++lines;
  return lines;
}

std::string CheckStopWords(const std::string& path, const std::string& input) {
  BuildContext context{};
  std::string why;
  {
    Conversion conversion;
    BuildLetterBucketTable(context.letterBuckets);
    bool cut = false;
    if (!ReadStopWordFile(&context, conversion, path.c_str(), &cut)) return "the file could not be read";
    if (cut != (input.size() > kStopWordFileBytes)) why = "the cut said wrongly";
    size_t count = 0;
    std::set<std::string> folded;
    for (const RecordNode* word = context.stopWords; word && why.empty(); word = word->next) {
      ++count;
      const std::string text = RecordData<WordRecord>(word)->word;
      if (text.empty() || text.size() > static_cast<size_t>(kWordChars))
        why = "a word of " + std::to_string(text.size()) + " bytes";
      else if (tsl::LowerUtf8(text) != text)
        why = "a word not in lower case: " + text;
      else if (!folded.insert(FoldedNoCase(text)).second)
        why = "a word twice: " + text;
    }
    // Decoding may turn a line of 16-bit text into several; never more
    // than twice as many as its bytes.
    if (why.empty() && count > LinesWithin(input, kStopWordFileBytes) + input.size() / 2)
      why = std::to_string(count) + " words";
    conversion.ForgetListTables();
  }
  DeleteAllFromLinkedList(&context.stopWords);
  return why;
}

std::string CheckWordChars(const std::string& path, const std::string& input) {
  unsigned char table[256];
  for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b ^ 0x5A);
  bool cut = false;
  if (!ReadWordCharFile(table, path.c_str(), &cut)) return "the file could not be read";
  if (cut != (input.size() > kWordCharFileBytes)) return "the cut said wrongly";
  for (int b = 0x80; b < 256; ++b)
    if (table[b] != static_cast<unsigned char>(b ^ 0x5A)) return "the entry of byte " + std::to_string(b) + " set";
  return {};
}

}  // namespace

int main() {
  // The seeds' paths whole in any script, not in the ANSI code page.
  const std::vector<std::string> arguments = tsl::ProgramArguments();
  if (arguments.size() < 3 || (arguments[1] != "stp" && arguments[1] != "dlm")) {
    std::fprintf(stderr, "usage: locale_files_fuzz seconds stp|dlm seed...\n");
    return 2;
  }
  const bool stopWords = arguments[1] == "stp";
  tsltest::TempDir folder;
  const std::string path = folder.file(stopWords ? "manual.stp" : "manual.dlm");
  std::vector<std::string> seeds;
  for (size_t i = 2; i < arguments.size(); ++i) seeds.push_back(tsltest::ReadFileBytes(arguments[i]));
  return tsltest::RunMutationRounds(
      g_mutator, atoi(arguments[0].c_str()), seeds,
      [](std::string text) { return g_mutator.Mutated(std::move(text), 6, 64); },
      [&](const std::string&, const std::string& input) {
        if (!tsltest::WriteFileBytes(path, input)) return std::string("the input could not be written");
        return stopWords ? CheckStopWords(path, input) : CheckWordChars(path, input);
      },
      stopWords ? "locale_files_fuzz_input.stp" : "locale_files_fuzz_input.dlm",
      stopWords ? "locale_files_fuzz_seed.stp" : "locale_files_fuzz_seed.dlm");
}

// Mutation fuzzing of the table-of-contents scanner, run by hand under
// Wine (see run_rtf_contents_fuzz.sh): rtf_contents_fuzz seconds. The RTF
// comes from whatever the clipboard holds; each round damages a table of
// contents and scans it. Every topic must have a name of valid UTF-8 of at
// most 128 characters without edge blanks and a bookmark of at most 64
// bytes without blanks, trees may not nest deeper than the nine levels,
// and the count returned is the top level's. The first input that breaks
// this is saved beside the artifacts.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "addins/tslauthor/word/rtf_contents.h"
#include "common/tests/support/text_mutation.h"
#include "common/text/text_encoding.h"
#include "interfaces/record_types.h"

namespace {

// A piece longer than the fields it lands in; the mutator keeps views of
// its pieces, so it lives as long as the mutator.
const std::string kLongWord(200, 'w');

tsltest::TextMutator g_mutator({std::string_view("\0", 1), "{", "}", "\\", "\\'e9", "\\'8", "\\par ", "\\s20 ",
                                "\\s22 ", "\\*", "\\field", "{\\*\\fldinst PAGEREF _Toc9 \\\\h}", "\\u-4000?",
                                "\\uc3 ", "\\ansicpg932 ", "\\~", "\\_", "\\-", kLongWord});

std::string CheckTree(RecordNode* first, int depth) {
  if (depth > 9) return "topics nest deeper than nine levels";
  for (RecordNode* topic = first; topic; topic = topic->next) {
    const auto* item = RecordData<CatalogueItemData>(topic);
    const std::string_view name(item->name, strnlen(item->name, sizeof item->name));
    const std::string_view mark(item->style, strnlen(item->style, sizeof item->style));
    if (name.size() == sizeof item->name || mark.size() == sizeof item->style) return "a text is not ended";
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return "a name is empty or has edge blanks";
    if (!tsl::IsValidUtf8(name)) return "a name is no UTF-8";
    size_t chars = 0;
    for (size_t at = 0; at < name.size(); at += tsl::Utf8SequenceLength(static_cast<unsigned char>(name[at]))) ++chars;
    if (chars > author::kEntryTextChars) return "a name is longer than 128 characters";
    if (mark.empty() || mark.size() > author::kEntryBookmarkBytes || mark.find(' ') != std::string_view::npos)
      return "a bookmark is empty, too long or holds a blank";
    if (topic->child && !(topic->flags & author::kTopicParentFlags)) return "a parent is not marked";
    const std::string below = CheckTree(topic->child, depth + 1);
    if (!below.empty()) return below;
  }
  return {};
}

std::string Check(const std::string& input) {
  // An exact-size copy: the scan may not look for a zero behind the data.
  std::vector<char> bytes(input.begin(), input.end());
  RecordNode* topics = nullptr;
  const int made = author::ScanRtfContents(std::string_view(bytes.data(), bytes.size()), &topics, nullptr);
  int top = 0;
  for (RecordNode* topic = topics; topic; topic = topic->next) ++top;
  std::string failure = top == made ? CheckTree(topics, 1) : "the count is not the top level's";
  DeleteAllFromLinkedList(&topics);
  return failure;
}

const char kSheet[] = "{\\rtf1\\ansi\\ansicpg1252{\\stylesheet{\\s20 toc 1;}{\\s21 toc 2;}{\\s22 toc 3;}}";

std::string Entry(int style, const char* text, const char* mark) {
  return std::string("\\pard\\plain \\s") + std::to_string(style) + " {\\field{\\*\\fldinst {HYPERLINK \\\\l \"" + mark +
         "\"}}{\\fldrslt {" + text + "\\tab }{\\field{\\*\\fldinst { PAGEREF " + mark +
         " \\\\h }}{\\fldrslt {3}}}}}\\par\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: rtf_contents_fuzz seconds\n");
    return 2;
  }
  const std::string toc = std::string(kSheet) + "{\\field{\\*\\fldinst TOC \\\\o}{\\fldrslt " +
                          Entry(20, "Caf\\'e9 one", "_Toc1") + Entry(22, "Three {\\*\\bkmkstart x}", "_Toc3") +
                          Entry(21, "Two\\u8364?", "_Toc2") + "}}}";
  const std::vector<std::string> seeds = {toc, std::string(kSheet) + Entry(20, "Plain", "_Toc9") + "}", "{\\rtf1 }"};
  return tsltest::RunMutationRounds(
      g_mutator, atoi(argv[1]), seeds,
      [](const std::string& seed) {
        std::string text = seed;
        const int steps = 1 + g_mutator.Next() % 6;
        for (int i = 0; i < steps; ++i) g_mutator.MutateOnce(&text, 64);
        return text;
      },
      [](const std::string&, const std::string& input) { return Check(input); }, "rtf_contents_fuzz_failure.rtf");
}

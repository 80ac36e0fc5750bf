// Mutation fuzzing of the check of the documents a converted page
// references, run by hand under Wine (see run_document_links_fuzz.sh):
// document_links_fuzz seconds. The links come from a page anyone may have
// written; each round damages a link and checks it. Whatever the check
// gives to Word must be a full local path of an existing Word document of
// the round's folder that fits the macros' buffer. The first input that
// breaks this is saved beside the artifacts.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "addins/tsltrovix/document_links.h"
#include "addins/tsltrovix/trovix_state.h"
#include "common/files/file_checks.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"
#include "common/text/text_compare.h"

namespace {

// A piece longer than the fields it lands in; the mutator keeps views of
// its pieces, so it lives as long as the mutator.
const std::string kLongName(300, 'A');

tsltest::TextMutator g_mutator({std::string_view("\0", 1), "Part.doc", "..\\", "/", "%20", "file:///", "http://",
                                "\\\\server\\", ":", "?", "\xE9", kLongName, ".docx", ".xls"});

std::string Check(const std::string& page, const std::string& input) {
  const std::string given = trovix::ConvertibleReference(page.c_str(), input.c_str());
  if (given.empty()) return {};
  if (given.size() >= trovix::kOutputBytes) return "a path longer than the buffer went to Word";
  if (given.size() < 3 || given[1] != ':' || given[2] != '\\') return "a path that is not a full local one went to Word";
  if (!tsl::IsExistingFile(given)) return "a missing file went to Word";
  const size_t dot = given.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : given.substr(dot);
  if (!EqualNoCase(extension.c_str(), ".doc") && !EqualNoCase(extension.c_str(), ".docx") &&
      !EqualNoCase(extension.c_str(), ".docm") && !EqualNoCase(extension.c_str(), ".rtf")) {
    return "a file that is no Word document went to Word";
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: document_links_fuzz seconds\n");
    return 2;
  }
  tsltest::TempDir folder;
  CreateDirectoryA(folder.file("Parts").c_str(), nullptr);
  for (const char* name : {"Part.doc", "Parts\\Part.doc", "Parts\\Notes.docx", "Sheet.xls"}) {
    tsltest::WriteFileBytes(folder.file(name), "document");
  }
  const std::string page = folder.file("Guide.htm");
  const std::vector<std::string> seeds = {"Part.doc", "Parts/Part.doc", "Parts\\Notes.docx", "Sheet.xls",
                                          "http://example.com/Part.doc", folder.file("Part.doc")};
  return tsltest::RunMutationRounds(
      g_mutator, atoi(argv[1]), seeds,
      [](const std::string& seed) {
        std::string text = seed;
        const int steps = 1 + g_mutator.Next() % 4;
        for (int i = 0; i < steps; ++i) g_mutator.MutateOnce(&text, 16);
        return text;
      },
      [&](const std::string&, const std::string& input) { return Check(page, input); },
      "document_links_fuzz_failure.txt");
}

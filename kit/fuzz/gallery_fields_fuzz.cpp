// Mutation fuzzing of the rewriting of a gallery item's kit field
// references, run by hand under Wine (run_gallery_fuzz.sh):
// gallery_fields_fuzz seconds seed... Each round rewrites a mutated item's
// Rich Text. Besides a crash, it stops at the first input whose rewriting
// changed its length or anything but the hex digits of references, and
// saves that input.
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"
#include "kit/gallery/gallery_fields.h"

namespace {

uint32_t Scramble(const kit::GalleryReference& reference, void*) { return reference.id ^ 0x5A5A5A5Au; }

// Empty when the rewriting kept its promise on the input.
std::string Check(const std::string&, const std::string& rtf) {
  std::string rewritten;
  const int result = kit::RewriteGalleryFields(rtf, Scramble, nullptr, &rewritten);
  if (result != kit::kGalleryPasted && result != kit::kGalleryPastedTopic) return "an unknown result";
  if (rewritten.size() != rtf.size()) return "the rewriting changed the length";
  for (size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == rewritten[i]) continue;
    if (!std::isxdigit(static_cast<unsigned char>(rtf[i])) || !std::isxdigit(static_cast<unsigned char>(rewritten[i])))
      return "a byte other than a reference digit changed";
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: gallery_fields_fuzz seconds seed...\n");
    return 2;
  }
  std::vector<std::string> seeds;
  for (int i = 2; i < argc; ++i) seeds.push_back(tsltest::ReadFileBytes(argv[i]));
  tsltest::TextMutator mutator({"MACROBUTTON Zep", "MACROBUTTON ZepField ", "MACROBUTTON ZepCollapse ", "Field",
                                "Collapse", "TOP", "LNK", "PIC0000000", "FFFFFFFF", "\\par ", "\\par", "\\pard ",
                                "\\", "{", "}", " ", "\t", "\r\n", std::string_view("\0", 1), "\\v ", "zz"});
  return tsltest::RunMutationRounds(
      mutator, atoi(argv[1]), seeds,
      [&](const std::string& seed) {
        std::string text = seed;
        for (int steps = 1 + mutator.Next() % 8; steps > 0; --steps) mutator.MutateOnce(&text);
        return text;
      },
      Check, "gallery_fields_fuzz_failure.txt");
}

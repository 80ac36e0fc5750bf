// Mutation fuzzing of the reader of a document's marked languages, run by
// hand under Wine (see run_text_language_fuzz.sh): text_language_fuzz
// seconds seed.htm... Each round mutates a seed with Word's own hostile
// pieces (unclosed tags and quotes, style sheets cut short, language tags
// Windows does not know) and reads it. Besides a crash, it stops at the
// first input whose answer is no language Windows knows, and saves that
// input beside the artifacts.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"
#include "plugins/shared/text_language.h"

namespace {

tsltest::TextMutator g_mutator({"<span lang=RU>", "<span lang=X-NONE>", "<span lang=\"zh-cn\">", "lang=", "</span>",
                                "<p class=MsoNormal>", "</p>", "<p style='mso-ansi-language:DE'>",
                                "mso-fareast-language:JA;", "mso-ansi-language:", "<style>", "</style>",
                                "p.MsoNormal {mso-ansi-language:FR}", "{", "}", ";", ":", "/*", "*/", "<!--", "-->",
                                "<![if !supportLists]>", "<![endif]>", "<script>", "</script>", "<br>", "</head>",
                                "<body lang=EN-US>", "'", "\"", "<", ">", "/>", "&#20013;", "\xE4\xB8\xAD", "\xA0",
                                "\xFF", "\t\r\n"});

bool AnswersAKnownLanguage(const std::string& page) {
  const LCID language = tslplugin::MarkedLanguageOfText(page);
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  return language == 0 || LCIDToLocaleName(language, name, LOCALE_NAME_MAX_LENGTH, 0) > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: text_language_fuzz seconds seed.htm...\n"
                 "       text_language_fuzz check input.htm\n");
    return 2;
  }
  if (strcmp(argv[1], "check") == 0) return AnswersAKnownLanguage(tsltest::ReadFileBytes(argv[2])) ? 0 : 1;
  const DWORD limit = static_cast<DWORD>(atoi(argv[1])) * 1000;
  std::vector<std::string> seeds;
  for (int i = 2; i < argc; ++i) seeds.push_back(tsltest::ReadFileBytes(argv[i]));
  const DWORD start = GetTickCount();
  g_mutator.Seed(start);  // a run differs from the last; its seed is printed to repeat it
  if (const char* seed = getenv("TSL_FUZZ_SEED")) g_mutator.Seed(static_cast<uint32_t>(strtoul(seed, nullptr, 10)));
  std::printf("seed %lu\n", static_cast<unsigned long>(g_mutator.seed()));
  long rounds = 0;
  while (GetTickCount() - start < limit) {
    const std::string input = g_mutator.Mutated(seeds[g_mutator.Next() % seeds.size()], 8, 64);
    ++rounds;
    if (!AnswersAKnownLanguage(input)) {
      const std::string path = tsltest::ArtifactPath("text_language_fuzz_unknown.htm");
      tsltest::WriteFileBytes(path, input);
      std::printf("no known language after %ld rounds: %s\n", rounds, path.c_str());
      return 1;
    }
  }
  std::printf("%ld rounds, no crash, every answer a known language\n", rounds);
  return 0;
}

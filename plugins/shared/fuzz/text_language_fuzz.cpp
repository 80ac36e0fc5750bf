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

#include "common/settings/program_command_line.h"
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

int main() {
  // The inputs' paths whole in any script, not in the ANSI code page.
  const std::vector<std::string> arguments = tsl::ProgramArguments();
  if (arguments.size() < 2) {
    std::fprintf(stderr,
                 "usage: text_language_fuzz seconds seed.htm...\n"
                 "       text_language_fuzz check input.htm\n");
    return 2;
  }
  if (arguments[0] == "check") return AnswersAKnownLanguage(tsltest::ReadFileBytes(arguments[1])) ? 0 : 1;
  const DWORD limit = static_cast<DWORD>(atoi(arguments[0].c_str())) * 1000;
  std::vector<std::string> seeds;
  for (size_t i = 1; i < arguments.size(); ++i) seeds.push_back(tsltest::ReadFileBytes(arguments[i]));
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

// Mutation fuzzing of the element walk, run by hand under Wine (see
// run_walk_fuzz.sh): wordhtml_walk_fuzz seconds seed.htm... Each round
// mutates a seed with Word's own hostile pieces and runs both passes of a
// build over it. Besides a crash, it stops at the first input whose second
// pass cannot find a topic of the first (the passes disagreed), and saves
// that input beside the artifacts.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"
#include "convert/convert_string_ids.h"
#include "convert/tests/convert_test_support.h"
#include "interfaces/record_flags.h"

namespace {

tsltest::TextMutator g_mutator({"<span style='color:red'>", "</span>", "<span class=HTML>", "<span lang=EN-US>",
                                "<span style='mso-bookmark:SPAN_a'>", "<span style='mso-bookmark:DIV_b'>",
                                "<br>", "<br clear=all style='page-break-before:always'>", "<h1>", "</h1>", "<h2>",
                                "</h2>", "<p class=MsoNormal>", "</p>", "<div>", "</div>", "<table><tr><td>",
                                "</td></tr></table>", "<![if !supportLists]>", "<![endif]>", "<!--", "-->", "&#8364;",
                                "&#99999999;", "&amp;lt;", "&", "<", ">", "'", "\"", "<%", "%>", "<?", "?>", "<style>",
                                "</style>", "<o:p>", "\xA0", "\t\r\n",
                                // Bookmarks, index entries, footnotes and linked sheets, which the
                                // build keeps in tables beside its lists and judges before it reads.
                                "<a name=\"b1\">", "<a name=\"_Toc1\">", "<a href=\"#b1\">", "</a>",
                                "<!--[if supportFields]><span style='mso-element:field-begin'></span> XE "
                                "&quot;Key:Sub&quot; <![endif]-->",
                                "<div style='mso-element:footnote-list'>",
                                "<div style='mso-element:footnote' id=ftn1>",
                                "<a style='mso-footnote-id:ftn1' href=\"#_ftn1\" name=\"_ftnref1\">[1]</a>",
                                "<link rel=stylesheet href=\"aux.css\">", "<link rel=stylesheet href=\"/dev/zero\">"});

std::string Mutate(std::string text) {
  const int steps = 1 + g_mutator.Next() % 8;
  for (int i = 0; i < steps; ++i) g_mutator.MutateOnce(&text);
  return text;
}

bool PassesAgree(const std::string& html) {
  converttest::ReportLog log;
  converttest::BuildContextDouble build(log);
  build.properties()->attr = GLOBAL_HTML_LISTS;
  build.AddPageStyle("h1", "", 1);
  build.AddPageStyle("h2", "", 2);
  build.Build(html);
  for (const converttest::Report& report : log.reports())
    if (report.id == IDS_CONVERT_TOPIC_NOT_FOUND) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: wordhtml_walk_fuzz seconds seed.htm...\n"
                 "       wordhtml_walk_fuzz check input.htm\n");
    return 2;
  }
  // One input, as a minimiser asks: 1 when the passes disagree on it.
  if (strcmp(argv[1], "check") == 0) return PassesAgree(tsltest::ReadFileBytes(argv[2])) ? 0 : 1;
  const DWORD limit = static_cast<DWORD>(atoi(argv[1])) * 1000;
  std::vector<std::string> seeds;
  for (int i = 2; i < argc; ++i) seeds.push_back(tsltest::ReadFileBytes(argv[i]));
  const DWORD start = GetTickCount();
  g_mutator.Seed(start);  // a run differs from the last; its seed is printed to repeat it
  if (const char* seed = getenv("TSL_FUZZ_SEED")) g_mutator.Seed(static_cast<uint32_t>(strtoul(seed, nullptr, 10)));
  std::printf("seed %lu\n", static_cast<unsigned long>(g_mutator.seed()));
  long rounds = 0;
  while (GetTickCount() - start < limit) {
    const std::string input = Mutate(seeds[g_mutator.Next() % seeds.size()]);
    ++rounds;
    if (!PassesAgree(input)) {
      const std::string path = tsltest::ArtifactPath("walk_fuzz_disagreement.htm");
      tsltest::WriteFileBytes(path, input);
      std::printf("passes disagree after %ld rounds: %s\n", rounds, path.c_str());
      return 1;
    }
  }
  std::printf("%ld rounds, no crash, passes agreed\n", rounds);
  return 0;
}

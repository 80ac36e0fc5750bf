// The pages Word saved (kept beside the repository, TSL_WORDHTML), each
// built alone as compiled help, and the French and English ones together,
// as an author builds them: every build compiles without an error and
// without a warning about a link that leads somewhere. The compiled files
// and their logs go to the artifacts folder (chm_wordhtml), where
// chm_wordhtml_check reads each back through chmlib: every link to its
// page and anchor, and the search for the words of the page's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/tests/support/example_build.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"

namespace {

std::string Artifacts() {
  const char* artifacts = getenv("TSL_ARTIFACTS");
  return artifacts ? artifacts : ".";
}

// The saved pages' names, in order.
std::vector<std::string> WordPages(const std::string& folder) {
  std::vector<std::string> pages;
  for (const std::string& name : tsltest::ListFolder(folder))
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".htm") == 0) pages.push_back(name);
  std::sort(pages.begin(), pages.end());
  return pages;
}

// The example's compiled-help project with the pages as its documents, in
// the order given, each split at its first two heading levels as the
// example's first chapter is; the example's own documents and its web link
// are left out.
std::string CopyProjectWithPages(const tsltest::TempDir& folder, const std::string& pages,
                                 const std::vector<std::string>& names) {
  const std::string manual = tsltest::CopyExampleManual(folder);
  const std::string project = manual + "\\manual_chm.tsl";
  std::string text = tsltest::ReadFileBytes(project);
  const size_t first = text.find("<toc-item title=\"Getting started\"");
  const size_t second = text.find("<toc-item title=\"Working with projects\"");
  const size_t end = text.find("</table-of-contents>");
  if (first == std::string::npos || second == std::string::npos || end == std::string::npos) {
    ADD_FAILURE() << "the example project has changed: " << project;
    return manual;
  }
  const std::string document = text.substr(first, second - first);
  const std::string line = document.substr(0, document.find('\n') + 1);
  std::string documents;
  for (const std::string& name : names) {
    EXPECT_TRUE(tsltest::WriteFileBytes(manual + "\\chapters\\" + name, tsltest::ReadFileBytes(pages + "\\" + name)))
        << name;
    const std::string stem = name.substr(0, name.size() - 4);
    documents += "<toc-item title=\"" + stem + "\" module=\"1\" item=\"5\" src=\"%base%\\chapters\\" + name +
                 "\" />\n" + document.substr(line.size());
  }
  text.replace(first, end - first, documents + "    ");
  EXPECT_TRUE(tsltest::WriteFileBytes(project, text));
  return manual;
}

// The lines of the log that hold text.
std::vector<std::string> LinesWith(const std::string& log, const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < log.size();) {
    size_t end = log.find('\n', at);
    if (end == std::string::npos) end = log.size();
    if (log.substr(at, end - at).find(text) != std::string::npos) lines.push_back(log.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Builds the project of the pages and keeps its compiled file and log in
// the artifacts under the name given.
void ExpectCompiledHelp(const std::string& pages, const std::vector<std::string>& names, const std::string& kept) {
  SCOPED_TRACE(kept);
  tsltest::TempDir folder;
  const std::string manual = CopyProjectWithPages(folder, pages, names);
  const std::string logPath = folder.file("build.log");
  EXPECT_EQ(tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\manual_chm.tsl\"", logPath), 0u);
  const std::string log = tsltest::ReadFileBytes(logPath);
  EXPECT_TRUE(LinesWith(log, "ERROR").empty()) << log;
  EXPECT_FALSE(LinesWith(log, "Compile successful").empty()) << log;
  // The pages' pictures are not kept beside them, and some pages link to
  // pages that are not among them: the build names each such file once,
  // and the compiler, which meets every link to it again, says nothing
  // more of it. Any file the compiler misses would be a link that leads
  // somewhere the build did not tell of.
  EXPECT_TRUE(LinesWith(log, "couldn't find it on disk").empty()) << log;
  EXPECT_TRUE(LinesWith(log, "Anchor ").empty()) << log;
  const std::string site = Artifacts() + "\\chm_wordhtml";
  CreateDirectoryA(site.c_str(), nullptr);
  const std::string chm = tsltest::ExampleOutput(manual, "manual_chm") + "\\manual_chm.chm";
  DeleteFileA((site + "\\" + kept + ".chm").c_str());
  EXPECT_TRUE(CopyFileA(chm.c_str(), (site + "\\" + kept + ".chm").c_str(), FALSE)) << log;
  tsltest::WriteFileBytes(site + "\\" + kept + ".log", log);
}

TEST(ChmWordHtml, EveryPageWordSavedCompilesAloneAndTheFrenchAndEnglishOnesTogether) {
  const char* variable = getenv("TSL_WORDHTML");
  const std::string pages = variable ? variable : "";
  const std::vector<std::string> names = pages.empty() ? std::vector<std::string>() : WordPages(pages);
  // The pages are the reference: without them this test proves nothing.
  ASSERT_FALSE(names.empty()) << "the folder of Word pages (TSL_WORDHTML) is missing: " << pages;
  std::vector<std::string> latin;
  for (const std::string& name : names) {
    ExpectCompiledHelp(pages, {name}, name.substr(0, name.size() - 4));
    if (name.rfind("en_", 0) == 0 || name.rfind("fr_", 0) == 0) latin.push_back(name);
  }
  ExpectCompiledHelp(pages, latin, "fr_en_together");
}

}  // namespace

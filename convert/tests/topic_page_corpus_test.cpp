// The pages Word saved (kept beside the repository), built through both
// passes into real topic files: every whole topic page (prologue, head,
// Word's text with its references and Office elements, page end) is
// well-formed XHTML as xmllint of the host system reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "convert/tests/convert_test_support.h"
#include "convert/topic_handlers.h"
#include "convert/topic_page.h"
#include "convert/xsl_program.h"

namespace {

using converttest::BuildContextDouble;
using converttest::ReportLog;

using converttest::WordPages;

// xmllint over the files, a batch at a time; the files it refused.
std::vector<std::string> IllFormed(const std::string& xmllint, const std::vector<std::string>& files) {
  std::vector<std::string> refused;
  tsltest::TempDir dir;
  for (size_t first = 0; first < files.size();) {
    std::string arguments = "--noout --nonet";
    size_t next = first;
    while (next < files.size() && arguments.size() < 20000)
      arguments += " " + QuoteCommandArgument(ProgramPath(files[next++].c_str(), true));
    const ProgramRun run = RunOutsideProgram(xmllint.c_str(), arguments.c_str(), 60000);
    if (!run.exitKnown || run.exitCode != 0) {
      // Only a failed batch is looked at file by file.
      for (size_t i = first; i < next; ++i) {
        const std::string one =
            "--noout --nonet " + QuoteCommandArgument(ProgramPath(files[i].c_str(), true));
        const ProgramRun single = RunOutsideProgram(xmllint.c_str(), one.c_str(), 60000);
        if (!single.exitKnown || single.exitCode != 0) refused.push_back(files[i]);
      }
    }
    first = next;
  }
  return refused;
}

TEST(TopicPageCorpus, EveryWholeTopicPageOfWordsPagesIsWellFormed) {
  const std::vector<std::string> documents = WordPages();
  if (documents.empty()) GTEST_SKIP() << "no Word pages";
  const std::string xmllint = HostSystemFile("/usr/bin/xmllint");
  if (xmllint.empty()) GTEST_SKIP() << "no xmllint";
  CallbackTable table{};
  SetTopicPageCallbacks(&table);
  for (const std::string& path : documents) {
    ReportLog log;
    BuildContextDouble build(log);
    for (int level = 1; level <= 3; ++level)
      build.AddPageStyle(("h" + std::to_string(level)).c_str(), "", level);
    build.get()->services.WriteToHtmlFile = WriteToHtmlFile;
    build.get()->services.WriteDoctype = WriteDoctype;
    build.Build(tsltest::ReadFileBytes(path));

    // Copied under plain names: a topic named in the document's code page
    // would not reach the host's xmllint by the same name.
    std::vector<std::string> pages;
    tsltest::TempDir copies;
    for (const RecordNode* topic : build.Topics()) {
      const std::string file = RecordData<TopicRecord>(topic)->file;
      EXPECT_TRUE(tsltest::FileExists(file)) << path << ": " << file;
      if (!tsltest::FileExists(file)) continue;
      pages.push_back(copies.file(std::to_string(pages.size()) + ".htm"));
      tsltest::WriteFileBytes(pages.back(), tsltest::ReadFileBytes(file));
    }
    EXPECT_GT(pages.size(), 1u) << path;
    for (const std::string& refused : IllFormed(xmllint, pages)) {
      // Kept for a look at what xmllint refused.
      const std::string kept = tsltest::ArtifactPath(
          "page_" + path.substr(path.find_last_of("\\/") + 1) + "_" + refused.substr(refused.find_last_of('\\') + 1));
      CopyFileA(refused.c_str(), kept.c_str(), FALSE);
      ADD_FAILURE() << path << ": xmllint refuses " << refused;
    }
    for (const converttest::Report& report : log.reports())
      EXPECT_LT(report.level, 4) << path << ": " << report.id << " " << report.argument;
  }
  SetTopicPageCallbacks(nullptr);
}

}  // namespace

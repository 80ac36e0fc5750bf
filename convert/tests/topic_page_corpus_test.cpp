// The pages Word saved (kept beside the repository), built through both
// passes into real topic files with the real file copier: every whole
// topic page (prologue, head, Word's text with its references and Office
// elements, page end) is well-formed XHTML as xmllint of the host system
// reads it, no file of the output names the build machine's folders, and
// the pictures the pages come without are reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "convert/copy/copy_file.h"
#include "convert/link_string_ids.h"
#include "convert/tests/convert_test_support.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"
#include "convert/xsl/xsl_program.h"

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

// Every file below folder, with its path.
void ListFiles(const std::string& folder, std::vector<std::string>* files) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      ListFiles(folder + "\\" + name, files);
    else
      files->push_back(folder + "\\" + name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

std::string Lower(std::string text) {
  CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// The ways a folder of the build machine could appear in a file.
std::vector<std::string> FolderSpellings(std::string folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  std::string slashes = folder;
  for (char& c : slashes)
    if (c == '\\') c = '/';
  std::string unix = slashes;
  if (unix.size() > 2 && unix[1] == ':') unix = unix.substr(2);  // Z:/work/... is /work/...
  return {Lower(folder), Lower(slashes), Lower(unix)};
}

TEST(TopicPageCorpus, EveryWholeTopicPageOfWordsPagesIsWellFormed) {
  const std::vector<std::string> documents = WordPages();
  ASSERT_FALSE(documents.empty()) << "no Word pages in TSL_WORDHTML";
  const std::string xmllint = HostSystemFile("/usr/bin/xmllint");
  ASSERT_FALSE(xmllint.empty()) << "xmllint is missing: run tools/setup.sh";
  const std::string wordFolder = converttest::FolderFromEnvironment("TSL_WORDHTML");
  CallbackTable table{};
  SetTopicPageCallbacks(&table);
  for (const std::string& path : documents) {
    ReportLog log;
    BuildContextDouble build(log);
    for (int level = 1; level <= 3; ++level)
      build.AddPageStyle(("h" + std::to_string(level)).c_str(), "", level);
    build.get()->services.WriteToHtmlFile = WriteToHtmlFile;
    build.get()->services.WriteDoctype = WriteDoctype;
    build.get()->services.CopyFileToOutput = CopyFileToOutput;
    // The document is read where it lies, so that its pictures are looked
    // for beside it.
    build.SetDocumentPath(path);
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
    int missing = 0;
    for (const converttest::Report& report : log.reports()) {
      EXPECT_LT(report.level, 4) << path << ": " << report.id << " " << report.argument;
      if (report.id == IDS_LINK_FILE_MISSING) ++missing;
    }
    // The pages come without their picture folders.
    const std::string html = tsltest::ReadFileBytes(path);
    if (html.find("<img") != std::string::npos) {
      EXPECT_GT(missing, 0) << path;
    }

    std::vector<std::string> written;
    ListFiles(build.outputFolder(), &written);
    EXPECT_FALSE(written.empty()) << path;
    std::vector<std::string> folders = FolderSpellings(build.outputFolder());
    for (const std::string& spelling : FolderSpellings(wordFolder)) folders.push_back(spelling);
    for (const std::string& file : written) {
      const std::string text = Lower(tsltest::ReadFileBytes(file));
      for (const std::string& folder : folders)
        EXPECT_EQ(text.find(folder), std::string::npos) << path << ": " << file << " names " << folder;
    }
  }
  SetTopicPageCallbacks(nullptr);
}

}  // namespace

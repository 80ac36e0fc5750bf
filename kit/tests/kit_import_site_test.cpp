// Real pages Word saved, imported into a new kit project and built with
// the console host: each heading gives a topic page, and every word the
// author wrote reaches the reader in the same characters, with nothing
// hidden made visible and no path of this machine in a page. Chromium then
// reads the site (kit_import_site_browser_check).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/artifact_folders.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/visible_words.h"
#include "common/text/text_encoding.h"
#include "convert/xsl/xsl_program.h"
#include "kit/tests/kit_in_process.h"

namespace {

using kit::Kit;

INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

// Pages without pictures (their image folders are not kept with them), in
// two code pages, with footnotes, tables, numbered headings and links to
// their own bookmarks.
const char* const kPages[] = {"en_wdk_storport_readme_word14", "fr_pleiades_aide_word15"};

std::string WordPagePath(const char* stem) {
  const char* folder = getenv("TSL_WORDHTML");
  return std::string(folder ? folder : "") + "\\" + stem + ".htm";
}

bool IsHeadingStart(const std::string& page, size_t at) {
  const char level = page[at + 2];
  const char after = at + 3 < page.size() ? page[at + 3] : 0;
  return level >= '1' && level <= '6' && (after == '>' || after == ' ' || after == '\r' || after == '\n');
}

// Where the headings of a page that hold text to read begin.
std::vector<size_t> HeadingsWithText(const std::string& page) {
  std::vector<size_t> headings;
  for (size_t at = page.find("<h"); at != std::string::npos; at = page.find("<h", at + 1)) {
    if (!IsHeadingStart(page, at)) continue;
    const char level = page[at + 2];
    const size_t end = page.find(std::string("</h") + level, at);
    if (end == std::string::npos) continue;
    if (!tsltest::VisibleWords(page.substr(at, end - at)).empty()) headings.push_back(at);
  }
  return headings;
}

class KitImportSite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = tsltest::ArtifactPath("kit_import_project");
    ASSERT_TRUE(tsltest::RemoveArtifacts(folder_)) << folder_;
    for (const char* sub : {"", "\\Word", "\\Documents"}) CreateDirectoryA((folder_ + sub).c_str(), nullptr);
    hosttest::HostBinding host;
    const std::string project = folder_ + "\\import.zep";
    ASSERT_TRUE(kittest::StartKitInProcess(host, folder_, project, NoSheet));
    for (const char* stem : kPages) {
      const std::string bytes = tsltest::ReadFileBytes(WordPagePath(stem));
      ASSERT_FALSE(bytes.empty()) << "the Word page " << stem << " is missing (TSL_WORDHTML)";
      ASSERT_TRUE(tsltest::WriteFileBytes(folder_ + "\\Word\\" + stem + ".htm", bytes));
      const size_t before = Topics(RecordData<ZepProjectData>(Kit().project)->topics);
      EXPECT_EQ(ImportStandardDocument(nullptr, (folder_ + "\\Word\\" + stem + ".doc").c_str(),
                                       (folder_ + "\\Documents\\" + stem + ".doc").c_str()),
                0)
          << stem;
      topicsMade_.push_back(Topics(RecordData<ZepProjectData>(Kit().project)->topics) - before);
    }
    EXPECT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, project.c_str(), Kit().project), 1);
    kittest::StopKitInProcess();
    const ProgramRun run = RunOutsideProgram(tsltest::ConsoleHostPath().c_str(),
                                             ("--build " + QuoteCommandArgument(project)).c_str(), 300000);
    EXPECT_TRUE(run.exitKnown && run.exitCode == 0) << "exit " << run.exitCode;
    for (const std::string& name : tsltest::ListFolder(folder_ + "\\Output files")) {
      const size_t dot = name.rfind('.');
      if (dot == std::string::npos || name.substr(dot) != ".htm") continue;
      pages_.push_back(tsltest::ReadFileBytes(folder_ + "\\Output files\\" + name));
    }
  }
  static size_t Topics(const RecordNode* folder) {
    size_t count = 0;
    for (const RecordNode* record = folder ? folder->child : nullptr; record; record = record->next)
      count += (record->type == REC_ZEP_TOPIC ? 1 : 0) + Topics(record);
    return count;
  }
  static inline std::string folder_;
  static inline std::vector<size_t> topicsMade_;
  static inline std::vector<std::string> pages_;
};

TEST_F(KitImportSite, EachHeadingWithTextGivesATopicPage) {
  ASSERT_EQ(topicsMade_.size(), std::size(kPages));
  size_t topics = 0;
  for (size_t i = 0; i < topicsMade_.size(); ++i) {
    const std::string page = tsl::DecodePageToUtf8(tsltest::ReadFileBytes(WordPagePath(kPages[i])));
    EXPECT_EQ(topicsMade_[i], HeadingsWithText(page).size()) << kPages[i];
    topics += topicsMade_[i];
  }
  // A page per topic (the first topic's is the start page).
  EXPECT_EQ(pages_.size(), topics);
  EXPECT_GT(topics, 20u);
}

TEST_F(KitImportSite, EveryWordReachesTheReaderAndNothingHiddenShows) {
  std::set<std::string> shown;
  std::string all;
  for (const std::string& page : pages_) {
    ASSERT_TRUE(tsl::IsValidUtf8(page));
    const std::set<std::string> words = tsltest::VisibleWords(page);
    shown.insert(words.begin(), words.end());
    all += page;
  }
  for (const char* stem : kPages) {
    SCOPED_TRACE(stem);
    // A kit document's text before its first topic field belongs to no
    // topic: the words are those from the first heading on.
    std::string source = tsl::DecodePageToUtf8(tsltest::ReadFileBytes(WordPagePath(stem)));
    const std::vector<size_t> headings = HeadingsWithText(source);
    source.erase(0, headings.empty() ? source.size() : headings.front());
    const std::set<std::string> visible = tsltest::VisibleWords(source);
    size_t missing = 0;
    for (const std::string& word : visible) {
      if (shown.count(word)) continue;
      if (++missing <= 10) ADD_FAILURE() << "not in the site: " << word;
    }
    EXPECT_EQ(missing, 0u);
    // Words the page only hides (page numbers of its table of contents,
    // hidden text) stay hidden.
    for (const std::string& word : tsltest::WordsWithHidden(source)) {
      if (!visible.count(word)) {
        EXPECT_EQ(shown.count(word), 0u) << "hidden in the page, shown in the site: " << word;
      }
    }
  }
  // Nothing of this machine reaches a page.
  for (const std::string& path : {folder_, std::string("kit_import_project"), std::string("file:"), std::string("Z:\\")})
    EXPECT_EQ(all.find(path), std::string::npos) << path;
}

}  // namespace

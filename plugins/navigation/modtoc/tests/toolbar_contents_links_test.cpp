// The toolbar contents' list pages lie in the output folder, while a build
// names its topics by their full paths: every link to a topic must lead
// there from the output folder, with the blanks of a file name escaped.
#include <gtest/gtest.h>

#include <string>

#include "common/tests/support/test_support.h"
#include "modtoc_double.h"
#include "plugins/navigation/modtoc/modtoc.h"

namespace {

using modtoctest::BuildDouble;

TEST(ToolbarContentsLinks, TopicsNamedByFullPathsAreLinkedFromTheOutputFolder) {
  tsltest::TempDir output;
  BuildDouble build{output.path()};
  build.InitProcs();
  RecordNode* frame = build.Frame("TslToolbarFrame");
  TocTessalineToolbarProc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(frame), 0);
  const std::string folder = build.folder;
  RecordNode* projects = build.Topic("Working with projects", (folder + "Working with projects.htm").c_str());
  RecordNode* tips = build.Topic("Tips", (folder + "sub\\Tips.htm").c_str(), projects, 2);
  build.GlossaryTopic("Term", (folder + "A term.htm").c_str());
  build.Keyword("apple", {projects});
  build.Keyword("pear", {projects, tips});
  char page[MAX_PATH] = "";
  ASSERT_EQ(TocTessalineToolbarProc(0, EXTM_FINISH, reinterpret_cast<WPARAM>(page),
                                    reinterpret_cast<LPARAM>(build.context)),
            1);

  std::string folderUrl = folder;
  for (char& c : folderUrl) {
    if (c == '\\') c = '/';
  }
  const struct {
    const char* page;
    const char* link;
  } cases[] = {
      {"TslToolbarContents.htm", "href=\"Working%20with%20projects.htm\""},
      {"TslToolbarContents.htm", "href=\"sub/Tips.htm\""},
      {"TslToolbarIndex.htm", "href=\"Working%20with%20projects.htm\""},
      {"TslToolbarIndex.htm", "href=\"sub/Tips.htm\""},
      {"TslToolbarGlossary.htm", "Popup('A%20term.htm')"},
  };
  for (const auto& c : cases) {
    const std::string text = tsltest::ReadFileBytes(folder + c.page);
    ASSERT_FALSE(text.empty()) << c.page;
    EXPECT_NE(text.find(c.link), std::string::npos) << c.page << " lacks " << c.link;
    EXPECT_EQ(text.find(folderUrl), std::string::npos) << c.page << " names a local path";
  }
  // The home button leads to the first topic.
  const std::string bar = tsltest::ReadFileBytes(folder + page);
  EXPECT_NE(bar.find("Working%20with%20projects.htm"), std::string::npos);
  EXPECT_EQ(bar.find(folderUrl), std::string::npos);
}

}  // namespace

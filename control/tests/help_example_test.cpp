// The example manual built with the contents control as its contents
// frame (the frame-set project's contents frame switched to the ActiveX
// style) by the console host, and its data files read by the control's
// model through file:// URLs: every page entry opens a page of the site,
// the link entry keeps its URL, and every word the find pane offers is on
// the pages it leads to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "common/tests/support/test_support.h"
#include "control/help_data.h"
#include "control/tests/control_example.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(HelpExample, TheModelReadsTheExampleSite) {
  tsltest::TempDir folder;
  const std::string output = helptest::BuildControlExample(folder);
  ASSERT_FALSE(output.empty());

  helptest::ExampleModel model(output);
  const tsl::HelpData& help = model.help;
  const helptest::RecordingView& view = model.view;
  EXPECT_EQ(view.missingShown, 0);

  // The contents: the chapters and their topics, and the web link.
  std::vector<std::string> titles;
  bool link = false;
  for (const tsl::TocEntry& entry : help.Entries()) {
    titles.push_back(entry.title);
    if (entry.topic == tsl::kLinkTopicNumber) {
      link = true;
      EXPECT_EQ(entry.file, "ffffffff");
      EXPECT_EQ(entry.target.rfind("http", 0), 0u) << entry.target;
      continue;
    }
    EXPECT_TRUE(tsltest::FileExists(output + entry.file + ".htm")) << entry.title << ": " << entry.file;
  }
  EXPECT_TRUE(link);
  for (const char* title : {"Getting started", "Installing Tessaline", "Working with projects", "Reference",
                            "Keyboard shortcuts"}) {
    EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
  }
  EXPECT_EQ(view.tree.size(), help.Entries().size());

  // The index: its keyword leads to pages of the site.
  ASSERT_FALSE(help.Keywords().empty());
  for (const auto& keyword : help.Keywords()) {
    ASSERT_FALSE(keyword->topics.empty()) << keyword->name;
    for (const tsl::TopicReference& topic : keyword->topics) EXPECT_FALSE(help.EntriesOf(topic).empty());
  }

  // The find pane: each word is on every contents page it leads to.
  ASSERT_GT(help.WordCount(), 20u);
  size_t checked = 0;
  for (size_t w = 1; w < help.WordCount(); ++w) {
    const std::string word(help.WordName(w));
    if (std::any_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) > 127; })) continue;
    for (size_t t = 0; t < help.WordTopicCount(w); ++t) {
      for (size_t entry : help.EntriesOf(help.WordTopic(w, t))) {
        const std::string page = Lower(tsltest::ReadFileBytes(output + std::string(help.EntryFile(entry)) + ".htm"));
        EXPECT_NE(page.find(word), std::string::npos) << word << " on " << help.EntryFile(entry);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 100u);
}

}  // namespace

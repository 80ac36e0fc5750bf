// Every page Word saved (kept beside the repository) and the hostile inputs
// read through the tag reader: no crash, every tag closed, and a report
// instead of an overrun where the input is broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/small_html_tag_reader.h"
#include "convert/convert_string_ids.h"
#include "convert/tests/convert_test_support.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/text_buffer.h"

namespace {

using converttest::Document;
using converttest::ReportLog;

struct WalkResult {
  std::string names;  // the tag names read, blank-separated
  std::string text;   // the text as the buffer took it
  int tags = 0;
  int listMarkers = 0;
  int styledTags = 0;
};

// The reader's loop over a document, as the walk drives it: text into the
// buffer, comments and server blocks skipped.
WalkResult Walk(BufferedFile* file, const ReportLog& log) {
  WalkResult result;
  TextBuffer text{};
  OpenTextBuffer(&text);
  char c = 0;
  while (ReadBufferedByte(file, &c)) {
    if (c != '<') {
      AppendHtmlCharToTextBuffer(&text, c);
      continue;
    }
    StyleKind kind = STYLE_OTHER;
    RecordNode* tag = ReadNextTag(file, log.host(), &kind, 1);
    if (!tag) break;
    const char* name = RecordData<TagRecord>(tag)->name;
    ++result.tags;
    if (result.names.size() < 4096) result.names += std::string(name) + " ";
    if (strcmp(name, "!--") == 0) SkipHtmlComment(file);
    if (name[0] == '%' || name[0] == '?') ReadServerBlock(file, name[0], nullptr, nullptr);
    if (strcmp(name, "![if") == 0 && GetTagAttribute(tag, "!supportLists]", nullptr, 0))
      ++result.listMarkers;
    if (RecordData<TagRecord>(tag)->style) ++result.styledTags;
    if (text.room < 1024) {
      result.text += text.text;
      ClearTextBuffer(&text);
    }
    DeleteTagRecord(&tag);
  }
  result.text += text.text;
  CloseTextBuffer(&text);
  return result;
}

using converttest::WordPages;

TEST(WordHtmlCorpus, EveryPageReadsWithoutReport) {
  const std::vector<std::string> paths = WordPages();
  ASSERT_FALSE(paths.empty()) << "no Word pages: the pages saved by Word belong beside the repository (../shared/wordhtml)";
  int pages = 0;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    BufferedFile file;
    ASSERT_TRUE(OpenDecodedPage(&file, path.c_str()));
    ReportLog log;
    const WalkResult result = Walk(&file, log);
    CloseDecodedPage(&file);
    EXPECT_TRUE(log.reports().empty());
    EXPECT_GT(result.tags, 100);
    EXPECT_GT(result.styledTags, 0);
    ++pages;
  }
  EXPECT_GE(pages, 7);
}

bool IsHeadingName(const std::string& name) {
  return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

// The headings of a page outside tables that show any text or picture
// (Word's empty headings make no topic), counted with the reader alone.
int HeadingsOutsideTables(const std::string& path) {
  BufferedFile file;
  if (!OpenBufferedFile(&file, path.c_str(), GENERIC_READ)) return -1;
  ReportLog log;
  int headings = 0, tables = 0;
  bool inHeading = false, shows = false;
  std::string reference;
  char c = 0;
  while (ReadBufferedByte(&file, &c)) {
    if (c != '<') {
      if (!inHeading) continue;
      if (!reference.empty() || c == '&') {
        reference += c;
        if (c != ';') continue;
        if (reference != "&nbsp;" && reference != "&#160;") shows = true;
        reference.clear();
      } else if (c != ' ' && c != '\r' && c != '\n' && c != '\t' && c != '\xA0') {
        shows = true;
      }
      continue;
    }
    RecordNode* tag = ReadNextTag(&file, log.host(), nullptr, 0);
    if (!tag) break;
    const std::string name = RecordData<TagRecord>(tag)->name;
    if (name == "!--") SkipHtmlComment(&file);
    if (name == "table") ++tables;
    if (name == "/table" && tables > 0) --tables;
    if (name == "img" && inHeading) shows = true;
    if (tables == 0 && IsHeadingName(name)) {
      inHeading = true;
      shows = false;
    }
    if (inHeading && name.size() == 3 && IsHeadingName(name.substr(1))) {
      inHeading = false;
      if (shows) ++headings;
    }
    DeleteTagRecord(&tag);
  }
  CloseReadBufferedFile(&file);
  return headings;
}

// Both passes of a build over every page: no error, the same topics in
// both passes, and a topic for each heading.
TEST(WordHtmlCorpus, EveryPageSplitsAtEachHeading) {
  const std::vector<std::string> paths = WordPages();
  ASSERT_FALSE(paths.empty()) << "no Word pages: the pages saved by Word belong beside the repository (../shared/wordhtml)";
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    ReportLog log;
    converttest::BuildContextDouble build(log);
    for (int level = 1; level <= 6; ++level) {
      const std::string tag = "h" + std::to_string(level);
      build.AddPageStyle(tag.c_str(), "", level);
    }
    build.Build(tsltest::ReadFileBytes(path));
    for (const auto& report : log.reports()) {
      EXPECT_LT(report.level, 4) << report.id << " " << report.argument;
      EXPECT_NE(report.id, static_cast<UINT>(IDS_CONVERT_TOPIC_NOT_FOUND));
    }
    const int headings = HeadingsOutsideTables(path);
    // Footnotes become popup topics outside the contents.
    size_t contents = 0;
    for (const RecordNode* topic : build.Topics()) {
      const int level = RecordData<TopicRecord>(topic)->level;
      if (level >= 1 && level <= 8) ++contents;
    }
    EXPECT_EQ(contents, static_cast<size_t>(headings > 1 ? headings : 1));
    EXPECT_EQ(build.PageBodies().size(), build.Topics().size());
  }
}

TEST(WordHtmlCorpus, WordPageFixture) {
  BufferedFile file;
  ASSERT_TRUE(OpenDecodedPage(&file, converttest::FixturePath("word_page.htm").c_str()));
  ReportLog log;
  const WalkResult result = Walk(&file, log);
  CloseDecodedPage(&file);
  EXPECT_TRUE(log.reports().empty());
  // The conditional comment is skipped whole; Word's o:p is an ordinary tag.
  EXPECT_EQ(result.names, "html head meta !-- /head body p span /span o:p /o:p /p /body /html ");
  // The page's windows-1252 reaches the text as UTF-8, the euro sign's
  // reference as its character; the no-break spaces stay references.
  EXPECT_NE(result.text.find("Caf\xC3\xA9&#160;\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x82\xAC&nbsp;&#160; "),
            std::string::npos)
      << result.text;
}

TEST(WordHtmlCorpus, HostileInputEndsInAReport) {
  const std::string deep = [] {
    std::string s;
    for (int i = 0; i < 20000; ++i) s += "<span style='color:red'><div>";
    return s;
  }();
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 37) & 0xFF));
  const struct {
    const char* name;
    std::string input;
    int reported;  // 1 a report, 0 none, -1 either
    UINT id = IDS_CONVERT_TAG_UNTERMINATED;
  } cases[] = {
      {"tag without end", "<p>text<span class=\"x", 1},
      {"value without quote", "<p title='open>and on and on", 1},
      // Cut to what the reader keeps, and said.
      {"huge value", "<p title=\"" + std::string(100 * 1024, 'v') + "\">x</p>", 1,
       IDS_CONVERT_ATTRIBUTE_CUT},
      {"huge style", "<p style='" + std::string(100 * 1024, ';') + "color:red'>x</p>", 1,
       IDS_CONVERT_ATTRIBUTE_CUT},
      {"deep nesting", deep, 0},
      {"binary", binary, -1},
      {"lone bracket at end", "text <", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document doc(c.input);
    ReportLog log;
    Walk(doc.get(), log);
    if (c.reported >= 0) {
      EXPECT_EQ(!log.reports().empty(), c.reported == 1);
    }
    for (const auto& r : log.reports())
      if (c.reported >= 0) {
        EXPECT_EQ(r.id, c.id);
      }
  }
}

}  // namespace

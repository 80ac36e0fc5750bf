// What an author wrote reaches the reader: every word of every page Word
// saved (decoded by the page's own charset) is found, in the same
// characters, in the topic pages its build writes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/tests/support/visible_words.h"
#include "common/text/text_encoding.h"
#include "convert/tests/convert_test_support.h"
#include "convert/shared/topic_handlers.h"
#include "convert/reader/text_buffer.h"
#include "convert/shared/topic_page.h"

namespace {

using tsltest::VisibleWords;

// Stands in for the page writer's link service, which writes every link
// with its text (a link that leads nowhere keeps its text as plain text).
void TSL_API WriteLinkText(BufferedFile*, BuildContext* context, RecordNode*, const char* text,
                           char* href) {
  TextBuffer* paragraph = ParagraphOf(context);
  AppendToTextBuffer(paragraph, "<a href=\"");
  AppendEscapedToTextBuffer(paragraph, href);
  AppendToTextBuffer(paragraph, "\">");
  AppendEscapedToTextBuffer(paragraph, text);
  AppendToTextBuffer(paragraph, "</a>");
}

TEST(WordHtmlWords, EveryWordOfEveryPageReachesItsTopicPages) {
  const std::vector<std::string> paths = converttest::WordPages();
  // The pages are the reference: without them this test proves nothing.
  ASSERT_FALSE(paths.empty()) << "the folder of Word pages (TSL_WORDHTML) is missing";
  CallbackTable table{};
  SetTopicPageCallbacks(&table);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    converttest::ReportLog log;
    converttest::BuildContextDouble build(log);
    for (int level = 1; level <= 6; ++level) {
      const std::string tag = "h" + std::to_string(level);
      build.AddPageStyle(tag.c_str(), "", level);
    }
    // The pages are written to disk as a build writes them.
    build.get()->services.WriteToHtmlFile = WriteToHtmlFile;
    build.get()->services.WriteDoctype = WriteDoctype;
    build.get()->services.RewriteLinkHref = WriteLinkText;
    const std::string bytes = tsltest::ReadFileBytes(path);
    build.Build(bytes);
    std::string written;
    for (const RecordNode* topic : build.Topics()) {
      const std::string file = RecordData<TopicRecord>(topic)->file;
      written += tsltest::ReadFileBytes(file);
      written += "\n";
    }
    ASSERT_TRUE(tsl::IsValidUtf8(written));
    const std::set<std::string> output = VisibleWords(written);
    size_t missing = 0;
    for (const std::string& word : VisibleWords(tsl::DecodePageToUtf8(bytes))) {
      if (output.count(word)) continue;
      if (++missing <= 10) ADD_FAILURE() << "not in the topic pages: " << word;
    }
    EXPECT_EQ(missing, 0u);
  }
  SetTopicPageCallbacks(nullptr);
}

}  // namespace

// Pages in other scripts and code pages: each is decoded by its own
// charset, and its topics (titles, file names, text) hold the author's
// characters in UTF-8, in pages that declare UTF-8 and that xmllint reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/text/text_encoding.h"
#include "convert/tests/convert_test_support.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"
#include "convert/xsl/xsl_program.h"

namespace {

std::string Page(const char* charset, const std::string& body) {
  std::string page = "<html><head>";
  if (charset)
    page += std::string("<meta http-equiv=Content-Type content=\"text/html; charset=") + charset + "\">";
  return page + "<meta name=Generator content=\"Microsoft Word 15\"></head><body>" + body +
         "</body></html>";
}

// The page's references to characters beyond ASCII other than the
// no-break space: characters the page should hold as themselves.
std::string CharacterReferences(const std::string& page) {
  std::string found;
  for (size_t at = page.find("&#"); at != std::string::npos; at = page.find("&#", at + 2)) {
    const size_t end = page.find(';', at);
    if (end == std::string::npos) break;
    const std::string reference = page.substr(at, end + 1 - at);
    const long code = strtol(reference.c_str() + 2, nullptr, 10);
    if (code >= 128 && code != 160) found += reference;
  }
  return found;
}

struct Case {
  const char* name;
  std::string bytes;     // the page as saved
  std::string title;     // the first topic's title, UTF-8
  std::string fileName;  // the second topic's page name
  std::string text;      // found in the pages' text, UTF-8
};

std::vector<Case> Cases() {
  const std::string games = "Игры с природой";
  const std::string body = "<h1>Введение</h1><p>Начало</p><h1>" + games +
                           "</h1><p class=MsoNormal>Первая ИГРА</p>";
  return {
      {"windows-1251", tsl::Utf8ToCodePage(Page("windows-1251", body), 1251), "Введение",
       games + ".htm", "Первая ИГРА"},
      {"utf-8", Page("utf-8", body), "Введение", games + ".htm", "Первая ИГРА"},
      {"shift_jis",
       tsl::Utf8ToCodePage(Page("shift_jis", "<h1>はじめに</h1><p>本文</p><h1>東京タワー</h1><p>日本語のページ</p>"), 932),
       "はじめに", "東京タワー.htm", "日本語のページ"},
      {"numeric references in headings",
       Page("us-ascii",
            "<h1>1 &#1055;&#1086;&#1076;&#1075;&#1086;&#1090;&#1086;&#1074;&#1082;&#1072;</h1>"
            "<p>x</p><h1>2 &#1048;&#1075;&#1088;&#1099;</h1><p>&#1058;&#1077;&#1082;&#1089;&#1090;</p>"),
       "1 Подготовка", "2 Игры.htm", "Текст"},
      {"Western page with curly quotes",
       Page("windows-1252", "<h1>Author\x92s guide</h1><p>x</p><h1>\x93Quoted\x94 caf\xE9</h1><p>don\x92t</p>"),
       "Author’s guide", "Quoted café.htm", "don’t"},
  };
}

TEST(InternationalPages, TitlesNamesAndTextKeepTheirCharacters) {
  const std::string xmllint = HostSystemFile("/usr/bin/xmllint");
  ASSERT_FALSE(xmllint.empty()) << "xmllint is needed (tools/setup.sh installs it)";
  CallbackTable table{};
  SetTopicPageCallbacks(&table);
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    converttest::ReportLog log;
    converttest::BuildContextDouble build(log);
    build.AddPageStyle("h1", "", 1);
    build.get()->services.WriteToHtmlFile = WriteToHtmlFile;
    build.get()->services.WriteDoctype = WriteDoctype;
    build.Build(c.bytes);
    const std::vector<const RecordNode*> topics = build.Topics();
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(RecordData<TopicRecord>(topics[0])->title, c.title);
    const std::string file = RecordData<TopicRecord>(topics[1])->file;
    EXPECT_EQ(file.substr(file.find_last_of('\\') + 1), c.fileName);
    std::string text;
    for (const RecordNode* topic : topics) {
      const std::string path = RecordData<TopicRecord>(topic)->file;
      // Named with its letters: the page exists under its wide name.
      const std::wstring wide = tsl::WidePath(path.c_str());
      ASSERT_NE(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES) << path;
      const std::string page = tsltest::ReadFileBytes(path);
      EXPECT_TRUE(tsl::IsValidUtf8(page)) << path;
      EXPECT_EQ(CharacterReferences(page), "") << path;
      EXPECT_NE(page.find("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), std::string::npos);
      EXPECT_NE(page.find("content=\"text/html; charset=utf-8\""), std::string::npos);
      text += page;
      // xmllint reads the page under a plain name.
      tsltest::TempDir copy;
      const std::string plain = copy.file("page.htm");
      tsltest::WriteFileBytes(plain, page);
      const std::string arguments =
          "--noout --nonet " + QuoteCommandArgument(ProgramPath(plain.c_str(), true));
      const ProgramRun run = RunOutsideProgram(xmllint.c_str(), arguments.c_str(), 60000);
      EXPECT_TRUE(run.exitKnown && run.exitCode == 0) << "xmllint refuses " << path;
    }
    EXPECT_NE(text.find(c.text), std::string::npos);
    EXPECT_NE(text.find("<title>" + c.title + "</title>"), std::string::npos);
  }
  SetTopicPageCallbacks(nullptr);
}

}  // namespace

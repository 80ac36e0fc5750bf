// Word's list paragraphs written as HTML lists: the levels a marker opens,
// the classes that keep a level, and where open levels are closed.
#include <gtest/gtest.h>

#include <string>

#include "common/tests/support/test_support.h"
#include "convert/tests/convert_test_support.h"

namespace {

using converttest::BuildContextDouble;
using converttest::ReportLog;

constexpr uint32_t kWordListsAsHtmlLists = 0x10;

std::string BuildPage(const std::string& html, uint32_t attributes) {
  ReportLog log;
  BuildContextDouble build(log);
  build.properties()->attr = attributes;
  build.Build(html);
  EXPECT_TRUE(log.reports().empty());
  return build.PageBodies()["default.htm"];
}

std::string Fixture(const char* name) {
  return tsltest::ReadFileBytes(converttest::FixturePath(name));
}

// Compares with the golden file beside the fixture; TSL_UPDATE_GOLDEN=1
// rewrites it.
void ExpectGolden(const char* name, const std::string& actual) {
  const std::string path = converttest::FixturePath(std::string("walk\\") + name);
  if (converttest::FolderFromEnvironment("TSL_UPDATE_GOLDEN") == "1") tsltest::WriteFileBytes(path, actual);
  ASSERT_TRUE(tsltest::FileExists(path)) << "missing golden file " << path;
  EXPECT_EQ(tsltest::ReadFileBytes(path), actual) << "golden file " << path;
}

TEST(ParagraphLists, WordPagesBecomeNestedLists) {
  ExpectGolden("lists_word2000.golden",
               BuildPage(Fixture("lists_word2000.htm"), kWordListsAsHtmlLists));
  ExpectGolden("lists_word2002.golden",
               BuildPage(Fixture("lists_word2002.htm"), kWordListsAsHtmlLists));
}

TEST(ParagraphLists, MarkersAndLevels) {
  const std::string bullet =
      "<![if !supportLists]><span style='font-family:Symbol'>&#183;</span><![endif]>";
  auto item = [](const char* cls, const std::string& marker, const char* text) {
    return std::string("<p class=") + cls + ">" + marker + text + "</p>";
  };
  const struct {
    const char* name;
    std::string input;
    uint32_t attributes;
    std::string page;
  } cases[] = {
      {"three items of one class, one list",
       item("N", "<![if !supportLists]>1.<![endif]>", "a") +
           item("N", "<![if !supportLists]>2.<![endif]>", "b") +
           item("N", "<![if !supportLists]>3.<![endif]>", "c"),
       kWordListsAsHtmlLists,
       "<ol><li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">a</li>"
       "<li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">b</li>"
       "<li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">c</li></ol>"},
      {"a list starting at 3", item("N", "<![if !supportLists]>3.<![endif]>", "c"),
       kWordListsAsHtmlLists,
       "<ol start=\"3\"><li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">c</li></ol>"},
      {"a bullet reference is no number", item("B", bullet, "x"), kWordListsAsHtmlLists,
       "<ul><li style=\"margin-left:0cm;text-indent:0pt;\" class=\"B\">x</li></ul>"},
      {"bullets inside numbers, and back",
       item("N", "<![if !supportLists]>1.<![endif]>", "a") + item("B", bullet, "x") +
           item("N", "<![if !supportLists]>2.<![endif]>", "b"),
       kWordListsAsHtmlLists,
       "<ol><li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">a</li>"
       "<ul><li style=\"margin-left:0cm;text-indent:0pt;\" class=\"B\">x</li></ul>"
       "<li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">b</li></ol>"},
      {"an ordinary paragraph closes the list",
       item("N", "<![if !supportLists]>1.<![endif]>", "a") + "<p>after</p>",
       kWordListsAsHtmlLists,
       "<ol><li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">a</li></ol><p>after</p>"},
      {"a list in a cell is closed at the cell's end",
       "<table><tr><td>" + item("B", bullet, "x") + "</td></tr></table>", kWordListsAsHtmlLists,
       "<table><tr><td><ul><li style=\"margin-left:0cm;text-indent:0pt;\" class=\"B\">x</li></ul>"
       "</td></tr></table>"},
      {"lists off: the marker stays text", item("N", "<![if !supportLists]>1.<![endif]>", "a"), 0,
       "<p class=\"N\">1.a</p>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildPage(c.input, c.attributes), c.page);
  }
}

}  // namespace

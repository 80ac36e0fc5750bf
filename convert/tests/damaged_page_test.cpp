// Word pages that end early or carry a construct that never closes (a page
// cut short by a failed copy looks like this): what follows the unclosed
// part stays in the page, and the build says what was wrong.
#include <gtest/gtest.h>

#include <string>

#include "convert/convert_string_ids.h"
#include "convert/link_string_ids.h"
#include "convert/tests/convert_test_support.h"
#include "interfaces/record_flags.h"

namespace {

std::string AllBodies(const converttest::BuildContextDouble& build) {
  std::string text;
  for (const auto& [file, body] : build.PageBodies()) text += body;
  return text;
}

bool Reported(const converttest::ReportLog& log, UINT id) {
  for (const converttest::Report& report : log.reports())
    if (report.id == id) return true;
  return false;
}

TEST(DamagedPages, TheTextAfterAnUnclosedBlockIsKeptWithAWarning) {
  const struct {
    const char* name;
    std::string middle;
  } cases[] = {
      {"conditional comment", "<!--[if gte mso 9]><xml><w:WordDocument>"},
      {"plain comment", "<!-- a comment that never ends "},
      {"field block", "<!--[if supportFields]><span style='mso-element:field-begin'></span> XE x "},
      {"comment with an unclosed condition", "<!--[if gte mso 9"},
      {"list marker block",
       "<p class=MsoListParagraph style='mso-list:l0 level1 lfo1'><![if !supportLists]><span>1.<span>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    converttest::ReportLog log;
    converttest::BuildContextDouble build(log);
    build.properties()->attr = GLOBAL_HTML_LISTS;
    build.AddPageStyle("h1", "", 1);
    build.Build("<html><body><h1>Title</h1><p>before</p>" + c.middle +
                "<p>after the block</p></body></html>");
    const std::string text = AllBodies(build);
    EXPECT_NE(text.find("before"), std::string::npos) << text;
    EXPECT_NE(text.find("after the block"), std::string::npos) << text;
    EXPECT_TRUE(Reported(log, IDS_CONVERT_COMMENT_UNCLOSED));
  }
}

TEST(DamagedPages, APageEndingInsideATagAndAnOverlongValueAreReported) {
  const struct {
    const char* name;
    std::string html;
    UINT id;
  } cases[] = {
      {"ends inside a tag", "<html><body><h1>Title</h1><p>text</p><p class=", IDS_CONVERT_TAG_UNTERMINATED},
      {"overlong attribute",
       "<html><body><h1>Title</h1><p>text <span title=\"" + std::string(5000, 'v') +
           "\">x</span></p></body></html>",
       IDS_CONVERT_ATTRIBUTE_CUT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    converttest::ReportLog log;
    converttest::BuildContextDouble build(log);
    build.AddPageStyle("h1", "", 1);
    build.Build(c.html);
    EXPECT_TRUE(Reported(log, c.id));
    EXPECT_NE(AllBodies(build).find("text"), std::string::npos);
  }
}

// A page of one element with 50,000 attributes is converted, not hung on:
// the element keeps the attributes the reader keeps, the build says which
// element was cut, and the text around it is published.
TEST(DamagedPages, AnElementWithEndlessAttributesIsCutAndTheTextAroundItKept) {
  std::string attributes;
  for (int i = 0; i < 50000; ++i) attributes += " lang" + std::to_string(i) + "=EN-GB";
  converttest::ReportLog log;
  converttest::BuildContextDouble build(log);
  build.AddPageStyle("h1", "", 1);
  build.Build("<html><body><h1>Title</h1><p>before <span" + attributes +
              ">inside</span> after</p></body></html>");
  int reported = 0;
  for (const converttest::Report& report : log.reports()) {
    if (report.id != IDS_CONVERT_ATTRIBUTES_CUT) continue;
    ++reported;
    EXPECT_EQ(report.argument, "span");
  }
  EXPECT_GE(reported, 1);  // (once for each pass that reads the page)
  const std::string text = AllBodies(build);
  for (const char* kept : {"before", "inside", "after"}) EXPECT_NE(text.find(kept), std::string::npos) << kept;
  EXPECT_EQ(text.find("lang49999"), std::string::npos);
}

// A document that holds nothing, or that was cut off before its body (in
// a style sheet's comment, in Word's conditional comment of document
// properties): the build says which document it was, publishes nothing of
// Word's own head as page text, and every page it writes is a whole page.
TEST(DamagedPages, AnEmptyPageOrOneCutInItsHeadIsReportedAndNoHeadTextIsPublished) {
  const struct {
    const char* name;
    std::string html;
    UINT id;  // 0: nothing to report
  } cases[] = {
      {"empty", "", IDS_CONVERT_DOCUMENT_EMPTY},
      {"cut inside a style comment",
       "<html><head><title>Notes</title><style>\r\n<!--\r\n p.MsoNormal {margin:0cm;}\r\n",
       IDS_CONVERT_DOCUMENT_CUT_IN_HEAD},
      {"cut inside the document properties",
       "<html><head><title>Notes</title><!--[if gte mso 9]><xml>\r\n <o:DocumentProperties>\r\n"
       "  <o:Author>Jane Author</o:Author>\r\n  <o:Words>1024</o:Words>",
       IDS_CONVERT_DOCUMENT_CUT_IN_HEAD},
      {"whole", "<html><head><title>Notes</title></head><body><h1>Title</h1><p>text</p></body></html>", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    converttest::ReportLog log;
    converttest::BuildContextDouble build(log);
    build.SetDocumentPath(build.outputFolder() + "\\notes.htm");
    build.AddPageStyle("h1", "", 1);
    build.Build(c.html);
    int reported = 0;
    for (const converttest::Report& report : log.reports()) {
      if (report.id != IDS_CONVERT_DOCUMENT_EMPTY && report.id != IDS_CONVERT_DOCUMENT_CUT_IN_HEAD) continue;
      ++reported;
      EXPECT_EQ(report.id, c.id);
      EXPECT_EQ(report.argument, build.outputFolder() + "\\notes.htm");
    }
    EXPECT_EQ(reported, c.id ? 1 : 0);
    const std::string text = AllBodies(build);
    EXPECT_EQ(text.find("Jane Author"), std::string::npos) << text;
    EXPECT_EQ(text.find("1024"), std::string::npos) << text;
    for (const auto& [file, page] : build.pages()) {
      EXPECT_NE(page.find("<body"), std::string::npos) << file << ": " << page;
      EXPECT_NE(page.find("</html>"), std::string::npos) << file << ": " << page;
    }
  }
}

}  // namespace

TEST(DamagedPages, APictureThatCannotBeReadIsReportedWithItsPage) {
  // A 1x1 GIF, the same bytes cut short, and files that only claim to be
  // pictures.
  const std::string gif(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
      "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00"
      "\x02\x02\x44\x01\x00;",
      43);
  // One that begins as a picture and cannot be read is copied and
  // reported; one that holds no picture at all is not copied, and that is
  // reported.
  const struct {
    const char* file;
    std::string bytes;
    UINT said;  // 0: nothing
  } cases[] = {
      {"good.gif", gif, 0},
      {"cut.gif", gif.substr(0, 14), IDS_LINK_PICTURE_UNREADABLE},
      {"text.png", "this is no picture", IDS_LINK_NOT_A_PICTURE},
      {"empty.jpg", "", IDS_LINK_NOT_A_PICTURE},
      {"script.bmp", "<script>alert(1)</script>", IDS_LINK_NOT_A_PICTURE},
      {"notes.txt", "not a picture, whatever its name", IDS_LINK_NOT_A_PICTURE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    converttest::ReportLog log;
    converttest::BuildContextDouble build(log);
    build.AddPageStyle("h1", "", 1);
    const std::string path = build.outputFolder() + "\\" + c.file;
    ASSERT_TRUE(tsltest::WriteFileBytes(path, c.bytes));
    build.Build(std::string("<html><body><h1>Title</h1><p><img src=\"") + c.file +
                "\"></p></body></html>");
    int found = 0;
    for (const converttest::Report& report : log.reports()) {
      if (report.id != IDS_LINK_PICTURE_UNREADABLE && report.id != IDS_LINK_NOT_A_PICTURE) continue;
      ++found;
      EXPECT_EQ(report.id, c.said);
      EXPECT_EQ(report.argument, path);
      EXPECT_EQ(report.second, report.id == IDS_LINK_PICTURE_UNREADABLE ? build.outputFolder() + "\\document.htm"
                                                                        : std::string("document.htm"));
    }
    EXPECT_EQ(found, c.said ? 1 : 0);
  }
}

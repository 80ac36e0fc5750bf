#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/page_write_behind.h"
#include "common/tests/support/taken_name.h"
#include "common/text/small_html_tag_reader.h"
#include "common/text/system_error_text.h"
#include "convert/convert_string_ids.h"
#include "convert/link_string_ids.h"
#include "convert/page/topic_file_writer.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/tests/page_double.h"
#include "convert/xsl/xsl_program.h"

namespace {

using pagetest::Contains;
using pagetest::PageDouble;

std::string TopicFile(PageDouble& page) {
  return RecordData<TopicRecord>(page.context->currentTopic)->file;
}

TEST(WriteToHtmlFile, WritesOnlyInTheWritingPassIntoAnOpenPage) {
  PageDouble page;
  page.Topic("T");
  BuildContext* context = page.context.get();
  EXPECT_EQ(WriteToHtmlFile(context, "<p>x</p>"), 0);  // no page open
  ASSERT_EQ(OpenTopicFile(context), 1);
  context->pass = 1;
  EXPECT_EQ(WriteToHtmlFile(context, "<p>analysed</p>"), 1);
  context->pass = 2;
  EXPECT_EQ(WriteToHtmlFile(context, ""), 1);
  EXPECT_EQ(WriteToHtmlFile(context, "<p>written</p>"), 1);
  EXPECT_EQ(CloseTopicFile(context), 1);
  EXPECT_EQ(TopicFileWriter(context), nullptr);
  EXPECT_EQ(tsltest::ReadFileBytes(TopicFile(page)), "<p>\r\n  written\r\n</p>\r\n");
  EXPECT_TRUE(page.log.reports().empty());
}

// A counted page goes through the whole reflow and makes no file: its count
// is the size of the page the disk would hold, and an earlier build's page
// of that name stays as it was.
TEST(OpenTopicFile, ACountedPageMakesNoFileAndCountsThePagesBytes) {
  PageDouble page;
  page.Topic("T");
  BuildContext* context = page.context.get();
  const std::string text =
      "<p class=\"MsoNormal\">A paragraph long enough to be wrapped by the writer before its "
      "eightieth column<br>and a break</p><pre>kept\r\n  as it is</pre>";
  ASSERT_EQ(OpenTopicFile(context), 1);
  EXPECT_EQ(WriteToHtmlFile(context, text.c_str()), 1);
  ASSERT_EQ(CloseTopicFile(context), 1);
  const std::string written = tsltest::ReadFileBytes(TopicFile(page));
  tsltest::WriteFileBytes(TopicFile(page), "earlier build");
  page.conversion().pages = PageTarget::kCounted;
  ASSERT_EQ(OpenTopicFile(context, &page.conversion()), 1);
  EXPECT_EQ(WriteToHtmlFile(context, text.c_str()), 1);
  HtmlFileWriter* counted = TopicFileWriter(context);
  ASSERT_NE(counted, nullptr);
  FlushToken(counted);
  FlushLine(counted);
  EXPECT_EQ(counted->file.position, written.size());
  EXPECT_EQ(CloseTopicFile(context), 1);
  EXPECT_EQ(tsltest::ReadFileBytes(TopicFile(page)), "earlier build");
  EXPECT_TRUE(page.log.reports().empty());
}

// One page of the double's build written through its conversion, as the
// walk writes them: the page's bytes.
std::string WriteBuildPage(PageDouble& page, const char* file, const std::string& text) {
  page.Topic(file, 1, file);
  if (!OpenTopicFile(page.context.get(), &page.conversion())) return "(not opened)";
  WriteToHtmlFile(page.context.get(), text.c_str());
  if (!CloseTopicFile(page.context.get(), &page.conversion())) return "(not closed)";
  return tsltest::ReadFileBytes(TopicFile(page));
}

// A page's writer takes the block the build's last page wrote through:
// nothing that page left in its line, its word or its open elements
// reaches the next one.
TEST(OpenTopicFile, APageAfterAnotherIsWrittenAsIfAlone) {
  const std::string last = "<div><table><tr><td><pre>kept\r\n  " + std::string(300, 'x') +
                           "</pre><p>open <b>bold <script>var open = \"<p>\"";
  const std::string next =
      "<p>The next page's text, long enough to be wrapped by the writer before its "
      "eightieth column</p><ul><li>one<li>two</ul>";
  PageDouble alone;
  const std::string expected = WriteBuildPage(alone, "next.htm", next);
  ASSERT_TRUE(Contains(expected, "eightieth")) << expected;
  PageDouble build;
  EXPECT_TRUE(Contains(WriteBuildPage(build, "last.htm", last), "var open")) << "the page before";
  EXPECT_EQ(WriteBuildPage(build, "next.htm", next), expected);
  EXPECT_TRUE(build.log.reports().empty());
}

TEST(WriteToHtmlFile, APageThatCannotBeWrittenIsDroppedAndReported) {
  PageDouble page;
  page.Topic("T");
  BuildContext* context = page.context.get();
  tsltest::WriteFileBytes(TopicFile(page), "earlier build");
  ASSERT_EQ(OpenTopicFile(context), 1);
  TopicFileWriter(context)->file.done = 1;  // the disk refuses the next write
  EXPECT_EQ(WriteToHtmlFile(context, "<p>lost</p>"), 0);
  EXPECT_EQ(TopicFileWriter(context), nullptr);
  // The earlier build's page stays as it was, never cut.
  EXPECT_EQ(tsltest::ReadFileBytes(TopicFile(page)), "earlier build");
  const std::vector<converttest::Report> expected = {
      {REPORT_ERROR, IDS_CONVERT_CANT_WRITE, TopicFile(page)}};
  EXPECT_EQ(page.log.reports(), expected);
  // The rest of the topic finds no page and writes nothing.
  EXPECT_EQ(WriteToHtmlFile(context, "<p>more</p>"), 0);
  WriteTopicEnd(context, page.conversion(), 0);
  EXPECT_EQ(tsltest::ReadFileBytes(TopicFile(page)), "earlier build");
}

// A page whose name is taken while it is written (after its folder was
// listed: a file marked read-only, a folder) is refused when it would take
// the name: what holds the name stays, and the page is reported as its
// open would have reported it, with the reason. Written behind the build,
// it is reported so when the build collects its pages, and the collection
// tells the build that it failed; the pages after it are written.
TEST(CloseTopicFile, ANameTakenWhileThePageIsWrittenIsReportedWithTheReason) {
  struct Case {
    const char* name;
    bool folder;
    UINT id;
    std::string reason;
  } cases[] = {
      {"a file marked read-only", false, IDS_CONVERT_CANT_REPLACE, tsl::kFileReadOnlyText},
      {"a folder", true, IDS_CONVERT_CANT_CREATE, tsl::SystemErrorText(ERROR_ACCESS_DENIED)},
  };
  for (const bool behind : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (behind ? ", written behind" : ", written at once"));
      PageDouble page;
      tsl::PageWriteBehind writer;
      if (behind) page.conversion().pageWriter = &writer;
      BuildContext* context = page.context.get();
      const std::string path = page.folder + "taken.htm";
      const std::string after = page.folder + "after.htm";
      for (const char* file : {"taken.htm", "after.htm"}) {
        page.Topic(file, 1, file);
        ASSERT_EQ(OpenTopicFile(context), 1);
        EXPECT_EQ(WriteToHtmlFile(context, "<p>new</p>"), 1);
        const bool taken = page.folder + file == path;
        if (taken) {
          ASSERT_TRUE(tsltest::TakeName(path, c.folder));
        }
        EXPECT_EQ(CloseTopicFile(context), taken && !behind ? 0 : 1);
      }
      if (behind) {
        EXPECT_TRUE(page.log.reports().empty());
        EXPECT_FALSE(CollectWrittenPages(&writer, false));
      }
      const std::vector<converttest::Report> expected = {{REPORT_ERROR, c.id, path, c.reason}};
      EXPECT_EQ(page.log.reports(), expected);
      EXPECT_TRUE(tsltest::NameStillTaken(path, c.folder));
      EXPECT_EQ(tsltest::ReadFileBytes(after), "<p>\r\n  new\r\n</p>\r\n");
    }
  }
}

// A page whose folder is not there gets it made; a folder that cannot be
// made (a file stands in its place) leaves the topic without a page.
TEST(OpenTopicFile, MakesThePagesFolderWhenItIsMissing) {
  struct Case {
    const char* relative;
    bool opens;
  } cases[] = {
      {"here.htm", true},
      {"chapter\\here.htm", true},
      {"part\\chapter\\section\\here.htm", true},
      {"chapter\\again.htm", true},
      {"blocked\\here.htm", false},
  };
  PageDouble page;
  page.Topic("T");
  BuildContext* context = page.context.get();
  tsltest::WriteFileBytes(page.folder + "blocked", "a file, not a folder");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relative);
    const std::string path = page.folder + c.relative;
    tsltest::SetText(RecordData<TopicRecord>(context->currentTopic)->file, path.c_str());
    ASSERT_EQ(OpenTopicFile(context), c.opens ? 1 : 0);
    context->pass = 2;
    WriteToHtmlFile(context, "<p>x</p>");
    EXPECT_EQ(CloseTopicFile(context), 1);
    EXPECT_EQ(tsltest::FileExists(path), c.opens);
    if (c.opens) {
      EXPECT_EQ(tsltest::ReadFileBytes(path), "<p>\r\n  x\r\n</p>\r\n");
    }
  }
  EXPECT_EQ(tsltest::ReadFileBytes(page.folder + "blocked"), "a file, not a folder");
}

TEST(WriteTagToHtmlFile, QuotesValuesOfSeveralWordsAndEscapesAttributes) {
  PageDouble page;
  page.Topic("T");
  BuildContext* context = page.context.get();
  RecordNode* tag = NewTagRecord("span");
  RecordNode* style = NewTagRecord("");
  SetTagValue(style, "font-family", "Times New Roman");
  SetTagValue(style, "color", "red");
  SetTagValue(style, "font-face", "'Already quoted'");
  RecordData<TagRecord>(tag)->style = style;
  SetTagValue(tag, "title", "A \"B\" & <C> caf\xC3\xA9");
  ASSERT_EQ(OpenTopicFile(context), 1);
  WriteTagToHtmlFile(context, tag, 1);
  WriteTagToHtmlFile(context, tag, 0);
  CloseTopicFile(context);
  DeleteTagRecord(&tag);
  EXPECT_EQ(tsltest::ReadFileBytes(TopicFile(page)),
            "<span style=\"font-family:'Times New Roman';color:red;font-face:'Already "
            "quoted';\" title=\"A &#34;B&#34; &#38; &#60;C&#62; caf\xC3\xA9\"></span>\r\n");
}

// XML mode: the topic is written as ".xml" and the XSL step turns it into
// the topic's page, or moves it there.
// Each step runs with the pages written at once and written behind the
// build: the program reads the page's XML whole either way.
class XslStepTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) page_.conversion().pageWriter = &writer_;
    page_.context->xslTransform = 1;
    page_.Topic("Xml topic");
    target_ = TopicFile(page_);
    xml_ = page_.folder + "topic.xml";
    sheet_ = sheets_.file("topic.xsl");
    tsltest::WriteFileBytes(
        sheet_,
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
        "xmlns:h=\"http://www.w3.org/1999/xhtml\"><xsl:output method=\"text\"/>"
        "<xsl:template match=\"/\">[<xsl:value-of select=\"//h:title\"/>]</xsl:template>"
        "</xsl:stylesheet>");
    // A page of an earlier build must not pass for this build's result.
    tsltest::WriteFileBytes(target_, "stale");
  }

  void Sheet(const std::string& exe, const char* cmd, int kind = SHEET_XSL_APPLIED) {
    RecordNode* files = page_.Project(REC_STYLESHEET_FILES);
    StylesheetData* data = nullptr;
    RecordNode* record = tsltest::NewRecord<StylesheetData>(REC_STYLESHEET, &data);
    tsltest::SetText(data->src, sheet_.c_str());
    tsltest::SetText(data->exe, exe.c_str());
    tsltest::SetText(data->cmd, cmd);
    data->kind = kind;
    AppendToLinkedList(&files->child, files, record, nullptr);
  }

  PageDouble page_;
  tsl::PageWriteBehind writer_;
  tsltest::TempDir sheets_;
  std::string target_, xml_, sheet_;
};

INSTANTIATE_TEST_SUITE_P(AtOnceOrBehind, XslStepTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "WrittenBehind" : "WrittenAtOnce");
                         });

TEST_P(XslStepTest, WithoutAProgramTheXmlBecomesThePage) {
  Sheet(sheets_.file("missing.exe"), "%1 %2");
  const std::string text = page_.WritePage();
  EXPECT_FALSE(tsltest::FileExists(xml_));
  EXPECT_TRUE(Contains(text, "<?xml version=\"1.0\"")) << text;
  EXPECT_TRUE(Contains(text, "<title>Xml topic</title>")) << text;
  EXPECT_TRUE(page_.log.reports().empty());
}

TEST_P(XslStepTest, TheSystemsXsltprocTransformsThePage) {
  ASSERT_FALSE(DefaultXsltProgram().empty()) << "xsltproc is missing (tools/setup.sh installs it)";
  Sheet("", "");
  EXPECT_EQ(page_.WritePage(), "[Xml topic]");
  EXPECT_FALSE(tsltest::FileExists(xml_));
  EXPECT_TRUE(page_.log.reports().empty());
}

TEST_P(XslStepTest, AProgramThatLeavesNoPageIsReportedOnceAndTheXmlKept) {
  const std::string program = HostSystemFile("/bin/true");
  ASSERT_FALSE(program.empty()) << "the tests run under Wine, with the host system on Z:";
  Sheet(program, "%1 %2 %3");
  const std::string text = page_.WritePage();
  EXPECT_TRUE(Contains(text, "<title>Xml topic</title>")) << text;
  EXPECT_FALSE(tsltest::FileExists(xml_));
  const std::vector<converttest::Report> expected = {
      {REPORT_WARNING, IDS_CONVERT_XML_NOT_TRANSFORMED, "htm"}};
  EXPECT_EQ(page_.log.reports(), expected);
}

// The program writes into a file of its own: the earlier build's page
// stays in place while it runs, so a build stopped then keeps it; only a
// result replaces it, and no file of the program's is left beside it.
TEST_P(XslStepTest, TheEarlierPageStaysInPlaceWhileTheProgramRuns) {
  const std::string program = HostSystemFile("/bin/cp");
  ASSERT_FALSE(program.empty()) << "the tests run under Wine, with the host system on Z:";
  // The program copies the page as it finds it into its result.
  const std::string cmd = QuoteCommandArgument(ProgramPath(target_.c_str(), true)) + " %2";
  Sheet(program, cmd.c_str());
  EXPECT_EQ(page_.WritePage(), "stale");
  EXPECT_FALSE(tsltest::FileExists(xml_));
  EXPECT_TRUE(page_.log.reports().empty());
  // No file of the program's is left, in the build's hidden folders or
  // beside the page.
  for (const std::string& name : tsltest::ListFolder(page_.folder)) {
    if (name[0] == '.') {
      EXPECT_EQ(tsltest::ListFolder(page_.folder + name), std::vector<std::string>{}) << name;
    } else {
      EXPECT_EQ(name.find(".$$$"), std::string::npos) << name;
    }
  }
}

// The inline scripts of a document, as HandleScriptTag meets them: the
// reader stands right after the script start tag.
struct ScriptedDocument {
  const char* language;
  std::string rest;
};

TEST(HandleScriptTag, InlineScriptsMeetOnceInOneFilePerBuild) {
  PageDouble page;
  BuildContext* context = page.context.get();
  const ScriptedDocument documents[] = {
      {"JavaScript", "<!--\r\nvar a = 1;\r\n//-->\r\n</script><p>after"},
      {"javascript", "ignored <!-- var b = 2; --> <b>x</b></SCRIPT ><p>after"},
      {"VBScript", "<!-- MsgBox \"c\" --></script><p>after"},
  };
  const std::string javaScript = "\r\nvar a = 1;\r\n//\r\n\r\n var b = 2; \r\n\r\n";
  const std::string vbScript = " MsgBox \"c\" \r\n\r\n";
  // Two builds, each an analysing and a writing pass over the documents,
  // and the build's end, which puts the files in place.
  for (int build = 0; build < 2; ++build) {
    SCOPED_TRACE(build);
    DeleteAllFromLinkedList(&context->outputFiles);  // each build lists its own files
    for (int pass = 1; pass <= 2; ++pass) {
      context->pass = pass;
      for (const ScriptedDocument& document : documents) {
        converttest::Document file(document.rest);
        ASSERT_TRUE(file.opened());
        RecordNode* tag = NewTagRecord("script");
        SetTagValue(tag, "language", document.language);
        HandleScriptTag(file.get(), context, page.conversion(), tag);
        DeleteTagRecord(&tag);
        char next = 0;
        ASSERT_TRUE(ReadBufferedByte(file.get(), &next));
        EXPECT_EQ(next, '<') << "the script's end tag is consumed, nothing more";
      }
      // The pages of the earlier build name its files: until the build is
      // done they stay whole, whenever it stops.
      EXPECT_EQ(tsltest::ReadFileBytes(page.folder + "My Help.js"), build ? javaScript : "") << pass;
      EXPECT_EQ(tsltest::ReadFileBytes(page.folder + "My Help.vb"), build ? vbScript : "") << pass;
    }
    ASSERT_TRUE(PlaceInlineScripts(context)) << testing::PrintToString(page.log.reports());
  }
  EXPECT_EQ(tsltest::ReadFileBytes(page.folder + "My Help.js"), javaScript);
  EXPECT_EQ(tsltest::ReadFileBytes(page.folder + "My Help.vb"), vbScript);

  // Every topic of the document links both files, each once.
  page.Topic("Scripted");
  const std::string text = page.WritePage();
  EXPECT_TRUE(Contains(text, "<script type=\"text/javascript\" src=\"My%20Help.js\">")) << text;
  EXPECT_TRUE(Contains(text, "<script type=\"text/vbscript\" src=\"My%20Help.vb\">")) << text;
  EXPECT_EQ(text.find("My%20Help.js"), text.rfind("My%20Help.js")) << text;
}

// A script file that cannot be written is an error of the build naming it:
// one whose staged form cannot be made (a file holds the staging folder's
// name) in each pass that meets a script, one whose name a folder holds
// when the build's end would put it in place.
TEST(HandleScriptTag, AScriptFileThatCannotBeWrittenIsReported) {
  const struct {
    const char* name;
    const char* taken;   // below the output folder
    bool directory;      // taken by a folder, else by a file
    bool reachesTheEnd;  // the passes report nothing
  } cases[] = {
      {"the staging folder's name taken", ".tessaline-new", false, false},
      {"the file's name taken", "My Help.js", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageDouble page;
    BuildContext* context = page.context.get();
    const std::string path = page.folder + "My Help.js";
    if (c.directory) {
      ASSERT_TRUE(CreateDirectoryA((page.folder + c.taken).c_str(), nullptr));
    } else {
      ASSERT_TRUE(tsltest::WriteFileBytes(page.folder + c.taken, "someone's"));
    }
    for (int pass = 1; pass <= 2; ++pass) {
      context->pass = pass;
      converttest::Document file("<!-- var a = 1; --></script><p>after");
      ASSERT_TRUE(file.opened());
      RecordNode* tag = NewTagRecord("script");
      HandleScriptTag(file.get(), context, page.conversion(), tag);
      DeleteTagRecord(&tag);
    }
    if (!c.reachesTheEnd) {
      const std::vector<converttest::Report> expected = {{REPORT_ERROR, IDS_CONVERT_CANT_WRITE, path},
                                                         {REPORT_ERROR, IDS_CONVERT_CANT_WRITE, path}};
      EXPECT_EQ(page.log.reports(), expected);
      continue;
    }
    EXPECT_TRUE(page.log.reports().empty());
    EXPECT_FALSE(PlaceInlineScripts(context));
    const std::vector<converttest::Report> expected = {
        {REPORT_ERROR, IDS_CONVERT_CANT_REPLACE_FILE, path, tsl::SystemErrorText(ERROR_ACCESS_DENIED)}};
    EXPECT_EQ(page.log.reports(), expected);
    EXPECT_TRUE(tsltest::ListFolder(path).empty()) << "the folder holding the name is left as it was";
  }
}

// A script loaded by a name longer than a path can be is left out of the
// pages and said: cut, the name would load another script or none.
TEST(HandleScriptTag, AScriptNamedLongerThanAPathIsLeftOutAndReported) {
  PageDouble page;
  BuildContext* context = page.context.get();
  const std::string fits = "http://example.com/" + std::string(200, 's') + ".js";
  const std::string tooLong = "http://example.com/" + std::string(300, 's') + ".js";
  for (const std::string& src : {fits, tooLong}) {
    converttest::Document file("</script><p>after");
    ASSERT_TRUE(file.opened());
    RecordNode* tag = NewTagRecord("script");
    SetTagValue(tag, "src", src.c_str());
    HandleScriptTag(file.get(), context, page.conversion(), tag);
    DeleteTagRecord(&tag);
  }
  std::vector<std::string> listed;
  for (RecordNode* record = context->writer.scripts; record; record = record->next)
    listed.push_back(RecordData<ScriptFileData>(record)->src);
  EXPECT_EQ(listed, std::vector<std::string>{fits});
  const std::vector<converttest::Report> expected = {
      {REPORT_WARNING, IDS_LINK_SCRIPT_TOO_LONG, "<script src=\"" + tooLong.substr(0, 60) + "...\">", ""}};
  EXPECT_EQ(page.log.reports(), expected);
}

// A document's meta whose name is longer than a page's meta takes is left
// out, and said once, in the writing pass: cut, it would be another meta.
TEST(HandleMetaTag, AMetaNamedLongerThanAMetaTakesIsLeftOutAndReported) {
  PageDouble page;
  BuildContext* context = page.context.get();
  const std::string fits(32, 'm');
  const std::string tooLong = std::string(32, 'm') + "-and-more";
  for (int pass = 1; pass <= 2; ++pass) {
    context->pass = pass;
    for (const std::string& name : {fits, tooLong}) {
      RecordNode* tag = NewTagRecord("meta");
      SetTagValue(tag, "name", name.c_str());
      SetTagValue(tag, "content", name == fits ? "kept" : "cut");
      HandleMetaTag(nullptr, context, page.conversion(), tag);
      DeleteTagRecord(&tag);
    }
  }
  std::vector<std::string> collected;
  for (RecordNode* record = context->writer.metaTags; record; record = record->next)
    collected.push_back(std::string(RecordData<MetaData>(record)->name) + "=" + RecordData<MetaData>(record)->content);
  EXPECT_EQ(collected, std::vector<std::string>{fits + "=kept"});
  const std::vector<converttest::Report> expected = {{REPORT_WARNING, IDS_LINK_META_NAME_TOO_LONG, tooLong, ""}};
  EXPECT_EQ(page.log.reports(), expected);
}

// A page copied as it stands (a frame's page) is converted in the writing
// pass only, before or after the documents: its inline scripts still reach
// the project's script file once per build.
TEST(HandleScriptTag, APageCopiedAsItStandsWritesItsScriptsOncePerBuild) {
  struct Step {
    int pass;
    bool copyMode;
    const char* script;
  };
  struct Case {
    const char* order;
    std::vector<Step> steps;
    const char* file;
  };
  const Step document1{1, false, "var a;"}, document2{2, false, "var a;"}, copied{2, true, "var f;"};
  const Case cases[] = {
      {"the copied page alone", {copied}, "var f;\r\n\r\n"},
      {"the copied page before the documents", {copied, document1, document2}, "var f;\r\n\r\nvar a;\r\n\r\n"},
      {"the copied page after the documents", {document1, document2, copied}, "var a;\r\n\r\nvar f;\r\n\r\n"},
  };
  for (const Case& c : cases) {
    PageDouble page;
    BuildContext* context = page.context.get();
    for (int build = 0; build < 2; ++build) {
      DeleteAllFromLinkedList(&context->outputFiles);
      for (const Step& step : c.steps) {
        context->pass = step.pass;
        context->writer.singlePage = step.copyMode ? 1 : 0;
        converttest::Document file(std::string("<!--") + step.script + "--></script>");
        ASSERT_TRUE(file.opened());
        RecordNode* tag = NewTagRecord("script");
        HandleScriptTag(file.get(), context, page.conversion(), tag);
        DeleteTagRecord(&tag);
        DeleteAllFromLinkedList(&context->writer.scripts);
      }
      ASSERT_TRUE(PlaceInlineScripts(context)) << c.order;
    }
    context->writer.singlePage = 0;
    EXPECT_EQ(tsltest::ReadFileBytes(page.folder + "My Help.js"), c.file) << c.order;
  }
}

TEST(HandleBodyTag, TheDocumentsBodyIsTheModelOfEveryTopicsBody) {
  PageDouble page;
  BuildContext* context = page.context.get();
  page.Topic("Model");
  ASSERT_EQ(OpenTopicFile(context), 1);
  RecordNode* body = NewTagRecord("body");
  SetTagValue(body, "lang", "EN-US");
  SetTagValue(body, "onload", "old()");
  RecordNode* style = NewTagRecord("");
  SetTagValue(style, "tab-interval", "36.0pt");
  RecordData<TagRecord>(body)->style = style;
  HandleBodyTag(nullptr, context, page.conversion(), body);
  DeleteTagRecord(&body);
  ASSERT_NE(context->bodyTag, nullptr);
  CloseTopicFile(context);
  const std::string text = tsltest::ReadFileBytes(TopicFile(page));
  EXPECT_TRUE(Contains(text,
                       "<body style=\"tab-interval:36.0pt;\" lang=\"EN-US\" "
                       "class=\"tslmain\" onbeforeprint=\"JavaScript:TessalineOnBeforePrint();\" "
                       "onload=\"old();TessalineShowHide();\" "
                       "onafterprint=\"JavaScript:TessalineOnAfterPrint();\">"))
      << text;

  // The first document ended without closing its body; the next one's
  // pages take the next one's body.
  page.Topic("Next document", 1, "next.htm");
  ASSERT_EQ(OpenTopicFile(context), 1);
  RecordNode* next = NewTagRecord("body");
  SetTagValue(next, "lang", "FR");
  HandleBodyTag(nullptr, context, page.conversion(), next);
  DeleteTagRecord(&next);
  CloseTopicFile(context);
  const std::string nextText = tsltest::ReadFileBytes(TopicFile(page));
  EXPECT_TRUE(Contains(nextText, "<body lang=\"FR\" class=\"tslmain\"")) << nextText;
}

TEST(CopyMode, APageCopiedAsItStandsKeepsTheDocumentsOwnHeadAndBody) {
  PageDouble page;
  BuildContext* context = page.context.get();
  context->writer.singlePage = 1;
  TextBuffer* paragraph = ParagraphOf(context);
  ASSERT_TRUE(OpenTextBuffer(paragraph));
  tsltest::WriteFileBytes(page.folder + "frame.js", "var f;");
  ScriptFileData* script = nullptr;
  RecordNode* record = tsltest::NewRecord<ScriptFileData>(REC_SCRIPT_FILE, &script);
  tsltest::SetText(script->src, (page.folder + "frame.js").c_str());
  context->writer.scripts = record;
  page.Topic("Frame page", 1, "frame.htm");
  ASSERT_EQ(OpenTopicFile(context), 1);

  auto handle = [&](auto handler, const char* name, std::initializer_list<std::pair<const char*, const char*>> values) {
    RecordNode* tag = NewTagRecord(name);
    for (const auto& [attribute, value] : values) SetTagValue(tag, attribute, value);
    handler(nullptr, context, page.conversion(), tag);
    DeleteTagRecord(&tag);
  };
  WriteTopicHead(context, page.conversion());
  handle(HandleHeadTag, "head", {});
  handle(HandleMetaTag, "meta", {{"name", "a"}, {"content", "b"}});
  EXPECT_STREQ(paragraph->text, "<head><meta name=\"a\" content=\"b\" />");
  handle(HandleHeadTag, "/head", {});
  EXPECT_EQ(context->writer.scripts, nullptr);
  handle(HandleBodyTag, "body", {{"lang", "x"}});
  WriteBodyTag(context, page.conversion(), 0);
  handle(HandleBodyTag, "/body", {});
  EXPECT_STREQ(paragraph->text, "</head><body lang=\"x\"></body>");
  EXPECT_EQ(context->bodyTag, nullptr);
  WriteTopicEnd(context, page.conversion(), 0);
  ASSERT_NE(TopicFileWriter(context), nullptr) << "the html end tag ends the page";
  handle(HandleHtmlTag, "/html", {});
  EXPECT_EQ(TopicFileWriter(context), nullptr);
  CloseTextBuffer(paragraph);

  const std::string text = tsltest::ReadFileBytes(page.folder + "frame.htm");
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\"", 0), 0u) << text;
  EXPECT_TRUE(Contains(text, "<script type=\"text/javascript\" src=\"frame.js\">")) << text;
  EXPECT_FALSE(Contains(text, "tslmain")) << text;
  EXPECT_FALSE(Contains(text, "<title>")) << text;
  EXPECT_TRUE(page.log.reports().empty());
}

}  // namespace

/*
 * Page tests fill the build context of a PageDouble with records and flags, make a topic current
 * with Topic and take the page's text from WritePage. They then compare that text, the list of
 * proc calls or the build's reports with what is expected. Settings have to be in place before
 * WritePage runs, and one double can write several pages in turn, so state kept between the pages
 * of a build can be tested too. Tag handlers are run on their own through Handle, and their effect
 * is read from a page written later or, in the last test, from the records they changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/small_html_tag_reader.h"
#include "common/settings/settings.h"
#include "convert/build_services.h"
#include "convert/convert_string_ids.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/tests/page_double.h"
#include "convert/xsl/xsl_program.h"
#include "interfaces/record_flags.h"

namespace {

using pagetest::Contains;
using pagetest::PageDouble;
using pagetest::PageLines;
using pagetest::ProcCall;

// The golden page of the tests' fixtures; TSL_UPDATE_GOLDEN=1 rewrites it.
void ExpectGoldenPage(const std::string& page, const std::string& name) {
  const std::string path = converttest::FixturePath(name);
  // Update mode returns before the comparison, so such a run checks nothing about the page. The
  // new golden file has to be read by eye before it is kept.
  if (converttest::FolderFromEnvironment("TSL_UPDATE_GOLDEN") == "1") {
    ASSERT_TRUE(tsltest::WriteFileBytes(path, page));
    return;
  }
  // A failed ASSERT leaves just this helper, not the test that called it, so the caller's later
  // checks still run.
  ASSERT_TRUE(tsltest::FileExists(path)) << "missing golden file " << path;
  EXPECT_EQ(PageLines(page), PageLines(tsltest::ReadFileBytes(path))) << name;
}

// xmllint of the host system reads the page as XML; empty when it is well
// formed, else what it said (skipped where there is no xmllint).
std::string XmlProblems(const std::string& pagePath) {
  const std::string xmllint = HostSystemFile("/usr/bin/xmllint");
  // A host without xmllint gives the same empty answer as a well-formed page, so the caller's
  // check passes there without having proved anything.
  if (xmllint.empty()) return "";
  tsltest::TempDir dir;
  const std::string out = dir.file("lint.txt");
  // The option --nonet keeps xmllint from fetching the DTD named in the prologue, so the result
  // does not depend on a network. Both paths go through ProgramPath because xmllint belongs to the
  // host system and not to Windows.
  const std::string arguments = "--noout --nonet --output " +
                                QuoteCommandArgument(ProgramPath(out.c_str(), true)) + " " +
                                QuoteCommandArgument(ProgramPath(pagePath.c_str(), true));
  const ProgramRun run = RunOutsideProgram(xmllint.c_str(), arguments.c_str(), 30000);
  // The exit code counts only when exitKnown is set. A run whose end is unknown is reported as a
  // problem even if its code reads 0.
  if (run.exitKnown && run.exitCode == 0) return "";
  return "xmllint exit " + std::to_string(run.exitCode);
}

// A document's tag, as the walk would hand it to a handler.
RecordNode* Tag(const char* name, std::initializer_list<std::pair<const char*, const char*>> values) {
  // The values are set in the order of the list. The record belongs to the caller, who passes it
  // to Handle or frees it with DeleteTagRecord.
  RecordNode* tag = NewTagRecord(name);
  for (const auto& [attribute, value] : values) SetTagValue(tag, attribute, value);
  return tag;
}

// Takes over the tag: it is freed as soon as the handler returns, so a test must not use it
// afterwards. What a later page shows of it therefore comes from what the handler stored
// elsewhere.
void Handle(TopicTagHandler handler, PageDouble& page, RecordNode* tag) {
  handler(nullptr, page.context.get(), page.conversion(), tag);
  DeleteTagRecord(&tag);
}

TEST(TopicPage, WritesTheWholePageAroundATopic) {
  PageDouble page;
  RecordNode* metas = page.Project(REC_META_TAGS);
  PageDouble::Meta(metas, "Author", "Ann & Bob");
  PageDouble::Meta(metas, "Refresh", "30", 1);
  PageDouble::Meta(metas, "Empty", "");
  PageDouble::HeadFoot(page.Project(REC_HEADERS), 1);
  PageDouble::HeadFoot(page.Project(REC_FOOTERS), 2);
  page.Topic("Getting <started> & more");
  page.context->currentTopic->flags |= TOPIC_USES_POPUPS;  // a popup link was written
  page.headerLines = 1;

  // The accented letter is given as its two UTF-8 bytes. The blank after it also ends the hex
  // escape, which would otherwise swallow a following hex digit.
  const std::string text = page.WritePage("<p class=\"MsoNormal\">Hello, caf\xC3\xA9 world</p>");
  ExpectGoldenPage(text, "topic_page_golden.htm");
  // Topic was given no file name here, so the page lies in topic.htm, the name this path relies
  // on.
  EXPECT_EQ(XmlProblems(page.folder + "topic.htm"), "");
  EXPECT_TRUE(page.log.reports().empty());
  // The list holds the style sheet alone, although the script is in the folder as well. A copied
  // script therefore has to be looked for on disk and not in outputFiles.
  EXPECT_EQ(page.outputFiles, std::vector<std::string>{"My Help.css"});
  EXPECT_TRUE(tsltest::FileExists(page.folder + "Tessaline.js"));

  // Every proc hears the page's steps in order: head, body start, footers
  // before the page end, and the end of the body.
  const std::vector<ProcCall> expected = {
      {"engine", EXTM_WRITEDOCTYPE},
      {"header", EXTM_WRITEHEAD},
      {"footer", EXTM_WRITEHEAD},
      {"engine", EXTM_WRITEHEAD},
      {"engine", EXTM_GETONLOADSCRIPT},
      {"header", EXTM_ISINUSE},
      {"engine", EXTM_BODYSTARTED},
      {"header", EXTM_WRITEBODY},
      {"footer", EXTM_WRITEBODY},
      {"header", EXTM_WRITEBODYEND},
      {"footer", EXTM_WRITEBODYEND},
      {"engine", EXTM_WRITEBODYEND},
  };
  // The whole list is compared, so a call too many, a missing one or two in the wrong order fails
  // the test, not just an unknown message.
  EXPECT_EQ(page.calls, expected);
}

TEST(TopicPage, APopupTopicHasNoEventsAndNoFurniture) {
  PageDouble page;
  PageDouble::HeadFoot(page.Project(REC_HEADERS), 1);
  PageDouble::HeadFoot(page.Project(REC_FOOTERS), 2);
  // Levels 9 and 10 both have to give a popup page. One double serves both rounds, so the calls of
  // the first are cleared before the second is judged.
  for (int level : {9, 10}) {
    page.calls.clear();
    page.Topic("Note", level);
    const std::string text = page.WritePage();
    EXPECT_TRUE(Contains(text, "<body class=\"tslpopup\">")) << text;
    EXPECT_FALSE(Contains(text, "onload")) << text;
    EXPECT_FALSE(Contains(text, "onbeforeprint")) << text;
    // The project does have a header and a footer, so their procs would show up here if the page
    // asked them anything, even whether they are in use.
    for (const ProcCall& call : page.calls) EXPECT_EQ(call.proc, "engine") << call.message;
  }
}

TEST(TopicPage, ScriptFreeOutputHasNoScripts) {
  PageDouble page;
  page.context->noScript = 1;
  // The project gets an inline script of its own. The missing script element then proves that both
  // this one and the page's usual script are left out, not merely that there was nothing to write.
  RecordNode* scripts = page.Project(REC_SCRIPTS);
  ScriptInlineData* inlineScript = nullptr;
  RecordNode* record = tsltest::NewRecord<ScriptInlineData>(REC_SCRIPT_INLINE, &inlineScript);
  tsltest::SetText(inlineScript->text, "var x = 1;");
  AppendToLinkedList(&scripts->child, scripts, record, nullptr);
  page.Topic("Plain");
  const std::string text = page.WritePage();
  EXPECT_FALSE(Contains(text, "<script")) << text;
  EXPECT_FALSE(Contains(text, "onload")) << text;
  // The page is still an ordinary topic page: losing its scripts does not turn its body into that
  // of a popup.
  EXPECT_TRUE(Contains(text, "<body class=\"tslmain\">")) << text;
}

// A page double whose build copies with the build's own copier from a
// program folder that lacks the page script. The program folder set here
// must not reach the other tests that share the Wine prefix's user
// registry.
struct ScriptlessProgram {
  // Members are built in this order and destroyed in reverse, so the private registry is in place
  // before the constructor writes ProgramDir and outlives both the page and the program folder.
  tsltest::PrivateUserRegistry registry;
  PageDouble page;
  tsltest::TempDir program;
  ScriptlessProgram() {
    // This has to be set before the first page is written, because the double's own copier would
    // not look in the program folder.
    page.context->services.CopyFileToOutput = CopyFileToOutput;
    // EXPECT is used because a fatal ASSERT returns from its function with a value, which a
    // constructor does not allow.
    EXPECT_TRUE(WriteOption(program.path().c_str(), "ProgramDir"));
  }
  // The one warning the build gives of the missing script.
  std::vector<converttest::Report> Warning() const {
    // The report names the full path on disk, while the page may hold the bare file name only. The
    // tests check both sides of that difference.
    return {{REPORT_WARNING, IDS_CONVERT_FILE_MISSING, program.path() + "\\Tessaline.js"}};
  }
};

constexpr char kScriptElement[] = "<script type=\"text/javascript\" src=\"Tessaline.js\">";

// The build's own copier resolves a missing file to its full path; the page
// must still name the file only and the build must say it is missing.
TEST(TopicPage, AMissingProgramScriptIsReportedAndNeverLinkedByItsDiskPath) {
  ScriptlessProgram build;
  build.page.Topic("Alone");
  const std::string text = build.page.WritePage();
  EXPECT_TRUE(Contains(text, kScriptElement)) << text;
  // Only the last part of the temporary folder's path is searched for. It has no separators, so it
  // is found whether the path was written with backslashes, slashes or as a URL.
  const std::string folderName = build.program.path().substr(build.program.path().rfind('\\') + 1);
  EXPECT_FALSE(Contains(text, folderName)) << text;
  EXPECT_EQ(build.page.log.reports(), build.Warning());
}

// Every page of a build links the one copy: a script the program folder
// lacks is said once a build, not once for each page that links it.
TEST(TopicPage, AMissingProgramScriptIsSaidOnceForAllThePagesOfABuild) {
  // One build serves the three pages on purpose, since a new double for each page would start with
  // an empty log and could not show a repeated warning.
  ScriptlessProgram build;
  for (const char* file : {"one.htm", "two.htm", "three.htm"}) {
    build.page.Topic(file, 1, file);
    const std::string text = build.page.WritePage();
    EXPECT_TRUE(Contains(text, kScriptElement)) << file << text;
  }
  // Checked after the loop against a list of one report: three pages that each link the script
  // must add up to a single warning, with nothing else reported.
  EXPECT_EQ(build.page.log.reports(), build.Warning());
}

TEST(TopicPage, MetasOfTheDocumentFollowTheProjectsAndYieldToThem) {
  PageDouble page;
  RecordNode* project = page.Project(REC_META_TAGS);
  // Written in small letters here and in capitals in the document's tag below. The project's value
  // wins, so the names are matched without regard to case, and the project's spelling is the one
  // written.
  PageDouble::Meta(project, "description", "Project help");
  PageDouble::Meta(project, "Generator", "Our own");
  page.Links()->flags = LINKS_KEYWORD_METAS;
  TopicRecord* topic = page.Topic("Printing");
  IndexEntry* entry = nullptr;
  // Each NewRecord call points entry at the new record's data, so the text must be set before the
  // next call moves it on.
  RecordNode* keywords[2] = {tsltest::NewRecord<IndexEntry>(REC_INDEX_ENTRY, &entry), nullptr};
  tsltest::SetText(entry->keyword, "printing, setup");
  keywords[1] = tsltest::NewRecord<IndexEntry>(REC_INDEX_ENTRY, &entry);
  tsltest::SetText(entry->keyword, "paper <A4>");
  // The two keywords stand in separate slots of the topic, yet end up in one meta joined by a
  // comma and a blank. The comma inside the first is kept as it is, giving "printing, setup,
  // paper" and then the escaped A4.
  topic->keywords[0] = keywords[0];
  topic->keywords[1] = keywords[1];

  // ProgId gets no line among the expected metas. What the document's tags leave behind besides
  // metas is the writer's wordDocument mark, checked below.
  Handle(HandleMetaTag, page, Tag("meta", {{"name", "ProgId"}, {"content", "Word.Document"}}));
  Handle(HandleMetaTag, page, Tag("meta", {{"name", "Originator"}, {"content", "Word 9"}}));
  // A second meta of the same name replaces the first instead of adding a line, so "Word 10" is
  // expected once and "Word 9" not at all.
  Handle(HandleMetaTag, page, Tag("meta", {{"name", "Originator"}, {"content", "Word 10"}}));
  Handle(HandleMetaTag, page, Tag("meta", {{"name", "DESCRIPTION"}, {"content", "From Word"}}));
  // The page writes its own Content-Type with the charset it is really saved in. The document's
  // must not appear beside it, or a browser could be told two things.
  Handle(HandleMetaTag, page, Tag("meta", {{"http-equiv", "Content-Type"}, {"content", "text/html"}}));
  EXPECT_EQ(page.context->writer.wordDocument, 1);

  const std::vector<std::string> lines = PageLines(page.WritePage());
  std::vector<std::string> metas;
  for (const std::string& line : lines)
    if (line.find("<meta") != std::string::npos) metas.push_back(line);
  const std::vector<std::string> expected = {
      "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />",
      "    <meta name=\"description\" content=\"Project help\" />",
      "    <meta name=\"Generator\" content=\"Our own\" />",
      "    <meta name=\"Originator\" content=\"Word 10\" />",
      "    <meta name=\"keywords\" content=\"printing, setup, paper &#60;A4&#62;\" />",
  };
  // Order is part of the check: the page's own Content-Type first, then the project's metas, the
  // document's remaining one and the keywords last.
  EXPECT_EQ(metas, expected);
  DeleteAllFromLinkedList(&keywords[0]);
  DeleteAllFromLinkedList(&keywords[1]);
}

TEST(TopicPage, TheTitleMaskTakesOnlyTheTitleAndIsEscapedOnce) {
  struct Case {
    const char* mask;
    const char* title;
    const char* line;
  };
  // An empty mask gives the title alone. In the third mask %d and %n stay as typed, %% becomes one
  // percent sign and each %s takes the title, so "x" gives "%d %n 100% xx". An ampersand must come
  // out as &#38; and not be escaped again when the mask is filled.
  const Case cases[] = {
      {"", "Tips & <tricks>", "    <title>Tips &#38; &#60;tricks&#62;</title>"},
      {"Help - %s", "A \"quoted\" title", "    <title>Help - A &#34;quoted&#34; title</title>"},
      {"%d %n 100%% %s%s", "x", "    <title>%d %n 100% xx</title>"},
  };
  for (const Case& c : cases) {
    // A new double for each case keeps one mask from reaching the next. If no title line is
    // written, title stays empty and the comparison fails.
    PageDouble page;
    tsltest::SetText(page.Links()->mask, c.mask);
    page.Topic(c.title);
    const std::vector<std::string> lines = PageLines(page.WritePage());
    std::string title;
    for (const std::string& line : lines)
      if (line.find("<title>") != std::string::npos) title = line;
    EXPECT_EQ(title, c.line) << c.mask;
  }
}

TEST(TopicPage, AGroupCutByTheSplitIsClosedAndOpenedAgain) {
  PageDouble page;
  RecordNode* span = Tag("span", {{"class", "note"}});
  RecordNode* suppressed = Tag("div", {{"id", "DIV_x"}});
  suppressed->flags |= TAG_SUPPRESSED;
  // Index 0 is the outermost open group, so the div lies inside the span. groupDepth has to match
  // the number of filled slots, since it tells how many groups are open where the split falls.
  page.context->writer.groupStack[0] = span;
  page.context->writer.groupStack[1] = suppressed;
  page.context->writer.groupDepth = 2;

  page.Topic("First", 1, "first.htm");
  // The text opens the span but never closes it, so the closing tag found below can only have come
  // from the end of the page.
  const std::string first = page.WritePage("<p><span class=\"note\">one");
  page.Topic("Second", 1, "second.htm");
  // The mirror image: the text closes a span it never opened, which is well-formed only because
  // the start of the page opens the group again.
  const std::string second = page.WritePage("two</span></p>");

  EXPECT_TRUE(Contains(first, "one</span>")) << first;
  EXPECT_FALSE(Contains(first, "DIV_x")) << first;
  // The suppressed group's mark is cleared when its page ends, so the next
  // page writes it whole.
  EXPECT_TRUE(Contains(second, "<body class=\"tslmain\"")) << second;
  EXPECT_TRUE(Contains(second, "<span class=\"note\">")) << second;
  EXPECT_TRUE(Contains(second, "<div id=\"DIV_x\">")) << second;
  // The span is closed outside the div it holds: the page writer ends the
  // div first, so the page stays well-formed.
  const size_t two = second.find("two");
  ASSERT_NE(two, std::string::npos) << second;
  // Both searches start at "two", past the tags of the page's start. A missing div end gives npos,
  // the largest value, and fails here. A missing span end would pass, which is why the next line
  // checks it separately.
  EXPECT_LT(second.find("</div>", two), second.find("</span>", two)) << second;
  EXPECT_NE(second.find("</span>", two), std::string::npos) << second;
  EXPECT_EQ(suppressed->flags & TAG_SUPPRESSED, 0u);
  // The test made these two records and frees them itself, after the last page that uses the group
  // stack has been written.
  DeleteTagRecord(&span);
  DeleteTagRecord(&suppressed);
}

TEST(TopicPage, StyleSheetsOfTheProjectAreCopiedAndLinked) {
  PageDouble page;
  tsltest::TempDir sheets;
  // The blank and the capital extension are deliberate: the link must escape the blank as %20 and
  // keep the letters' case.
  const std::string css = sheets.file("Print Look.CSS");
  tsltest::WriteFileBytes(css, "p { color: red }");
  RecordNode* files = page.Project(REC_STYLESHEET_FILES);
  struct Sheet {
    std::string src;
    int media;
  };
  // The second sheet is never written to disk, so its copy fails. Media 2 comes out as
  // media="print" on the first sheet's link.
  for (const Sheet& sheet : {Sheet{css, 2}, Sheet{sheets.file("missing.css"), 1}}) {
    StylesheetData* data = nullptr;
    RecordNode* record = tsltest::NewRecord<StylesheetData>(REC_STYLESHEET, &data);
    tsltest::SetText(data->src, sheet.src.c_str());
    data->media = sheet.media;
    AppendToLinkedList(&files->child, files, record, nullptr);
  }
  page.Topic("Styled");
  const std::string text = page.WritePage();
  EXPECT_TRUE(Contains(text, "<link rel=\"StyleSheet\" type=\"text/css\" href=\"My%20Help.css\" />"))
      << text;
  EXPECT_TRUE(Contains(text,
                       "<link rel=\"StyleSheet\" type=\"text/css\" media=\"print\" "
                       "href=\"Print%20Look.CSS\" />"))
      << text;
  // A link to a sheet that is not in the output would be dead, so neither its name nor its path
  // may appear in the page.
  EXPECT_FALSE(Contains(text, "missing")) << text;
  // The sheet that could not be copied is not tried again.
  EXPECT_NE(files->child->next->flags & STYLESHEET_FAILED, 0u);
}

TEST(TopicPage, ThePrologueIsTheEnginesOrTheServicesNeverBoth) {
  using Prologue = PageDouble::Prologue;
  struct Case {
    Prologue engine;
    int html32;
    std::vector<std::string> lines;  // the page's first lines
  };
  // With the engine's prologue, written either way, the page has no second one. With none from the
  // engine, html32 chooses: 1 gives the HTML 3.2 doctype and a plain html element, 0 gives the XML
  // declaration, the XHTML doctype and the namespace.
  const Case cases[] = {
      {Prologue::ThroughPage, 0, {"<!DOCTYPE html>", "<html>", "  <head>"}},
      {Prologue::IntoBuffer, 0, {"<!DOCTYPE html>", "<html>", "  <head>"}},
      {Prologue::None, 1, {"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2//EN\">", "<html>", "  <head>"}},
      {Prologue::None, 0, {"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
                           "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">",
                           "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">"}},
  };
  for (const Case& c : cases) {
    PageDouble page;
    page.enginePrologue = c.engine;
    page.context->html32 = c.html32;
    page.Topic("Prologue");
    const std::vector<std::string> lines = PageLines(page.WritePage());
    // This must be an ASSERT: the next statement steps as many lines into the page as the case
    // lists, which would run past the end of a shorter page.
    ASSERT_GE(lines.size(), c.lines.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + c.lines.size()), c.lines)
        << static_cast<int>(c.engine) << " " << c.html32;
  }
}

TEST(TopicPage, XmlTopicsLinkTheirXslStyleSheets) {
  PageDouble page;
  page.context->xslTransform = 1;
  tsltest::TempDir sheets;
  RecordNode* files = page.Project(REC_STYLESHEET_FILES);
  struct Sheet {
    const char* name;
    int kind;
  };
  // Two of the four sheets are to be linked: the linked kind and the kind that is both. The
  // applied kind is not linked, and gone.xsl has the right kind but no file.
  for (const Sheet& sheet : {Sheet{"Linked.XSL", SHEET_XSL_LINKED}, Sheet{"applied.xsl", SHEET_XSL_APPLIED},
                             Sheet{"both.xsl", SHEET_XSL_BOTH}, Sheet{"gone.xsl", SHEET_XSL_LINKED}}) {
    if (std::string(sheet.name) != "gone.xsl") tsltest::WriteFileBytes(sheets.file(sheet.name), "<x/>");
    StylesheetData* data = nullptr;
    RecordNode* record = tsltest::NewRecord<StylesheetData>(REC_STYLESHEET, &data);
    tsltest::SetText(data->src, sheets.file(sheet.name).c_str());
    tsltest::SetText(data->exe, sheets.file("no program.exe").c_str());
    data->kind = sheet.kind;
    AppendToLinkedList(&files->child, files, record, nullptr);
  }
  page.Topic("Xml");
  const std::vector<std::string> lines = PageLines(page.WritePage());
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "<?xml-stylesheet type=\"text/xsl\" href=\"Linked.XSL\"?>");
  EXPECT_EQ(lines[2], "<?xml-stylesheet type=\"text/xsl\" href=\"both.xsl\"?>");
  // A search by rfind that may start only at position 0 asks whether the line begins with the
  // doctype, whatever follows it.
  EXPECT_EQ(lines[3].rfind("<!DOCTYPE", 0), 0u) << lines[3];
}

TEST(TopicPage, ThePageStyleAddsItsOwnAndOverridesTheProjects) {
  PageDouble page;
  PageDouble::HeadFoot(page.Project(REC_HEADERS), 1);
  PageDouble::HeadFoot(page.Project(REC_FOOTERS), 2);
  PageDouble::Meta(page.Project(REC_META_TAGS), "Author", "Project");
  ClassData* style = nullptr;
  RecordNode* pageStyle = tsltest::NewRecord<ClassData>(REC_CLASS, &style);
  // The page style chooses the same header proc: it is asked once, as the
  // page style's.
  PageDouble::HeadFoot(PageDouble::Folder(pageStyle, REC_HEADERS), 1);
  PageDouble::Meta(PageDouble::Folder(pageStyle, REC_META_TAGS), "Author", "Page style");
  RecordNode* properties = PageDouble::Folder(pageStyle, REC_PAGE_PROPERTIES);
  struct Event {
    const char* name;
    const char* script;
    uint32_t flags;
  };
  // Three ways a page style can touch an event. The onload script is added after the page's own,
  // the record with flags 0 and no script leaves onbeforeprint out of the body tag, and onclick,
  // which the page does not set itself, is added.
  for (const Event& event : {Event{"onload", "pageInit()", 1}, Event{"onbeforeprint", "", 0},
                             Event{"onclick", "clicked()", 1}}) {
    EventData* data = nullptr;
    RecordNode* record = tsltest::NewRecord<EventData>(REC_EVENT, &data);
    record->flags = event.flags;
    tsltest::SetText(data->name, event.name);
    tsltest::SetText(data->script, event.script);
    AppendToLinkedList(&properties->child, properties, record, nullptr);
  }
  // The topic only points at the page style. The test keeps it and frees it after the page has
  // been written and checked.
  page.Topic("Styled")->pageStyle = pageStyle;

  const std::string text = page.WritePage();
  EXPECT_TRUE(Contains(text, "<meta name=\"Author\" content=\"Page style\" />")) << text;
  EXPECT_FALSE(Contains(text, "content=\"Project\"")) << text;
  // The events of the page style are merged last: a changed attribute
  // moves to the end.
  EXPECT_TRUE(Contains(text,
                       "<body class=\"tslmain\" "
                       "onafterprint=\"JavaScript:TessalineOnAfterPrint();\" "
                       "onload=\"TessalineShowHide();pageInit()\" onclick=\"clicked()\">"))
      << text;
  const std::vector<ProcCall> expected = {
      {"engine", EXTM_WRITEDOCTYPE},
      {"header", EXTM_WRITEHEAD},
      {"footer", EXTM_WRITEHEAD},
      {"engine", EXTM_WRITEHEAD},
      {"engine", EXTM_GETONLOADSCRIPT},
      {"header", EXTM_ISINUSE},
      {"engine", EXTM_BODYSTARTED},
      {"header", EXTM_WRITEBODY},
      {"footer", EXTM_WRITEBODY},
      {"header", EXTM_WRITEBODYEND},
      {"footer", EXTM_WRITEBODYEND},
      {"engine", EXTM_WRITEBODYEND},
  };
  // The header proc is named by both the project and the page style, yet each of its messages is
  // heard once. The footer, which the page style does not name, still comes from the project.
  EXPECT_EQ(page.calls, expected);
  DeleteAllFromLinkedList(&pageStyle);
}

// A rule for the plain body applies to every page, and the onload the
// document gave its body (with what the rule added) runs before the
// page's own scripts instead of being replaced by them.
TEST(TopicPage, RulesForTheBodyApplyAndItsOwnOnloadIsKept) {
  PageDouble page;
  RecordNode* rules = tsltest::NewPlainRecord(0, REC_HTML_TAGS);
  AppendToLinkedList(&page.context->globalProperties, nullptr, rules, nullptr);
  HtmlTagData* rule = nullptr;
  RecordNode* body = tsltest::NewRecord<HtmlTagData>(REC_HTML_TAG, &rule);
  tsltest::SetText(rule->name, "body");
  rule->cssMode = 1;
  AppendToLinkedList(&rules->child, rules, body, nullptr);
  // An "on" record of the rule (parameter or event), named and valued.
  const auto add = [body](auto* data, int16_t type, const char* name) {
    // The pointer passed in is null and serves to choose the data type; NewRecord then points it
    // at the new record's data, which is returned so that the caller can fill in the value.
    RecordNode* record = tsltest::NewRecord(type, &data);
    record->flags = 1;
    tsltest::SetText(data->name, name);
    AppendToLinkedList(&body->child, body, record, nullptr);
    return data;
  };
  // The two types keep their text in different fields, value for a parameter and script for an
  // event, so the lambda sets the common name and leaves the rest to the caller.
  tsltest::SetText(add(static_cast<ParameterData*>(nullptr), REC_PARAMETER, "title")->value, "Help");
  tsltest::SetText(add(static_cast<EventData*>(nullptr), REC_EVENT, "onload")->script, "ruled()");
  page.context->bodyTag = Tag("body", {{"onload", "init()"}});
  page.Topic("Ruled");

  const std::string text = page.WritePage();
  EXPECT_TRUE(Contains(text, "class=\"tslmain\"")) << text;
  EXPECT_TRUE(Contains(text, "title=\"Help\"")) << text;
  // Neither "init()" nor "ruled()" ends in a semicolon, so one is put after each when the scripts
  // are joined. Without it the attribute would not be valid script.
  EXPECT_TRUE(Contains(text, "onload=\"init();ruled();TessalineShowHide();\"")) << text;
}

TEST(TopicPage, KitBuildsCallTheKitsScripts) {
  PageDouble page;
  RecordNode* kitProject = tsltest::NewPlainRecord(0, REC_ZEP_PROJECT);
  // A kit project in the context is what switches the page to the kit's script names. The record
  // stays the test's own and is freed at the end.
  page.context->kitProject = kitProject;
  TopicRecord* topic = page.Topic("Kit topic");
  topic->options |= TOPIC_OPTION_BANNER;
  // The number reaches the page as the argument of ZepBanner, so 3 here has to match the 3 in the
  // expected onload.
  topic->titleLines = 3;  // the topic style's title area
  page.context->currentTopic->flags |= TOPIC_USES_POPUPS;
  const std::string text = page.WritePage();
  EXPECT_TRUE(Contains(text,
                       "onbeforeprint=\"JavaScript:ZepOnBeforePrint();\" "
                       "onload=\"ZepBanner(3);\" "
                       "onafterprint=\"JavaScript:ZepOnAfterPrint();\""))
      << text;
  EXPECT_TRUE(Contains(text, "<div id=\"ZepPopup\" class=\"ZepPopup\">")) << text;
  EXPECT_TRUE(Contains(text, "<iframe id=\"ZepPopupIFrame\" name=\"ZepPopupIFrameName\"")) << text;
  EXPECT_TRUE(Contains(text, "src=\"ZEP.js\"")) << text;
  DeleteAllFromLinkedList(&kitProject);
}

// A toc-item whose page styles hold one class record of that class.
RecordNode* DocumentWithPageStyle(const char* className, RecordNode** styleClass) {
  TocItemData* item = nullptr;
  RecordNode* tocItem = tsltest::NewRecord<TocItemData>(REC_TOC_ITEM, &item);
  RecordNode* folder = tsltest::NewPlainRecord(0, REC_PAGE_STYLES);
  // The folder hangs on the item's fileLayout and not among its children, so a test has to free it
  // separately. The class handed back through styleClass belongs to the folder and must not be
  // freed on its own.
  item->fileLayout = folder;
  ClassData* data = nullptr;
  *styleClass = tsltest::NewRecord<ClassData>(REC_CLASS, &data);
  tsltest::SetText(data->tag, "p");
  tsltest::SetText(data->className, className);
  AppendToLinkedList(&folder->child, folder, *styleClass, nullptr);
  return tocItem;
}

TEST(HandleHeadTag, TheBuildsRulesAreTiedToEachDocumentsOwnStyleClasses) {
  PageDouble page;
  RecordNode* firstClass = nullptr;
  RecordNode* secondClass = nullptr;
  RecordNode* first = DocumentWithPageStyle("Heading", &firstClass);
  RecordNode* second = DocumentWithPageStyle("Heading", &secondClass);
  // A rule's name is the class name with a dot before it, so ".Heading" matches the class
  // "Heading" in both documents, while ".Other" matches neither.
  RecordNode* heading = NewTagRecord(".Heading");
  heading->flags = TAG_CLASS_RULE;
  RecordNode* other = NewTagRecord(".Other");
  other->flags = TAG_CLASS_RULE;
  // Starts with a pointer left from elsewhere. The handlers must clear it when the current
  // document has no such class, or the rule would keep pointing into another document's records.
  RecordData<TagRecord>(other)->styleClass = firstClass;
  AppendToLinkedList(&page.context->cssRecords, nullptr, heading, nullptr);
  AppendToLinkedList(&page.context->cssRecords, nullptr, other, nullptr);

  const std::pair<RecordNode*, RecordNode*> documents[] = {{first, firstClass}, {second, secondClass}};
  for (const auto& [tocItem, styleClass] : documents) {
    // The current item decides whose classes are searched, so it is set before the head tags are
    // handled.
    page.context->currentTocItem = tocItem;
    Handle(HandleHeadTag, page, NewTagRecord("head"));
    Handle(HandleHeadTag, page, NewTagRecord("/head"));
    // In the second round the pointer must have moved from the first document's class to the
    // second's, although both classes have the same name. A rule that kept its first match would
    // fail here.
    EXPECT_EQ(RecordData<TagRecord>(heading)->styleClass, styleClass);
    EXPECT_EQ(RecordData<TagRecord>(other)->styleClass, nullptr);
  }
  DeleteAllFromLinkedList(&page.context->cssRecords);
  for (RecordNode* tocItem : {first, second}) {
    // The folder is reached through the item, so it has to be freed before the item is.
    DeleteAllFromLinkedList(&RecordData<TocItemData>(tocItem)->fileLayout);
    DeleteAllFromLinkedList(&tocItem);
  }
}

}  // namespace

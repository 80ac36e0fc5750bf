// Importing a standard Word document into a kit project: the topics its
// headings make and where they are placed, the links, index terms and
// pictures, the Word HTML written for the kit document, and the pages and
// calls that import nothing. The kit's code runs in the test's process on a
// new project in a scratch folder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/record_types.h"
#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/tests/kit_in_process.h"
#include "kit/records/command_records.h"
#include "interfaces/tslzep.h"

namespace {

using kit::Kit;

// StartKitInProcess gets this in place of a property sheet: it answers IDCANCEL at once for
// whatever record it is given, so no dialog holds up a test.
INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

// A page as Word saves it around the body given, in the charset given.
std::string WordPage(const std::string& body, const char* charset = "windows-1252") {
  // The charset is only a label here: nothing is converted, so the body must already hold bytes of
  // that code page. Tests lean on details of this frame: the @page rule and div.WordSection1 are
  // looked for in the result, and "<body " with its blank is where a background attribute is put
  // in. The text after the body is 34 characters long, which matters where a test cuts the page's
  // end off.
  return std::string(
             "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"\r\n"
             "xmlns=\"http://www.w3.org/TR/REC-html40\">\r\n\r\n<head>\r\n"
             "<meta http-equiv=Content-Type content=\"text/html; charset=") +
         charset +
         "\">\r\n<meta name=Generator content=\"Microsoft Word 15\">\r\n<title>Page</title>\r\n"
         "<style>\r\n<!--\r\n /* Style Definitions */\r\n h1\r\n\t{mso-style-priority:9;\r\n\tfont-size:16.0pt;}\r\n"
         "@page WordSection1\r\n\t{size:595.3pt 841.9pt;\r\n\tmargin:72.0pt 72.0pt 72.0pt 72.0pt;}\r\n"
         "div.WordSection1\r\n\t{page:WordSection1;}\r\n-->\r\n</style>\r\n</head>\r\n\r\n"
         "<body lang=EN-US style='tab-interval:36.0pt'>\r\n\r\n<div class=WordSection1>\r\n\r\n" +
         body + "\r\n\r\n</div>\r\n\r\n</body>\r\n\r\n</html>\r\n";
}

// The topics below a folder as "title(child,child),title".
std::string Outline(const RecordNode* folder) {
  // A null folder and an empty one both give "". The result is in list order, so a topic in the
  // wrong place changes the text as much as a missing one.
  std::string text;
  for (const RecordNode* topic = folder ? folder->child : nullptr; topic; topic = topic->next) {
    if (!text.empty()) text += ",";
    text += RecordData<ZepTopicData>(topic)->title;
    // The first child's type decides whether the recursion goes down, as a topic may own records
    // of other types that must not be read as ZepTopicData. Below that point the siblings are
    // taken to be topics without another check.
    if (topic->child && topic->child->type == REC_ZEP_TOPIC) text += "(" + Outline(topic) + ")";
  }
  return text;
}

// The search moves on by one character, not by the length of the piece, so overlapping finds
// count: "aa" is in "aaa" twice. The pieces used here cannot overlap themselves.
size_t Count(const std::string& text, const std::string& piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

// Each test starts with a scratch folder and a new project of its own. The tests write a page into
// Word, import it to Documents, then compare two results that must agree: the records below
// Kit().project and the page written beside the target. Records belong to the project, so the
// pointers the helpers return are good only until it is freed.
class KitImport : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test's body, which would otherwise read a project
    // that was never set up; TearDown still runs.
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), folder_.file("manual.zep"), NoSheet));
    // Images is not made here: the import has to create it, and one test puts a plain file of that
    // name in its place.
    CreateDirectoryA(folder_.file("Documents").c_str(), nullptr);
    CreateDirectoryA(folder_.file("Word").c_str(), nullptr);
  }
  void TearDown() override { kittest::StopKitInProcess(); }

  // Read anew on each call, because some tests free the project and create another; a pointer kept
  // across that step would dangle.
  ZepProjectData* Project() { return RecordData<ZepProjectData>(Kit().project); }
  // No chapter.doc is written to this folder. The import is called with the document's name and
  // reads the page saved beside it, chapter.htm.
  std::string Source() { return folder_.file("Word\\chapter.doc"); }
  // This is also a .doc name that becomes the document record's href, while the import's output is
  // chapter.htm in the same folder, which Written() reads.
  std::string Target() { return folder_.file("Documents\\chapter.doc"); }
  std::string Written() { return tsltest::ReadFileBytes(folder_.file("Documents\\chapter.htm")); }
  // Returns 0 on success, otherwise the string id (IDS_...) of the message for the failure. The
  // write is checked with EXPECT because ASSERT cannot be used in a function that returns a value;
  // the import therefore runs even when the write failed. A later call replaces the source page.
  int Import(const std::string& page) {
    EXPECT_TRUE(tsltest::WriteFileBytes(folder_.file("Word\\chapter.htm"), page));
    return ImportStandardDocument(nullptr, Source().c_str(), Target().c_str());
  }
  // Takes direct children only, in list order, and gives an empty vector for a null folder.
  // Callers check the size with ASSERT before they index into it.
  std::vector<RecordNode*> Children(RecordNode* folder) {
    std::vector<RecordNode*> records;
    for (RecordNode* record = folder ? folder->child : nullptr; record; record = record->next) records.push_back(record);
    return records;
  }

  hosttest::HostBinding host_;
  tsltest::TempDir folder_;
};

TEST_F(KitImport, EachHeadingBecomesATopicPlacedByItsLevel) {
  // The outlines follow from a heading hanging below the nearest earlier one of a higher rank. In
  // the second case the h3 has nothing above it and stands at the root, Top (h1) starts a new
  // root, Skips one (h4) goes below Middle (h2), and the next h2 returns to Top. Level 9,
  // PopupNote and glossaryTerm leave the contents for folders of their own. A heading in a table
  // cell makes no topic.
  struct Case {
    const char* name;
    std::string body;
    const char* contents;       // zepintoc
    const char* notInContents;  // zepnottoc
    const char* popups;         // zeprichtext
    const char* glossary;       // zepautolink
  } cases[] = {
      {"every level",
       "<h1>One</h1>\r\n<h2>Two</h2>\r\n<h3>Three</h3>\r\n<h4>Four</h4>\r\n<h5>Five</h5>\r\n<h6>Six</h6>\r\n"
       "<p class=MsoHeading7>Seven</p>\r\n<p class=MsoHeading8>Eight</p>\r\n<p class=MsoHeading9>Nine</p>\r\n"
       "<p class=PopupNote>A popup</p>\r\n<p class=glossaryTerm>A term</p>\r\n<p class=MsoNormal>Text</p>",
       "One(Two(Three(Four(Five(Six(Seven(Eight)))))))", "Nine", "A popup", "A term"},
      {"a first heading below level 1 and levels skipped",
       "<h3>Starts low</h3>\r\n<h1>Top</h1>\r\n<h2>Middle</h2>\r\n<h4>Skips one</h4>\r\n<h2>Again</h2>",
       "Starts low,Top(Middle(Skips one),Again)", "", "", ""},
      {"a heading's class wins over its name",
       "<h1 class=MsoHeading9>Outside</h1>\r\n<h2 class=MsoNormal>Plain</h2>\r\n<p class=MsoHeading8>Deep</p>",
       "Deep", "Outside", "", ""},
      {"headings without text",
       "<h1></h1>\r\n<h1><a name=\"_Toc1\"></a></h1>\r\n<h2>&nbsp;</h2>\r\n<h1>Real</h1>\r\n<h2> </h2>",
       "Real", "", "", ""},
      {"a heading inside a table",
       "<h1>Before</h1>\r\n<table><tr><td><h2>In a cell</h2></td></tr></table>\r\n<h2>After</h2>",
       "Before(After)", "", "", ""},
      {"markup and list numbers inside a heading",
       "<h1><![if !supportLists]><span>1.<span style='font:7.0pt \"Times New Roman\"'>&nbsp;</span></span>"
       "<![endif]><span lang=FR>Caf&eacute; &amp; <b>bold</b></span></h1>",
       "Café & bold", "", "", ""},
      {"a page without headings", "<p class=MsoNormal>Only text.</p>", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole table, so each case needs its own new project. Otherwise
    // topics would pile up, and the second import would be refused because its target is already a
    // document of the project.
    kit::FreeProject(kit::Kit(), &Kit().project);
    kit::CreateNewProject(kit::Kit(), &Kit().project);
    // An old page does not stop an import, but if this case wrote none, Written() would return the
    // page of the case before.
    DeleteFileA(folder_.file("Documents\\chapter.htm").c_str());
    ASSERT_EQ(Import(WordPage(c.body)), 0);
    // The four folders are compared in each case, so a topic that lands in the wrong one fails
    // twice: missing here, unexpected there.
    EXPECT_EQ(Outline(Project()->inToc), c.contents);
    EXPECT_EQ(Outline(Project()->notInToc), c.notInContents);
    EXPECT_EQ(Outline(Project()->richText), c.popups);
    EXPECT_EQ(Outline(Project()->autoLink), c.glossary);
    const std::string written = Written();
    // Counts topic fields in the page, whichever folder their topics went to. The first case has
    // eight in the contents and one in each other folder, so 11 fields and 10 page breaks. The
    // test for zero below is needed because size_t would wrap around for the page without
    // headings.
    const size_t topics = Count(written, "<span style='display:none;mso-hide:all'>TOP");
    // Every topic after the first starts on a new page of the document.
    EXPECT_EQ(Count(written, "page-break-before:always"), topics ? topics - 1 : 0);
    // The document joins the project with its first topic.
    EXPECT_EQ(Children(Project()->documents).size(), topics ? 1u : 0u);
  }
}

TEST_F(KitImport, TheWrittenPageHoldsTheTopicFieldsInUtf8WithoutPageSetup) {
  // Windows-1251: "Глава" and "Раздел".
  const std::string body = "<h1>\xC3\xEB\xE0\xE2\xE0</h1>\r\n<p class=MsoNormal>Text.</p>\r\n<h2>\xD0\xE0\xE7\xE4\xE5\xEB</h2>";
  // Each Cyrillic letter is one byte in this page and two in UTF-8: the heading's first byte C3
  // must come out as D0 93, both in the topic's title and in the written page.
  ASSERT_EQ(Import(WordPage(body, "windows-1251")), 0);
  EXPECT_EQ(Outline(Project()->inToc), "\xD0\x93\xD0\xBB\xD0\xB0\xD0\xB2\xD0\xB0(\xD0\xA0\xD0\xB0\xD0\xB7\xD0\xB4\xD0\xB5\xD0\xBB)");
  const std::string written = Written();
  const auto* first = RecordData<ZepTopicData>(Project()->inToc->child);
  // The id is given out during the import, so it is read back from the record. The field holds it
  // as eight upper-case hexadecimal digits, padded with zeros: 26 would be 0000001A. The cast to
  // unsigned matches the %X format.
  char id[16];
  snprintf(id, sizeof(id), "%08X", static_cast<unsigned>(first->id));
  // The pieces are looked for one by one, so their order is not checked. They show the title moved
  // into a ZepField whose hidden part, TOP and the id, ties the place in the page to the record.
  // The break stands before the second heading, and class=MsoNormal comes back with quotes.
  for (const std::string& piece :
       {std::string("content=\"text/html; charset=utf-8\""),
        std::string("<h1><!--[if supportFields]><span style='mso-element:field-begin'></span>MACROBUTTON ZepField "
                    "<span style='display:none;mso-hide:all'>TOP") +
            id +
            "</span><span style='color:green'>\xD0\x93\xD0\xBB\xD0\xB0\xD0\xB2\xD0\xB0</span><![endif]-->"
            "<!--[if supportFields]><span style='mso-element:field-end'></span><![endif]--></h1>",
        std::string("<br clear=all style='page-break-before:always'><h2>"),
        std::string("div.WordSection1"), std::string("<p class=\"MsoNormal\">Text.</p>")}) {
    EXPECT_NE(written.find(piece), std::string::npos) << piece << "\n"
                                                      << written;
  }
  // Word's page setup is the kit's own; the old charset is gone.
  EXPECT_EQ(written.find("@page"), std::string::npos) << written;
  EXPECT_EQ(written.find("windows-1251"), std::string::npos);
  // The topic points at the project's document record, and that record holds the .doc path passed
  // to the import, not the path of the .htm page.
  EXPECT_EQ(first->document, Children(Project()->documents).at(0));
  EXPECT_STREQ(RecordData<ZepDocumentData>(first->document)->href, Target().c_str());
}

TEST_F(KitImport, LinksToBookmarksLeadToTheTopicThatHoldsThem) {
  // Three links must reach Details in different ways: the first points forward to a bookmark not
  // yet met, the fourth spells it _TOC2 and so needs a match without regard to case, and the last
  // aims at a mark in the topic's text rather than in its heading.
  const std::string body =
      "<h1><a name=\"_Toc1\">Introduction</a></h1>\r\n"
      "<p class=MsoNormal>See <a href=\"#_Toc2\">the details</a>, <a href=\"#nowhere\">a lost mark</a>, "
      "<a href=\"http://example.com/a?b=1&amp;c=2\" alt=\"Example\">the site</a> and <a href=\"#_TOC2\"></a>.</p>\r\n"
      "<h1><a name=\"_Toc2\"></a>Details</h1>\r\n<p class=MsoNormal>More <a name=\"inside\"></a>text.</p>\r\n"
      "<p class=MsoNormal><a href=\"#inside\">Inside</a></p>";
  ASSERT_EQ(Import(WordPage(body)), 0);
  const std::vector<RecordNode*> topics = Children(Project()->inToc);
  ASSERT_EQ(topics.size(), 2u);
  // Listed in page order, as the records are compared by position. A bookmark that is not found
  // falls back to a URL link that keeps "#nowhere". The address is stored decoded (&amp; becomes
  // &). A topic link without text takes the title kind, and its placeholder's angle brackets are
  // written as character references.
  const struct {
    uint32_t kind;
    RecordNode* topic;
    const char* href;
    const char* alt;
    const char* shown;
  } expected[] = {
      {ZEPLINK_TOPIC_TEXT, topics[1], "", "", "the details"},
      {ZEPLINK_URL, nullptr, "#nowhere", "", "a lost mark"},
      {ZEPLINK_URL, nullptr, "http://example.com/a?b=1&c=2", "Example", "the site"},
      {ZEPLINK_TOPIC_TITLE, topics[1], "", "", "&#60;topic title&#62;"},
      {ZEPLINK_TOPIC_TEXT, topics[1], "", "", "Inside"},
  };
  const std::vector<RecordNode*> links = Children(Project()->links);
  ASSERT_EQ(links.size(), std::size(expected));
  const std::string written = Written();
  for (size_t i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(expected[i].shown);
    const auto* link = RecordData<ZepLinkData>(links[i]);
    // The mask picks out the kind, since the flags can carry other bits that this test does not
    // judge.
    EXPECT_EQ(link->flags & ZEPLINK_KIND_MASK, expected[i].kind);
    EXPECT_EQ(link->topic, expected[i].topic);
    EXPECT_STREQ(link->href, expected[i].href);
    EXPECT_STREQ(link->alt, expected[i].alt);
    // Imported links take the first style in the project's list of link styles.
    EXPECT_EQ(link->style, Project()->linkStyles->child);
    // The page must carry the same id after LNK as the record does; that is what joins a link
    // field to its record.
    char id[16];
    snprintf(id, sizeof(id), "%08X", static_cast<unsigned>(link->id));
    EXPECT_NE(written.find(std::string("mso-hide:all'>LNK") + id + "</span><u><span style='color:green'>" +
                           expected[i].shown + "</span></u><![endif]-->"),
              std::string::npos)
        << written;
  }
  // The anchors themselves are gone; their text stays with the field.
  EXPECT_EQ(written.find("<a "), std::string::npos) << written;
}

TEST_F(KitImport, IndexFieldsBecomeTermsOfTheTopicTheyStandIn) {
  // This piece ends just after the quote that opens the keyword, and the caller supplies the text,
  // the closing quote and any \f switch before adding the end piece. The blank run before XE must
  // not keep the field from being recognised.
  const std::string field =
      "<!--[if supportFields]><span style='mso-element:field-begin'></span><span "
      "style='mso-spacerun:yes'>&nbsp;</span>XE \"";
  const std::string end = "<![endif]--><!--[if supportFields]><span style='mso-element:field-end'></span><![endif]-->";
  const std::string body = "<h1>Printing</h1>\r\n<p class=MsoNormal>Paper" + field + "Paper:sizes\" \\f \"A\" " + end +
                           " and ink" + field + "Ink\" " + end + field + "Ink\" " + end +
                           ".</p>\r\n"
                           "<h1>Saving</h1>\r\n<p class=MsoNormal>Files" +
                           field + "Ink\" " + end + field +
                           "Help, files\" \\f \"F\" " + end + ".</p>";
  ASSERT_EQ(Import(WordPage(body)), 0);
  auto terms = [](RecordNode* folder) {
    std::string text;
    for (RecordNode* term = folder->child; term; term = term->next) text += std::string(RecordData<ZepIndexData>(term)->index) + ";";
    return text;
  };
  // The \f switch picks the folder: "A" the associative terms, "F" the help terms, none the
  // standard ones. The colon between levels is stored as a comma and a blank, and a comma within
  // the keyword as a hyphen, so "Paper:sizes" and "Help, files" stay different in form.
  EXPECT_EQ(terms(Project()->assocIndexes), "Paper, sizes;");
  // Ink stands in three fields, twice under Printing and once under Saving, yet makes one term,
  // and below each topic lists it once.
  EXPECT_EQ(terms(Project()->standardIndexes), "Ink;");
  EXPECT_EQ(terms(Project()->helpIndexes), "Help- files;");
  auto entries = [](RecordNode* topic) {
    std::string text;
    // A topic's terms hang below a property record, and each entry there points to the shared term
    // record. A topic without that property gives an empty text.
    RecordNode* head = kit::g_table.FindProperty(topic, REC_ZEP_TOPICINDEX);
    for (RecordNode* entry = head ? head->child : nullptr; entry; entry = entry->next)
      text += std::string(RecordData<ZepIndexData>(RecordData<ZepTopicIndexData>(entry)->index)->index) + ";";
    return text;
  };
  const std::vector<RecordNode*> topics = Children(Project()->inToc);
  ASSERT_EQ(topics.size(), 2u);
  EXPECT_EQ(entries(topics[0]), "Paper, sizes;Ink;");
  EXPECT_EQ(entries(topics[1]), "Ink;Help- files;");
  // The field codes leave the page; the text around them stays.
  const std::string written = Written();
  EXPECT_EQ(written.find("XE "), std::string::npos) << written;
  EXPECT_NE(written.find("Paper and ink."), std::string::npos) << written;
}

// An index field whose text is longer than a term holds makes no term,
// and the author is told which field: cut, it would be another term, or
// join a term it only begins like.
TEST_F(KitImport, AnIndexFieldLongerThanATermIsLeftOutAndSaid) {
  // The longest keyword that fits leaves one character of the field for the closing zero. The
  // other is three characters longer and made of another letter, so if it were cut to size it
  // would appear as a second term and fail the count.
  const std::string fits(sizeof(ZepIndexData::index) - 1, 'k');
  const std::string tooLong = std::string(sizeof(ZepIndexData::index) - 1, 'j') + "xyz";
  // Drops what SetUp logged, so the warnings counted below come from this import.
  host_.log.clear();
  std::string body = "<h1>Printing</h1>\r\n<p class=MsoNormal>Paper";
  for (const std::string& keyword : {fits, tooLong})
    body += "<!--[if supportFields]>XE \"" + keyword + "\" <![endif]-->";
  // Leaving a term out does not fail the import: the result is still 0, and the warning alone
  // tells of it.
  ASSERT_EQ(Import(WordPage(body + ".</p>")), 0);
  const std::vector<RecordNode*> terms = Children(Project()->standardIndexes);
  ASSERT_EQ(terms.size(), 1u);
  EXPECT_EQ(RecordData<ZepIndexData>(terms[0])->index, fits);
  const std::vector<std::string> warnings = host_.Lines("WARNING: ");
  ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(host_.log);
  EXPECT_NE(warnings[0].find("{ XE \"" + tooLong + "\" }"), std::string::npos) << warnings[0];
}

TEST_F(KitImport, FootnotesBecomePopupTopicsTheirReferencesLinkTo) {
  // The reference and the note point at each other: the first leads to _ftn1 and is named
  // _ftnref1, the second the reverse. The note becomes a popup topic titled by its div's id, ftn1.
  // The reference mark has no text of its own, so the word before it, "claim", becomes the text of
  // the link.
  const std::string body =
      "<h1>Story</h1>\r\n<p class=MsoNormal>A claim<a style='mso-footnote-id:ftn1' href=\"#_ftn1\" name=\"_ftnref1\" "
      "title=\"\"><span class=MsoFootnoteReference><span style='mso-special-character:footnote'></span></span></a> "
      "stands.</p>\r\n"
      "<div style='mso-element:footnote-list'><![if !supportFootnotes]><br clear=all>\r\n<hr align=left size=1 width=\"33%\">"
      "\r\n<![endif]>\r\n<div style='mso-element:footnote' id=ftn1>\r\n<p class=MsoFootnoteText><a "
      "style='mso-footnote-id:ftn1' href=\"#_ftnref1\" name=\"_ftn1\" title=\"\"><span class=MsoFootnoteReference>"
      "<span style='mso-special-character:footnote'></span></span></a> The source of the claim.</p>\r\n</div>\r\n</div>";
  ASSERT_EQ(Import(WordPage(body)), 0);
  EXPECT_EQ(Outline(Project()->inToc), "Story");
  EXPECT_EQ(Outline(Project()->richText), "ftn1");
  const std::vector<RecordNode*> links = Children(Project()->links);
  // One link, not two: the note's anchor back to _ftnref1 must make no record.
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(RecordData<ZepLinkData>(links[0])->topic, Project()->richText->child);
  const std::string written = Written();
  EXPECT_NE(written.find("<span style='color:green'>claim</span></u>"), std::string::npos) << written;
  // The note gets a heading paragraph of class MsoHeading9 for its topic field, though its topic
  // is among the popups and not with the level 9 headings outside the contents.
  EXPECT_NE(written.find("<p class=\"MsoHeading9\"><!--[if supportFields]>"), std::string::npos) << written;
  EXPECT_NE(written.find("The source of the claim."), std::string::npos) << written;
  EXPECT_EQ(written.find("_ftnref1"), std::string::npos) << written;
}

TEST_F(KitImport, PicturesAndTheBackgroundMoveIntoTheProjectsImages) {
  CreateDirectoryA(folder_.file("Word\\chapter_files").c_str(), nullptr);
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("Word\\chapter_files\\image001.gif"), "GIF89a picture"));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("Word\\chapter_files\\back.gif"), "GIF89a back"));
  const std::string page = WordPage(
      "<h1>Pictures</h1>\r\n<p class=MsoNormal><img width=10 height=10 src=\"chapter_files/image001.gif\" "
      "v:shapes=\"Picture_x0020_1\"><img src=\"chapter_files/missing.gif\"><img src=\"../../outside.gif\"></p>");
  std::string withBackground = page;
  // Replaces the six characters of "<body " with the same text plus the attribute, so the body's
  // other attributes stay. Without that text in the page, replace would throw.
  withBackground.replace(withBackground.find("<body "), 6, "<body background=\"chapter_files/back.gif\" ");
  ASSERT_EQ(Import(withBackground), 0);
  const std::vector<RecordNode*> pictures = Children(Project()->pictures);
  // One record for each of the three img tags; the background is copied and rewritten but makes no
  // picture record.
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_STREQ(RecordData<ZepPictureData>(pictures[0])->file, folder_.file("Images\\image001.gif").c_str());
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("Images\\image001.gif")), "GIF89a picture");
  // A picture that is not there, or lies outside the document's folder,
  // is not copied: its record names the document's folder.
  EXPECT_STREQ(RecordData<ZepPictureData>(pictures[1])->file, folder_.file("Word\\missing.gif").c_str());
  // Only the file name of the reference survives: "../../outside.gif" becomes outside.gif in the
  // Word folder, just as chapter_files is dropped for the missing one.
  EXPECT_STREQ(RecordData<ZepPictureData>(pictures[2])->file, folder_.file("Word\\outside.gif").c_str());
  const std::string written = Written();
  // The reference is relative to the written page in Documents, hence the step up to Images beside
  // it.
  EXPECT_NE(written.find("<img width=\"10\" height=\"10\" src=\"../Images/image001.gif\">"), std::string::npos) << written;
  EXPECT_EQ(written.find("v:shapes"), std::string::npos);
  EXPECT_NE(written.find("background=\"../Images/back.gif\""), std::string::npos) << written;
  // A background that is missing goes.
  kit::FreeProject(kit::Kit(), &Kit().project);
  kit::CreateNewProject(kit::Kit(), &Kit().project);
  std::string missingBackground = page;
  missingBackground.replace(missingBackground.find("<body "), 6, "<body background=\"chapter_files/none.jpg\" ");
  ASSERT_EQ(Import(missingBackground), 0);
  EXPECT_EQ(Written().find("background="), std::string::npos);
}

// A picture the import cannot copy (a file is where the project's Images
// folder goes) keeps its page's own reference, and the author is told
// which picture and why; the file in the way stays.
TEST_F(KitImport, APictureThatCannotBeCopiedIsSaid) {
  CreateDirectoryA(folder_.file("Word\\chapter_files").c_str(), nullptr);
  const std::string picture = folder_.file("Word\\chapter_files\\image001.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(picture, "GIF89a picture"));
  // With a file of this name in the way the Images folder cannot be created, so the copy fails
  // although the picture itself exists.
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("Images"), "the author's"));
  host_.log.clear();
  ASSERT_EQ(Import(WordPage("<h1>Pictures</h1>\r\n<p class=MsoNormal><img src=\"chapter_files/image001.gif\"></p>")), 0);
  const std::vector<RecordNode*> pictures = Children(Project()->pictures);
  ASSERT_EQ(pictures.size(), 1u);
  // The record gets the same fallback as a missing picture: the document's folder and the bare
  // file name, without chapter_files.
  EXPECT_STREQ(RecordData<ZepPictureData>(pictures[0])->file, folder_.file("Word\\image001.gif").c_str());
  const std::vector<std::string> warnings = host_.Lines("WARNING: ");
  ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(host_.log);
  EXPECT_NE(warnings[0].find("\"" + picture + "\" ("), std::string::npos) << warnings[0];
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("Images")), "the author's");
}

// A picture inside a hyperlink stays a picture that links where the
// hyperlink leads: a web address, or the topic of a bookmark; a hyperlink
// with text besides its picture keeps that text as a link, and one without
// any text keeps its address.
TEST_F(KitImport, HyperlinkedPicturesKeepTheirPictureAndTheirLink) {
  CreateDirectoryA(folder_.file("Word\\chapter_files").c_str(), nullptr);
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("Word\\chapter_files\\logo.gif"), "GIF89a logo"));
  // Three hyperlinks, one for each outcome: a picture alone makes a picture with a URL action, a
  // picture with text makes both a picture with a topic action and a link, and an empty one makes
  // a link that shows its address.
  const std::string body =
      "<h1>Pictures</h1>\r\n<p class=MsoNormal><a href=\"http://example.com/\"><span style='text-decoration:"
      "none'><img border=0 width=10 height=10 src=\"chapter_files/logo.gif\" v:shapes=\"_x0000_i1025\"></span></a>"
      " <a href=\"#later\"><img src=\"chapter_files/logo.gif\">Later</a> <a href=\"http://example.com/x\"></a></p>\r\n"
      "<h1><a name=\"later\"></a>Later</h1>\r\n<p class=MsoNormal>Text.</p>";
  ASSERT_EQ(Import(WordPage(body)), 0);
  const std::vector<RecordNode*> topics = Children(Project()->inToc);
  ASSERT_EQ(topics.size(), 2u);
  const std::vector<RecordNode*> pictures = Children(Project()->pictures);
  ASSERT_EQ(pictures.size(), 2u);
  const auto* web = RecordData<ZepPictureData>(pictures[0]);
  EXPECT_EQ(web->flags & ZEPPICTURE_ACTION_MASK, ZEPPICTURE_URL);
  EXPECT_STREQ(web->href, "http://example.com/");
  EXPECT_STREQ(web->file, folder_.file("Images\\logo.gif").c_str());
  const auto* inside = RecordData<ZepPictureData>(pictures[1]);
  EXPECT_EQ(inside->flags & ZEPPICTURE_ACTION_MASK, ZEPPICTURE_TOPIC);
  EXPECT_EQ(inside->topic, topics[1]);
  // The action's target is held in one place: a topic action leaves the address empty.
  EXPECT_STREQ(inside->href, "");
  // The picture-only hyperlink makes no link; the others keep their text,
  // or their address when they have none.
  const std::vector<RecordNode*> links = Children(Project()->links);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(RecordData<ZepLinkData>(links[0])->flags & ZEPLINK_KIND_MASK, ZEPLINK_TOPIC_TEXT);
  EXPECT_EQ(RecordData<ZepLinkData>(links[0])->topic, topics[1]);
  EXPECT_EQ(RecordData<ZepLinkData>(links[1])->flags & ZEPLINK_KIND_MASK, ZEPLINK_URL);
  EXPECT_STREQ(RecordData<ZepLinkData>(links[1])->href, "http://example.com/x");
  const std::string written = Written();
  // Both pictures use the same file, and both must refer to it by the same name, so the second use
  // makes no renamed copy.
  EXPECT_EQ(Count(written, "src=\"../Images/logo.gif\""), 2u) << written;
  EXPECT_NE(written.find("<span style='color:green'>http://example.com/x</span>"), std::string::npos) << written;
  EXPECT_EQ(written.find("<a "), std::string::npos) << written;
}

TEST_F(KitImport, CallsThatCannotImportSayWhy) {
  // The project lists this document although no such file is on disk, so the refusal for it has to
  // come from the project's records. It is also the one document the loop below expects to find
  // unchanged.
  RecordNode* existing = kit::CreateRecord(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>(Target().c_str()),
                                           reinterpret_cast<LPARAM>(Project()->documents));
  ASSERT_NE(existing, nullptr);
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("Word\\chapter.htm"), WordPage("<h1>A</h1>")));
  // A document of the author's in the Documents folder that the project
  // does not list, with its page: Word would write the import over it.
  const std::vector<std::pair<std::string, std::string>> authors = {
      {folder_.file("Documents\\own.doc"), "the author's document"}, {folder_.file("Documents\\own.htm"), "its page"}};
  for (const auto& [path, bytes] : authors) ASSERT_TRUE(tsltest::WriteFileBytes(path, bytes));
  // The targets are spelled in other letter case than the files and records they meet (OWN.doc,
  // WORD\Chapter.DOC, CHAPTER.doc), as Windows paths name the same file either way and an exact
  // comparison would let them through.
  const struct {
    const char* name;
    std::string source;
    std::string target;
    int result;
  } cases[] = {
      {"the target is a document the project does not list", Source(), folder_.file("Documents\\OWN.doc"),
       IDS_IMPORT_TARGET_EXISTS},
      {"the target is the source", Source(), folder_.file("WORD\\Chapter.DOC"), IDS_IMPORT_ON_ITSELF},
      {"the target is a document of the project", Source(), folder_.file("documents\\CHAPTER.doc"),
       IDS_IMPORT_DOCUMENT_IN_PROJECT},
      {"the source was never saved as Word HTML", folder_.file("Word\\missing.doc"), folder_.file("Documents\\new.doc"),
       IDS_IMPORT_CANT_OPEN},
      {"the target's folder is missing", Source(), folder_.file("Gone\\new.doc"), IDS_CANT_CREATE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ImportStandardDocument(nullptr, c.source.c_str(), c.target.c_str()), c.result);
    EXPECT_EQ(Project()->inToc->child, nullptr);
    EXPECT_EQ(Children(Project()->documents).size(), 1u);
  }
  // Compared after the whole table has run, so a write by a later case would be seen as well.
  for (const auto& [path, bytes] : authors) EXPECT_EQ(tsltest::ReadFileBytes(path), bytes) << path;
  // Each result has its text in the kit's table.
  for (UINT id : {IDS_IMPORT_ON_ITSELF, IDS_IMPORT_DOCUMENT_IN_PROJECT, IDS_IMPORT_TARGET_EXISTS, IDS_IMPORT_CANT_OPEN,
                  IDS_CANT_CREATE, IDS_IMPORT_DAMAGED, IDS_IMPORT_CANT_WRITE}) {
    // Starts empty, so a string that is not loaded fails the search for %s, the place each message
    // keeps for a name. The list also covers results that the cases above do not produce.
    char text[256] = "";
    kit::LoadKitString(id, text, sizeof(text));
    EXPECT_NE(strstr(text, "%s"), nullptr) << id << ": " << text;
  }
}

TEST_F(KitImport, ADamagedPageImportsNothing) {
  // Holds a topic, a link and an index term ahead of the damage, so an import that made records
  // while still reading would leave some behind for the checks below to find.
  const std::string before =
      "<h1>First</h1>\r\n<p class=MsoNormal>See <a href=\"#x\">x</a>"
      "<!--[if supportFields]> XE \"Term\" <![endif]-->.</p>\r\n<h1>Second</h1>\r\n";
  // Some cases shorten the finished page, others leave something open that swallows the rest of
  // it, closing tags included. In the first, taking off 40 characters removes the 34 after the
  // body and six more, so the page breaks off within the second heading's end tag before the
  // unfinished paragraph tag follows.
  const struct {
    const char* name;
    std::string page;
  } cases[] = {
      {"cut inside a tag", WordPage(before).substr(0, WordPage(before).size() - 40) + "<p class=MsoNor"},
      {"cut inside a comment", WordPage(before) + "<!-- never ends"},
      {"cut inside a field block", WordPage(before + "<p>x<!--[if supportFields]><span>XE \"y\"")},
      {"cut inside a script", WordPage(before + "<script>var a = 1;")},
      {"cut inside a style", "<html><head><style>\r\np {color:red;}\r\n" + before},
      {"cut inside a link's text", WordPage(before).substr(0, WordPage(before).size() - 60) + "<a href=\"#y\">text"},
      {"cut inside list numbers", before + "<p><![if !supportLists]>1."},
  };
  // An earlier import of the same target stays as it was.
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("Documents\\chapter.htm"), "old page"));
  // The project is not renewed between cases, on purpose for this check: each must leave nothing,
  // and a record that slipped in would also show in the cases after it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Import(c.page), IDS_IMPORT_DAMAGED);
    EXPECT_EQ(Project()->inToc->child, nullptr);
    EXPECT_EQ(Project()->documents->child, nullptr);
    EXPECT_EQ(Project()->links->child, nullptr);
    EXPECT_EQ(Project()->standardIndexes->child, nullptr);
    // The kit's own state counts too: a current document left set would point at a record the
    // project does not have.
    EXPECT_EQ(Kit().commandRecords.currentDocument, nullptr);
    EXPECT_EQ(Written(), "old page");
    // The exact listing also rules out a half-written or temporary file left beside the old page.
    EXPECT_EQ(tsltest::ListFolder(folder_.file("Documents")), std::vector<std::string>{"chapter.htm"});
  }
  // The same page whole imports.
  EXPECT_EQ(Import(WordPage(before)), 0);
  EXPECT_EQ(Outline(Project()->inToc), "First,Second");
}

}  // namespace

// Word's list paragraphs written as HTML lists: the levels a marker opens,
// the classes that keep a level, and where open levels are closed.
#include <gtest/gtest.h>

#include <string>

#include "common/tests/support/test_support.h"
#include "convert/tests/convert_test_support.h"
#include "interfaces/record_flags.h"

namespace {

using converttest::BuildContextDouble;
using converttest::ReportLog;

// Each call makes its own log and build context, so no open list level or class is carried from
// one case to the next. The attribute bits and the HTML 3.2 switch are set before Build runs, so
// that the conversion works under them.
std::string BuildPage(const std::string& html, uint32_t attributes, bool html32 = false) {
  ReportLog log;
  BuildContextDouble build(log);
  build.properties()->attr = attributes;
  build.get()->html32 = html32 ? 1 : 0;
  build.Build(html);
  // A report of any level fails the test, so an input added to these tables must convert without
  // even a warning. ADD_FAILURE does not stop the function: the page is still returned and
  // compared, and both faults show in one run.
  for (const converttest::Report& report : log.reports())
    ADD_FAILURE() << "reported " << report.id << " " << report.argument;
  // The page is asked for by name, so text that the build put into another page is not compared.
  return build.PageBodies()["default.htm"];
}

std::string Fixture(const char* name) {
  return tsltest::ReadFileBytes(converttest::FixturePath(name));
}

// Compares with the golden file beside the fixture; TSL_UPDATE_GOLDEN=1
// rewrites it.
void ExpectGolden(const char* name, const std::string& actual) {
  // Golden files lie in the "walk" folder under the fixture path, while Fixture reads its pages
  // from the fixture path itself.
  const std::string path = converttest::FixturePath(std::string("walk\\") + name);
  // Only the exact value "1" rewrites. The write comes before the comparison, so a run that
  // updates compares the output with itself and says nothing about whether it is right; the
  // changed golden file has to be read by a person.
  if (converttest::FolderFromEnvironment("TSL_UPDATE_GOLDEN") == "1") tsltest::WriteFileBytes(path, actual);
  // ASSERT_TRUE leaves only this helper, so after a missing golden file the calling test still
  // goes on to its next page.
  ASSERT_TRUE(tsltest::FileExists(path)) << "missing golden file " << path;
  EXPECT_EQ(tsltest::ReadFileBytes(path), actual) << "golden file " << path;
}

// Runs two whole pages with the list option on. The tables below hold the single rules; this test
// shows a change in how they work together on longer input.
TEST(ParagraphLists, WordPagesBecomeNestedLists) {
  ExpectGolden("lists_word2000.golden",
               BuildPage(Fixture("lists_word2000.htm"), GLOBAL_HTML_LISTS));
  ExpectGolden("lists_word2002.golden",
               BuildPage(Fixture("lists_word2002.htm"), GLOBAL_HTML_LISTS));
}

// These paragraphs carry no mso-list style, so the class and the marker are all that tells the
// levels apart. In "bullets inside numbers, and back", class B after class N opens a ul inside the
// ol, and the return to N closes the ul and goes on with the same ol, which is why "2." needs no
// start or value.
TEST(ParagraphLists, MarkersAndLevels) {
  // The middle dot is written as a numeric reference on purpose: the digits 183 must not be taken
  // for a list number, and the expected result is a disc list, not an ol starting at 183.
  const std::string bullet =
      "<![if !supportLists]><span style='font-family:Symbol'>&#183;</span><![endif]>";
  // The class is written without quotes, while the expected pages have it in quotes, so the cases
  // also cover that rewriting.
  auto item = [](const std::string& cls, const std::string& marker, const char* text) {
    return "<p class=" + cls + ">" + marker + text + "</p>";
  };
  // Long enough that the suffix Word adds to a list's first, middle and
  // last paragraph passes the length a list keeps of its class.
  const std::string longClass(120, 'L');
  // With the 120 letters the three classes are 129, 130 and 128 characters long. They differ only
  // in their tails, yet the items must share one ol, and each li must still show its class uncut.
  auto longItem = [&](const char* suffix, const char* number, const char* text) {
    return item(longClass + suffix, std::string("<![if !supportLists]>") + number + "<![endif]>", text);
  };
  auto longLi = [&](const char* suffix, const char* text) {
    return "<li style=\"margin-left:0cm;text-indent:0pt;\" class=\"" + longClass + suffix + "\">" + text + "</li>";
  };
  const struct {
    const char* name;
    std::string input;
    uint32_t attributes;
    // The whole body is compared as one string, so a closing tag that is missing, doubled or out
    // of order fails the case.
    std::string page;
    // Defaults to false so that the other cases can leave it out. The last case sets it with
    // attributes 0 and still expects an ol, whereas "lists off" has the same attributes without it
    // and keeps "1." as text.
    bool html32 = false;  // pages for an HTML 3.2 reader (JavaHelp's)
  } cases[] = {
      {"three items of one class, one list",
       item("N", "<![if !supportLists]>1.<![endif]>", "a") +
           item("N", "<![if !supportLists]>2.<![endif]>", "b") +
           item("N", "<![if !supportLists]>3.<![endif]>", "c"),
       GLOBAL_HTML_LISTS,
       "<ol><li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">a</li>"
       "<li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">b</li>"
       "<li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">c</li></ol>"},
      {"a long class's first, middle and last items, one list",
       longItem("CxSpFirst", "1.", "a") + longItem("CxSpMiddle", "2.", "b") + longItem("CxSpLast", "3.", "c"),
       GLOBAL_HTML_LISTS,
       "<ol>" + longLi("CxSpFirst", "a") + longLi("CxSpMiddle", "b") + longLi("CxSpLast", "c") + "</ol>"},
      {"a list starting at 3", item("N", "<![if !supportLists]>3.<![endif]>", "c"),
       GLOBAL_HTML_LISTS,
       "<ol start=\"3\"><li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">c</li></ol>"},
      {"a bullet reference is no number", item("B", bullet, "x"), GLOBAL_HTML_LISTS,
       "<ul type=\"disc\"><li style=\"margin-left:0cm;text-indent:0pt;\" class=\"B\">x</li></ul>"},
      {"bullets inside numbers, and back",
       item("N", "<![if !supportLists]>1.<![endif]>", "a") + item("B", bullet, "x") +
           item("N", "<![if !supportLists]>2.<![endif]>", "b"),
       GLOBAL_HTML_LISTS,
       "<ol><li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">a</li>"
       "<ul type=\"disc\"><li style=\"margin-left:0cm;text-indent:0pt;\" class=\"B\">x</li></ul>"
       "<li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">b</li></ol>"},
      {"an ordinary paragraph closes the list",
       item("N", "<![if !supportLists]>1.<![endif]>", "a") + "<p>after</p>",
       GLOBAL_HTML_LISTS,
       "<ol><li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">a</li></ol><p>after</p>"},
      {"a list in a cell is closed at the cell's end",
       "<table><tr><td>" + item("B", bullet, "x") + "</td></tr></table>", GLOBAL_HTML_LISTS,
       "<table><tr><td><ul type=\"disc\"><li style=\"margin-left:0cm;text-indent:0pt;\" class=\"B\">x</li></ul>"
       "</td></tr></table>"},
      {"lists off: the marker stays text", item("N", "<![if !supportLists]>1.<![endif]>", "a"), 0,
       "<p class=\"N\">1.a</p>"},
      {"HTML 3.2 pages: lists whatever the option",
       item("N", "<![if !supportLists]>1.<![endif]>", "a") + item("N", "<![if !supportLists]>2.<![endif]>", "b"),
       0,
       "<ol><li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">a</li>"
       "<li style=\"margin-left:0cm;text-indent:0pt;\" class=\"N\">b</li></ol>",
       true},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message; EXPECT_EQ below lets the remaining cases run after one
    // fails.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildPage(c.input, c.attributes, c.html32), c.page);
  }
}

// Paragraphs cut from pages Word saved, each saying its list and level in
// its own style: every item comes out at Word's level with the marker
// Word showed, and a numbered heading stays a heading.
TEST(ParagraphLists, WordLevelsAndMarkersOfRealPages) {
  // A list paragraph as Word 2010 writes it (the multi-level readme).
  auto word = [](const char* placement, const char* marker, const char* text) {
    // The placement, such as "l4 level2 lfo6", goes into the mso-list property and gives the list
    // and the level. The nbsp span after the marker is only padding and must not reach the item's
    // text; the margin and indent written here must come out as zero, as li below expects.
    return std::string("<p style='margin-left:.5in;text-indent:-.25in;mso-list:") + placement +
           "'><![if !supportLists]><span style='mso-fareast-font-family:Calibri'><span "
           "style='mso-list:Ignore'>" +
           marker +
           "<span style='font:7.0pt \"Times New Roman\"'>"
           "&nbsp;&nbsp;&nbsp; </span></span></span><![endif]>" +
           text + "</p>";
  };
  // A bullet in a symbol font (the manual's sub-bullets are "o" in Courier New).
  auto bullet = [](const char* placement, const char* font, const char* glyph, const char* text) {
    // The style attribute stands in single quotes because a font name such as "Courier New" brings
    // its own double quotes. The glyph "o" must give a circle bullet and not a lettered list.
    return std::string("<p class=MsoListParagraphCxSpMiddle style='text-indent:-18.0pt;mso-list:") +
           placement + "'><![if !supportLists]><span style='font-family:" + font +
           "'><span style='mso-list:Ignore'>" + glyph +
           "<span style='font:7.0pt \"Times New Roman\"'>&nbsp;&nbsp; </span></span></span>"
           "<![endif]>" +
           text + "</p>";
  };
  // Items made by word have no class, so their li has none either; those made by bullet use
  // liClass.
  const std::string li = "<li style=\"margin-left:0cm;text-indent:0pt;\">";
  const std::string liClass = "<li style=\"margin-left:0cm;text-indent:0pt;\" class=\"MsoListParagraphCxSpMiddle\">";
  // A number is written out only where counting would go wrong: "2." after "1." needs nothing, a
  // first "5." gives start="5", and "7." after it gives value="7" because the browser would show
  // 6. Going from level 1 to level 3 opens a ul without markers for level 2, so three lists have
  // to be closed at the end. A parenthesis is kept through a quoted list-style-type.
  const struct {
    const char* name;
    std::string input;
    std::string page;
  } cases[] = {
      {"letters under a number are its second level",
       word("l4 level1 lfo6", "1.", "Entry") + word("l4 level2 lfo6", "a.", "DriverEntry") +
           word("l4 level2 lfo6", "b.", "FindAdapter") + word("l4 level1 lfo6", "2.", "Start") +
           word("l4 level2 lfo6", "a.", "ExecuteMain"),
       "<ol>" + li + "Entry</li><ol type=\"a\">" + li + "DriverEntry</li>" + li + "FindAdapter</li></ol>" +
           li + "Start</li><ol type=\"a\">" + li + "ExecuteMain</li></ol></ol>"},
      {"sub-bullets in Courier New are circles one level down",
       bullet("l2 level1 lfo2", "Symbol", "&#183;", "Reads") +
           bullet("l2 level2 lfo2", "\"Courier New\"", "o", "FASTA") +
           bullet("l2 level2 lfo2", "\"Courier New\"", "o", "GenBank") +
           bullet("l2 level1 lfo2", "Symbol", "&#183;", "Writes"),
       "<ul type=\"disc\">" + liClass + "Reads</li><ul type=\"circle\">" + liClass + "FASTA</li>" + liClass +
           "GenBank</li></ul>" + liClass + "Writes</li></ul>"},
      {"a number with a parenthesis keeps it",
       word("l1 level1 lfo2", "1)", "One") + word("l1 level1 lfo2", "2)", "Two"),
       "<ol><li style=\"margin-left:0cm;text-indent:0pt;list-style-type:&#34;1) &#34;;\">One</li>"
       "<li style=\"margin-left:0cm;text-indent:0pt;list-style-type:&#34;2) &#34;;\">Two</li></ol>"},
      {"a number Word continued past an interruption",
       word("l5 level1 lfo4", "5.", "Five") + word("l5 level1 lfo4", "7.", "Seven"),
       "<ol start=\"5\">" + li + "Five</li><li style=\"margin-left:0cm;text-indent:0pt;\" value=\"7\">Seven</li></ol>"},
      {"a level Word skipped is opened bare",
       word("l0 level1 lfo1", "1.", "Top") + word("l0 level3 lfo1", "i.", "Deep"),
       "<ol>" + li + "Top</li><ul style=\"list-style-type:none\"><ol type=\"i\">" + li + "Deep</li></ol></ul></ol>"},
      {"another list at the same level closes the first",
       word("l1 level1 lfo1", "1.", "One") + word("l2 level1 lfo2", "a.", "Other"),
       "<ol>" + li + "One</li></ol><ol type=\"a\">" + li + "Other</li></ol>"},
      {"a right-aligned roman number after Word's padding",
       word("l3 level1 lfo16", "3.", "Run") + word("l3 level2 lfo16", "a.", "Execute") +
           word("l3 level3 lfo16", std::string(60 * 6, ' ').replace(0, 360, [] {
                                                             // Sixty "&nbsp;" of six characters take the place of
                                                             // the 360 blanks. The appended tags close the span
                                                             // that holds the padding before "i." and open
                                                             // another after it, so the tags that word adds still
                                                             // balance. The c_str() pointer is good until the
                                                             // whole initializer ends, and word has copied the
                                                             // text by then.
                                                             std::string pad;
                                                             for (int i = 0; i < 60; ++i) pad += "&nbsp;";
                                                             return pad;
                                                           }())
                                       .append("</span>i.<span>")
                                       .c_str(),
                "Inquiry") +
           word("l3 level3 lfo16", "ii.", "Read"),
       "<ol start=\"3\">" + li + "Run</li><ol type=\"a\">" + li + "Execute</li><ol type=\"i\">" + li + "Inquiry</li>" + li + "Read</li></ol></ol></ol>"},
      {"a numbered heading below the page styles stays a heading with its number",
       "<h3 style='margin-left:61.2pt;text-indent:-25.2pt;mso-list:l3 level3 lfo1'><a "
       "name=\"_Toc198797966\"><![if !supportLists]><span style='mso-list:Ignore'>5.6.1.<span "
       "style='font:7.0pt \"Times New Roman\"'>&nbsp;&nbsp; </span></span><![endif]>Analyse</a></h3>\r\n" +
           word("l1 level1 lfo2", "1.", "Step"),
       "<h3 style=\"margin-left:61.2pt;text-indent:-25.2pt;\"><a name=\"_Toc198797966\"></a>"
       "5.6.1.<span style=\"font:7.0pt &#34;Times New Roman&#34;;\">&#160;&#160; </span>Analyse</h3> "
       "<ol>" +
           li + "Step</li></ol>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The list option is on for all of these cases, so the heading stays an h3 because of what it
    // is and not because lists are off.
    EXPECT_EQ(BuildPage(c.input, GLOBAL_HTML_LISTS), c.page);
  }
}

}  // namespace

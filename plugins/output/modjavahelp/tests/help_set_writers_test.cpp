// The help set, map, contents and index files written from builds made by
// hand: the index's nesting of keyword levels, the views the navigator
// tabs ask for, the order of the map, and texts that must not end the
// viewer's reading of a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "plugins/output/modjavahelp/tests/help_set_double.h"

namespace {

using namespace modjavahelp;
using jhtest::HelpSetDouble;

// Ends each line with a newline, the last one too, so an expected text finishes in "\n" and an
// empty list of lines gives "". That is why a case that writes no item expects an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(IndexItems, KeywordLevelsNestUnderOneItem) {
  struct Keyword {
    const char* text;
    const char* kind;
    // Read one character at a time, left to right: a digit picks a topic by its place and 'p'
    // picks the popup. "321" therefore refers to the third topic first, yet the items are expected
    // as One, Two, Three. An empty string leaves the keyword without a topic. No check guards the
    // digit, so it must stay within 1 to 3.
    const char* topics;  // the topics that refer to it: "1" first, "2" second, "3" third
  };
  struct Case {
    const char* name;
    std::vector<Keyword> keywords;  // in the sorted order of the build's list
    // The whole expected body of the index file, indentation included: two more blanks for each
    // keyword level. A heading without a topic of its own has no target.
    const char* items;
  } cases[] = {
      {"a plain keyword of one topic",
       {{"Printing", "", "1"}},
       "  <indexitem text=\"Printing\" target=\"one\" />\n"},
      {"a keyword and its second level, both referred to",
       {{"Printing", "", "1"}, {"Printing, Setup", "", "2"}},
       "  <indexitem text=\"Printing\" target=\"one\">\n"
       "    <indexitem text=\"Setup\" target=\"two\" />\n"
       "  </indexitem>\n"},
      {"a second level alone gets its first level as heading",
       {{"Printing, Setup", "", "2"}},
       "  <indexitem text=\"Printing\">\n"
       "    <indexitem text=\"Setup\" target=\"two\" />\n"
       "  </indexitem>\n"},
      {"three topics are listed by their titles",
       {{"Zebra", "K", "321"}},
       "  <indexitem text=\"Zebra\">\n"
       "    <indexitem text=\"One\" target=\"one\" />\n"
       "    <indexitem text=\"Two\" target=\"two\" />\n"
       "    <indexitem text=\"Three\" target=\"three\" />\n"
       "  </indexitem>\n"},
      {"keywords of no topic and associative keywords write nothing",
       {{"Alpha", "A", "1"}, {"Nobody", "", ""}, {"Nobody, Deeper", "", ""}, {"Omega", "", "3"}},
       "  <indexitem text=\"Omega\" target=\"three\" />\n"},
      {"levels share a heading without regard to case",
       {{"printing, Options", "", "1"}, {"Printing, Setup", "", "2"}},
       "  <indexitem text=\"printing\">\n"
       "    <indexitem text=\"Options\" target=\"one\" />\n"
       "    <indexitem text=\"Setup\" target=\"two\" />\n"
       "  </indexitem>\n"},
      {"three levels, then back to the first",
       {{"A, B, C", "", "1"}, {"A, D", "", "2"}, {"E", "", "3"}},
       "  <indexitem text=\"A\">\n"
       "    <indexitem text=\"B\">\n"
       "      <indexitem text=\"C\" target=\"one\" />\n"
       "    </indexitem>\n"
       "    <indexitem text=\"D\" target=\"two\" />\n"
       "  </indexitem>\n"
       "  <indexitem text=\"E\" target=\"three\" />\n"},
      {"a keyword of a popup topic only is not listed",
       {{"Popup word", "", "p"}},
       ""},
      {"texts are escaped",
       {{"R&D, \"quoted\" <tag>", "", "1"}},
       "  <indexitem text=\"R&#38;D\">\n"
       "    <indexitem text=\"&#34;quoted&#34; &#60;tag&#62;\" target=\"one\" />\n"
       "  </indexitem>\n"},
  };
  // Each case gets its own double, so keywords and topics of one case cannot show up in the index
  // of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HelpSetDouble help;
    ASSERT_TRUE(help.ok());
    // The targets the cases expect come from the file names, not the titles: "one.htm" is referred
    // to as "one".
    RecordNode* topics[] = {help.build().AddTopic("One", "one.htm", 1),
                            help.build().AddTopic("Two", "two.htm", 1),
                            help.build().AddTopic("Three", "three.htm", 2)};
    // Kept out of the array, since the digits must not reach it; only 'p' does.
    RecordNode* popup = help.AddLooseTopic("Popup", "popup.htm", 9);
    for (const Keyword& k : c.keywords) {
      RecordNode* entry = help.AddKeyword(k.text, k.kind);
      // The digit becomes an index by taking away '1': '3' gives 2, the topic "Three". The loop
      // ends at the string's closing zero.
      for (const char* t = k.topics; *t; ++t)
        HelpSetDouble::Refer(*t == 'p' ? popup : topics[*t - '1'], entry);
    }
    ASSERT_TRUE(WriteJavaHelpIndex(help.context()));
    EXPECT_EQ(Joined(help.Body("manualIndex.xml")), c.items);
  }
}

// The help set's files are UTF-8: letters stay as they are, since
// JavaHelp's own reader of the files fails on a reference to a letter;
// markup characters and control bytes become references, and a byte that
// starts no UTF-8 character is read as Latin-1.
TEST(HelpSetText, LettersStayMarkupBecomesReferences) {
  // In the last case the byte E9 would open a character of three bytes, but the text ends there.
  // It is taken as the Latin-1 letter with code E9 and written as its UTF-8 form C3 A9, the same
  // bytes the second case passes through unchanged.
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"R&D <\"x\">", "R&#38;D &#60;&#34;x&#34;&#62;"},
      {"Caf\xC3\xA9 \xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80 \xE6\x97\xA5\xE6\x9C\xAC",
       "Caf\xC3\xA9 \xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80 \xE6\x97\xA5\xE6\x9C\xAC"},
      {"tab\there", "tab&#9;here"},
      {"Caf\xE9", "Caf\xC3\xA9"},
  };
  for (const auto& c : cases) EXPECT_EQ(JhXmlText(c.text), c.written) << c.text;
}

TEST(HelpSetViews, TheTabsChooseTheViewsAndTheirFiles) {
  struct Case {
    // False takes the tabs record away altogether, which is a different state from a record whose
    // attrib is 0. Both must give a help set without views.
    bool tabsRecord;
    uint32_t attrib;
    // The view names in the order they must stand in the help set file.
    std::vector<const char*> views;
    bool tocFile;
    bool indexFile;
  } cases[] = {
      {true, JHTABS_CONTENTS | JHTABS_INDEX, {"TOC", "Index"}, true, true},
      {true, JHTABS_CONTENTS, {"TOC"}, true, false},
      {true, JHTABS_INDEX, {"Index"}, false, true},
      {true, 0, {}, false, false},
      {false, 0, {}, false, false},
  };
  for (const Case& c : cases) {
    // The added 100 tells the last two cases apart, as both have attrib 0: they are traced as 100
    // and 0.
    SCOPED_TRACE(c.attrib + 100 * c.tabsRecord);
    HelpSetDouble help;
    ASSERT_TRUE(help.ok());
    help.build().AddTopic("One", "one.htm", 1);
    if (c.tabsRecord) {
      help.tabs()->attrib = c.attrib;
    } else {
      // Empties the pane's whole property list, so tabs() has no record to find in this case.
      RecordNode* pane = help.settings();
      help.build().host().table.DeleteAllFromLinkedList(&pane->properties);
    }
    ASSERT_TRUE(WriteHelpSet(help.context()));
    const std::string hs = help.Read("manual.hs");
    std::vector<std::string> views;
    // Each round starts at a "<name>" tag, whose 6 characters are skipped both to reach the text
    // and to go on searching. For "<name>TOC</name>" at 0 the closing tag is at 9, and 9 - 0 - 6
    // gives the 3 letters of "TOC".
    for (size_t at = 0; (at = hs.find("<name>", at)) != std::string::npos; at += 6)
      views.push_back(hs.substr(at + 6, hs.find("</name>", at) - at - 6));
    // The expected names are turned into strings first, so that texts are compared and not
    // pointers.
    EXPECT_EQ(views, std::vector<std::string>(c.views.begin(), c.views.end())) << hs;
    EXPECT_EQ(tsltest::FileExists(help.build().output() + "manualTOC.xml"), c.tocFile);
    EXPECT_EQ(tsltest::FileExists(help.build().output() + "manualIndex.xml"), c.indexFile);
    // The home page and the map reference are expected in every case, also when no view is chosen.
    EXPECT_NE(hs.find("<homeID>one</homeID>"), std::string::npos) << hs;
    EXPECT_NE(hs.find("<mapref location=\"manual.jhm\" />"), std::string::npos) << hs;
  }
}

TEST(HelpSetFiles, EmptyContentsHaveNoHomeAndOnlyTheRootItem) {
  HelpSetDouble help;
  ASSERT_TRUE(help.ok());
  help.tabs()->attrib = JHTABS_CONTENTS;
  ASSERT_TRUE(WriteHelpSet(help.context()));
  // Searches for the bare word, so an empty homeID element would fail the test as well.
  EXPECT_EQ(help.Read("manual.hs").find("homeID"), std::string::npos);
  EXPECT_EQ(Joined(help.Body("manualTOC.xml")),
            "  <tocitem text=\"manual\" image=\"toplevelfolder\">\n  </tocitem>\n");
}

TEST(HelpSetFiles, TheMapListsTheRootPictureContentsPopupsAndGlossary) {
  HelpSetDouble help;
  ASSERT_TRUE(help.ok());
  // The blank in the file name shows the two forms apart: the target drops it ("Firstpage") while
  // the url encodes it ("First%20page.htm").
  RecordNode* first = help.build().AddTopic("First", "First page.htm", 1);
  // Given the first topic as its parent, so the map must list it between "First" and "Second".
  help.build().AddTopic("Child", "child.htm", 2, first);
  help.build().AddTopic("Second", "second.htm", 1);
  help.AddLooseTopic("Popup", "popup.htm", 9);
  help.AddLooseTopic("Term", "term.htm", 10);
  ASSERT_TRUE(WriteJavaHelpMap(help.context()));
  EXPECT_EQ(Joined(help.Body("manual.jhm")),
            "  <mapID target=\"toplevelfolder\" url=\"Images/toplevelfolder.gif\" />\n"
            "  <mapID target=\"Firstpage\" url=\"First%20page.htm\" />\n"
            "  <mapID target=\"child\" url=\"child.htm\" />\n"
            "  <mapID target=\"second\" url=\"second.htm\" />\n"
            "  <mapID target=\"popup\" url=\"popup.htm\" />\n"
            "  <mapID target=\"term\" url=\"term.htm\" />\n");
  // The picture named in the map's first line must be the one file the writer asks to have copied.
  // The size is asserted first because the next line reads element 0.
  ASSERT_EQ(help.build().copies.size(), 1u);
  EXPECT_NE(help.build().copies[0].find("\\JavaHelp\\toplevelfolder.gif"), std::string::npos);
}

// A project named "R&D": every text of its files is escaped, the
// contents' root item (the project's name) included. The help set goes to
// the artifacts folder, where javahelp_example_check reads it with
// JavaHelp's own classes.
TEST(HelpSetFiles, AProjectNamedRAndDKeepsItsFilesReadable) {
  HelpSetDouble help;
  ASSERT_TRUE(help.ok());
  // The name also becomes part of the file names, where the ampersand stays as it is: "R&D.hs".
  // Only the text inside the files is escaped.
  help.SetProject("R&D");
  help.tabs()->attrib = JHTABS_CONTENTS | JHTABS_INDEX;
  RecordNode* first = help.build().AddTopic("First", "first.htm", 1);
  RecordNode* second = help.build().AddTopic("Second", "second.htm", 1);
  HelpSetDouble::Refer(first, help.AddKeyword("Printing, Setup"));
  HelpSetDouble::Refer(second, help.AddKeyword("Zebra"));
  const std::string output = help.build().output();
  // The pages and the picture are written by hand, so that the copied help set holds the files its
  // topics and root item refer to.
  for (const char* page : {"first.htm", "second.htm"})
    tsltest::WriteFileBytes(output + page, "<html><body><p>A page.</p></body></html>");
  // The folder has to exist before the picture can be written into it.
  CreateDirectoryA((output + "Images").c_str(), nullptr);
  tsltest::WriteFileBytes(output + "Images\\toplevelfolder.gif", "GIF89a");

  ASSERT_TRUE(WriteHelpSet(help.context()));
  EXPECT_NE(help.Read("R&D.hs").find("<title>R&#38;D</title>"), std::string::npos);
  EXPECT_NE(help.Read("R&DTOC.xml").find("<tocitem text=\"R&#38;D\" image=\"toplevelfolder\">"),
            std::string::npos);

  const std::string site = tsltest::ArtifactPath("javahelp_rd");
  // Cleared before copying, so that files left by an earlier run do not mix with the new help set.
  ASSERT_TRUE(DeleteDirectory(site.c_str())) << site;
  // The output path ends in a separator, which is cut off for the copy; 0 is the copy's answer for
  // success.
  EXPECT_EQ(CopyDirectory(output.substr(0, output.size() - 1).c_str(), site.c_str()), 0);
}

// A file of an earlier build that cannot be replaced (it is marked
// read-only) stays as it was; the writer fails and says which file and why.
TEST(HelpSetFiles, AnEarlierFileThatCannotBeReplacedStaysWhole) {
  const struct {
    const char* name;
    // The lambdas below capture nothing, which is what lets them convert to this plain function
    // pointer.
    bool (*write)(BuildContext*);
  } cases[] = {
      {"manual.hs", [](BuildContext* context) { return WriteHelpSet(context); }},
      {"manual.jhm", [](BuildContext* context) { return WriteJavaHelpMap(context); }},
      {"manualTOC.xml", [](BuildContext* context) { return WriteJavaHelpToc(context); }},
      {"manualIndex.xml", [](BuildContext* context) { return WriteJavaHelpIndex(context); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HelpSetDouble help;
    ASSERT_TRUE(help.ok());
    help.tabs()->attrib = JHTABS_CONTENTS | JHTABS_INDEX;
    help.build().AddTopic("One", "one.htm", 1);
    const std::string path = help.build().output() + c.name;
    ASSERT_TRUE(tsltest::WriteFileBytes(path, "an earlier build's"));
    // Marked only after the earlier content is written, as the mark would stop that write too.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(c.write(help.context()));
    // The whole list of error lines is compared, so a second error, or one without the path and
    // the reason, fails the case.
    EXPECT_EQ(help.build().host().Lines("ERROR: "),
              std::vector<std::string>{"ERROR: Can't create \"" + path +
                                       "\": " + std::string(tsl::kFileReadOnlyText)});
    EXPECT_EQ(help.Read(c.name), "an earlier build's");
    // Windows does not delete a file marked read-only, so the mark is taken off again once the
    // content has been checked.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
  }
}

TEST(FontSizeOffset, OnlySizesInPointsGrow) {
  // A size changes only when it is one number followed by "pt": "10.5pt" with 2 gives "12.5pt",
  // and "13.0pt" with 1 keeps its decimal place as "14.0pt". "2pt" with -2 would come to 0 and
  // stays as it was. Other units, words, "pt" without a number and "1.2.3pt" come back unchanged.
  struct Case {
    const char* value;
    int offset;
    const char* sized;
  } cases[] = {
      {"10pt", 2, "12pt"},
      {"10.5pt", 2, "12.5pt"},
      {"13.0pt", 1, "14.0pt"},
      {"10pt", -2, "8pt"},
      {"2pt", -2, "2pt"},
      {"1.2em", 2, "1.2em"},
      {"12px", 2, "12px"},
      {"small", 2, "small"},
      {"pt", 2, "pt"},
      {"1.2.3pt", 2, "1.2.3pt"},
      {"120%", 2, "120%"},
  };
  for (const Case& c : cases) EXPECT_EQ(OffsetFontSize(c.value, c.offset), c.sized) << c.value;
}

}  // namespace

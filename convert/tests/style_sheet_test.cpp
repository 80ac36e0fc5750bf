#include "convert/style_sheet/style_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/record_types.h"
#include "common/text/small_html_tag_reader.h"
#include "common/text/text_compare.h"
#include "common/text/system_error_text.h"
#include "convert/convert_string_ids.h"
#include "convert/kept_style_sheets.h"
#include "convert/link_string_ids.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/tests/convert_test_support.h"
#include "interfaces/record_flags.h"

namespace {

using converttest::Document;

std::string Pairs(const RecordNode* rule) {
  std::string out;
  for (const char* p = RecordData<TagRecord>(rule)->values; p && *p;) {
    const char* value = p + strlen(p) + 1;
    out += std::string(p) + "=" + value + ";";
    p = value + strlen(value) + 1;
  }
  return out;
}

bool CopyToImages(void*, const char* url, char* out, int size) {
  lstrcpynA(out, ("images/" + std::string(url)).c_str(), size);
  return true;
}

class StyleSheetTest : public testing::Test {
 protected:
  void TearDown() override { DeleteAllFromLinkedList(&list_); }
  void Parse(const std::string& sheet, bool borderPara = false) {
    Document doc(sheet);
    target_.cssList = &list_;
    target_.collect = true;
    target_.borderPara = borderPara;
    target_.copyImage = CopyToImages;
    EXPECT_EQ(ParseStyleSheet(doc.get(), &target_), "");
  }
  std::string Rule(uint32_t kind, const char* selector) {
    RecordNode* rule = FindCssRecord(rules_, list_, kind, selector);
    return rule ? Pairs(rule) : "(none)";
  }
  RecordNode* list_ = nullptr;
  CssRuleTable rules_;
  StyleSheetTarget target_{};
};

TEST_F(StyleSheetTest, ReadsWordsSheetFirstDefinitionWins) {
  Parse(
      "<!--\r\n /* Font Definitions */\r\n@font-face\r\n\t{font-family:Wingdings;\r\n"
      "\tpanose-1:5 0 0 0 0 0 0 0 0 0;}\r\n"
      "p.MsoNormal, li.MsoNormal, div.MsoNormal\r\n\t{mso-style-parent:\"\";\r\n"
      "\tmargin:0cm;\tmargin-bottom:.0001pt;\r\n\tfont-size:12.0pt;\r\n"
      "\tfont-family:\"Times New Roman\";\r\n\tmso-fareast-font-family:\"Times New Roman\";}\r\n"
      "h1\r\n\t{mso-outline-level:1;\r\n\tfont-size:16.0pt;}\r\n"
      "p.MsoNormal {color:red;}\r\n"
      "span.GramE\r\n\t{mso-style-name:\"\";\r\n\tmso-gram-e:yes;}\r\n"
      "@page Section1\r\n\t{size:612.0pt 792.0pt;}\r\n"
      "@list l0:level1 {mso-level-number-format:bullet;}\r\n"
      "-->\r\n</style>\r\n<p>after</p>");
  EXPECT_EQ(Rule(TAG_PARAGRAPH_RULE, ".MsoNormal"),
            "margin-top=0cm;margin-left=0cm;margin-right=0cm;margin-bottom=.0001pt;"
            "font-size=12.0pt;font-family=Times New Roman;");
  EXPECT_EQ(Rule(TAG_PARAGRAPH_RULE, "h1"), "font-size=16.0pt;");
  EXPECT_EQ(RecordData<TagRecord>(FindCssRecord(rules_, list_, TAG_PARAGRAPH_RULE, "h1"))->outlineLevel, 1);
  EXPECT_EQ(Rule(TAG_SPAN_RULE, ".GramE"), "");
  EXPECT_EQ(Rule(TAG_PARAGRAPH_RULE, ".GramE"), "(none)");
  EXPECT_EQ(Rule(TAG_PARAGRAPH_RULE, "@page Section1"), "(none)");
  EXPECT_TRUE(target_.wordDocument);
  int count = 0;
  for (RecordNode* r = list_; r; r = r->next) ++count;
  EXPECT_EQ(count, 3);
}

struct ShorthandCase {
  const char* declaration;
  const char* expanded;
};

class ShorthandTest : public StyleSheetTest, public testing::WithParamInterface<ShorthandCase> {};

TEST_P(ShorthandTest, Expands) {
  Parse(std::string(".x {") + GetParam().declaration + "}");
  EXPECT_EQ(Rule(TAG_CLASS_RULE, ".x"), GetParam().expanded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShorthandTest,
    testing::Values(
        ShorthandCase{"font: bold 12pt/14pt Arial",
                      "font-weight=bold;font-size=12pt;line-height=14pt;font-family=Arial;"
                      "font-style=normal;font-variant=normal;"},
        ShorthandCase{"font:7.0pt \"Times New Roman\"",
                      "font-size=7.0pt;font-family=\"Times New Roman\";font-style=normal;"
                      "font-weight=normal;font-variant=normal;"},
        ShorthandCase{"margin: 1pt 2pt 3pt 4pt",
                      "margin-top=1pt;margin-bottom=3pt;margin-left=4pt;margin-right=2pt;"},
        ShorthandCase{"padding:1pt 2pt",
                      "padding-top=1pt;padding-bottom=1pt;padding-left=2pt;padding-right=2pt;"},
        ShorthandCase{"padding:1pt 2pt 3pt",
                      "padding-top=1pt;padding-bottom=3pt;padding-left=2pt;padding-right=2pt;"},
        ShorthandCase{"margin:", ""},
        ShorthandCase{"background: #fff url(x.gif) no-repeat top left",
                      "background-color=#fff;background-image=url(images/x.gif);"
                      "background-repeat=no-repeat;background-position=top left;"},
        ShorthandCase{"background-image:url('http://host/a.gif')",
                      "background-image=url(images/http://host/a.gif);"},
        ShorthandCase{"list-style:none; color:'red'; border:solid 1pt", "color=red;border=solid 1pt;"},
        ShorthandCase{"font-family:\"Calibri\",\"sans-serif\"; font-family:\"Cambria Math\"",
                      "font-family=Cambria Math;"},
        ShorthandCase{"font-family:\"Calibri\",\"sans-serif\"", "font-family=\"Calibri\",\"sans-serif\";"},
        ShorthandCase{"mso-border-alt:solid windowtext .5pt", ""}));

TEST_F(StyleSheetTest, BorderParaKeepsWordsParagraphBorders) {
  Parse("p.Box {mso-border-alt:solid windowtext .5pt; mso-padding-alt:1pt 4pt}", true);
  EXPECT_EQ(Rule(TAG_PARAGRAPH_RULE, ".Box"),
            "border=solid windowtext .5pt;padding-top=1pt;padding-bottom=1pt;padding-left=4pt;"
            "padding-right=4pt;");
}

TEST_F(StyleSheetTest, NothingIsCollectedWhenNotAsked) {
  Document doc("p.A {color:red}");
  target_.cssList = &list_;
  EXPECT_EQ(ParseStyleSheet(doc.get(), &target_), "");
  EXPECT_EQ(list_, nullptr);
}

TEST_F(StyleSheetTest, HostileSheetsStayBounded) {
  Parse("p.A {color:" + std::string(100000, 'r') + "} /* never ends { ");
  Parse("p.B {{{{ } p.C { color: \"unclosed ; }");
  Parse(std::string(50000, '{') + std::string(50000, '}'));
  const std::string value = Rule(TAG_PARAGRAPH_RULE, ".A");
  EXPECT_LE(value.size(), 600u);
}

// Every rule of the list with its declarations, and what the parse said.
std::string ParsedSheet(BufferedFile* file) {
  RecordNode* list = nullptr;
  CssRuleTable rules;
  StyleSheetTarget target{};
  target.cssList = &list;
  target.rules = &rules;
  target.collect = true;
  std::string out = ParseStyleSheet(file, &target);
  for (const RecordNode* rule = list; rule; rule = rule->next)
    out += std::string(RecordData<TagRecord>(rule)->name) + "{" + Pairs(rule) + "}";
  out += target.cut ? " cut" : "";
  out += target.wordDocument ? " word" : "";
  DeleteAllFromLinkedList(&list);
  return out;
}

// A sheet in a decoded page is read a run at a time, a linked sheet's file
// a byte at a time: the same bytes give the same rules either way, wherever
// a run stops (comment and end markers, quotes, blanks, the size limit).
TEST(StyleSheetReader, ASheetInMemoryReadsAsTheSameBytesOneByOne) {
  const std::string big(kStyleSheetBytes, 'x');
  const std::string cases[] = {
      "p.A {color:red} /* one */ p.B {x:y} /** two **/ p.C{a:b}/*x*y*/p.D{c:d} /* * / */ p.E{e:f}",
      "/* p.X {a:b} 'q */ p.F {font-family:\"A\r\nB\tC;D\"; content:'x;y'} p.G{mso-x:1}",
      "p.H{background:url(//host/a.gif)} // a line p.I{}\r\np.J{j:k}//\np.K{k:l}",
      "<!-- p.L {l:m} --> h<!--1{m:n}--->h-->2{n:o}h/-/*c*/3{p:q}</STYLE>p.O{o:p}",
      std::string("a\x01/* x */b{c:d} p.P{\x01:\x01}/*\x01*/"),
      "p.Q{a:b}/*" + big + "*/p.R{c:d}",
      "p.S{content:'" + big + "'} p.T{t:u}",
      "p.U{u:v}" + big,
  };
  for (const std::string& sheet : cases) {
    SCOPED_TRACE(sheet.substr(0, 60));
    Document decoded(sheet);
    ASSERT_TRUE(decoded.opened());
    tsltest::TempDir dir;
    const std::string path = dir.file("linked.css");
    tsltest::WriteFileBytes(path, sheet);
    BufferedFile linked{};
    ASSERT_TRUE(OpenBufferedFile(&linked, path.c_str(), GENERIC_READ));
    const std::string fromFile = ParsedSheet(&linked);
    CloseReadBufferedFile(&linked);
    EXPECT_EQ(ParsedSheet(decoded.get()), fromFile);
  }
}

// Which mapping of the document's styles a rule of the sheet belongs to: a
// class rule to the mapping of that class, a bare element rule only to the
// mapping of that element without a class. A paragraph finds its page
// style through its rule, so the bare "p" rule of Word's sheet must not
// reach a p.MsoHeading7 mapping.
// A sheet whose rules memory ran out for is not taken for a shorter sheet:
// the parse names the first rule it could not keep, and keeps none after.
TEST_F(StyleSheetTest, ARuleMemoryRanOutForIsNamedAndEndsTheSheet) {
  Document doc("p.A {color:red} p.B {color:blue} p.C {color:green}");
  target_.cssList = &list_;
  target_.collect = true;
  std::string missing;
  {
    const converttest::TagPoolRoom room(1);
    missing = ParseStyleSheet(doc.get(), &target_);
  }
  EXPECT_EQ(missing, ".B");
  EXPECT_EQ(Rule(TAG_PARAGRAPH_RULE, ".A"), "color=red;");
  EXPECT_EQ(Rule(TAG_PARAGRAPH_RULE, ".C"), "(none)");
}

// The build hears of it as an error naming the document whose sheet it
// was, so that no pages are written without the author's styles unsaid.
TEST(DocumentStyleSheet, ASheetNotReadWholeIsAnErrorNamingTheDocument) {
  converttest::ReportLog log;
  converttest::BuildContextDouble build(log);
  {
    // The style element's tag and its first rule.
    const converttest::TagPoolRoom room(2);
    build.RunPass(1, "<style>p.A {color:red} p.B {color:blue}</style>");
  }
  ASSERT_FALSE(log.reports().empty());
  EXPECT_EQ(log.reports()[0],
            (converttest::Report{REPORT_ERROR, IDS_CONVERT_SHEET_NOT_READ, build.outputFolder() + "\\document.htm",
                                 tsl::SystemErrorText(ERROR_NOT_ENOUGH_MEMORY), ".B"}));
}

TEST(MatchStyleClass, ARuleBelongsOnlyToTheMappingOfItsOwnStyle) {
  struct Case {
    const char* tag;
    const char* className;
    int16_t folder;
    uint32_t kind;
    const char* selector;
    int matches;
  };
  const Case cases[] = {
      {"h1", "", REC_PAGE_STYLES, TAG_PARAGRAPH_RULE, "h1", 1},
      {"P", "", REC_PAGE_STYLES, TAG_PARAGRAPH_RULE, "p", 1},
      {"p", "MsoHeading7", REC_PAGE_STYLES, TAG_PARAGRAPH_RULE, ".msoheading7", 1},
      {"p", "MsoHeading7", REC_PAGE_STYLES, TAG_PARAGRAPH_RULE, "p", 0},
      {"h2", "Chapter", REC_PAGE_STYLES, TAG_PARAGRAPH_RULE, "h2", 0},
      {"p", "", REC_PAGE_STYLES, TAG_PARAGRAPH_RULE, ".MsoNormal", 0},
      {"p", "MsoHeading7", REC_PAGE_STYLES, TAG_SPAN_RULE, ".MsoHeading7", 0},
      {"span", "Term", REC_CHAR_STYLES, TAG_SPAN_RULE, ".Term", 1},
      {"span", "Term", REC_CHAR_STYLES, TAG_SPAN_RULE, "span", 0},
      {"span", "Term", REC_CHAR_STYLES, TAG_PARAGRAPH_RULE, ".Term", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.tag) + "." + k.className + " against " + k.selector);
    RecordNode* folder = tsltest::NewPlainRecord(0, k.folder);
    ClassData* data = nullptr;
    RecordNode* mapping = tsltest::NewRecord<ClassData>(REC_CLASS, &data);
    lstrcpynA(data->tag, k.tag, sizeof data->tag);
    lstrcpynA(data->className, k.className, sizeof data->className);
    AppendToLinkedList(&folder->child, folder, mapping, nullptr);
    RecordNode* rule = NewTagRecord(k.selector);
    rule->flags = k.kind;
    EXPECT_EQ(MatchStyleClass(mapping, reinterpret_cast<LPARAM>(rule), 0), k.matches);
    DeleteTagRecord(&rule);
    DeleteAllFromLinkedList(&folder);
  }
}

// A style sheet's picture is copied and named by its copy only when its
// name fits a path: cut, the rule would show another picture or none. A
// longer one stays as the sheet wrote it, said when it names a local file.
TEST(DocumentStyleSheet, APictureNamedLongerThanAPathStaysAsWritten) {
  const converttest::PictureNamesAroundAPath names;
  const std::string &fits = names.fits, &local = names.local, &web = names.web;
  const struct {
    std::string picture;
    std::string value;  // the rule's background-image
    std::vector<converttest::Report> reports;
  } cases[] = {
      {fits, "url(Images/" + fits.substr(9) + ")", {}},
      {local,
       "url(" + local + ")",
       {{3, IDS_LINK_VALUE_TOO_LONG, "url(" + local.substr(0, 60) + "...)", "document.htm"}}},
      {web, "url(" + web + ")", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture.substr(0, 30));
    converttest::ReportLog log;
    converttest::BuildContextDouble build(log);
    build.Build("<style>p.Boxed {background-image:url(" + c.picture + ")}</style><p class=Boxed>x</p>");
    const RecordNode* rule = build.get()->cssRecords;
    while (rule && !EqualNoCase(RecordData<TagRecord>(rule)->name, ".Boxed")) rule = rule->next;
    ASSERT_NE(rule, nullptr);
    std::string value;
    EXPECT_TRUE(GetWholeTagValue(rule, "background-image", &value));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(log.reports(), c.reports);
  }
}

// What reading a sheet tells a pass that takes no rules: where the reader
// stands after it and the facts beside its rules.
struct SheetReading {
  uint32_t position;
  bool wordDocument;
  bool cut;
  bool operator==(const SheetReading&) const = default;
};

SheetReading ReadWithoutRules(BufferedFile* file, StyleSheetFacts* facts) {
  RecordNode* list = nullptr;
  StyleSheetTarget target{};
  target.cssList = &list;
  EXPECT_EQ(ParseStyleSheet(file, &target), "");
  *facts = {target.wordDocument, target.cut};
  return {file->position, target.wordDocument, target.cut};
}

// The first pass's reading of a page's sheet stands in the second only for
// the same bytes at the same place of the same page: there the reader is
// left where reading the sheet leaves it, with what reading it told;
// anywhere else (the sheet changed between the passes, another page, a page
// now shorter) nothing is stepped over and the sheet is read.
TEST(KeptStyleSheets, ASheetIsSteppedOverOnlyWhereItsOwnBytesStand) {
  const std::string sheet = "p.A {mso-x:1; color:red} /* c */ p.B{b:c}</style>";
  const std::string big = "p.C{c:d}" + std::string(kStyleSheetBytes, 'x');
  const struct {
    const char* name;
    std::string first;
    std::string second;
    const char* secondPage;
    bool skipped;
  } cases[] = {
      {"the same bytes", sheet + "<p>x", sheet + "<p>x", "a.htm", true},
      {"other text after the sheet", sheet + "<p>x", sheet + "<h1>y</h1>", "a.htm", true},
      {"the sheet reached the size read", big, big, "a.htm", true},
      {"one byte of the sheet changed", sheet, "p.A {msx-x:1; color:red} /* c */ p.B{b:c}</style>", "a.htm",
       false},
      {"the page ends inside the kept sheet", sheet, sheet.substr(0, 20), "a.htm", false},
      {"another page", sheet, sheet, "b.htm", false},
      {"a sheet that ran to the page's end is not kept", "p.A {mso-x:1}", "p.A {mso-x:1}", "a.htm", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeptStyleSheets kept;
    {
      Document first(c.first);
      ASSERT_TRUE(first.opened());
      const KeptStyleSheets::Start start = KeptStyleSheets::StartOf(first.get());
      StyleSheetFacts facts;
      (void)ReadWithoutRules(first.get(), &facts);
      kept.Keep("a.htm", start, first.get(), facts);
    }
    Document fresh(c.second);
    Document second(c.second);
    ASSERT_TRUE(fresh.opened() && second.opened());
    StyleSheetFacts expected;
    const SheetReading read = ReadWithoutRules(fresh.get(), &expected);
    StyleSheetFacts facts;
    ASSERT_EQ(kept.Skip(c.secondPage, second.get(), &facts), c.skipped);
    if (c.skipped) {
      EXPECT_EQ((SheetReading{second.get()->position, facts.wordDocument, facts.cut}), read);
      char next = 0;
      if (ReadBufferedByte(fresh.get(), &next)) {
        char after = 0;
        ASSERT_TRUE(ReadBufferedByte(second.get(), &after));
        EXPECT_EQ(after, next);
      }
    } else {
      EXPECT_EQ(second.get()->position, 0u);
    }
  }
}

// In a build the second pass of a page gets what its own sheet says, not
// what the sheet the first pass read there said: a page saved again
// between the passes with a sheet of Word's or without one is written as
// it now stands, and a page whose sheet stayed is written as read.
TEST(DocumentStyleSheet, TheSecondPassTakesThePagesSheetAsItThenStands) {
  const auto page = [](const char* property) {
    return std::string("<html><head><style>p.A {") + property +
           ":1}</style></head><body><p class=A>Body text</p></body></html>";
  };
  const struct {
    const char* name;
    std::string first;
    std::string second;
    int wordDocument;
  } cases[] = {
      {"Word's sheet both times", page("mso-x"), page("mso-x"), 1},
      {"another sheet both times", page("abc-x"), page("abc-x"), 0},
      {"Word's sheet replaced", page("mso-x"), page("abc-x"), 0},
      {"Word's sheet put in", page("abc-x"), page("mso-x"), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    converttest::ReportLog log;
    converttest::BuildContextDouble build(log);
    build.RunPass(1, c.first);
    // The sheet the first pass read is kept for the second.
    EXPECT_GT(build.conversion().keptStyleSheets.bytes(), 0u);
    build.RunPass(2, c.second);
    EXPECT_EQ(build.get()->writer.wordDocument, c.wordDocument);
    std::string text;
    for (const auto& [file, body] : build.PageBodies()) text += body;
    EXPECT_NE(text.find("Body text"), std::string::npos) << text;
    EXPECT_EQ(text.find("abc-x"), std::string::npos) << text;
  }
}

}  // namespace

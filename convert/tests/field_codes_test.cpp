// Field codes as Word writes them into Word HTML, and the text pieces of
// links taken from a paragraph.
#include <gtest/gtest.h>

#include <string>

#include "convert/reader/field_codes.h"
#include "convert/reader/link_text.h"

namespace {

// The argument goes to the buffer, the delimiter that ended it is the return value, and the cursor
// moves past that delimiter. Leading blanks are skipped. Within quotes a blank is ordinary text,
// so "two words" is one argument and loses its quotes. Zero means the text ran out first, as with
// a last word, an empty text or a quote that never closes.
TEST(ReadFieldArgument, QuotedTextIsWholeAndTheDelimiterIsReported) {
  struct Case {
    const char* text;
    const char* argument;
    char delimiter;
    const char* rest;
  };
  const Case cases[] = {
      {"  word next", "word", ' ', "next"},
      {"\"two words\" \\t", "two words", ' ', "\\t"},
      {"\"unclosed quote", "unclosed quote", 0, ""},
      {"last", "last", 0, ""},
      {"", "", 0, ""},
      {"a,b", "a", ',', "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A copy, because the call moves the pointer and the case's own text has to stay put.
    const char* cursor = c.text;
    char argument[64];
    EXPECT_EQ(ReadFieldArgument(&cursor, argument, sizeof(argument), " ,"), c.delimiter);
    EXPECT_STREQ(argument, c.argument);
    EXPECT_STREQ(cursor, c.rest);
  }
}

// A buffer of 16 holds 15 characters and the closing zero. The cursor still ends at the end of the
// text, so the other 4,985 characters are used up and can't be taken for the next argument.
TEST(ReadFieldArgument, AnArgumentLongerThanTheBufferIsCut) {
  const std::string longText(5000, 'x');
  const char* cursor = longText.c_str();
  char argument[16];
  EXPECT_EQ(ReadFieldArgument(&cursor, argument, sizeof(argument), " "), 0);
  EXPECT_EQ(std::string(argument), std::string(15, 'x'));
  EXPECT_EQ(*cursor, 0);
}

// The name goes to the buffer and the return value points at what follows it, beginning with the
// blank that ended the name. Blanks, no-break spaces in three spellings and complete tags before
// the name are skipped. A tag that never closes, like "<span", leaves both name and rest empty.
TEST(SplitFieldCode, NameFollowsBlanksSpacesAndTags) {
  struct Case {
    const char* code;
    const char* name;
    const char* rest;
  };
  const Case cases[] = {
      {" XE \"Printing\" ", "XE", " \"Printing\" "},
      {"&#160;TOC \\o", "TOC", " \\o"},
      {"&nbsp;\xA0<span style='x'></span> MACROBUTTON ZepField LNK", "MACROBUTTON",
       " ZepField LNK"},
      {"<span", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    char name[kFieldNameChars + 1];
    EXPECT_STREQ(SplitFieldCode(c.code, name), c.rest);
    EXPECT_STREQ(name, c.name);
  }
  // An overlong name is cut in the buffer but skipped whole in the code: the rest begins after all
  // 200 letters, not after the last one kept.
  const std::string longName = std::string(200, 'N') + " rest";
  char name[kFieldNameChars + 1];
  EXPECT_STREQ(SplitFieldCode(longName.c_str(), name), " rest");
  EXPECT_EQ(strlen(name), kFieldNameChars);
}

// A colon separates keyword levels and is written as a comma and a blank, so "Printing:Setup"
// becomes "Printing, Setup". A comma in the keyword itself would look like another level. It is
// turned into a hyphen, giving "Paper- sizes", and commaChanged says so. The \t and \f switches
// each take an argument, while \b and \i are passed over without one.
TEST(ParseIndexField, KeywordLevelsSwitchesAndCommas) {
  struct Case {
    const char* arguments;
    const char* keyword;
    const char* seeAlso;
    const char* indexType;
    bool commaChanged;
  };
  const Case cases[] = {
      {" \"Printing:Setup\" ", "Printing, Setup", "", "", false},
      {"\"Paper, sizes\"", "Paper- sizes", "", "", true},
      {"Fonts \\t \"See Typefaces\" \\f A", "Fonts", "See Typefaces", "A", false},
      {"\"a:b:c\" \\b \\i \\f K", "a, b, c", "", "K", false},
      {"", "", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    IndexFieldText field;
    ParseIndexField(c.arguments, &field);
    EXPECT_STREQ(field.keyword, c.keyword);
    EXPECT_STREQ(field.seeAlso, c.seeAlso);
    EXPECT_STREQ(field.indexType, c.indexType);
    EXPECT_EQ(field.commaChanged, c.commaChanged);
  }
}

// Each colon can turn into two characters, so 255 of them can grow to 510. The keyword must stop
// one short of its buffer's size, leaving room for the closing zero.
TEST(ParseIndexField, ColonsThatGrowTheKeywordStayInItsBuffer) {
  const std::string colons = "\"" + std::string(255, ':') + "\"";
  IndexFieldText field;
  ParseIndexField(colons.c_str(), &field);
  EXPECT_EQ(strlen(field.keyword), sizeof(field.keyword) - 1);
}

// The code has a fixed layout: three capital letters, eight hexadecimal digits, then the visible
// text. In the first example the digits 0000002A give 42 and the text starts right after them. The
// rejected ones have small letters, seven digits, a G among the digits, nothing at all, or too few
// letters.
TEST(KitElementCode, LettersIdAndVisibleText) {
  KitElementCode code;
  ASSERT_TRUE(ParseKitElementCode("LNK0000002AOpen the file", &code));
  EXPECT_STREQ(code.letters, "LNK");
  EXPECT_EQ(code.id, 0x2Au);
  EXPECT_STREQ(code.visibleText, "Open the file");
  for (const char* bad : {"lnk0000002A", "LNK0000002", "LNK000000G2x", "", "LN"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseKitElementCode(bad, &code));
  }
}

// The same letters mean different things under different macros: LNK is a link under TslField but
// ends a collapsed part under ZepCollapse. The macro's name matches in any case, as "zepfield"
// shows. An unknown macro, unknown letters or a pair that doesn't go together gives
// KIT_FIELD_NONE.
TEST(KitElementCode, MacroAndLettersChooseTheService) {
  struct Case {
    const char* macro;
    const char* letters;
    KitFieldService service;
  };
  const Case cases[] = {
      {"ZepField", "TOP", KIT_FIELD_TOPIC},
      {"TslField", "LNK", KIT_FIELD_LINK},
      {"zepfield", "PIC", KIT_FIELD_PICTURE},
      {"ZepField", "BTN", KIT_FIELD_BUTTON},
      {"ZepField", "TAB", KIT_FIELD_TAB_BAR},
      {"ZepField", "COL", KIT_FIELD_COLUMN},
      {"TslField", "ADD", KIT_FIELD_ADDON},
      {"ZepCollapse", "LNK", KIT_FIELD_COLLAPSE_END},
      {"TslCollapse", "TAB", KIT_FIELD_NEXT_TAB_PAGE},
      {"ZepCollapse", "TOP", KIT_FIELD_NONE},
      {"Quillbarn", "LNK", KIT_FIELD_NONE},
      {"ZepField", "XYZ", KIT_FIELD_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.macro) + " " + c.letters);
    EXPECT_EQ(KitFieldServiceFor(c.macro, c.letters), c.service);
  }
}

// The bookmark is the second word, found even when a quote and a blank come before the field's
// name, and a quote ends it as a blank does. Without a second word the result is empty, not a lone
// "#".
TEST(CrossReferenceHref, SecondWordWithHash) {
  struct Case {
    const char* code;
    const char* href;
  };
  const Case cases[] = {
      {"PAGEREF _Toc396002438 \\h", "#_Toc396002438"},
      {"\" PAGEREF _Ref1 \\h \"", "#_Ref1"},
      {"REF Setup\"more", "#Setup"},
      {"PAGEREF", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    char href[64];
    CrossReferenceHref(c.code, href, sizeof(href));
    EXPECT_STREQ(href, c.href);
  }
}

// A ">" inside a quoted attribute doesn't end the tag, and an unknown reference stays as written.
// No-break spaces become plain blanks and curly quotes straight ones. Blanks at the start go,
// while a run at the end leaves one, as in "many blanks ".
TEST(HtmlToPlainText, TagsReferencesQuotesAndBlanks) {
  struct Case {
    const char* fragment;
    const char* text;
  };
  const Case cases[] = {
      {"<b class=\"a>b\">bold</b> text", "bold text"},
      {"a &lt;b&gt; &amp; &quot;c&quot;", "a <b> & \"c\""},
      {"x&nbsp;y&#160;z\xC2\xA0w", "x y z w"},
      {"&#65;&copy;&unknown", "A\xC2\xA9&unknown"},
      {"\xE2\x80\x9Cquoted\xE2\x80\x9D \xD0\x98", "\"quoted\" \xD0\x98"},
      {"  many \r\n  blanks  ", "many blanks "},
      {"<span", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fragment);
    char text[64];
    // The length passed leaves out the closing zero, hence the minus one. Below, a buffer of six
    // is passed as 5 and holds "abcde" and its zero.
    HtmlToPlainText(c.fragment, text, sizeof(text) - 1);
    EXPECT_STREQ(text, c.text);
  }
  char shortText[6];
  HtmlToPlainText("abcdefghij", shortText, 5);
  EXPECT_STREQ(shortText, "abcde");
}

// Gives each test an open paragraph buffer and closes it afterwards. If opening fails, the ASSERT
// in SetUp keeps the test body from running on it.
class ParagraphTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenTextBuffer(&paragraph_)); }
  void TearDown() override { CloseTextBuffer(&paragraph_); }
  // Clears first, because appending adds to what is there and the cases of one test share the
  // buffer.
  void Set(const char* text) {
    ClearTextBuffer(&paragraph_);
    AppendToTextBuffer(&paragraph_, text);
  }
  TextBuffer paragraph_{};
};

// The last word is cut from the text while the tags after it stay, so "<b>one</b><i></i>" leaves
// "<b></b><i></i>" with its elements still balanced. Blanks after the word go with it. Where there
// is no word, the call returns false, empties the word and leaves the paragraph alone.
TEST_F(ParagraphTest, CutLastWordKeepsTagsAfterIt) {
  struct Case {
    const char* before;
    bool cut;
    const char* word;
    const char* after;
  };
  const Case cases[] = {
      {"taught you", true, "you", "taught "},
      {"a note  ", true, "note  ", "a "},
      {"<span class=x>see note</span>", true, "note", "<span class=x>see </span>"},
      {"<b>one</b><i></i>", true, "one", "<b></b><i></i>"},
      {"", false, "", ""},
      {"<br />", false, "", "<br />"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Set(c.before);
    char word[32];
    EXPECT_EQ(CutLastWord(&paragraph_, word, sizeof(word)), c.cut);
    EXPECT_STREQ(word, c.word);
    EXPECT_STREQ(paragraph_.text, c.after);
    // Position and room must follow the shortened text, adding up to kTextBufferChars, or the next
    // append would start from the wrong place.
    EXPECT_EQ(paragraph_.position, static_cast<int>(strlen(c.after)));
    EXPECT_EQ(paragraph_.room, kTextBufferChars - paragraph_.position);
  }
}

// The page word is removed together with the blank or colon after it, in any case of letters. It
// has to be the whole last word: "pages" stays. The caller supplies the word, which is how "Seite"
// works as well.
TEST_F(ParagraphTest, CutPageWordOnlyWhenTheWordIsThePageWord) {
  struct Case {
    const char* before;
    const char* pageWord;
    const char* after;
  };
  const Case cases[] = {
      {"see page ", "page", "see "},
      {"see Page:", "page", "see "},
      {"see pages ", "page", "see pages "},
      {"see Seite ", "Seite", "see "},
      {"see ", "page", "see "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Set(c.before);
    CutPageWord(&paragraph_, c.pageWord);
    EXPECT_STREQ(paragraph_.text, c.after);
  }
}

}  // namespace

// Code pages, UTF-8, character references, link escapes and the classes
// and cases of word characters, through Windows' own conversions.
#include <gtest/gtest.h>

#include <string>

#include "common/text/text_encoding.h"

namespace {

using namespace tsl;

// Names match without regard to case or surrounding blanks. ISO-8859-1 and ASCII are read as 1252,
// their Windows superset, so bytes 0x80-0x9F in such pages become that code page's characters. An
// unknown name, an empty one or a number that is no code page gives 0.
TEST(CodePageFromCharset, NamesWordWrites) {
  struct Case {
    const char* name;
    UINT codePage;
  } cases[] = {
      {"windows-1251", 1251},
      {"Windows-1252", 1252},
      {"iso-8859-1", 1252},
      {"us-ascii", 1252},
      {"iso-8859-5", 28595},
      {"koi8-r", 20866},
      {"shift_jis", 932},
      {"euc-jp", 20932},
      {"gb2312", 936},
      {"big5", 950},
      {"ks_c_5601-1987", 949},
      {"UTF-8", CP_UTF8},
      {"macintosh", 10000},
      {" x-cp1250 ", 1250},
      {"no-such-set", 0},
      {"", 0},
      {"windows-99999999", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CodePageFromCharset(c.name), c.codePage);
  }
}

// A byte order mark decides first, then a declaration in a meta tag or XML prolog, then the
// system's ANSI code page. The UTF-16 sample needs its length of 6 spelled out, as it contains
// zero bytes that would end a plain literal.
TEST(DetectPageCodePage, MarkThenDeclarationThenAnsi) {
  struct Case {
    std::string bytes;
    UINT codePage;
    size_t mark;
  } cases[] = {
      {"\xEF\xBB\xBF<html>", CP_UTF8, 3},
      {std::string("\xFF\xFE<\0h\0", 6), 1200, 2},
      {"<html><head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">",
       1251, 0},
      {"<META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=shift_jis'>", 932, 0},
      {"<meta charset=\"utf-8\">", CP_UTF8, 0},
      {"<?xml version=\"1.0\" encoding=\"koi8-r\"?><html>", 20866, 0},
      // A declaration of UTF-16 read in ASCII is wrong; the bytes are UTF-8.
      {"<meta charset=utf-16>", CP_UTF8, 0},
      {"<html><p>no declaration</p>", GetACP(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Starting from 99 makes a call that leaves the mark's length unset fail, even where 0 is
    // expected.
    size_t mark = 99;
    EXPECT_EQ(DetectPageCodePage(c.bytes, &mark), c.codePage);
    EXPECT_EQ(mark, c.mark);
  }
}

// Covers single-byte, double-byte, UTF-8 and UTF-16 input. In 1252 the byte 0x92 is the curly
// apostrophe U+2019; in 932 the pair 93 FA is one character. A byte that is no UTF-8 becomes
// U+FFFD and the text around it survives. Code page 1200 is little-endian: 18 04 reads as U+0418.
TEST(DecodeToUtf8, CodePagesOfWordPages) {
  struct Case {
    std::string bytes;
    UINT codePage;
    const char* utf8;
  } cases[] = {
      {"\xC8\xE3\xF0\xFB", 1251, "Игры"},
      {"\x92quoted\x94", 1252, "\xE2\x80\x99quoted\xE2\x80\x9D"},
      {"\x93\xFA\x96\x7B", 932, "日本"},
      {"\xD6\xD0\xCE\xC4", 936, "中文"},
      {"\xE9\xC7\xD2\xD9", 20866, "Игры"},
      {"\xC7\xD1\xB1\xDB", 949, "한글"},
      {"Ren\xE9", 10000, "Ren\xC3\x88"},  // Mac Roman E9 is E with grave
      {"caf\xC3\xA9", CP_UTF8, "café"},
      {"bad \xFF byte", CP_UTF8, "bad \xEF\xBF\xBD byte"},
      {std::string("\x18\x04\x33\x04", 4), 1200, "Иг"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(DecodeToUtf8(c.bytes, c.codePage), c.utf8);
  }
}

// Every byte of the single-byte code pages pages come in decodes as the
// platform's own conversion of the whole text does, control bytes, bytes a
// code page leaves undefined and a zero byte included.
TEST(DecodeToUtf8, EveryByteOfSingleByteCodePagesAsThePlatformConvertsIt) {
  // Two rounds put 0xFF directly before a zero byte inside the text, so a decoder that stopped at
  // zero would lose the second half.
  std::string every;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 256; ++i) every += static_cast<char>(i);
  for (UINT codePage : {1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u, 1258u, 874u, 437u,
                        850u, 866u, 20866u, 28591u, 28592u, 28595u, 28597u, 28605u, 10000u}) {
    SCOPED_TRACE(codePage);
    // One byte gives one UTF-16 unit in these code pages, so 512 bytes need 512 units. The
    // assertion also stops the test when the platform cannot convert with a code page, as there
    // would be nothing to compare with.
    std::wstring wide(every.size(), L'\0');
    ASSERT_EQ(MultiByteToWideChar(codePage, 0, every.data(), static_cast<int>(every.size()),
                                  wide.data(), static_cast<int>(wide.size())),
              static_cast<int>(every.size()));
    EXPECT_EQ(DecodeToUtf8(every, codePage), WideToUtf8(wide));
  }
}

TEST(DecodePageToUtf8, DecodesReferencesOfCharactersButKeepsMarkup) {
  // Bytes and references mix in one word: &#1055; and &#x43e; become П and о, and the byte C8 is И
  // in 1251. What could turn into markup stays a reference: &lt;, &#65; as ASCII, and &amp;#1055;,
  // which would otherwise read as a letter. The raw no-break space is written as &#160;, and the
  // meta tag keeps its old charset although the text is now UTF-8.
  const std::string page =
      "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">"
      "<h1>1 &#1055;&#x43e;\xC8 &lt;b&gt; &amp;#1055; &eacute;&nbsp;\xA0&#146;&#65;</h1>";
  EXPECT_EQ(DecodePageToUtf8(page),
            "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">"
            "<h1>1 ПоИ &lt;b&gt; &amp;#1055; é&nbsp;&#160;\xE2\x80\x99&#65;</h1>");

  // Ampersands that start no reference, one whose name runs too long, and
  // references after them.
  const std::string name(40, 'x');
  // In "&&#x65E5;" the first ampersand stays as text and the second still starts a reference.
  EXPECT_EQ(DecodePageToUtf8("R&D &#1055; & &" + name + "; &eacute; &&#x65E5; &"),
            "R&D П & &" + name + "; é &日 &");
}

TEST(Utf8ToCodePage, ConvertsAndReportsLoss) {
  // Set to true beforehand, so the first check proves that a lossless conversion clears it.
  bool lossy = true;
  EXPECT_EQ(Utf8ToCodePage("Игры", 1251, &lossy), "\xC8\xE3\xF0\xFB");
  EXPECT_FALSE(lossy);
  EXPECT_EQ(Utf8ToCodePage("Игры", 1252, &lossy), "????");
  EXPECT_TRUE(lossy);
  EXPECT_EQ(Utf8ToWide("日本"), L"\x65E5\x672C");
  EXPECT_EQ(WideToUtf8(L"\x65E5\x672C"), "日本");
}

// Characters the code page has come out the same from both functions. For those it lacks, one
// takes the nearest letter or "?", the other a decimal reference: Ā becomes A or &#256;. A
// character beyond U+FFFF counts once, although it is two UTF-16 units, so the emoji gives a
// single "?" or &#128512;. Ampersands and angle brackets are not escaped.
TEST(Utf8ToCodePageForWriters, LackingCharactersTakeTheWritersForm) {
  struct Case {
    const char* utf8;
    UINT codePage;
    const char* closest;
    const char* references;
  } cases[] = {
      {"Caf\xC3\xA9 \xE2\x82\xAC"
       "5",
       1252,
       "Caf\xE9 \x80"
       "5",
       "Caf\xE9 \x80"
       "5"},
      {"\xC4\x80 \xC4\x8C", 1252, "A C", "&#256; &#268;"},
      {"\xD0\x98\xD0\xB3", 1252, "??", "&#1048;&#1075;"},
      {"\xD0\x98\xD0\xB3", 1251, "\xC8\xE3", "\xC8\xE3"},
      {"\xF0\x9F\x98\x80!", 1252, "?!", "&#128512;!"},
      {"\xE6\x97\xA5", 932, "\x93\xFA", "\x93\xFA"},
      // Bytes of an older project's code page are no UTF-8: kept as written.
      {"Caf\xE9", 1252, "Caf\xE9", "Caf\xE9"},
      {"plain & <ascii>", 1252, "plain & <ascii>", "plain & <ascii>"},
      {"\xC3\xA9", CP_UTF8, "\xC3\xA9", "\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToCodePageClosest(c.utf8, c.codePage), c.closest);
    EXPECT_EQ(Utf8ToCodePageReferences(c.utf8, c.codePage), c.references);
  }
}

TEST(AnsiCodePageOfLanguage, LanguagesAndTheirCharsets) {
  struct Case {
    LCID language;
    UINT codePage;
    const char* charset;
  } cases[] = {
      {0x409, 1252, "windows-1252"},
      {0x419, 1251, "windows-1251"},
      {0x411, 932, "shift_jis"},
      {0x405, 1250, "windows-1250"},
      {0x404, 950, "big5"},
      {0xFFFF, 1252, "windows-1252"},
  };
  // The three functions must agree: a language's code page names a charset that leads back to the
  // same code page. The unknown language 0xFFFF falls back to 1252.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(AnsiCodePageOfLanguage(c.language), c.codePage);
    EXPECT_EQ(CharsetOfCodePage(AnsiCodePageOfLanguage(c.language)), c.charset);
    EXPECT_EQ(CodePageFromCharset(c.charset), c.codePage);
  }
}

TEST(WidePath, Utf8OrAnsi) {
  EXPECT_EQ(WidePath("C:\\Игры.htm"), L"C:\\\x0418\x0433\x0440\x044B.htm");
  EXPECT_EQ(WidePath("plain.htm"), L"plain.htm");
  // Not UTF-8: the bytes of an older project, in the ANSI code page.
  const std::wstring ansi = WidePath("caf\xE9");
  // Only the length and the ASCII part are checked, because the last character depends on the ANSI
  // code page of the machine running the test.
  ASSERT_EQ(ansi.size(), 4u);
  EXPECT_EQ(ansi.substr(0, 3), L"caf");
}

// A decoded sequence reports how many bytes it took, so a caller can step on by that length. The
// overlong C0 AF gives U+FFFD and a length of 1: a bad sequence is passed over one byte at a time.
TEST(Utf8, SequencesAndPrefixes) {
  size_t length = 0;
  EXPECT_EQ(DecodeUtf8At("Я", 0, &length), 0x42Fu);
  EXPECT_EQ(length, 2u);
  EXPECT_EQ(DecodeUtf8At("\xF0\x9F\x98\x80", 0, &length), 0x1F600u);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(DecodeUtf8At("\xC0\xAF", 0, &length), 0xFFFDu);  // overlong
  EXPECT_EQ(length, 1u);
  EXPECT_TRUE(IsValidUtf8("Игры 日本"));
  EXPECT_FALSE(IsValidUtf8("caf\xE9"));
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
  // Cutting "ab" + "Я" at 3 bytes would split the letter.
  EXPECT_EQ(Utf8PrefixLength("abЯ", 3), 2u);
  EXPECT_EQ(Utf8PrefixLength("abЯ", 4), 4u);
  std::string out;
  AppendUtf8(out, 0x65E5);
  // A lone surrogate has no UTF-8 form, so U+FFFD (EF BF BD) is appended in its place.
  AppendUtf8(out, 0xD800);
  EXPECT_EQ(out, "日\xEF\xBF\xBD");
}

// The name comes without "&" and ";". Numbers 128-159 are read as Windows-1252, so 146 is U+2019,
// while 129, which has no character there, stays 129. Case matters where two names differ by it,
// as eacute and Eacute do, yet AMP is accepted. Zero, surrogates, numbers from 1114112 (0x110000)
// up, stray letters and unknown names give -1.
TEST(CharacterReferenceCode, NumbersAndNames) {
  struct Case {
    const char* name;
    int32_t code;
  } cases[] = {
      {"#1055", 1055},
      {"#x41F", 0x41F},
      {"#X41f", 0x41F},
      {"#146", 0x2019},
      {"#129", 129},
      {"AMP", '&'},
      {"eacute", 0xE9},
      {"Eacute", 0xC9},
      {"mdash", 0x2014},
      {"#0", -1},
      {"#xD800", -1},
      {"#1114112", -1},
      {"#12a", -1},
      {"bogus", -1},
      {"#", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CharacterReferenceCode(c.name), c.code);
  }
}

// One pass only: &amp;lt; becomes the text &lt; and is not decoded again to "<". References that
// name no character stay as written.
TEST(DecodeCharacterReferences, DecodesOnceToUtf8AndLeavesTheRestAsWritten) {
  struct Case {
    const char* input;
    const char* output;
  } cases[] = {
      {"a &amp; b &LT;c&Gt; &quot;", "a & b <c> \""},
      {"&#1055;&amp;lt; &bogus; &#x65E5; a&b", "П&lt; &bogus; 日 a&b"},  // decoded once
      {"&#65;&#160;&#255;", "A\xC2\xA0\xC3\xBF"},
      // Numbers 128-159 are the Windows-1252 characters.
      {"&#8217;&#146;&#8364;", "’’€"},
      {"&#1055;&#x65E5; &eacute;", "П日 é"},
      {"&# &#; &#0; &bogus;", "&# &#; &#0; &bogus;"},
      {"&#99999999999;", "&#99999999999;"},
      {"R&D without end &", "R&D without end &"},
  };
  for (const Case& c : cases) {
    std::string text = c.input;
    // Decoding happens in the string's own buffer. The std::string keeps its old size while the
    // text grows shorter, so the result is compared up to its terminator.
    DecodeCharacterReferences(text.data());
    EXPECT_STREQ(text.c_str(), c.output) << c.input;
  }
}

// XML itself defines only a few names, in lower case, so nbsp becomes &#160; and AMP becomes
// &#38;. Hexadecimal numbers are rewritten in decimal: x65E5 is 26085. Characters XML 1.0 forbids,
// such as 1 and FFFE, give an empty string, as unknown names do.
TEST(XmlCharacterReference, XmlNamesAndNumbersStayHtmlNamesBecomeNumbers) {
  struct Case {
    const char* name;
    const char* reference;
  } cases[] = {
      {"amp", "&amp;"},
      {"#160", "&#160;"},
      {"nbsp", "&#160;"},
      {"mdash", "&#8212;"},
      {"#x65E5", "&#26085;"},
      {"#X41", "&#65;"},
      {"AMP", "&#38;"},
      {"#1", ""},
      {"#xFFFE", ""},
      {"bogus", ""},
      {"#", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(XmlCharacterReference(c.name), c.reference) << c.name;
}

// Blanks and the bytes of letters outside ASCII are escaped, while "#", "/", "?" and an escape
// already present stay, so encoding "%20" does not double it. Decoding leaves an incomplete or
// non-hexadecimal escape as it stands: "%2" at the end, "%zz".
TEST(PercentEncodeLink, Utf8AndBlanks) {
  EXPECT_EQ(PercentEncodeLink("Игры с природой.htm#top"),
            "%D0%98%D0%B3%D1%80%D1%8B%20%D1%81%20%D0%BF%D1%80%D0%B8%D1%80%D0%BE%D0%B4%D0%BE%D0%B9.htm#top");
  EXPECT_EQ(PercentEncodeLink("a/b%20c.htm?x=1"), "a/b%20c.htm?x=1");
  EXPECT_EQ(PercentDecode("%D0%98%20a%2"), "И a%2");
  EXPECT_EQ(PercentDecode("100%zz"), "100%zz");
}

// A file's name as a link: its '%' and '#' are letters of the name, never
// an escape or a bookmark.
TEST(FileNameLink, PercentAndHashAreLettersOfTheName) {
  // PercentEncodeLink would keep the "%20" of "a%20b.htm" and so link to a file "a b.htm"; here it
  // becomes "%2520", which decodes back to the real name. Slashes still separate folders.
  const struct {
    const char* name;
    const char* link;
  } cases[] = {
      {"100% sure.htm", "100%25%20sure.htm"},
      {"a%20b.htm", "a%2520b.htm"},
      {"C# guide/intro.htm", "C%23%20guide/intro.htm"},
      {"../pct%20x/\xD0\x9E.htm", "../pct%2520x/%D0%9E.htm"},
      {"plain.htm", "plain.htm"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileNameLink(c.name), c.link) << c.name;
  // The first step alone leaves the rest to the writer.
  EXPECT_EQ(EscapeNameDelimiters("a%20b C# \xD0\x9E.htm"), "a%2520b C%23 \xD0\x9E.htm");
}

// The letter column covers digits too, as the Arabic-Indic one shows. Unspaced marks scripts
// written without blanks between words: Han and Katakana, but not Hangul. Characters without case
// map to themselves both ways.
TEST(WordCharacters, ClassesAndCases) {
  struct Case {
    uint32_t code;
    bool letter;
    bool unspaced;
    uint32_t lower;
    uint32_t upper;
  } cases[] = {
      {'A', true, false, 'a', 'A'},
      {'-', false, false, '-', '-'},
      {0x418, true, false, 0x438, 0x418},      // Cyrillic I
      {0x3B1, true, false, 0x3B1, 0x391},      // Greek alpha
      {0x65E5, true, true, 0x65E5, 0x65E5},    // Han
      {0x30AB, true, true, 0x30AB, 0x30AB},    // Katakana
      {0xD55C, true, false, 0xD55C, 0xD55C},   // Hangul
      {0x5D0, true, false, 0x5D0, 0x5D0},      // Hebrew
      {0x661, true, false, 0x661, 0x661},      // Arabic-Indic digit one
      {0x3001, false, false, 0x3001, 0x3001},  // ideographic comma
      {0x2019, false, false, 0x2019, 0x2019},
      {0xA0, false, false, 0xA0, 0xA0},
      {0x1F600, false, false, 0x1F600, 0x1F600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(IsLetterOrDigitCode(c.code), c.letter);
    EXPECT_EQ(IsUnspacedScriptCode(c.code), c.unspaced);
    EXPECT_EQ(LowerCode(c.code), c.lower);
    EXPECT_EQ(UpperCode(c.code), c.upper);
  }
  EXPECT_EQ(LowerUtf8("ИГРЫ Games"), "игры games");
  // An accent is dropped from é, but Й is kept whole rather than reduced to И. Letters without a
  // mark are their own base.
  EXPECT_EQ(BaseLetterCode(0xE9), static_cast<uint32_t>('e'));
  EXPECT_EQ(BaseLetterCode(0x419), 0x419u);  // Russian short I is a letter of its own
  EXPECT_EQ(BaseLetterCode(0x438), 0x438u);
  EXPECT_EQ(BaseLetterCode(0x65E5), 0x65E5u);
  EXPECT_EQ(UpperUtf8("éa"), "ÉA");
}

}  // namespace

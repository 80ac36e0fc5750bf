#include "convert/reader/word_html_tag_reader.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "common/text/system_error_text.h"
#include "convert/convert_string_ids.h"
#include "convert/tests/convert_test_support.h"
#include "convert/reader/tag_values.h"
#include "convert/reader/element_names.h"
#include "convert/reader/page_bytes.h"

namespace {

using converttest::Document;
using converttest::ReportLog;

// Name, then the pairs in TagValues order, as "name=value;...".
std::string Pairs(const char* values) {
  std::string out;
  for (const char* p = values; p && *p;) {
    const char* value = p + strlen(p) + 1;
    out += std::string(p) + "=" + value + ";";
    p = value + strlen(value) + 1;
  }
  return out;
}

struct TagCase {
  const char* input;  // after "<"
  const char* name;
  const char* attributes;
  const char* style;
  StyleKind kind;
};

class ReadTagRecordTest : public testing::TestWithParam<TagCase> {};

TEST_P(ReadTagRecordTest, ReadsNameAttributesAndStyle) {
  const TagCase& c = GetParam();
  Document doc(c.input);
  ASSERT_TRUE(doc.opened());
  StyleKind kind = STYLE_FOOTNOTE;
  RecordNode* tag = ReadTagRecord(doc.get(), &kind, 1);
  ASSERT_NE(tag, nullptr);
  const TagRecord* data = RecordData<TagRecord>(tag);
  EXPECT_STREQ(data->name, c.name);
  EXPECT_EQ(Pairs(data->values), c.attributes);
  EXPECT_EQ(data->style ? Pairs(RecordData<TagRecord>(data->style)->values) : "", c.style);
  EXPECT_EQ(kind, c.kind);
  DeleteTagRecord(&tag);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTagRecordTest,
    testing::Values(
        TagCase{"TD nowrap valign=top>x", "td", "nowrap=nowrap;valign=top;", "", STYLE_OTHER},
        TagCase{"p Class=MsoNormal CLASS=\"Last\">", "p", "class=Last;", "", STYLE_OTHER},
        TagCase{"/SPAN>", "/span", "", "", STYLE_OTHER},
        TagCase{"!-- comment -->", "!--", "", "", STYLE_OTHER},
        TagCase{"?xml version=\"1.0\"?>", "?", "", "", STYLE_OTHER},
        TagCase{"%= value %>", "%", "", "", STYLE_OTHER},
        TagCase{"a title='&amp;lt;' href=\"x.htm#Top\">", "a", "title=&lt;;href=x.htm#Top;", "",
                STYLE_OTHER},
        TagCase{"input value=<%=x%> checked>", "input", "value=<%=x%>;checked=checked;", "",
                STYLE_OTHER},
        TagCase{"br clear=all/>", "br", "clear=all/;", "", STYLE_OTHER},
        TagCase{"br />", "br", "", "", STYLE_OTHER},
        TagCase{"p style='mso-bidi-font-size:10.0pt;font-size:12.0pt'>", "p", "",
                "font-size=12.0pt;", STYLE_OTHER},
        TagCase{"span style='mso-bookmark:DIV_Box'>", "span", "", "mso-bookmark=DIV_Box;",
                STYLE_GROUP_BOOKMARK},
        TagCase{"div style='mso-element:footnote'>", "div", "", "", STYLE_FOOTNOTE},
        TagCase{"div style='mso-element:footnote-list'>", "div", "", "", STYLE_FOOTNOTE_LIST},
        TagCase{"span style='mso-field-code:\" PAGEREF _Toc1 \\h \"'>", "span", "",
                "mso-field-code=\" PAGEREF _Toc1 \\h \";", STYLE_PAGEREF_FIELD},
        TagCase{"span style='mso-field-code: PAGEREF _Toc1'>", "span", "",
                "mso-field-code=PAGEREF _Toc1;", STYLE_PAGEREF_FIELD},
        TagCase{"span style='mso-list:Ignore'>", "span", "", "mso-list=Ignore;", STYLE_LIST},
        TagCase{"a style='mso-footnote-id:ftn1' href=\"#_ftn1\">", "a", "href=#_ftn1;", "",
                STYLE_FOOTNOTE_ID},
        TagCase{"p class=MsoListParagraph style='text-indent:-18.0pt;mso-list:l0 level1 lfo1;\r\n"
                "font-family:\"Times New Roman\"'>",
                "p", "class=MsoListParagraph;",
                "text-indent=-18.0pt;mso-list=l0 level1 lfo1;font-family=\"Times New Roman\";",
                STYLE_OTHER}));

TEST(ReadTagRecord, ListMarkersAreDroppedUnlessClassified) {
  Document doc("span style='mso-list:Ignore;mso-tab-count:1'>");
  StyleKind kind = STYLE_OTHER;
  RecordNode* tag = ReadTagRecord(doc.get(), &kind, 0);
  EXPECT_EQ(RecordData<TagRecord>(tag)->style, nullptr);
  EXPECT_EQ(kind, STYLE_OTHER);
  DeleteTagRecord(&tag);
}

TEST(ReadTagRecord, ReferencesInValuesBecomeUtf8) {
  Document doc("img alt=\"it&#8217;s &#8734; &#233; &#146;\">");
  RecordNode* tag = ReadTagRecord(doc.get(), nullptr, 0);
  char alt[64];
  ASSERT_EQ(GetTagValue(tag, "ALT", alt, sizeof alt), 1);
  EXPECT_STREQ(alt, "it\xE2\x80\x99s \xE2\x88\x9E \xC3\xA9 \xE2\x80\x99");
  DeleteTagRecord(&tag);
}

TEST(ReadTagRecord, CutsAtTheLimitsAndReadsThrough) {
  const std::string longName(300, 'n');
  const std::string longAttribute(100, 'A');
  const std::string longValue(100 * 1024, 'v');
  Document doc(longName + " " + longAttribute + "=\"" + longValue + "\" next=1>after");
  RecordNode* tag = ReadTagRecord(doc.get(), nullptr, 0);
  const TagRecord* data = RecordData<TagRecord>(tag);
  EXPECT_EQ(strlen(data->name), static_cast<size_t>(kTagNameChars));
  char value[1024];
  ASSERT_EQ(GetTagValue(tag, std::string(kAttributeNameChars, 'a').c_str(), value, sizeof value), 1);
  EXPECT_EQ(strlen(value), static_cast<size_t>(kAttributeValueChars));
  EXPECT_EQ(GetTagValue(tag, "next", value, sizeof value), 1);
  EXPECT_STREQ(value, "1");
  char c = 0;
  ASSERT_EQ(ReadBufferedByte(doc.get(), &c), 1);
  EXPECT_EQ(c, 'a');  // the reader stops right after ">"
  DeleteTagRecord(&tag);
}

// An element with more attributes than the reader keeps (a hostile page of
// one element with 50,000 of them) keeps the first ones, in order, with
// their values, is reported once with its name and the limit, and is read
// to its end: the next byte is the one after its ">". Whatever the
// attributes beyond are (bare, quoted, a style), none of them is kept.
TEST(ReadNextTag, AnElementWithMoreAttributesThanKeptIsCutAndReported) {
  constexpr int kAttributes = 50000;
  std::string input = "span";
  for (int i = 0; i < kAttributes; ++i) {
    const std::string n = std::to_string(i);
    input += i % 3 == 0 ? " a" + n + "=\"v" + n + "\"" : i % 3 == 1 ? " a" + n
                                                                    : " a" + n + "=v" + n;
  }
  input += " style=\"color:red\">after";
  Document doc(input);
  ReportLog log;
  RecordNode* tag = ReadNextTag(doc.get(), log.host(), nullptr, 0);
  ASSERT_NE(tag, nullptr);
  const TagRecord* data = RecordData<TagRecord>(tag);
  int pairs = 0;
  std::string expected;
  for (const char* p = data->values; p && *p; ++pairs) {
    const char* value = p + strlen(p) + 1;
    const std::string n = std::to_string(pairs);
    EXPECT_EQ(std::string(p), "a" + n);
    EXPECT_EQ(std::string(value), pairs % 3 == 1 ? "a" + n : "v" + n);
    p = value + strlen(value) + 1;
  }
  EXPECT_EQ(pairs, kTagAttributesKept);
  EXPECT_EQ(data->style, nullptr);
  ASSERT_EQ(log.reports().size(), 1u);
  EXPECT_EQ(log.reports()[0].id, static_cast<UINT>(IDS_CONVERT_ATTRIBUTES_CUT));
  EXPECT_EQ(log.reports()[0].argument, "span");
  EXPECT_EQ(log.reports()[0].second, std::to_string(kTagAttributesKept));
  char next = 0;
  ASSERT_EQ(ReadBufferedByte(doc.get(), &next), 1);
  EXPECT_EQ(next, 'a');
  DeleteTagRecord(&tag);
}

// An element of as many attributes as the reader keeps is whole: no cut.
TEST(ReadNextTag, AnElementOfAsManyAttributesAsKeptIsNotCut) {
  std::string input = "p";
  for (int i = 0; i < kTagAttributesKept; ++i) input += " a" + std::to_string(i) + "=1";
  Document doc(input + ">");
  ReportLog log;
  RecordNode* tag = ReadNextTag(doc.get(), log.host(), nullptr, 0);
  ASSERT_NE(tag, nullptr);
  char value[8];
  EXPECT_EQ(GetTagValue(tag, ("a" + std::to_string(kTagAttributesKept - 1)).c_str(), value, sizeof value), 1);
  EXPECT_TRUE(log.reports().empty());
  DeleteTagRecord(&tag);
}

// Word's drawings carry Office's binary shape data and VML outlines far
// longer than the reader keeps; no browser reads them, so they are dropped
// without a word, while a long value that does matter is still reported.
TEST(ReadNextTag, OfficeShapeDataIsDroppedWithoutAWarning) {
  const std::string huge(100 * 1024, 'x');
  const struct {
    std::string input;  // after "<"
    const char* kept;
    bool reported;
  } cases[] = {
      {"v:shape id=\"_x0000_i1025\" o:gfxdata=\"" + huge + "\" path=\"m," + huge + "e\" type=\"#t75\">",
       "id=_x0000_i1025;type=#t75;", false},
      {"v:shapetype path='" + huge + "' o:spt=\"75\">", "o:spt=75;", false},
      {"img o:gfxdata=" + huge + " src=\"a.png\">", "src=a.png;", false},
      // Only a drawing's outline goes: a path of another element is kept.
      {"param path=\"" + huge + "\">", nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 40));
    Document doc(c.input + "after");
    ReportLog log;
    RecordNode* tag = ReadNextTag(doc.get(), log.host(), nullptr, 0);
    ASSERT_NE(tag, nullptr);
    if (c.kept) {
      EXPECT_EQ(Pairs(RecordData<TagRecord>(tag)->values), c.kept);
    }
    EXPECT_EQ(log.reports().size(), c.reported ? 1u : 0u);
    char next = 0;
    ASSERT_EQ(ReadBufferedByte(doc.get(), &next), 1);
    EXPECT_EQ(next, 'a');
    DeleteTagRecord(&tag);
  }
}

// A style the pool has no memory for is not taken for no style (which
// would write the element without it, or show what Word hides): the read
// ends with an error that names the file and the reason.
TEST(ReadNextTag, AStyleMemoryRanOutForEndsTheReadWithAnErrorNamingTheFile) {
  Document doc("p class=MsoNormal style='display:none'>hidden text");
  ASSERT_TRUE(doc.opened());
  ReportLog log;
  RecordNode* tag = nullptr;
  {
    const converttest::TagPoolRoom room(1);  // the tag, not its style
    tag = ReadNextTag(doc.get(), log.host(), nullptr, 0);
  }
  EXPECT_EQ(tag, nullptr);
  DeleteTagRecord(&tag);
  ASSERT_EQ(log.reports().size(), 1u);
  const converttest::Report& report = log.reports()[0];
  EXPECT_EQ(report.level, REPORT_ERROR);
  EXPECT_EQ(report.id, static_cast<UINT>(IDS_CONVERT_TAG_NOT_READ));
  EXPECT_EQ(report.argument, doc.get()->path);
  EXPECT_EQ(report.second, tsl::SystemErrorText(ERROR_NOT_ENOUGH_MEMORY));
}

TEST(ReadTagRecord, UnterminatedTagEndsWithTheData) {
  for (const char* input : {"p class=\"open", "p class=", "p nowrap", "span style='a:b"}) {
    Document doc(input);
    RecordNode* tag = ReadTagRecord(doc.get(), nullptr, 0);
    ASSERT_NE(tag, nullptr) << input;
    EXPECT_TRUE(doc.get()->done) << input;
    DeleteTagRecord(&tag);
  }
}

TEST(TagValues, SetMovesThePairToTheEndAndGetCuts) {
  RecordNode* tag = NewTagRecord("p");
  SetTagValue(tag, "class", "A");
  SetTagValue(tag, "id", "x");
  SetTagValue(tag, "CLASS", "B");
  EXPECT_EQ(Pairs(RecordData<TagRecord>(tag)->values), "id=x;CLASS=B;");
  // The values are owned: the room held counts them all.
  EXPECT_GE(RecordData<TagRecord>(tag)->valuesCapacity,
            GetTagValuesSize(RecordData<TagRecord>(tag)->values));
  SetTagValue(tag, "title", std::string(40, 't').c_str());
  char buffer[32];
  EXPECT_EQ(GetTagValue(tag, "Title", buffer, sizeof buffer), 1);
  EXPECT_EQ(strlen(buffer), 31u);
  RemoveTagValue(tag, "ID");
  EXPECT_EQ(GetTagValue(tag, "id", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(GetTagValue(nullptr, "id", buffer, sizeof buffer), 0);
  DeleteTagRecord(&tag);
}

// A build's GetTagValue slot as the engines get it: it cuts to the buffer.
int TSL_API CuttingSlot(RecordNode* tag, const char* name, char* buffer, int size) {
  return GetTagValue(tag, name, buffer, size);
}

// A value that fills a buffer cannot be told from one cut to it; the
// whole value is read however long, around the lengths where a first
// read ends, directly and through the slot.
TEST(TagValues, AWholeValueIsReadWholeHoweverLong) {
  for (const size_t length : {size_t{0}, size_t{1}, size_t{510}, size_t{511}, size_t{512}, size_t{513},
                              size_t{1023}, size_t{1024}, size_t{5000}}) {
    SCOPED_TRACE(length);
    RecordNode* tag = NewTagRecord("a");
    SetTagValue(tag, "id", "x");
    const std::string href(length, 'h');
    SetTagValue(tag, "href", href.c_str());
    SetTagValue(tag, "title", "after");
    std::string value = "stale";
    EXPECT_TRUE(GetWholeTagValue(tag, "HREF", &value));
    EXPECT_EQ(value, href);
    value = "stale";
    EXPECT_TRUE(GetWholeTagValue(CuttingSlot, tag, "href", &value));
    EXPECT_EQ(value, href);
    DeleteTagRecord(&tag);
  }
}

TEST(TagValues, AMissingValueIsNotFoundAndEmpty) {
  RecordNode* tag = NewTagRecord("a");
  SetTagValue(tag, "id", "x");
  RecordNode* bare = NewTagRecord("p");
  const struct {
    const char* what;
    RecordNode* tag;
    const char* name;
  } cases[] = {
      {"another name", tag, "href"},
      {"a tag without values", bare, "id"},
      {"no tag", nullptr, "id"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string value = "stale";
    EXPECT_FALSE(GetWholeTagValue(c.tag, c.name, &value));
    EXPECT_EQ(value, "");
    value = "stale";
    EXPECT_FALSE(GetWholeTagValue(CuttingSlot, c.tag, c.name, &value));
    EXPECT_EQ(value, "");
  }
  // A build without the slot finds nothing.
  std::string value = "stale";
  EXPECT_FALSE(GetWholeTagValue(nullptr, tag, "id", &value));
  EXPECT_EQ(value, "");
  DeleteTagRecord(&bare);
  DeleteTagRecord(&tag);
}

TEST(CopyTagRecord, CopiesStyleAndValues) {
  Document doc("span class=x style='color:red'>");
  RecordNode* tag = ReadTagRecord(doc.get(), nullptr, 0);
  RecordNode* copy = CopyTagRecord(tag);
  DeleteTagRecord(&tag);
  const TagRecord* data = RecordData<TagRecord>(copy);
  EXPECT_STREQ(data->name, "span");
  EXPECT_EQ(Pairs(data->values), "class=x;");
  ASSERT_NE(data->style, nullptr);
  EXPECT_EQ(Pairs(RecordData<TagRecord>(data->style)->values), "color=red;");
  DeleteTagRecord(&copy);
}

// A copy made over an earlier one, whatever either held, is what a new
// copy is: nothing of the earlier tag shows and nothing of it is left over
// in the pool; over a copy of the same tag it reuses the record, the
// values' block and the style record.
TEST(CopyTagRecordOver, IsANewCopyWhateverTheEarlierOneHeld) {
  const char* const tags[] = {
      "p>",
      "span class=x style='color:red'>",
      "div id=a title='a title long enough to need a larger block than the others' style='margin:0; color:blue'>",
      "b style='font-weight:bold'>",
      "td class=y>",
  };
  auto read = [](const char* text, uint32_t mark) {
    Document doc(text);
    RecordNode* tag = ReadTagRecord(doc.get(), nullptr, 0);
    tag->flags |= mark;
    tag->user = mark;
    RecordData<TagRecord>(tag)->outlineLevel = static_cast<int32_t>(mark);
    return tag;
  };
  auto describe = [](const RecordNode* tag) {
    const TagRecord* data = RecordData<TagRecord>(tag);
    std::string text = std::string(data->name) + " " + std::to_string(tag->flags) + " " + std::to_string(tag->user) +
                       " " + std::to_string(data->outlineLevel) + " [" + Pairs(data->values) + "]";
    if (tag->next || tag->prev || tag->parent || tag->child || tag->properties || tag->order || tag->image)
      text += " linked";
    if (const RecordNode* style = data->style)
      text += " style " + std::string(RecordData<TagRecord>(style)->name) + " " + std::to_string(style->flags) +
              " [" + Pairs(RecordData<TagRecord>(style)->values) + "]" + (RecordData<TagRecord>(style)->style ? "+" : "");
    return text;
  };
  const uint32_t inUse = CountPoolItemsInUse();
  for (size_t before = 0; before < std::size(tags); ++before) {
    for (size_t after = 0; after < std::size(tags); ++after) {
      SCOPED_TRACE(std::string(tags[before]) + " then " + tags[after]);
      RecordNode* earlier = read(tags[before], TAG_SUPPRESSED);
      RecordNode* source = read(tags[after], 0x100u * static_cast<uint32_t>(after + 1));
      RecordNode* copy = CopyTagRecord(earlier);
      ASSERT_NE(copy, nullptr);
      RecordNode* const record = copy;
      const char* const values = RecordData<TagRecord>(copy)->values;
      const RecordNode* const style = RecordData<TagRecord>(copy)->style;
      ASSERT_TRUE(CopyTagRecordOver(&copy, source));
      RecordNode* fresh = CopyTagRecord(source);
      EXPECT_EQ(describe(copy), describe(fresh));
      if (before == after) {
        EXPECT_EQ(copy, record);
        EXPECT_EQ(RecordData<TagRecord>(copy)->values, values);
        EXPECT_EQ(RecordData<TagRecord>(copy)->style, style);
      }
      for (RecordNode** tag : {&earlier, &source, &copy, &fresh}) DeleteTagRecord(tag);
      EXPECT_EQ(CountPoolItemsInUse(), inUse);
    }
  }
}

TEST(TrimSpaces, OnlyBlanksAreTrimmed) {
  char text[] = "  \tword\t  ";
  TrimSpaces(text);
  EXPECT_STREQ(text, "\tword\t");
}

// The walk's readers take a decoded page's bytes from memory: what they
// read, and where the page stands after each byte, is what the file's own
// reader gives, also for a byte handed back and past the page's end.
TEST(ReadPageByte, ReadsAsTheFilesReaderReads) {
  const char* page = "Ab<p class=x>\xC3\xA9t\xC3\xA9 &amp; z";
  Document quick(page);
  Document plain(page);
  ASSERT_TRUE(quick.opened() && plain.opened());
  for (int step = 0; step < 40; ++step) {
    SCOPED_TRACE(step);
    if (step == 5) quick.get()->pushedBack = plain.get()->pushedBack = '<';
    char a = 1, b = 1;
    const bool readA = ReadPageByte(quick.get(), &a);
    const bool readB = ReadBufferedByte(plain.get(), &b) != 0;
    ASSERT_EQ(readA, readB);
    EXPECT_EQ(a, b);
    EXPECT_EQ(quick.get()->position, plain.get()->position);
    EXPECT_EQ(quick.get()->done, plain.get()->done);
  }
  EXPECT_NE(quick.get()->done, 0);
}

// The same bytes as a decoded page in memory and as a plain file read a
// byte at a time, for holding the two readings side by side.
class BothReadings {
 public:
  explicit BothReadings(const std::string& bytes) : quick_(bytes) {
    const std::string path = dir_.file("plain.htm");
    tsltest::WriteFileBytes(path, bytes);
    plainOpened_ = OpenBufferedFile(&plain_, path.c_str(), GENERIC_READ) != 0;
  }
  ~BothReadings() {
    if (plainOpened_) CloseReadBufferedFile(&plain_);
  }
  BothReadings(const BothReadings&) = delete;
  BothReadings& operator=(const BothReadings&) = delete;
  bool opened() const { return quick_.opened() && plainOpened_ && quick_.get()->memory && !plain_.memory; }
  BufferedFile* memory() const { return quick_.get(); }
  BufferedFile* file() { return &plain_; }
  // Both stand at the same place and read the same next byte.
  void ExpectSamePlace() {
    EXPECT_EQ(memory()->position, plain_.position);
    char a = 0, b = 0;
    EXPECT_EQ(ReadPageByte(memory(), &a), ReadBufferedByte(&plain_, &b) != 0);
    EXPECT_EQ(a, b);
  }

 private:
  Document quick_;
  tsltest::TempDir dir_;
  BufferedFile plain_{};
  bool plainOpened_ = false;
};

// A style value of a decoded page is taken where it lies in memory, not
// copied: the declarations kept, the cut of a long value and where the
// page stands afterwards are what the file's byte reader gives.
TEST(ReadStyleAttribute, FromMemoryAsFromTheFile) {
  // Declarations of their own names, so that where the cut falls shows.
  std::string repeated = "\"";
  for (int i = 0; repeated.size() < kStyleAttributeChars + 100; ++i) repeated += "p" + std::to_string(i) + ":v;";
  const std::string longProperty = std::string(kAttributeNameChars + 20, 'p');
  const std::string longValue = std::string(kAttributeValueChars + 20, 'v');
  const std::string kValues[] = {
      " \"color:red; font-family:'Times New Roman';mso-list:l0 level1 lfo1\">x",
      "'margin:0cm;mso-tab-count:2' next=1>",
      "color:red>after",
      "\"\">after",
      "\"" + longProperty + ":" + longValue + ";color:blue\">",
      repeated + "\">tail",
      "\"color:red;margin:0cm",  // no closing quote: the page ends inside it
  };
  for (const std::string& value : kValues) {
    SCOPED_TRACE(value.substr(0, 60));
    BothReadings both(value);
    ASSERT_TRUE(both.opened());
    RecordNode* fromMemory = nullptr;
    RecordNode* fromFile = nullptr;
    StyleKind memoryKind = STYLE_OTHER, fileKind = STYLE_OTHER;
    ASSERT_TRUE(ReadStyleAttribute(both.memory(), &memoryKind, 1, &fromMemory, nullptr));
    ASSERT_TRUE(ReadStyleAttribute(both.file(), &fileKind, 1, &fromFile, nullptr));
    EXPECT_EQ(fromMemory ? Pairs(RecordData<TagRecord>(fromMemory)->values) : "",
              fromFile ? Pairs(RecordData<TagRecord>(fromFile)->values) : "");
    EXPECT_EQ(memoryKind, fileKind);
    both.ExpectSamePlace();
    DeleteTagRecord(&fromMemory);
    DeleteTagRecord(&fromFile);
  }
}

// A tag's other values are likewise taken where the page lies and decoded
// in a room of their own: names, values with references, cut values and
// where the page stands afterwards are what the file's byte reader gives.
// (The references here are of characters the page's decoding keeps as
// written, so that both readings hold the same bytes.)
TEST(ReadTagRecord, FromMemoryAsFromTheFile) {
  const std::string kTags[] = {
      "img alt=\"it&#39;s &amp; more than fifteen bytes\" src=a.gif>x",
      "a href='chapter.htm#_Toc123456789012' title=\"&lt;b&gt;\">",
      "p class=MsoNormal align=center style='margin:0cm'>text",
      "td x=\"" + std::string(100 * 1024, 'v') + "\" next=1>after",
      "span lang=EN-US title=\"no closing quote",
  };
  for (const std::string& tag : kTags) {
    SCOPED_TRACE(tag.substr(0, 60));
    BothReadings both(tag);
    ASSERT_TRUE(both.opened());
    RecordNode* fromMemory = ReadTagRecord(both.memory(), nullptr, 0);
    RecordNode* fromFile = ReadTagRecord(both.file(), nullptr, 0);
    ASSERT_NE(fromMemory, nullptr);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_STREQ(RecordData<TagRecord>(fromMemory)->name, RecordData<TagRecord>(fromFile)->name);
    EXPECT_EQ(Pairs(RecordData<TagRecord>(fromMemory)->values), Pairs(RecordData<TagRecord>(fromFile)->values));
    both.ExpectSamePlace();
    DeleteTagRecord(&fromMemory);
    DeleteTagRecord(&fromFile);
  }
}

// Each declaration reaches the visitor lower-cased, trimmed and cut to
// what a tag keeps, its name and value ended at a zero byte (as the
// zero-ended text they are stored as ends there), each zero-ended just
// past its view.
TEST(ForEachStyleDeclaration, HandsOnTrimmedCutDeclarations) {
  const std::pair<std::string, std::string> kCases[] = {
      {"Color: Red ; margin:0cm", "color=Red;margin=0cm;"},
      {std::string("fo\0nt:x;a:b\0c", 13), "fo=x;a=b;"},
      {std::string("\0x:y", 4), "=y;"},  // a name of a zero byte first: visited, empty
      {"font-family:'a;b';x:\t1\r\n", "font-family='a;b';x=1;"},
      {":novalue;noColon;p:", "p=;"},
      {std::string(100, 'N') + ":" + std::string(600, 'v'),
       std::string(kAttributeNameChars, 'n') + "=" + std::string(kAttributeValueChars, 'v') + ";"},
  };
  for (const auto& [text, expected] : kCases) {
    SCOPED_TRACE(expected);
    std::string seen;
    ForEachStyleDeclaration(
        text,
        [](void* context, std::string_view property, std::string_view value) {
          auto* out = static_cast<std::string*>(context);
          *out += std::string(property) + "=" + std::string(value) + ";";
          if (property.data()[property.size()] != 0 || value.data()[value.size()] != 0) *out += "(not zero-ended)";
        },
        &seen);
    EXPECT_EQ(seen, expected);
  }
}

// The tables' names are told apart by their first letters before they are
// compared whole: the answer is EqualNoCase's, also where a first byte is
// no letter or lies beyond ASCII.
TEST(SameElementName, AnswersAsEqualNoCase) {
  const std::pair<const char*, const char*> kPairs[] = {
      {"P", "p"},
      {"p", "pre"},
      {"TD", "td"},
      {"", ""},
      {"", "p"},
      {"@p", "`p"},
      {"[x", "{x"},
      {"!DOCTYPE", "!doctype"},
      {"MSHelp", "mshelp"},
      {"\xC3\x9C"
       "bung",
       "\xC3\xBC"
       "bung"},
      {"\xE2\x84\xAA"
       "bd",
       "kbd"},  // the Kelvin sign, a K of another block
      {"\xC3\xA9", "e"},
      {"\xC9t\xE9", "\xE9T\xC9"},  // Été in Latin-1 bytes, as older projects hold it
  };
  for (const auto& [a, b] : kPairs) {
    SCOPED_TRACE(std::string(a) + " / " + b);
    const bool equal = EqualNoCase(std::string_view(a), std::string_view(b));
    EXPECT_EQ(SameElementName(a, b), equal);
    EXPECT_EQ(SameElementName(b, a), equal);
    EXPECT_EQ(SameElementName(std::string_view(a), std::string_view(b)), equal);
  }
  EXPECT_TRUE(SameElementName("Body", "BODY"));
  EXPECT_FALSE(SameElementName("@", "`"));
}

// A table of names finds the place a walk of it with SameElementName finds
// (the first name held equal), for names of any case, length and script,
// names of one length and first letter, and names beyond ASCII on either side.
TEST(ElementNameIndex, FindsTheFirstNameSameElementNameHoldsEqual) {
  const char* kNames[] = {"p", "pre", "P", "td", "th", "!--", "![if", "", "o:p", "MSHelp", "@p",
                          "\xE2\x84\xAA"
                          "bd",
                          "kbd",
                          "\xC3\x9C"
                          "bung",
                          "\xC9t\xE9", "h1", "h2", "hr", "%", "?"};
  ElementNameIndex index;
  for (const char* name : kNames) index.Add(name);
  const char* kQueries[] = {"p", "P", "PRE", "pr", "TD", "Th", "tr", "!--", "![IF", "", "O:P", "mshelp", "`p",
                            "KBD", "Kbd",
                            "\xE2\x84\xAA"
                            "BD",
                            "\xC3\xBC"
                            "bung",
                            "\xE9T\xC9", "H2", "hR", "h", "%", "?", "x", "\xC3\xA9"};
  for (const char* query : kQueries) {
    SCOPED_TRACE(query);
    size_t first = ElementNameIndex::kNone;
    for (size_t at = 0; at < std::size(kNames) && first == ElementNameIndex::kNone; ++at)
      if (SameElementName(std::string_view(query), std::string_view(kNames[at]))) first = at;
    EXPECT_EQ(index.Find(query), first);
  }
}

}  // namespace

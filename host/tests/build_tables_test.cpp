// The build's tables that need no loaded modbase: glossary order, stop
// words, the help-context map and the output-folder checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/text/text_compare.h"
#include "convert/index/word_chars.h"
#include "convert/index/word_index.h"
#include "host/build_driver/build_driver.h"
#include "host/build_driver/locale_tables.h"

namespace {

// These tests run the build's table functions on small hand-made inputs, either linked lists of
// records or text files written to a temporary folder, and compare what comes out. Records are
// built with their data in the same block, and the results are flattened to string vectors so that
// one comparison covers both content and order. A context holder owns the build context and its
// lists for the length of a test. The stop-word tests fill the context's letter bucket table
// before they read a file.
RecordNode* NewTopic(const char* title, int level) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(TopicRecord)));
  record->type = REC_TOPIC;
  lstrcpynA(RecordData<TopicRecord>(record)->title, title, 129);
  RecordData<TopicRecord>(record)->level = level;
  return record;
}

std::vector<std::string> Titles(const RecordNode* list) {
  std::vector<std::string> titles;
  // A null list gives an empty vector, so an emptied list can be compared like a filled one.
  for (; list; list = list->next) titles.push_back(RecordData<TopicRecord>(list)->title);
  return titles;
}

std::vector<std::string> Words(const RecordNode* list) {
  std::vector<std::string> words;
  for (; list; list = list->next) words.push_back(RecordData<WordRecord>(list)->word);
  return words;
}

// Owns the context and the lists the tests hang on it. The destructor body runs before the members
// are destroyed, so the conversion is still alive when it is told to forget its list tables. That
// call comes before the stop words are deleted, because the conversion was handed to the reader
// that made them; keep this order.
struct ContextHolder {
  ContextHolder() : context(new BuildContext{}) {}
  ~ContextHolder() {
    DeleteAllFromLinkedList(&context->looseTopics);
    DeleteAllFromLinkedList(&context->glossaryTopics);
    conversion.ForgetListTables();
    DeleteAllFromLinkedList(&context->stopWords);
    DeleteAllFromLinkedList(&context->bookmarks);
    delete context;
  }
  BuildContext* context;
  Conversion conversion;
};

TEST(GlossaryOrder, LongerTitlesFirstThenAlphabeticalWithoutCase) {
  ContextHolder holder;
  BuildContext* context = holder.context;
  // Level 10 marks these four for the glossary, while the level 9 topic below must stay loose.
  // "abc" and "Abd" tie on length, and by bytes "A" (0x41) would sort before "a" (0x61), so "abc"
  // coming first proves that case is ignored.
  for (const char* title : {"ab", "abc", "Abd", "x"})
    AppendToLinkedList(&context->looseTopics, nullptr, NewTopic(title, 10), nullptr);
  AppendToLinkedList(&context->looseTopics, nullptr, NewTopic("popup", 9), nullptr);

  modbase::SortGlossaryTopics(context);

  EXPECT_EQ(Titles(context->glossaryTopics), (std::vector<std::string>{"abc", "Abd", "ab", "x"}));
  EXPECT_EQ(Titles(context->looseTopics), (std::vector<std::string>{"popup"}));
}

TEST(StopWords, OneWordPerSpellingSortedWithBucketHeads) {
  tsltest::TempDir folder;
  const std::string path = folder.file("words.stp");
  // Three spellings of one word must give one lower-case entry, and the blank line before "but"
  // must give none.
  ASSERT_TRUE(tsltest::WriteFileBytes(path, "The\r\nthe\r\nTHE\r\nzebra\r\nand\r\n\r\nbut\r\n"));
  ContextHolder holder;
  BuildContext* context = holder.context;
  BuildLetterBucketTable(context->letterBuckets);

  ASSERT_TRUE(ReadStopWordFile(context, holder.conversion, path.c_str()));

  EXPECT_EQ(Words(context->stopWords), (std::vector<std::string>{"and", "but", "the", "zebra"}));
  // Buckets are numbered from 1 for "a", so "t" is 20 and "c" is 3. A bucket points at the first
  // word of its letter in the sorted list, or is null when no word starts with it.
  ASSERT_NE(context->stopWordBuckets[20], nullptr);
  EXPECT_STREQ(RecordData<WordRecord>(context->stopWordBuckets[20])->word, "the");
  EXPECT_STREQ(RecordData<WordRecord>(context->stopWordBuckets[1])->word, "and");
  EXPECT_EQ(context->stopWordBuckets[3], nullptr);
}

TEST(StopWords, TheProjectsOwnFileWinsOverTheProgramFolders) {
  tsltest::TempDir project;
  tsltest::TempDir program;
  ASSERT_TRUE(tsltest::WriteFileBytes(program.file("tessaline.stp"), "program\r\n"));
  const std::string projectPath = project.file("manual.tsl");
  // This check has to come before the project's own file is written: with no manual.stp beside
  // manual.tsl, the search falls back to the program folder.
  EXPECT_EQ(FindLocaleFile(projectPath.c_str(), program.path().c_str(), ".stp"),
            program.file("tessaline.stp"));
  ASSERT_TRUE(tsltest::WriteFileBytes(project.file("manual.stp"), "own\r\n"));
  EXPECT_EQ(FindLocaleFile(projectPath.c_str(), program.path().c_str(), ".stp"),
            project.file("manual.stp"));
}

// The locale files are the author's and may be anything: each is read up
// to its bound and no further, the cut said, so that a file that never ends
// (a device) or one of gigabytes cannot hold or swell the build; a device
// is not read at all.
TEST(LocaleFiles, AreReadWithinTheirBoundAndSayWhereCut) {
  tsltest::TempDir folder;
  // A line of blanks, which sets nothing, as long as the bound.
  auto filler = [](uint32_t bytes) { return std::string(bytes, ' '); };
  // The expected results hold for both readers. In the cut row the blanks alone fill the bound, so
  // the bound falls among them and the last line lies beyond it.
  const struct {
    const char* what;
    std::string stopWords;  // the .stp file; a path beginning "Z:\\" is read where it lies
    std::string wordChars;  // the .dlm file
    bool read;
    bool cut;
  } cases[] = {
      {"within the bound", "early\r\nlate\r\n", "2D=0\r\n5F=1\r\n", true, false},
      {"longer than the bound", "early\r\n" + filler(kStopWordFileBytes) + "\r\nlate\r\n",
       "2D=0\r\n" + filler(kWordCharFileBytes) + "\r\n5F=1\r\n", true, true},
      {"a device that never ends", "Z:\\dev\\zero", "Z:\\dev\\zero", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Returns the path to read. It uses EXPECT_TRUE because a fatal assertion returns void, which
    // a lambda that returns a string cannot do.
    auto place = [&](const std::string& content, const char* name) {
      // Wine maps drive Z: to the Unix root by default, which makes this path /dev/zero.
      if (content.starts_with("Z:\\")) return content;
      const std::string path = folder.file(name);
      EXPECT_TRUE(tsltest::WriteFileBytes(path, content));
      return path;
    };
    const std::string stopPath = place(c.stopWords, "words.stp");
    const std::string charPath = place(c.wordChars, "chars.dlm");

    ContextHolder holder;
    BuildLetterBucketTable(holder.context->letterBuckets);
    // Starts as the opposite of the expected answer, so a reader that never sets the flag fails
    // the check.
    bool cut = !c.cut;
    EXPECT_EQ(ReadStopWordFile(holder.context, holder.conversion, stopPath.c_str(), &cut), c.read);
    if (c.read) {
      EXPECT_EQ(cut, c.cut);
      const std::vector<std::string> expected =
          c.cut ? std::vector<std::string>{"early"} : std::vector<std::string>{"early", "late"};
      EXPECT_EQ(Words(holder.context->stopWords), expected);
    } else {
      // The last error is read before any other file is opened, since a later system call could
      // replace it.
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_FILE_TYPE));
    }

    unsigned char table[256] = {};
    cut = !c.cut;
    EXPECT_EQ(ReadWordCharFile(table, charPath.c_str(), &cut), c.read);
    if (c.read) {
      EXPECT_EQ(cut, c.cut);
      // 0x2D is "-" and 0x5F is "_". A zero entry is a separator, so "-" is one in both rows. "_"
      // stops being one only if its line is reached; in the cut row it keeps the zero from the
      // cleared table.
      EXPECT_TRUE(IsWordSeparator(table, '-'));
      EXPECT_EQ(IsWordSeparator(table, '_'), c.cut);
    }
  }
}

RecordNode* NewBookmark(const char* name, int number) {
  auto* record =
      static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(BookmarkRecord)));
  record->type = REC_BOOKMARK;
  lstrcpynA(RecordData<BookmarkRecord>(record)->name, name, 260);
  RecordData<BookmarkRecord>(record)->contextNumber = number;
  return record;
}

// A bookmark starts with number 5, so an expected 5 means that the file must leave it alone.
struct MapCase {
  const char* file;
  const char* bookmark;
  int32_t number;
};

TEST(HelpContextMap, EachFormGivesItsNumber) {
  // Hexadecimal is written 0x1F, $1f or &h1F according to the language, each 1 * 16 + 15 = 31.
  // Names match without regard to case, as the idh_lower row shows. A value of zero, or a DEFINE
  // without FOR, changes nothing.
  const MapCase cases[] = {
      {"#define IDH_UPPER 0x1F\r\n", "IDH_UPPER", 31},
      // Lower-case digits are the same number to the program's compiler.
      {"#define IDH_LOWER 0x1f // comment\r\n", "idh_lower", 31},
      {"#DEFINE IDH_DEC 120\r\n", "IDH_DEC", 120},
      {"DEFINE IDH_FOR FOR 12\r\n", "IDH_FOR", 12},
      // Each language's keywords in any case, as its compiler takes them
      // and as the kit's reader of the same header does.
      {"#Define IDH_C_MIXED 0X1A\r\n", "IDH_C_MIXED", 26},
      {"#define IDH_C_LONG 26L //text\r\n", "IDH_C_LONG", 26},
      {"Define IDH_INSTALL For 1001\r\nDEFINE IDH_FIRST_PROJECT FOR 1002\r\n", "IDH_INSTALL", 1001},
      {"Define IDH_INSTALL For 1001\r\nDEFINE IDH_FIRST_PROJECT FOR 1002\r\n", "IDH_FIRST_PROJECT", 1002},
      {"define IDH_DF_LOWER for 0x10 //text\r\n", "IDH_DF_LOWER", 16},
      {"DEFINE IDH_DF_NO_FOR 12\r\n", "IDH_DF_NO_FOR", 5},
      {"const\r\n  IDH_PASCAL_FORM = 33; 'text\r\n", "IDH_PASCAL_FORM", 33},
      {"CONST IDH_PASCAL_HEX = $1f;\r\n", "IDH_PASCAL_HEX", 31},
      {"GLOBAL CONST IDH_BASIC_FORM = 34 ;text\r\n", "IDH_BASIC_FORM", 34},
      {"global const IDH_BASIC_HEX = &h1F\r\n", "IDH_BASIC_HEX", 31},
      {"Public Const IDH_BASIC_PUBLIC = 35 ' text\r\n", "IDH_BASIC_PUBLIC", 35},
      // Outside defines a 0x value is decimal 0 and names nothing.
      {"Const IDH_NOT_C = 0x10\r\n", "IDH_NOT_C", 5},
      {"Global Const IDH_BASIC = &H20\r\n", "IDH_BASIC", 32},
      {"public IDH_PASCAL = $20;\r\n", "IDH_PASCAL", 32},
      {"const IDH_PLAIN = 7 ' comment\r\n", "IDH_PLAIN", 7},
      // After a C line, Basic lines are no longer read in that file.
      {"#define IDH_X 1\r\nConst IDH_LATE = 9\r\n", "IDH_LATE", 5},
      {"#define IDH_ZERO 0\r\n", "IDH_ZERO", 5},
      {"#define IDH_OTHER 44\r\n", "IDH_NOT_IN_FILE", 5},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.file);
    tsltest::TempDir folder;
    const std::string path = folder.file("map.h");
    ASSERT_TRUE(tsltest::WriteFileBytes(path, c.file));
    // The list is made anew for each row because the map writes its numbers into the records.
    RecordNode* bookmarks = nullptr;
    // An unrelated bookmark stands first, so the match has to be found further along the list, and
    // a number given to the wrong record shows up.
    AppendToLinkedList(&bookmarks, nullptr, NewBookmark("first", 5), nullptr);
    AppendToLinkedList(&bookmarks, nullptr, NewBookmark(c.bookmark, 5), nullptr);

    ApplyHelpContextMap(path.c_str(), bookmarks);

    EXPECT_EQ(RecordData<BookmarkRecord>(bookmarks->next)->contextNumber, c.number);
    EXPECT_EQ(RecordData<BookmarkRecord>(bookmarks)->contextNumber, 5);
    DeleteAllFromLinkedList(&bookmarks);
  }
}

}  // namespace

// The control's data files written from a small build: byte for byte
// against golden files, read back with the control's reader against what
// the build holds, and the cases that decide single fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/helpdata/help_data_reader.h"
#include "common/tests/support/taken_name.h"
#include "common/tests/support/test_support.h"
#include "common/text/system_error_text.h"
#include "interfaces/record_flags.h"
#include "plugins/navigation/modtoc/tests/modtoc_double.h"
#include "plugins/navigation/modtocplus/control_data_files.h"
#include "plugins/navigation/modtocplus/modtocplus.h"

namespace {

using modtoctest::BuildDouble;

// Builds the value from the highest byte down, so the file's bytes 01 02 00 00 read as 0x0201,
// which is 513. The cast to unsigned char keeps bytes of 0x80 and above from being sign-extended,
// and at() throws when the file is too short instead of reading past its end.
uint32_t Dword(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
  return value;
}
// Low byte first, as in Dword: the bytes 07 01 give 263.
uint16_t Word(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                               static_cast<unsigned char>(bytes.at(at + 1)) << 8);
}

struct DataFilesFixture : ::testing::Test {
  // Must stay above build: members are initialised in the order they are declared, and build takes
  // its folder from output.path().
  tsltest::TempDir output;
  BuildDouble build{output.path()};
  RecordNode* frame = nullptr;
  RecordNode* start = nullptr;
  RecordNode* install = nullptr;
  RecordNode* notes = nullptr;
  RecordNode* popup = nullptr;

  // The order of these calls fixes the topic numbers the tests compare: Getting started is 1,
  // Installing 2, Notes 3 and the popup 4. The link in between takes no number.
  void SetUp() override {
    build.InitProcs();
    frame = build.Frame("TslContentsFrame");
    start = build.Topic("Getting started", "Start.htm");
    install = build.Topic("Installing \"it\"", "sub\\Installing.htm", start, 2);
    RecordNode* web = build.Link("Web site", "http://example.com/a b", start);
    web->image = 4;
    notes = build.Topic("Notes", "Notes.HTM");
    // Outside the contents on purpose. Its entry carries no flags, a keyword that leads only to it
    // is left out of the index file, and a word found only in it still keeps its topic.
    popup = build.LooseTopic("A popup", "Popup.htm", 9);
    build.GlossaryTopic("Term", "Term.htm");
    build.Keyword("install", {install, start});
    build.Keyword("notes, reading", {notes});
    build.Keyword("popup only", {popup});
    // The third argument makes this keyword refer to another one. The index file gets no row for
    // it, even though a topic is given.
    build.Keyword("see install", {install}, "install");
    AddStopWord("the");
    // The bucket is the letter's place in the alphabet counted from 1: 'a' is 1, 'i' is 9 and 'o'
    // is 15.
    AddWord("a", 1, {notes});
    AddWord("install", 9, {start, install});
    AddWord("only", 15, {popup});
    for (int c = 'a'; c <= 'z'; ++c) build.context->wordChars[c] = 1;
    for (int c = '0'; c <= '9'; ++c) build.context->wordChars[c] = 1;
  }

  // A word on the build's list, first of its letter bucket.
  void AddWord(const char* text, int bucket, const std::vector<RecordNode*>& topics) {
    RecordNode* word = build.Word(text, topics);
    // Replaces whatever the bucket pointed at, so a second word with the same letter would take
    // the first one's place. SetUp gives each of its words a letter of its own.
    build.context->wordBuckets[bucket] = word;
  }
  void AddStopWord(const char* text) {
    auto* record = static_cast<RecordNode*>(AllocateMemory(RecordSize<WordRecord>()));
    record->type = REC_WORD;
    // The size limit cuts a longer text to kWordChars characters and still ends it with a zero.
    snprintf(RecordData<WordRecord>(record)->word, kWordChars + 1, "%s", text);
    AppendToLinkedList(&build.context->stopWords, nullptr, record, nullptr);
  }
  // Adds a links record and does not replace one already there, so a test that needs several
  // settings has to empty the property list between calls.
  void SetLinksFlags(uint32_t flags) {
    auto* links = static_cast<RecordNode*>(AllocateMemory(RecordSize<LinksData>()));
    links->type = REC_LINKS;
    RecordData<LinksData>(links)->flags = flags;
    build.table.AppendProperty(&build.context->globalProperties->properties,
                               build.context->globalProperties, links, nullptr);
  }

  std::string Write(int (*writer)(BuildContext*, const char*), const char* name) {
    const std::string path = build.folder + name;
    // EXPECT and not ASSERT, because ASSERT macros return without a value and cannot be used in a
    // function that returns a string. After a failed write the read below therefore still runs.
    EXPECT_EQ(writer(build.context, path.c_str()), 1) << name;
    return tsltest::ReadFileBytes(path);
  }
};

TEST_F(DataFilesFixture, FilesMatchTheGoldenBytes) {
  SetLinksFlags(LINKS_ONE_LETTER_WORDS);
  const struct {
    int (*writer)(BuildContext*, const char*);
    const char* name;
  } files[] = {{modtocplus::WriteContentsData, "TessalineContents.gif"},
               {modtocplus::WriteIndexData, "TessalineIndex.gif"},
               {modtocplus::WriteFindData, "TessalineFind.gif"}};
  for (const auto& file : files) {
    const std::string actual = Write(file.writer, file.name);
    const std::string golden =
        std::string(MODTOCPLUS_TESTS_DIR) + "\\golden\\control_data\\" + file.name;
    // Only the first character counts: a value starting with '1' rewrites the golden files from
    // this run and compares nothing. The buffer starts empty so that an unset variable means a
    // normal comparison.
    char update[8] = "";
    GetEnvironmentVariableA("TSL_UPDATE_GOLDEN", update, sizeof update);
    if (update[0] == '1') {
      tsltest::WriteFileBytes(golden, actual);
      continue;
    }
    // A missing golden file ends the test at once, while a difference in bytes is recorded and the
    // remaining files are still compared.
    ASSERT_TRUE(tsltest::FileExists(golden)) << "missing golden file " << golden;
    EXPECT_EQ(actual, tsltest::ReadFileBytes(golden)) << file.name;
  }
}

TEST_F(DataFilesFixture, TheReaderFindsTheBuildsContentsKeywordsAndWords) {
  const std::string contents = Write(modtocplus::WriteContentsData, "TessalineContents.gif");
  const tsl::HelpContentsHeader header = tsl::ReadHelpContentsHeader(contents);
  // Stops here if the header could not be read whole, since the fields below would then say
  // nothing about the writer.
  ASSERT_TRUE(header.complete);
  EXPECT_EQ(header.version, 263);
  EXPECT_EQ(header.projectName, "project");
  EXPECT_EQ(header.fontFace, "MS Sans Serif");
  EXPECT_EQ(header.fontSize, 9);
  // The frame has no tabs record in this test, so these are the defaults. The mark is part of the
  // options in the file whichever tabs are chosen.
  EXPECT_EQ(header.options, TABS_FIND | TABS_INDEX | TABS_SINGLE_INDEX_TOPIC | tsl::kContentsOptionsMark);
  EXPECT_TRUE(header.masterName.empty());
  EXPECT_TRUE(header.subProjects.empty());

  struct Expected {
    const char* title;
    uint32_t topic;
    const char* file;
    const char* target;
    int parent;
  };
  // The parent is an index into this same list, -1 at the top level. A link has a fixed topic
  // number and file text and keeps its address in the target. Folder and .htm are dropped from a
  // file name, but the upper-case .HTM of Notes stays.
  const Expected expected[] = {
      {"Getting started", 1, "Start", "", -1},
      {"Installing \"it\"", 2, "Installing", "", 0},
      {"Web site", tsl::kLinkTopicNumber, "ffffffff", "http://example.com/a b", 0},
      {"Notes", 3, "Notes.HTM", "", -1},
  };
  const std::vector<tsl::HelpEntry> entries = tsl::ReadHelpEntries(contents, header);
  // Has to be an ASSERT, as the loop uses the index of each entry read to look into the expected
  // array.
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].title, expected[i].title);
    EXPECT_EQ(entries[i].topic, expected[i].topic) << expected[i].title;
    EXPECT_EQ(entries[i].file, expected[i].file) << expected[i].title;
    EXPECT_EQ(entries[i].target, expected[i].target) << expected[i].title;
    EXPECT_EQ(entries[i].parent, expected[i].parent) << expected[i].title;
  }

  const auto keywords = tsl::ReadHelpKeywords(Write(modtocplus::WriteIndexData, "TessalineIndex.gif"));
  // Four keywords were added. The one that leads only to the popup and the one that refers to
  // another keyword have no row.
  ASSERT_EQ(keywords.size(), 2u);
  EXPECT_EQ(keywords[0].name, "install");
  // The keyword was given Installing before Getting started, yet its topics come out as 1, 2.
  EXPECT_EQ(keywords[0].topics, (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(keywords[1].name, "notes, reading");
  EXPECT_EQ(keywords[1].topics, (std::vector<uint32_t>{3}));

  std::vector<std::string> stopWords;
  const auto words =
      tsl::ReadHelpWords(Write(modtocplus::WriteFindData, "TessalineFind.gif"), &stopWords);
  EXPECT_EQ(stopWords, (std::vector<std::string>{"the"}));
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[1].name, "install");
  EXPECT_EQ(words[1].topics, (std::vector<uint32_t>{1, 2}));
  // Words of topics outside the contents keep their topics here.
  EXPECT_EQ(words[2].name, "only");
  EXPECT_EQ(words[2].topics, (std::vector<uint32_t>{4}));
}

TEST_F(DataFilesFixture, EntryTreesCarryTheirFlagsInPreOrder) {
  const std::string bytes = Write(modtocplus::WriteContentsData, "TessalineContents.gif");
  // Walk every entry by its own offsets, across all three trees.
  const uint32_t first = Dword(bytes, 0);
  std::vector<std::pair<std::string, uint16_t>> seen;
  size_t at = first;
  // Each entry has its flags at offset 8 and its title at 18. After the title's zero come five
  // bytes, two zero-ended strings and two closing bytes. For "Getting started", 15 characters
  // long, the first of those strings starts at 18 + 15 + 1 + 5 = 39 from the entry's start.
  while (at < bytes.size()) {
    const uint16_t flags = Word(bytes, at + 8);
    const std::string title(bytes.c_str() + at + 18);
    seen.emplace_back(title, flags);
    size_t end = at + 18 + title.size() + 1 + 4 + 1;
    end += strlen(bytes.c_str() + end) + 1;
    end += strlen(bytes.c_str() + end) + 1;
    at = end + 2;
  }
  // The contents come first, each parent before its children, then the loose popup and last the
  // glossary topic. Only the entry with children is marked as a container.
  const std::vector<std::pair<std::string, uint16_t>> expected = {
      {"Getting started", tsl::kEntryInContents | tsl::kEntryContainer}, {"Installing \"it\"", tsl::kEntryInContents}, {"Web site", tsl::kEntryInContents}, {"Notes", tsl::kEntryInContents}, {"A popup", 0}, {"Term", tsl::kEntryInTables}};
  EXPECT_EQ(seen, expected);
  // The loop also ends when a step overshoots the end of the file, so the exact size is checked:
  // no byte may be missing or left over.
  EXPECT_EQ(at, bytes.size());
}

TEST_F(DataFilesFixture, HeaderFieldsFollowTheFrameAndTheProject) {
  // Without a kit project the related systems are three zero bytes, then
  // a zero dword and the project's name.
  std::string bytes = Write(modtocplus::WriteContentsData, "TessalineContents.gif");
  EXPECT_EQ(Word(bytes, 4), 0x8600);
  EXPECT_EQ(Dword(bytes, 14), 0xFFFFFFu);
  EXPECT_EQ(Word(bytes, 23), 263);
  // The offsets follow on from each other: three zero bytes from 34 reach 37, and the dword there
  // reaches the name at 41. The explicit lengths are needed because a string built from a plain
  // literal stops at its first zero.
  EXPECT_EQ(bytes.substr(34, 3), std::string(3, '\0'));
  EXPECT_EQ(Dword(bytes, 37), 0u);
  EXPECT_EQ(bytes.substr(41, 8), std::string("project\0", 8));

  // A set background colour and a tabs record.
  auto* background = static_cast<RecordNode*>(AllocateMemory(RecordSize<BkColorData>()));
  background->type = REC_BKCOLOR;
  background->flags = BKCOLOR_CHOSEN;
  RecordData<BkColorData>(background)->color = 0x00336699;
  build.table.AppendProperty(&frame->properties, frame, background, nullptr);
  auto* tabs = static_cast<RecordNode*>(AllocateMemory(RecordSize<TslTabsData>()));
  tabs->type = REC_TSL_JTABS;
  auto* tabsData = RecordData<TslTabsData>(tabs);
  tabsData->attrib = TABS_INDEX;
  snprintf(tabsData->face, sizeof tabsData->face, "Verdana");
  tabsData->size = 11;
  tabsData->color = 0x00FF0000;
  build.table.AppendProperty(&frame->properties, frame, tabs, nullptr);
  // Writes to the same path again, so these bytes replace those of the first write and show what
  // the two added records change.
  bytes = Write(modtocplus::WriteContentsData, "TessalineContents.gif");
  const tsl::HelpContentsHeader header = tsl::ReadHelpContentsHeader(bytes);
  // The two records together add bit 0x40 to the flags word, which was 0x8600 without them.
  EXPECT_EQ(Word(bytes, 4), 0x8640);
  EXPECT_EQ(header.background, 0x00336699u);
  // The record's options take the place of the defaults and are not merged with them: find and
  // single index topic are gone, and only the mark is still added.
  EXPECT_EQ(header.options, TABS_INDEX | tsl::kContentsOptionsMark);
  EXPECT_EQ(header.fontFace, "Verdana");
  EXPECT_EQ(header.fontSize, 11);
  EXPECT_EQ(header.textColor, 0x00FF0000u);
}

TEST_F(DataFilesFixture, KitProjectsNameTheirMasterOrTheirSlaves) {
  // One record shape serves the project, its master and slave node and the slave files. An empty
  // href on the middle node names no master.
  auto record = [](int16_t type, const char* href) {
    auto* r = static_cast<RecordNode*>(AllocateMemory(RecordSize<ZepMasterSlaveData>()));
    r->type = type;
    snprintf(RecordData<ZepMasterSlaveData>(r)->href, MAX_PATH, "%s", href);
    return r;
  };
  RecordNode* kit = record(REC_ZEP_PROJECT, "");
  RecordNode* masterSlave = record(REC_ZEP_MASTERSLAVE, "");
  // The tree is project, then the master and slave node, then the slave files as that node's
  // children, in the order they are to appear in the header.
  AppendToLinkedList(&kit->child, kit, masterSlave, nullptr);
  AppendToLinkedList(&masterSlave->child, masterSlave, record(REC_ZEP_SLAVEFILE, "C:\\help\\First.zep"),
                     nullptr);
  AppendToLinkedList(&masterSlave->child, masterSlave, record(REC_ZEP_SLAVEFILE, "Second.zep"), nullptr);
  build.context->kitProject = kit;

  std::string bytes = Write(modtocplus::WriteContentsData, "TessalineContents.gif");
  tsl::HelpContentsHeader header = tsl::ReadHelpContentsHeader(bytes);
  // One zero for the empty master name, "First" and "Second" with their zeros (6 + 7 bytes), then
  // two closing zeros: 16 bytes. Folder and extension are gone from both names.
  EXPECT_EQ(bytes.substr(34, 16), std::string("\0First\0Second\0\0\0", 16));
  EXPECT_EQ(header.subProjects, (std::vector<std::string>{"First", "Second"}));

  // A master that exists is named alone; one that does not is ignored.
  const std::string master = build.folder + "Main.zep";
  ASSERT_TRUE(tsltest::WriteFileBytes(master, "<zep/>"));
  // The slave records stay in the tree, so the empty list below shows that an existing master
  // takes precedence over them.
  snprintf(RecordData<ZepMasterSlaveData>(masterSlave)->href, MAX_PATH, "%s", master.c_str());
  bytes = Write(modtocplus::WriteContentsData, "TessalineContents.gif");
  header = tsl::ReadHelpContentsHeader(bytes);
  EXPECT_EQ(bytes.substr(34, 7), std::string("Main\0\0\0", 7));
  EXPECT_EQ(header.masterName, "Main");
  EXPECT_TRUE(header.subProjects.empty());
  EXPECT_EQ(header.projectName, "project");
}

TEST_F(DataFilesFixture, IndexRunsStayContiguousBeyondOneChunk) {
  std::vector<RecordNode*> many;
  for (int i = 0; i < 70; ++i) many.push_back(build.Topic("T", ("t" + std::to_string(i) + ".htm").c_str()));
  build.Keyword("many", many);
  const std::string bytes = Write(modtocplus::WriteIndexData, "TessalineIndex.gif");
  const auto keywords = tsl::ReadHelpKeywords(bytes);
  ASSERT_EQ(keywords.size(), 3u);
  EXPECT_EQ(keywords[2].name, "many");
  // Checked before the loop, which reads 70 elements by index.
  ASSERT_EQ(keywords[2].topics.size(), 70u);
  for (size_t i = 0; i < 70; ++i) {
    EXPECT_EQ(keywords[2].topics[i], static_cast<uint32_t>(RecordData<TopicRecord>(many[i])->number));
  }
  // The runs follow the table in keyword order, back to back.
  EXPECT_EQ(Word(bytes, 0), 258);
  // Two bytes come before the rows. A row is the name with its zero plus six bytes: 8 + 6 for
  // "install", 15 + 6 for "notes, reading" and 5 + 6 for "many". One closing byte follows, so the
  // first run starts at 49.
  const size_t table = 2 + (8 + 6) + (15 + 6) + (5 + 6) + 1;
  // The last four of a row's six bytes hold the place of its run, counted from the start of the
  // file. "install" has two topics of four bytes each, so the next run starts at 57, and the
  // single topic of "notes, reading" puts the third at 61.
  EXPECT_EQ(Dword(bytes, 2 + 8 + 2), table);
  EXPECT_EQ(Dword(bytes, 2 + 14 + 15 + 2), table + 8);
  EXPECT_EQ(Dword(bytes, 2 + 14 + 21 + 5 + 2), table + 12);
  EXPECT_EQ(bytes.size(), table + 12 + 70 * 4);
}

TEST_F(DataFilesFixture, FindFlagsFollowTheLinksSettings) {
  // Bit 0x1 of the links flags adds 0x08 to the base 0x0220 and bit 0x2 adds 0x10, so both
  // together give 0x0238.
  const struct {
    uint32_t links;
    uint16_t flags;
  } cases[] = {{0, 0x0220}, {0x1, 0x0228}, {0x2, 0x0230}, {0x3, 0x0238}};
  for (const auto& c : cases) {
    // Without this the links record of the previous round would still be in the list beside the
    // new one.
    build.context->globalProperties->properties = nullptr;
    SetLinksFlags(c.links);
    const std::string bytes = Write(modtocplus::WriteFindData, "TessalineFind.gif");
    EXPECT_EQ(Word(bytes, 0), c.flags) << c.links;
  }
}

TEST_F(DataFilesFixture, FindBucketsPointAtTheFirstWordOfEachLetter) {
  const std::string bytes = Write(modtocplus::WriteFindData, "TessalineFind.gif");
  char language[8] = "";
  GetLocaleInfoA(GetSystemDefaultLCID(), LOCALE_SABBREVLANGNAME, language, 6);
  // Four bytes, the language abbreviation with its zero and a table of 256 bytes come before the
  // buckets. With three letters that is 4 + 3 + 1 + 256 = 264.
  const size_t buckets = 4 + strlen(language) + 1 + 256;
  ASSERT_EQ(strlen(language), 3u) << "a three-letter abbreviation puts the buckets at 264";
  EXPECT_EQ(buckets, 264u);
  EXPECT_EQ(bytes.substr(buckets + 28 * 4, 4), std::string("the\0", 4));
  // The 28 buckets take 112 bytes, so the stop words start at 376. "the" with its zero and one
  // closing zero bring the first word to 381.
  const size_t words = buckets + 28 * 4 + 4 + 1;
  // An empty bucket holds 0. A word takes its name with the zero plus six bytes: "a" takes 8, so
  // "install" starts at 389, and its 14 bytes put "only" at 403.
  const struct {
    int bucket;
    size_t offset;
  } cases[] = {{0, 0}, {1, words}, {9, words + 2 + 6}, {15, words + 8 + 8 + 6}, {27, 0}};
  for (const auto& c : cases) EXPECT_EQ(Dword(bytes, buckets + 4 * c.bucket), c.offset) << c.bucket;
  EXPECT_EQ(std::string(bytes.c_str() + words + 8), "install");
}

// A data file marked read-only that takes the file's name after the writer
// listed the folder (it wrote another file there first) is refused only
// when the new file would take its place: it keeps its bytes, and the
// writer names it with the reason, as for one the listing held.
TEST_F(DataFilesFixture, AFileMarkedReadOnlyThatCameAfterTheListingIsKeptAndSaid) {
  int round = 0;
  for (auto* writer : {modtocplus::WriteContentsData, modtocplus::WriteIndexData, modtocplus::WriteFindData}) {
    SCOPED_TRACE(++round);
    // Each round uses names of its own, so nothing left by the writer before it can affect the
    // outcome.
    const std::string listed = build.folder + "listed" + std::to_string(round) + ".gif";
    ASSERT_EQ(writer(build.context, listed.c_str()), 1);
    const std::string path = build.folder + "data" + std::to_string(round) + ".gif";
    // Has to come after the first write: taken any earlier, the name would already be in the
    // folder listing, which is a different case.
    ASSERT_TRUE(tsltest::TakeName(path, false));
    // Emptied so that the last report can only come from the write that follows.
    build.reports.clear();
    EXPECT_EQ(writer(build.context, path.c_str()), 0);
    ASSERT_FALSE(build.reports.empty());
    EXPECT_EQ(build.reports.back(), "4: Can't create \"" + path + "\": " + tsl::kFileReadOnlyText);
    EXPECT_TRUE(tsltest::NameStillTaken(path, false));
  }
}

TEST_F(DataFilesFixture, AFileThatCannotBeCreatedIsReportedAndFails) {
  for (auto* writer : {modtocplus::WriteContentsData, modtocplus::WriteIndexData, modtocplus::WriteFindData}) {
    build.reports.clear();
    // The folder "missing" does not exist and the writer is not expected to make it.
    const std::string path = build.folder + "missing\\data.gif";
    EXPECT_EQ(writer(build.context, path.c_str()), 0);
    EXPECT_FALSE(tsltest::FileExists(path));
    ASSERT_FALSE(build.reports.empty());
    // The file and, after it, the reason the system gave.
    const std::string named = "4: Can't create \"" + path + "\": ";
    // Searching backwards from position 0 makes this a test of how the report starts. The reason
    // depends on the system, so the next line only asks that some text follows.
    EXPECT_EQ(build.reports.back().rfind(named, 0), 0u) << build.reports.back();
    EXPECT_GT(build.reports.back().size(), named.size()) << build.reports.back();
  }
  // Without engine settings nothing is written at all.
  RecordData<GlobalPropertiesData>(build.context->globalProperties)->engineSettings = nullptr;
  // This path lies in the existing output folder, so the null engine settings are what stops the
  // write. The case comes last because the settings stay null from here on.
  const std::string path = build.folder + "TessalineIndex.gif";
  EXPECT_EQ(modtocplus::WriteIndexData(build.context, path.c_str()), 0);
  EXPECT_FALSE(tsltest::FileExists(path));
}

}  // namespace

// Reading predecessor project files: files of versions 37, 45, 52, 53 and
// 63 made byte by byte, the version gates of the header and the record
// bodies, the object-block rules, references and aliases, and files that
// are damaged or hostile (cut short anywhere, looping, nested too deep,
// counts that claim more than the file holds).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/paths/url_path.h"
#include "kit/kyt/kyt_project.h"
#include "kit/tests/kyt_fixture.h"
#include "kit/tests/kyt_sample.h"

namespace {

using kyt::KytError;
using kyt::KytProject;
using kyt::KytRecord;
using kytfix::Bytes;
using kytfix::KytFile;
using kytfix::Sample;

// Reads from memory and passes back the reader's own result, 1 for a project and 0 for a refusal,
// so a test can check it together with project->error. The folder is the one that saved paths are
// moved to, and tests that use it pass it with its closing backslash.
int Read(const std::vector<uint8_t>& bytes, KytProject* project, const std::string& folder = "") {
  kyt::KytReadOptions options;
  options.fileFolder = folder;
  return kyt::ReadKytProject(bytes.data(), bytes.size(), options, project);
}

// Ties the class constants to HashFileName, so a change on one side without the other fails here
// first and not as object blocks that are no longer recognised.
TEST(KytClasses, BlockClassesAreTheHashesOfTheirNames) {
  EXPECT_EQ(kyt::kClassMacro, HashFileName("KYTMACRO"));
  EXPECT_EQ(kyt::kClassEmbed, HashFileName("KYTEMBED"));
  EXPECT_EQ(kyt::kClassExtension, HashFileName("KYTEXTEN"));
  EXPECT_EQ(kyt::kClassWeb, HashFileName("KYTOWEB"));
  EXPECT_EQ(kyt::kClassWindowCommand, HashFileName("KYTWHCOM"));
}

// The parameter is the version of the file to write and read. Expectations that depend on a gate
// compare GetParam() with it, so a new version can be added to the list without a new test.
class KytVersions : public ::testing::TestWithParam<int> {};

TEST_P(KytVersions, ReadsEveryRecordTheImportConverts) {
  Sample sample(GetParam());
  const std::vector<uint8_t> bytes = sample.file.Make();
  KytProject project;
  // The sample was saved in C:\OLD\HELP, so C:\OLD\HELP\docs\intro.doc must come back as
  // D:\NEW\docs\intro.doc. The error and its offset are printed because a bare 0 would not tell
  // where the reader stopped.
  ASSERT_EQ(Read(bytes, &project, "D:\\NEW\\"), 1) << static_cast<int>(project.error) << " at " << project.errorOffset;
  EXPECT_EQ(project.version, GetParam());
  EXPECT_EQ(project.header.citation, "Copyright");
  // The number given to Chain is the one the sample gave to Head, here 10 for fonts. Sizes are
  // asserted before indexing, since a missing record would otherwise be read out of range.
  ASSERT_EQ(project.Chain(10).size(), 2u);
  EXPECT_EQ(project.Chain(10)[1]->name, "Courier New");

  // Files: the document moved below the folder of the file read.
  ASSERT_EQ(project.Chain(9).size(), 1u);
  ASSERT_EQ(project.Chain(9)[0]->firstChildren.size(), 1u);
  const KytRecord* doc = project.Chain(9)[0]->firstChildren[0];
  EXPECT_EQ(doc->name, "D:\\NEW\\docs\\intro.doc");
  EXPECT_EQ(doc->fileKind, 32);
  EXPECT_EQ(doc->parent, project.Chain(9)[0]);

  // Windows with their buttons.
  ASSERT_EQ(project.Chain(20).size(), 2u);
  const KytRecord* main = project.Chain(20)[0];
  EXPECT_EQ(main->name, "main");
  // The sample sets neither this 114 nor the width of 640. Both come from the fixture's window
  // writer and have to change together with it.
  EXPECT_EQ(main->subkind, 114);
  EXPECT_EQ(main->window->caption, "Main window");
  EXPECT_EQ(main->window->width, 640);
  ASSERT_EQ(main->subChain.size(), 1u);
  EXPECT_EQ(main->subChain[0]->type, 406);
  EXPECT_EQ(main->subChain[0]->flags, 0x20000u);
  EXPECT_EQ(main->subChain[0]->chain, 5);

  // Topics, their references and children.
  ASSERT_EQ(project.Chain(19).size(), 1u);
  const KytRecord* topic = project.Chain(19)[0];
  const kyt::KytTopicBody& body = topic->topicBody->body;
  EXPECT_EQ(body.title, "Welcome");
  EXPECT_EQ(body.id, 0x10u);
  // References are compared by address: a resolved one points at the very record held in the
  // chain, not at an equal copy.
  EXPECT_EQ(body.file.to, doc);
  EXPECT_EQ(body.window.to, main);
  ASSERT_EQ(body.keywords.size(), 2u);
  EXPECT_EQ(body.keywords[0].to->name, "Paper");
  // This keyword is a child of "Paper" and no head of the chain, so it shows that references also
  // resolve to nested records.
  EXPECT_EQ(body.keywords[1].to->name, "printing");
  ASSERT_EQ(topic->firstChildren.size(), 1u);
  EXPECT_EQ(topic->firstChildren[0]->name, "Child");
  EXPECT_EQ(project.header.topic.to, topic);
  // The style reference exists from 56 on.
  if (GetParam() >= 56) {
    ASSERT_NE(topic->topicBody->style.to, nullptr);
    EXPECT_EQ(topic->topicBody->style.to->name, "Normal");
  } else {
    EXPECT_EQ(topic->topicBody->style.to, nullptr);
  }

  // Styles with their format topics and fonts.
  ASSERT_EQ(project.Chain(17).size(), 2u);
  // The first style group, kind 176, holds the topic style as its first child. Its format topic
  // hangs from the style alone, which is why chain 19 above has a size of 1.
  const KytRecord* style = project.Chain(17)[0]->firstChildren.at(0);
  ASSERT_EQ(style->styleBody->formatTopic.size(), 1u);
  EXPECT_EQ(style->styleBody->formatTopic[0]->topicBody->body.styleFlags, kyt::kStyleTopicsInContents);
  EXPECT_EQ(style->styleBody->formatTopic[0]->topicBody->body.lineCount, 3);
  // The size and font of a style are checked from 38 on. At 37 the sample still passes 12 and
  // Arial to the fixture, but nothing is expected of them.
  if (GetParam() >= 38) {
    EXPECT_EQ(style->styleBody->fontSize, 12);
    ASSERT_NE(style->styleBody->font.to, nullptr);
    EXPECT_TRUE(style->styleBody->font.to->flags & kyt::kReferencedFlag);
  }

  // Links and their value lists.
  ASSERT_EQ(project.Chain(13).size(), 1u);
  const KytRecord* link = project.Chain(13)[0];
  EXPECT_EQ(link->id, 0x2Au);
  ASSERT_EQ(link->blocks[0]->values.size(), 3u);
  // A value of type 0 resolves to nothing but keeps its place in the list, so the topic and the
  // window stay at indexes 1 and 2.
  EXPECT_EQ(link->blocks[0]->values[0].to, nullptr);
  EXPECT_EQ(link->blocks[0]->values[1].to, topic);
  EXPECT_EQ(link->blocks[0]->values[2].to, main);
  EXPECT_EQ(link->style.to->name, "Hot");

  // Pictures: the alt block from 55, the two values from 62.
  const KytRecord* picture = project.Chain(2).at(0);
  EXPECT_EQ(picture->link.to, link);
  EXPECT_EQ(picture->blocks[0]->values.at(0).to, project.Chain(10)[0]);
  EXPECT_EQ(picture->blocks[1] != nullptr, GetParam() >= 55);
  if (GetParam() >= 55) {
    EXPECT_EQ(picture->blocks[1]->Text(0, 256), "a bullet");
  }
  // The sample passes a delay of 250 at every version. Below 62 the field must read as 0 and not
  // take bytes that belong to something else.
  EXPECT_EQ(picture->pictureDelay, GetParam() >= 62 ? 250 : 0);

  // A group without a link style takes the first link style.
  const KytRecord* group = project.Chain(11).at(0);
  EXPECT_EQ(group->group->topic.to, topic);
  EXPECT_EQ(group->group->style.to->name, "Hot");

  // Context strings, macro lists, and meta tags from 61.
  EXPECT_EQ(project.Chain(1).at(0)->topic.to, topic);
  // The list was saved as TOP00000010 and is looked up in lower case, so the search by name must
  // ignore case. Its macro's value has type 9 and leads to the document.
  EXPECT_EQ(kyt::FindKytRecordByName(project.Chain(16), "top00000010")->subChain.at(0)->blocks[0]->values.at(0).to,
            doc);
  EXPECT_EQ(project.Chain(32).size(), GetParam() >= 61 ? 1u : 0u);
}

// 37 and 63 are the two ends of the accepted range, and 52 and 53 lie on either side of the extra
// chain head of type 26. The later gates at 55, 56, 61 and 62 all fall between 53 and 63.
INSTANTIATE_TEST_SUITE_P(Fixtures, KytVersions, ::testing::Values(37, 45, 52, 53, 63));

TEST(KytReader, RefusesOtherFilesAndVersionsOutsideTheRange) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int result;
    KytError error;
  };
  // The signature takes the first 43 bytes, with its closing zero at index 42. Twenty bytes
  // therefore end inside it, and the change to byte 42 below spoils nothing but the terminator.
  std::vector<uint8_t> cutSignature = KytFile(50).Make();
  cutSignature.resize(20);
  std::vector<uint8_t> otherSignature = KytFile(50).Make();
  otherSignature[3] = '4';
  std::vector<uint8_t> noNul = KytFile(50).Make();
  noNul[42] = ' ';
  const Case cases[] = {
      {"version 36", KytFile(36).Make(), 0, KytError::kVersion},
      {"version 64", KytFile(64).Make(), 0, KytError::kVersion},
      {"version 37", KytFile(37).Make(), 1, KytError::kNone},
      {"version 63", KytFile(63).Make(), 1, KytError::kNone},
      {"cut in the signature", cutSignature, 0, KytError::kSignature},
      {"another signature", otherSignature, 0, KytError::kSignature},
      {"signature without its end", noNul, 0, KytError::kSignature},
      {"empty file", {}, 0, KytError::kSignature},
  };
  // The versions just inside and just outside the range are both in the table, so a limit moved by
  // one in either direction fails. Each case gets a new project, so no error is carried over.
  for (const Case& c : cases) {
    KytProject project;
    EXPECT_EQ(Read(c.bytes, &project), c.result) << c.what;
    EXPECT_EQ(project.error, c.error) << c.what;
  }
}

TEST(KytReader, TheTypeTwentySixChainHeadIsInTheFileFromFiftyThree) {
  for (int version : {52, 53}) {
    KytFile file(version);
    const int font = file.Font("Tahoma");
    file.Head(10, {font});
    // The record holds nothing but a font reference. The head is set at both versions, yet at 52
    // the chain must read back empty.
    file.Head(26, {file.Add(0, 0, 0, [font](Bytes& b) { b.Ref(font); })});
    file.Head(9, {file.File("C:\\a.doc", 32)});
    KytProject project;
    ASSERT_EQ(Read(file.Make(), &project), 1) << version;
    // The heads after it sit four bytes earlier at 52, and are still found.
    ASSERT_EQ(project.Chain(9).size(), 1u) << version;
    EXPECT_EQ(project.Chain(9)[0]->name, "C:\\a.doc");
    EXPECT_EQ(project.Chain(26).size(), version >= 53 ? 1u : 0u);
    if (version >= 53) {
      EXPECT_EQ(project.Chain(26)[0]->target.to, project.Chain(10)[0]);
      EXPECT_TRUE(project.Chain(10)[0]->flags & kyt::kReferencedFlag);
      // This record stores no name of its own. It is found by the name of the font it refers to,
      // again without regard to case.
      EXPECT_EQ(kyt::FindKytRecordByName(project.Chain(26), "TAHOMA"), project.Chain(26)[0]);
    }
  }
}

TEST(KytReader, LongTextsKeepTheirStartAndTheNextFieldFollowsTheirEnd) {
  KytFile file(60);
  file.Head(4, {file.Add(0, 0, 0, [](Bytes& b) {
              b.Str(std::string(40, 'n'));  // a name of at most 31 characters
              b.U32(0x1234);
            })});
  file.Head(19, {file.Topic({.title = "", .id = 3})});
  KytProject project;
  ASSERT_EQ(Read(file.Make(), &project), 1);
  // Of the 40 stored characters 31 are kept. The id that follows reads as 0x1234 only if the
  // reader skips to the end of the stored text, past the 9 characters it drops.
  EXPECT_EQ(project.Chain(4)[0]->name, std::string(31, 'n'));
  EXPECT_EQ(project.Chain(4)[0]->id, 0x1234u);
  EXPECT_EQ(project.Chain(19)[0]->name, "<<untitled topic>>");
}

TEST(KytReader, OlderWindowsTakeTheFlagsAndTabDefaultsOfTheirTime) {
  struct Case {
    int version;
    uint32_t stored;
    uint32_t flags;
  };
  // At 45 the stored 0x1234 gains 0x10000 and 0x80 and becomes 0x112B4. At 48 it gains 0x10000
  // alone, and at 58 the full 32 bits come back as stored.
  for (const Case& c : {Case{45, 0x1234, 0x11234 | 0x80}, Case{48, 0x1234, 0x11234}, Case{58, 0x40001234, 0x40001234}}) {
    KytFile file(c.version);
    kytfix::WindowSpec windowFields;
    windowFields.windowFlags = c.stored;
    file.Head(20, {file.Window(windowFields)});
    KytProject project;
    ASSERT_EQ(Read(file.Make(), &project), 1) << c.version;
    const kyt::KytWindow& w = *project.Chain(20).at(0)->window;
    EXPECT_EQ(w.windowFlags, c.flags) << c.version;
    // Before 58 these values are defaults supplied by the reader. From 58 on they come from the
    // file, where the fixture writes different numbers, so the two sources cannot be confused.
    if (c.version < 58) {
      EXPECT_EQ(w.tabFontSize, 14);
      EXPECT_EQ(w.colours[0], 0u);
      EXPECT_EQ(w.colours[1], 0xFFFFFFu);
      EXPECT_EQ(w.colours[2], 0x800000u);
      EXPECT_EQ(w.value17a, 8388645u);
    } else {
      EXPECT_EQ(w.tabFontSize, 16);
      EXPECT_EQ(w.colours[0], 0x112233u);
      EXPECT_EQ(w.colours[2], 0x778899u);
    }
    // This value has a gate of its own at 57, one version before the tab font and the colours.
    EXPECT_EQ(w.value16, c.version >= 57 ? 0u : 212743u);
  }
}

TEST(KytReader, TopicFlagsAndKeywordListsAsStored) {
  KytFile file(50);
  const int key = file.Keyword("k");
  file.Head(14, {key});
  kytfix::TopicSpec full;
  full.title = "Full";
  full.keywords.assign(81, key);  // no closing 0 after 81
  full.topicFlags = 0x22;
  kytfix::TopicSpec hidden;
  hidden.title = "Hidden";
  file.Head(19, {file.Topic(full, 0, 0x20 | 0x40), file.Topic(hidden, 13)});
  KytProject project;
  ASSERT_EQ(Read(file.Make(), &project), 1);
  const KytRecord* a = project.Chain(19)[0];
  const KytRecord* b = project.Chain(19)[1];
  EXPECT_EQ(a->topicBody->body.keywords.size(), 81u);
  // The stored 0x22 fills 16 bits at this version, and the reader adds 0x10000, which gives
  // 0x10022.
  EXPECT_EQ(a->topicBody->body.topicFlags, 0x10022u);  // a u16 before 54
  // The 0x20 and 0x40 passed for the first topic do not survive the read, while the second topic,
  // written with 13 where the first has 0, comes back with 0x40.
  EXPECT_EQ(a->flags, 0u);
  EXPECT_EQ(b->name, "Hidden");
  EXPECT_EQ(b->flags, 0x40u);
}

TEST(KytReader, FontNamesAreMarkedOnlyWhenSomethingRefersToThem) {
  KytFile file(60);
  // Both fonts are stored with the same flags, so a difference in the mark after reading can come
  // only from the link's value of type 10, which refers to the first.
  const int used = file.Font("Used", 0x80000000u);
  const int unused = file.Font("Unused", 0x80000000u);
  file.Head(10, {used, unused});
  file.Head(13, {file.LinkRecord(1, kytfix::Values({{10, used}, {6, used}}), 1)});
  KytProject project;
  ASSERT_EQ(Read(file.Make(), &project), 1);
  EXPECT_TRUE(project.Chain(10)[0]->flags & kyt::kReferencedFlag);
  EXPECT_FALSE(project.Chain(10)[1]->flags & kyt::kReferencedFlag);
  // Value type 6 never points anywhere.
  EXPECT_EQ(project.Chain(13)[0]->blocks[0]->values.at(1).to, nullptr);
}

// Gives rising bytes that wrap after 255, so a byte found at a new offset shows where it came
// from. Starting from 1, index 493 holds 238 and index 494 holds 239.
std::vector<uint8_t> Filled(size_t count, uint8_t from) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(from + i);
  return bytes;
}

// Both at() calls throw when the list or its macro is absent, so a failed read ends the test
// there. The returned record belongs to the project, which must outlive every reference taken from
// it.
const KytRecord& OnlyMacro(const KytProject& project) { return *project.Chain(16).at(0)->subChain.at(0); }

// Wraps one macro block in a list, reads it and returns the project so that the call can be nested
// in OnlyMacro. A failed read is reported with EXPECT, because ASSERT needs a function that
// returns void.
KytProject* ReadMacro(int version, uint32_t cls, uint16_t kind, const std::vector<uint8_t>& data, KytProject* project,
                      uint16_t subkind = 0) {
  KytFile file(version);
  Bytes bytes;
  bytes.Raw(data);
  file.Head(16, {file.MacroList("m", file.Macro(kind, bytes, subkind, cls))});
  EXPECT_EQ(Read(file.Make(), project), 1) << static_cast<int>(project->error);
  return project;
}

TEST(KytBlocks, OldWindowCommandsAreWidenedAroundTheirTail) {
  std::vector<uint8_t> data = Filled(520, 1);  // 494 bytes, then a tail of 26
  data[0] = 0x41;
  data[1] = 0x00;
  KytProject project;
  const kyt::KytObjectBlock& block = *OnlyMacro(*ReadMacro(45, kyt::kClassWindowCommand, 2, data, &project)).blocks[0];
  ASSERT_EQ(block.data.size(), 563u);
  // The leading number goes up by one, from 0x41 to 0x42, and the rest of the first 494 bytes
  // stays where it was.
  EXPECT_EQ(block.U16(0), 0x42);
  EXPECT_EQ(block.data[493], data[493]);
  EXPECT_EQ(block.U16(494), 9);
  EXPECT_EQ(block.U32(496), 0u);
  // Six bytes are put in at 494, a 16-bit 9 and a 32-bit 0, so the old tail starts at 494 + 6 =
  // 500.
  EXPECT_EQ(block.data[500], data[494]);
  // The two bits lie in byte 525. A plain copy of the tail would put data[519] there, which is 8
  // and has neither bit, so the reader must set them itself.
  EXPECT_EQ(block.U32(523) & 0x60000u, 0x60000u);
  EXPECT_EQ(block.U16(527), 8);
  EXPECT_EQ(block.U16(529), 2);
  EXPECT_EQ(block.Text(531, 64), "Ask Me");
}

TEST(KytBlocks, ShortAndLongStatedLengthsNeverRunPastTheKeptBlock) {
  struct Case {
    int version;
    uint32_t cls;
    uint16_t kind;
    size_t stated;
    size_t kept;
  };
  // Window commands and web settings are kept at a fixed size whatever length is stated, so short
  // input is filled up and long input is cut. Macro kinds 13 and 77 keep 4 bytes, while kind 12
  // keeps its stated 7.
  const Case cases[] = {
      {45, kyt::kClassWindowCommand, 3, 10, 563},     // shorter than the head
      {45, kyt::kClassWindowCommand, 3, 60000, 563},  // a tail far beyond the block
      {52, kyt::kClassWindowCommand, 3, 900, 563},
      {52, kyt::kClassWeb, 0, 1, 1180},  // shorter than the dropped values
      {60, kyt::kClassWeb, 0, 5000, 1180},
      {63, kyt::kClassWeb, 0, 20, 1180},
      {50, kyt::kClassMacro, 13, 100, 4},
      {50, kyt::kClassMacro, 77, 2, 4},
      {50, kyt::kClassMacro, 12, 7, 7},
  };
  for (const Case& c : cases) {
    KytProject project;
    const kyt::KytObjectBlock& block = *OnlyMacro(*ReadMacro(c.version, c.cls, c.kind, Filled(c.stated, 7), &project)).blocks[0];
    EXPECT_EQ(block.data.size(), c.kept) << c.version << " " << c.kind << " " << c.stated;
  }
}

TEST(KytBlocks, OldWebSettingsStartWithTheirValueListAndEndInAnExtension) {
  for (int version : {52, 55, 59, 61}) {
    std::vector<uint8_t> data = Filled(40, 0x30);
    KytProject project;
    const kyt::KytObjectBlock& block = *OnlyMacro(*ReadMacro(version, kyt::kClassWeb, 0, data, &project)).blocks[0];
    ASSERT_EQ(block.data.size(), 1180u);
    // The new block opens with a 16-bit count and three entries of six bytes, a type and a 32-bit
    // reference. The types therefore sit at 2, 8 and 14, and the old settings follow at 2 + 3 * 6
    // = 20.
    EXPECT_EQ(block.U16(0), 3);
    EXPECT_EQ(block.U16(2), 9);
    EXPECT_EQ(block.U16(8), 9);
    EXPECT_EQ(block.U16(14), 9);
    // The bytes dropped are the size of a count with two, one or no entries: 14, 8 or 2. At 55,
    // for example, data[8], which is 0x38, must land at offset 20.
    const size_t dropped = version >= 59 ? 14 : version >= 54 ? 8
                                                              : 2;
    EXPECT_EQ(block.data[20], data[dropped]) << version;
    EXPECT_EQ(block.Text(1041, 8), version < 60 ? ".htm" : "") << version;
    EXPECT_EQ(block.values.size(), 3u);
  }
}

TEST(KytBlocks, ValueListCountsAreHeldToTheEntriesTheBlockHolds) {
  struct Case {
    int16_t count;
    size_t entries;
  };
  // The block holds 15 bytes: the count, two entries of six bytes and one stray byte, so a claim
  // of 32767 is held to (15 - 2) / 6 = 2. The count is signed, so -5 gives none, and a count of 1
  // leaves the second entry unread.
  for (const Case& c : {Case{32767, 2}, Case{-5, 0}, Case{1, 1}}) {
    KytFile file(60);
    const int target = file.File("C:\\x.doc", 32);
    file.Head(9, {target});
    Bytes data;
    data.U16(static_cast<uint16_t>(c.count));
    data.U16(9);
    data.Ref(target);
    data.U16(9);
    data.Ref(target);
    data.U8(0);  // not a whole entry
    file.Head(13, {file.LinkRecord(22, data, 1)});
    KytProject project;
    ASSERT_EQ(Read(file.Make(), &project), 1);
    const auto& values = project.Chain(13)[0]->blocks[0]->values;
    ASSERT_EQ(values.size(), c.entries) << c.count;
    for (const kyt::KytValue& value : values) EXPECT_EQ(value.to, project.Chain(9)[0]);
  }
}

TEST(KytBlocks, MacroKindsOfSubkindSixtyNineAreRenumbered) {
  struct Case {
    uint16_t kind, subkind, becomes;
  };
  // Both numbers have to match for a change: 76 with subkind 68 and 2 with subkind 69 stay as they
  // are.
  for (const Case& c : {Case{76, 69, 93}, Case{1, 69, 92}, Case{76, 68, 76}, Case{2, 69, 2}}) {
    KytProject project;
    EXPECT_EQ(OnlyMacro(*ReadMacro(60, kyt::kClassMacro, c.kind, {0, 0}, &project, c.subkind)).blocks[0]->kind,
              c.becomes);
  }
}

TEST(KytPaths, OnlyPathsBelowTheSavedFolderMove) {
  struct Case {
    const char* saved;
    const char* path;
    uint32_t flags;
    std::string becomes;
  };
  const std::string longTail(240, 'x');
  // The saved folder matches without regard to case and with or without its closing backslash, but
  // it must end at a folder boundary, so Helper is not below Help. Flag 0x1000 or 0x8000 keeps a
  // path in place, and an empty saved folder moves nothing.
  const Case cases[] = {
      {"C:\\Old\\Help", "c:\\old\\help\\a.doc", 0, "E:\\kyt\\a.doc"},
      {"C:\\Old\\Help\\", "C:\\OLD\\HELP\\sub\\a.doc", 0, "E:\\kyt\\sub\\a.doc"},
      {"C:\\Old\\Help", "C:\\Old\\Helper\\a.doc", 0, "C:\\Old\\Helper\\a.doc"},
      {"C:\\Old\\Help", "D:\\a.doc", 0, "D:\\a.doc"},
      {"C:\\Old\\Help", "C:\\Old\\Help\\a.doc", 0x1000, "C:\\Old\\Help\\a.doc"},
      {"C:\\Old\\Help", "C:\\Old\\Help\\a.doc", 0x8000, "C:\\Old\\Help\\a.doc"},
      {"", "C:\\Old\\Help\\a.doc", 0, "C:\\Old\\Help\\a.doc"},
  };
  for (const Case& c : cases) {
    KytFile file(60);
    file.savedFolder = c.saved;
    file.Head(9, {file.File(c.path, 32, c.flags)});
    KytProject project;
    ASSERT_EQ(Read(file.Make(), &project, "E:\\kyt\\"), 1);
    EXPECT_EQ(project.Chain(9)[0]->name, c.becomes) << c.saved << " " << c.path;
  }
  // A path that would outgrow the kit's paths stays as saved.
  KytFile file(60);
  file.savedFolder = "C:\\A";
  const std::string saved = "C:\\A\\" + std::string(120, 'y');
  file.Head(9, {file.File(saved, 32)});
  KytProject project;
  // The new folder has 3 + 240 + 1 = 244 characters, and the 120 of the file name would make 364.
  // The path is kept whole and not cut, since a cut path would name another file.
  ASSERT_EQ(Read(file.Make(), &project, "E:\\" + longTail + "\\"), 1);
  EXPECT_EQ(project.Chain(9)[0]->name, saved);
}

TEST(KytAliases, AnAliasTakesTheBodyOfTheTopicItFinallyNames) {
  KytFile file(60);
  kytfix::TopicSpec real;
  real.title = "Real";
  real.id = 4;
  real.lineCount = 2;
  real.blocks[0].Block(kytfix::kMacro, 5, kytfix::Values({}));
  real.blocksSet[0] = true;
  const int target = file.Topic(real);
  kytfix::TopicSpec middle;
  middle.title = "Middle";
  middle.id = 5;
  middle.alias = target;
  const int middleNode = file.Topic(middle);
  kytfix::TopicSpec outer;
  outer.title = "Outer";
  outer.id = 6;
  outer.alias = middleNode;
  // The chain lists the outer alias first and the real topic last, so the reader has to follow two
  // steps to records that come later in the chain.
  file.Head(19, {file.Topic(outer), middleNode, target});
  KytProject project;
  ASSERT_EQ(Read(file.Make(), &project), 1);
  const KytRecord* alias = project.Chain(19)[0];
  const KytRecord* topic = project.Chain(19)[2];
  EXPECT_EQ(alias->topicBody->body.title, "Real");
  EXPECT_EQ(alias->topicBody->body.lineCount, 2);
  // The body comes from the end of the alias chain, but the alias reference itself still points at
  // the next topic, here the middle one.
  EXPECT_EQ(alias->topicBody->alias.to, project.Chain(19)[1]);
  // The blocks are the topic's own, not copies; freeing leaves nothing.
  EXPECT_EQ(alias->topicBody->body.blocks[0].get(), topic->topicBody->body.blocks[0].get());
  // Searching by id finds the topic, never an alias of it.
  EXPECT_EQ(kyt::FindKytRecordById(project.Chain(19), 4), topic);
  EXPECT_EQ(kyt::FindKytRecordById(project.Chain(19), 6), nullptr);
  EXPECT_EQ(kyt::FindKytRecordByOffset(project.Chain(19), topic->offset), topic);
  // Freeing empties the records and the chains, so the pointers taken above must not be used after
  // this call.
  kyt::FreeKytProject(&project);
  EXPECT_TRUE(project.records.empty());
  EXPECT_TRUE(project.Chain(19).empty());
}

TEST(KytAliases, TopicsThatAreAliasesOfEachOtherAreRefused) {
  KytFile file(60);
  // Node numbers are known before the nodes: 1 and 2 name each other.
  kytfix::TopicSpec a;
  a.title = "A";
  a.alias = 2;
  kytfix::TopicSpec b;
  b.title = "B";
  b.alias = 1;
  // The elements of a braced list are evaluated from left to right, which makes the first topic
  // node 1 and the second node 2, as the two alias numbers need.
  file.Head(19, {file.Topic(a), file.Topic(b)});
  KytProject project;
  // A loop of aliases has no final topic to take a body from, so the whole file is refused and not
  // just the two topics.
  EXPECT_EQ(Read(file.Make(), &project), 0);
  EXPECT_EQ(project.error, KytError::kAliasLoop);
}

TEST(KytGroups, OldGroupKindsAndTheirLinkStyles) {
  for (int version : {42, 51, 52}) {
    KytFile file(version);
    const int hot = file.Style({.name = "Hot"});
    const int cold = file.Style({.name = "Cold"});
    // Cold stands in the chain beside the groups, while Hot is the first child of the group of
    // kind 177. That makes Hot the style used where none is stored.
    file.Head(17, {file.Style({.name = "Topic styles", .kind = 176}), file.Style({.name = "Links", .kind = 177, .firstChild = hot}), cold});
    file.Head(11, {file.Group({.id = 1, .style = cold}, 4)});
    KytProject project;
    ASSERT_EQ(Read(file.Make(), &project), 1) << version;
    const KytRecord* group = project.Chain(11)[0];
    // The group is written with flags 4 and reads back as 5 at 42 and 51, and unchanged from 52
    // on.
    EXPECT_EQ(group->flags, version < 52 ? 5u : 4u) << version;
    // Before 43 the style is not stored: the first link style stands in.
    EXPECT_EQ(group->group->style.to->name, version >= 43 ? "Cold" : "Hot") << version;
  }
}

TEST(KytProgress, ReportsAPositionWithinTheFileForEveryRecord) {
  Sample sample(60);
  const std::vector<uint8_t> bytes = sample.file.Make();
  std::vector<uint32_t> positions;
  kyt::KytReadOptions options;
  // The lambda captures nothing and reaches the vector through the context pointer, so its cast
  // must match the type assigned to progressContext below.
  options.progress = [](void* context, uint32_t position) {
    static_cast<std::vector<uint32_t>*>(context)->push_back(position);
  };
  options.progressContext = &positions;
  KytProject project;
  ASSERT_EQ(kyt::ReadKytProject(bytes.data(), bytes.size(), options, &project), 1);
  // There must be one report for each record read, nested ones included, since project.records is
  // compared with the number of calls.
  EXPECT_EQ(positions.size(), project.records.size());
  for (uint32_t position : positions) EXPECT_LE(position, bytes.size());
}

TEST(KytDamaged, AFileCutShortAnywhereIsRefusedWithAReason) {
  for (int version : {37, 45, 52, 53, 63}) {
    Sample sample(version);
    const std::vector<uint8_t> whole = sample.file.Make();
    // Starts at an empty file and ends one byte short of the whole, so the sample may hold no
    // unused bytes at its end: losing even the last one must be noticed. The time taken grows with
    // the square of the sample's size.
    for (size_t length = 0; length < whole.size(); ++length) {
      const std::vector<uint8_t> cut(whole.begin(), whole.begin() + length);
      KytProject project;
      ASSERT_EQ(Read(cut, &project), 0) << version << " cut at " << length;
      EXPECT_NE(project.error, KytError::kNone) << version << " cut at " << length;
    }
  }
}

TEST(KytDamaged, LoopsDepthAndStrayOffsetsAreRefused) {
  {
    KytFile file(60);
    const int a = file.Keyword("a");
    const int b = file.Keyword("b");
    file.Head(14, {a, b, a});  // the chain comes back to its start
    KytProject project;
    EXPECT_EQ(Read(file.Make(), &project), 0);
    EXPECT_EQ(project.error, KytError::kRecordTwice);
  }
  {
    KytFile file(60);
    int deepest = 0;
    // Each new keyword takes the one before it as its child, so after the loop the variable holds
    // the outermost keyword. Nesting goes five levels past the limit, and no record repeats, which
    // keeps this apart from the loop errors.
    for (int i = 0; i < kyt::kMaxDepth + 5; ++i) deepest = file.Keyword("level", deepest);
    file.Head(14, {deepest});
    KytProject project;
    EXPECT_EQ(Read(file.Make(), &project), 0);
    EXPECT_EQ(project.error, KytError::kTooDeep);
  }
  {
    // A child that is its own parent.
    KytFile file(60);
    // The keyword is the first node of its file and so has number 1, the same number it names as
    // its child.
    file.Head(14, {file.Keyword("self", 1)});
    KytProject project;
    EXPECT_EQ(Read(file.Make(), &project), 0);
    EXPECT_EQ(project.error, KytError::kRecordTwice);
  }
  {
    KytFile file(60);
    file.Head(14, {file.Keyword("k")});
    // The head's offset is counted by hand below: 43 bytes of signature, 2 more, an empty text and
    // the short name with their closing zeros, three 32-bit values and the two heads before this
    // one. A change to the fixture's header must be followed there.
    std::vector<uint8_t> bytes = file.Make();
    // The keyword chain's head is the third of the eighteen heads.
    const size_t head = 43 + 2 + std::string("").size() + 1 + file.shortName.size() + 1 + 4 * 3 + 4 * 2;
    const uint32_t beyond = 0x7FFFFFF0u;
    // The offset need not be a multiple of four, so the value is copied in bytewise and not stored
    // through a uint32_t pointer.
    std::memcpy(bytes.data() + head, &beyond, 4);
    KytProject project;
    EXPECT_EQ(Read(bytes, &project), 0);
    EXPECT_EQ(project.error, KytError::kBadOffset);
  }
}

TEST(KytDamaged, ReferencesToTheWrongChainOrNowhereBecomeNone) {
  KytFile file(60);
  const int key = file.Keyword("k");
  file.Head(14, {key});
  kytfix::TopicSpec topicFields;
  topicFields.title = "T";
  topicFields.file = key;  // a keyword where a file belongs
  topicFields.window = key;
  file.Head(19, {file.Topic(topicFields)});
  std::vector<uint8_t> bytes = file.Make();
  KytProject project;
  // The keyword is a sound record in the wrong chain, so the read succeeds and the reference is
  // dropped, unlike a bad chain head, which refuses the file. Code that follows a reference must
  // therefore expect a null target.
  ASSERT_EQ(Read(bytes, &project), 1);
  EXPECT_EQ(project.Chain(19)[0]->topicBody->body.file.to, nullptr);
  EXPECT_EQ(project.Chain(19)[0]->topicBody->body.window.to, nullptr);
}

}  // namespace

// The contents control's model over data files served from memory: what
// it keeps of the contents, index, full-text and lists files of a main
// project and its sub-projects, what it gives the windows, and what stays
// of damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/help_data.h"
#include "control/tests/help_files.h"
#include "control/tests/help_model_double.h"

namespace {

using helpfiles::Contents;
using helpfiles::Entry;
using helpfiles::Named;
using helptest::MemoryFetcher;
using helptest::RecordingView;
using helptest::Refs;
using helptest::TreeRow;
using Pairs = std::vector<std::pair<uint32_t, int>>;

const std::string kBase = "file:///C:/help/";

struct HelpDataFixture : ::testing::Test {
  MemoryFetcher fetcher;
  RecordingView view;
  tsl::HelpData help{fetcher, view};

  void Serve(const std::string& folder, const std::string& name, const std::string& bytes) {
    fetcher.files[kBase + folder + name] = bytes;
  }
  void Start() {
    help.OpenHelp(kBase);
    help.BindWindows();
    help.LoadWords();
    help.LoadKeywords();
    help.LoadLists();
  }
};

Contents Manual() {
  Contents contents;
  contents.trees = {
      Entry{"Start", 1, "start", tsl::kEntryInContents, {Entry{"Install", 2, "install", tsl::kEntryInContents, {Entry{"Deep", 5, "deep"}}}, Entry{"Web", tsl::kLinkTopicNumber, "", tsl::kEntryInContents, {}, "http://example.com/"}}},
      Entry{"Loose", 3, "loose", 0, {Entry{"Hidden child", 6, "hidden"}}},
      Entry{"Term", 4, "term", tsl::kEntryInTables},
  };
  return contents;
}

TEST_F(HelpDataFixture, EntriesFillTheTreeAndListsByTheirFlags) {
  Serve("", "kytctnts.gif", Manual().Bytes());
  Start();

  std::vector<std::string> files;
  for (const tsl::TocEntry& entry : help.Entries()) files.push_back(entry.file);
  // An entry outside the tree is read, its children are not.
  EXPECT_EQ(files, (std::vector<std::string>{"start", "install", "deep", "ffffffff", "loose", "term"}));
  EXPECT_EQ(help.Entries()[3].target, "http://example.com/");
  // Books get their level's image (0, 2 ...), pages 14.
  EXPECT_EQ(view.tree, (std::vector<TreeRow>{{"Start", -1, 0, 0},
                                             {"Install", 0, 2, 1},
                                             {"Deep", 1, 14, 2},
                                             {"Web", 0, 14, 3}}));
  EXPECT_EQ(view.titles.size(), 4u);
  EXPECT_EQ(view.tables, (std::vector<std::pair<std::string, size_t>>{{"Term", 5}}));
  EXPECT_EQ(view.missingShown, 0);
  EXPECT_TRUE(help.ShowsTab(tsl::kFindTab));
  EXPECT_FALSE(help.ShowsTab(tsl::kTablesTab));
}

TEST_F(HelpDataFixture, TopicRunsStopAtTheirCountOrATopicZero) {
  Serve("", "kytctnts.gif", Manual().Bytes());
  Serve("", "kytindex.gif",
        helpfiles::IndexBytes({Named{"empty", {7}, 0}, Named{"cut", {1, 0, 2}}, Named{"two of three", {1, 2, 3}, 2},
                               Named{std::string(40, 'k'), {4}}}));
  Start();
  ASSERT_EQ(help.Keywords().size(), 4u);
  EXPECT_EQ(Refs(*help.Keywords()[0]), Pairs{});
  EXPECT_EQ(Refs(*help.Keywords()[1]), (Pairs{{1, -1}}));
  EXPECT_EQ(Refs(*help.Keywords()[2]), (Pairs{{1, -1}, {2, -1}}));
  // A keyword may be long: 40 characters stay whole.
  EXPECT_EQ(help.Keywords()[3]->name, std::string(40, 'k'));
  EXPECT_EQ(Refs(*help.Keywords()[3]), (Pairs{{4, -1}}));
}

TEST_F(HelpDataFixture, AWordLongerThanItsFieldIsCutAndTheNextFieldsStay) {
  Serve("", "kytctnts.gif", Manual().Bytes());
  const std::string longWord = "abcdefghijklmnopqrstuvwxyz0123456789abcd";  // 40 characters
  Serve("", "kytftsu.gif", helpfiles::FindBytes({Named{longWord, {2, 5}}, Named{"next", {1}}}, {"the", "a"}));
  Start();
  ASSERT_EQ(help.Words().size(), 3u);
  // The stop words are one item without topics.
  EXPECT_EQ(help.Words()[0]->name, "Stop words");
  EXPECT_FALSE(help.Words()[0]->present);
  EXPECT_EQ(help.Words()[1]->name, longWord.substr(0, 32));
  EXPECT_EQ(Refs(*help.Words()[1]), (Pairs{{2, -1}, {5, -1}}));
  EXPECT_EQ(help.Words()[2]->name, "next");
  EXPECT_EQ(view.words.size(), 3u);
}

uint32_t DwordAt(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
  return value;
}

// Offsets in a damaged contents file end what they lead into: a loop stops
// at the entry read before, an offset outside the file or a file cut short
// ends the walk, and what was read before stays.
TEST(DamagedContents, OffsetsFromTheFileAreNotTrusted) {
  const std::string whole = Manual().Bytes();
  const uint32_t start = DwordAt(whole, 0);
  const uint32_t install = DwordAt(whole, start + 4);
  const uint32_t deep = DwordAt(whole, install + 4);
  const struct {
    const char* damage;
    size_t at;  // where a dword is patched (npos: the file is cut at value)
    uint32_t value;
    size_t entries;
  } cases[] = {
      {"a page's child leads back to the first entry", deep + 4, start, 6},
      {"the first entry is its own next sibling", start, start, 4},
      {"a child offset far past the end", start + 4, 0x7FFFFFF0, 1},
      {"a next offset one byte past the end", start, static_cast<uint32_t>(whole.size() + 1), 4},
      {"the file ends inside the third entry", std::string::npos, deep + 20, 2},
      {"the file ends inside the header", std::string::npos, 30, 0},
  };
  for (const auto& c : cases) {
    std::string bytes = whole;
    if (c.at == std::string::npos) {
      bytes.resize(c.value);
    } else {
      helpfiles::Patch32(bytes, c.at, c.value);
    }
    MemoryFetcher fetcher;
    RecordingView view;
    tsl::HelpData help(fetcher, view);
    fetcher.files[kBase + "kytctnts.gif"] = bytes;
    help.OpenHelp(kBase);
    help.BindWindows();
    EXPECT_EQ(help.Entries().size(), c.entries) << c.damage;
    EXPECT_EQ(view.tree.size(), std::min<size_t>(c.entries, 4)) << c.damage;
  }
}

TEST(DamagedContents, NestingEndsAtADepthNoManualReaches) {
  Entry root("level 0", 1, "p0");
  Entry* at = &root;
  for (uint32_t level = 1; level < 5000; ++level) {
    at->children.push_back(Entry("level " + std::to_string(level), level + 1, "p"));
    at = &at->children.back();
  }
  Contents contents;
  contents.trees = {root};
  MemoryFetcher fetcher;
  RecordingView view;
  tsl::HelpData help(fetcher, view);
  fetcher.files[kBase + "kytctnts.gif"] = contents.Bytes();
  help.OpenHelp(kBase);
  help.BindWindows();
  EXPECT_EQ(help.Entries().size(), 200u);
  EXPECT_EQ(view.tree.back().image, 12);
}

TEST_F(HelpDataFixture, ALongTitleKeepsTheEntrysPage) {
  Contents contents;
  contents.trees = {Entry{std::string(128, 'T'), 1, "first"}, Entry{std::string(300, 'U'), 2, "second"}};
  Serve("", "kytctnts.gif", contents.Bytes());
  Start();
  ASSERT_EQ(help.Entries().size(), 2u);
  EXPECT_EQ(help.Entries()[0].title, std::string(128, 'T'));
  EXPECT_EQ(help.Entries()[0].file, "first");
  EXPECT_EQ(help.Entries()[1].title, std::string(128, 'U'));
  EXPECT_EQ(help.Entries()[1].file, "second");
}

TEST_F(HelpDataFixture, SubProjectsJoinTheTreeAndMergeTheirNames) {
  Contents main = Manual();
  main.subProjects = {"sub", "../up", "missing", "a/b", "%2e%2e"};
  Serve("", "kytctnts.gif", main.Bytes());
  Serve("", "kytindex.gif", helpfiles::IndexBytes({Named{"install", {2}}, Named{"Install", {1}}}));
  Serve("", "kytftsu.gif", helpfiles::FindBytes({Named{"setup", {2}}}));
  Contents sub;
  sub.trees = {Entry{"Sub page", 9, "page", tsl::kEntryInContents, {Entry{"Sub link", tsl::kLinkTopicNumber, "", tsl::kEntryInContents, {}, "other.htm"}}}};
  Serve("sub/", "kytctnts.gif", sub.Bytes());
  Serve("sub/", "kytindex.gif", helpfiles::IndexBytes({Named{"install", {9}}}));
  Serve("sub/", "kytftsu.gif", helpfiles::FindBytes({Named{"setup", {9}}, Named{"only", {9}}}));
  // A file of a name the model must not follow is never asked for.
  Serve("../up/", "kytctnts.gif", sub.Bytes());
  Start();

  ASSERT_EQ(help.SubProjects().size(), 1u);
  EXPECT_EQ(help.SubProjects()[0]->ProjectIndex(), 0);
  for (const std::string& url : fetcher.asked) {
    EXPECT_EQ(url.find(".."), std::string::npos) << url;
    EXPECT_EQ(url.find("a/b"), std::string::npos) << url;
  }
  const tsl::TocEntry& page = help.Entries()[6];
  EXPECT_EQ(page.file, "sub/page");
  EXPECT_EQ(page.project, 0);
  // A link opens its own target: no folder in front of its name.
  EXPECT_EQ(help.Entries()[7].file, "ffffffff");
  EXPECT_EQ(view.tree[4], (TreeRow{"Sub page", -1, 0, 6}));

  // One keyword with the topics of both; another letter case stays apart.
  ASSERT_EQ(help.Keywords().size(), 2u);
  EXPECT_EQ(Refs(*help.Keywords()[0]), (Pairs{{2, -1}, {9, 0}}));
  EXPECT_EQ(Refs(*help.Keywords()[1]), (Pairs{{1, -1}}));
  EXPECT_EQ(view.keywords.size(), 2u);
  std::vector<std::string> words;
  for (const auto& word : help.Words()) words.push_back(word->name);
  EXPECT_EQ(words, (std::vector<std::string>{"Stop words", "setup", "only"}));
  EXPECT_EQ(Refs(*help.Words()[1]), (Pairs{{2, -1}, {9, 0}}));
  // A topic reference stands for the entries of that project only.
  EXPECT_EQ(help.EntriesOf({9, 0}), (std::vector<size_t>{6}));
  EXPECT_TRUE(help.EntriesOf({9, -1}).empty());
}

TEST_F(HelpDataFixture, AMissingContentsFileIsShownForTheMainProjectOnly) {
  Contents main = Manual();
  main.subProjects = {"gone"};
  EXPECT_FALSE(help.LoadFiles(tsl::kAllHelpFiles));
  EXPECT_EQ(view.missingShown, 1);
  // Nothing else is fetched after the contents file failed.
  EXPECT_EQ(fetcher.asked.size(), 1u);

  Serve("", "kytctnts.gif", main.Bytes());
  Start();
  EXPECT_EQ(view.missingShown, 1);
  EXPECT_TRUE(help.SubProjects().empty());
  EXPECT_EQ(help.Entries().size(), 6u);
}

TEST_F(HelpDataFixture, ListsReadTheirRunsFromTheirOffsetEvenZero) {
  Serve("", "kytctnts.gif", Manual().Bytes());
  // From offset 0 a run of two reads the file's first two dwords: the u16
  // 0 with the count 2, then the first list's run offset (after the two
  // 95-byte list records).
  Serve("", "kytlists.gif", helpfiles::ListsBytes({Named{"Figures", {3, 4}}, Named{"From the start", {}, 2}}, {-1, 0}));
  Start();
  ASSERT_EQ(help.Lists().size(), 2u);
  EXPECT_EQ(help.Lists()[0]->name, "Figures");
  EXPECT_EQ(Refs(*help.Lists()[0]), (Pairs{{3, -1}, {4, -1}}));
  EXPECT_EQ(Refs(*help.Lists()[1]), (Pairs{{0x00020000, -1}, {4 + 2 * 95, -1}}));
  EXPECT_TRUE(view.firstListSelected);
}

TEST_F(HelpDataFixture, ResolveLocationFindsTheKeyOfAPage) {
  Contents main = Manual();
  main.subProjects = {"SUB", "other"};
  Serve("", "kytctnts.gif", main.Bytes());
  Start();
  const struct {
    const char* location;
    const char* key;
  } cases[] = {
      {"help/sub/page.htm", "SUB/page"},
      {"file:///C:/help/Other/a%20b.htm", "other/a b"},
      {"file:///C:/help/start.htm", "start"},
      {"page.htm", "page"},
      {"/sub/page.htm", "page"},  // the folder holds no "/" after its first character
      {"help/sub/page", ""},      // no dot at all
      {"help/sub.d/page", "sub"},
  };
  for (const auto& c : cases) EXPECT_EQ(help.ResolveLocation(c.location), c.key) << c.location;
}

TEST_F(HelpDataFixture, FindMasterFolderLooksOneFolderUp) {
  const struct {
    const char* folder;
    const char* master;
    bool found;
    const char* up;
  } cases[] = {
      {"file:///C:/help/sub/", "main", true, "file:///C:/help/"},
      {"file:///C:/help/sub/", "", false, ""},
      {"sub/", "main", false, ""},
      {"x/sub/", "main", false, ""},
      // The folder is looked at unescaped, and given back as it was.
      {"x%2Fy/sub/", "main", true, "x%2Fy/"},
  };
  for (const auto& c : cases) {
    MemoryFetcher files;
    RecordingView windows;
    tsl::HelpData data(files, windows);
    Contents contents = Manual();
    contents.master = c.master;
    files.files[std::string(c.folder) + "kytctnts.gif"] = contents.Bytes();
    const auto [found, up] = data.FindMasterFolder(c.folder);
    EXPECT_EQ(found, c.found) << c.folder << " " << c.master;
    if (c.found) {
      EXPECT_EQ(up, c.up) << c.folder;
    }
    // Only the contents file is fetched for the question.
    EXPECT_EQ(files.asked, std::vector<std::string>{std::string(c.folder) + "kytctnts.gif"});
  }
}

}  // namespace

// A help system's file whose offsets would have it read over and over (a
// few hundred kilobytes giving gigabytes of topics) is damaged: the reading
// stops at a bounded multiple of the file, the user is told which file it
// was, and what was read before stays. A large file the build wrote is
// read whole and not reported.
TEST(DamagedHelpFiles, AFileReadOverAndOverStopsAndIsReported) {
  constexpr size_t kRows = 1000;
  constexpr uint32_t kRunTopics = 10000;
  std::vector<uint32_t> run;
  for (uint32_t t = 1; t <= kRunTopics; ++t) run.push_back(t);
  // Rows of one name width, each pointing at the run that follows the
  // table: the first row's run, which the others share.
  auto shared = [&](const std::string& head, size_t nameWidth) {
    std::vector<Named> rows;
    for (size_t i = 0; i < kRows; ++i) {
      std::string name = "k" + std::to_string(i);
      name.resize(nameWidth, '_');
      rows.push_back(Named{name, i == 0 ? run : std::vector<uint32_t>{}, static_cast<uint16_t>(kRunTopics)});
    }
    std::string bytes = head;
    helpfiles::PutRunTable(bytes, rows);
    // PutRunTable gave the first row its run; the others now share it.
    const uint32_t first = DwordAt(bytes, head.size() + nameWidth + 1 + 2);
    for (size_t i = 1; i < kRows; ++i)
      helpfiles::Patch32(bytes, head.size() + i * (nameWidth + 1 + 6) + nameWidth + 1 + 2, first);
    return bytes;
  };
  std::string index16;
  helpfiles::Put16(index16, 258);
  const std::string find = helpfiles::FindBytes({});
  const std::string findHead = find.substr(0, find.size() - 1);  // without the empty word
  std::vector<Named> lists;
  for (size_t i = 0; i < kRows; ++i) lists.push_back(Named{"list " + std::to_string(i), i == 0 ? run : std::vector<uint32_t>{}, static_cast<uint16_t>(kRunTopics)});
  std::vector<int64_t> listOffsets(kRows, -1);
  const std::string listsOwn = helpfiles::ListsBytes(lists);
  const uint32_t listRun = DwordAt(listsOwn, 4);
  for (size_t i = 1; i < kRows; ++i) listOffsets[i] = listRun;
  const struct {
    const char* file;
    std::string bytes;
    const std::vector<std::unique_ptr<tsl::TopicList>>& (tsl::HelpData::*lists)() const;
  } cases[] = {
      {"kytindex.gif", shared(index16, 6), &tsl::HelpData::Keywords},
      {"kytftsu.gif", shared(findHead, 6), &tsl::HelpData::Words},
      {"kytlists.gif", helpfiles::ListsBytes(lists, listOffsets), &tsl::HelpData::Lists},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    MemoryFetcher fetcher;
    RecordingView view;
    tsl::HelpData help(fetcher, view);
    fetcher.files[kBase + "kytctnts.gif"] = Manual().Bytes();
    fetcher.files[kBase + c.file] = c.bytes;
    help.OpenHelp(kBase);
    help.BindWindows();
    help.LoadWords();
    help.LoadKeywords();
    help.LoadLists();
    EXPECT_EQ(view.damagedShown, std::vector<std::string>{kBase + c.file});
    size_t topics = 0;
    for (const auto& list : (help.*c.lists)()) topics += list->topics.size();
    // Each topic number is four bytes of the file: the file is read at
    // most a few times over, not thousands.
    EXPECT_LE(topics * 4, 4 * c.bytes.size()) << topics;
    // The first row's run was read whole before the file was found out.
    const auto& read = (help.*c.lists)();
    ASSERT_FALSE(read.empty());
    const size_t firstRow = c.file == std::string("kytftsu.gif") ? 1 : 0;  // after "Stop words"
    ASSERT_GT(read.size(), firstRow);
    EXPECT_EQ(read[firstRow]->topics.size(), kRunTopics);
  }
}

TEST(DamagedHelpFiles, ALargeFileAsTheBuildWritesItIsReadWhole) {
  std::vector<Named> keywords, words, lists;
  size_t topics = 0;
  for (uint32_t i = 0; i < 5000; ++i) {
    std::vector<uint32_t> run;
    for (uint32_t t = 1; t <= 1 + i % 40; ++t) run.push_back(t);
    topics += run.size();
    keywords.push_back(Named{"keyword " + std::to_string(i), run});
    words.push_back(Named{"w" + std::to_string(i), run});
    lists.push_back(Named{"list " + std::to_string(i), run});
  }
  MemoryFetcher fetcher;
  RecordingView view;
  tsl::HelpData help(fetcher, view);
  fetcher.files[kBase + "kytctnts.gif"] = Manual().Bytes();
  fetcher.files[kBase + "kytindex.gif"] = helpfiles::IndexBytes(keywords);
  fetcher.files[kBase + "kytftsu.gif"] = helpfiles::FindBytes(words);
  fetcher.files[kBase + "kytlists.gif"] = helpfiles::ListsBytes(lists);
  help.OpenHelp(kBase);
  help.BindWindows();
  help.LoadWords();
  help.LoadKeywords();
  help.LoadLists();
  EXPECT_TRUE(view.damagedShown.empty());
  for (const auto* collection : {&help.Keywords(), &help.Words(), &help.Lists()}) {
    size_t read = 0;
    for (const auto& list : *collection) read += list->topics.size();
    EXPECT_EQ(read, topics);
  }
}

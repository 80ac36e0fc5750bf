// File names of topics: titles made into names that are safe, short
// enough and unique across the build (slot 39), and the names topics get
// at their end from titles, bookmarks and fixed names.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/files/utf8_files.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "convert/build_services.h"
#include "convert/convert_string_ids.h"
#include "convert/tests/convert_test_support.h"
#include "convert/shared/topic_writer.h"
#include "interfaces/record_flags.h"

namespace {

using converttest::BuildContextDouble;
using converttest::ReportLog;

struct Named {
  std::string name;
  int unchanged;
};

std::vector<Named> NameAll(BuildContextDouble& build, const std::vector<std::string>& titles) {
  std::vector<Named> names;
  for (const std::string& title : titles) {
    char name[MAX_PATH + 1];
    lstrcpynA(name, title.c_str(), sizeof name);
    const int unchanged = CreateUniqueFilename(build.get(), name);
    names.push_back({name, unchanged});
  }
  return names;
}

TEST(TopicFileNames, UniqueNamesFromTitles) {
  const struct {
    const char* name;
    int maximum;
    uint32_t attributes;
    int ascii127;
    std::vector<std::string> titles;
    std::vector<std::string> names;
  } cases[] = {
      {"a second title gets a number", 128, 0, 0, {"Overview.htm", "Overview.htm", "overview.htm"}, {"Overview.htm", "Overview_2.htm", "overview_3.htm"}},
      {"the number fits the maximum", 8, 0, 0, {"Introduction.htm", "Introduction.htm"}, {"Introduc.htm", "Introd_2.htm"}},
      {"blanks dropped, words capitalised", 128, 0x1, 0, {"getting started.htm"}, {"GettingStarted.htm"}},
      {"blanks kept, punctuation dropped", 128, 0, 0, {"What's new? (2.0).htm"}, {"Whats new 20.htm"}},
      {"high bytes dropped", 128, 0, 1, {"Caf\xE9.htm"}, {"Caf.htm"}},
      {"letters of every script kept", 128, 0, 0, {"Caf\xC3\xA9.htm", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B 1.htm"}, {"Caf\xC3\xA9.htm", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B 1.htm"}},
      {"reserved device names are numbered", 128, 0, 0, {"Con.htm", "lpt1.htm"}, {"Con_2.htm", "lpt1_2.htm"}},
      // Windows drops blanks and dots at a name's end: each of these would
      // name the device, and the page's text would go nowhere.
      {"device names with blanks or dots after them are numbered", 128, 0, 0, {"NUL   .htm", "COM1 .htm", "Con ..htm", "aux. .htm"}, {"NUL_2.htm", "COM1_2.htm", "Con_2.htm", "aux_2.htm"}},
      // A character the name cannot hold leaves no blank at either end.
      {"no blank at the start or end of a name", 128, 0, 0, {"\xC2\xBB Next steps.htm", "Summary \xC2\xAB.htm", "\xE2\x80\xA2 \xE2\x80\xA2.htm"}, {"Next steps.htm", "Summary.htm", "Untitled.htm"}},
      {"nothing left", 128, 0, 0, {"???.htm"}, {"Untitled.htm"}},
      {"the project's name in front", 128, 0x8, 0, {"Intro.htm", "default.htm"}, {"ManualIntro.htm", "default.htm"}},
      {"the shortest maximum is 8", 3, 0, 0, {"Introduction.htm"}, {"Introduc.htm"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportLog log;
    BuildContextDouble build(log);
    build.properties()->size = c.maximum;
    build.properties()->attr = c.attributes;
    build.get()->ascii127 = c.ascii127;
    const std::vector<Named> named = NameAll(build, c.titles);
    ASSERT_EQ(named.size(), c.names.size());
    for (size_t i = 0; i < named.size(); ++i) {
      EXPECT_EQ(named[i].name, c.names[i]);
      // 1 only when no number had to be added.
      EXPECT_EQ(named[i].unchanged, named[i].name.find('_') == std::string::npos ? 1 : 0);
    }
  }
}

RecordNode* AddOutputFilename(RecordNode* pageStyle, int32_t kind, const char* src, const char* ext) {
  RecordNode* properties = tsltest::NewPlainRecord(0, REC_PAGE_PROPERTIES);
  AppendToLinkedList(&pageStyle->child, pageStyle, properties, nullptr);
  OutputFilenameData* data = nullptr;
  RecordNode* naming = tsltest::NewRecord<OutputFilenameData>(REC_OUTPUT_FILENAME, &data);
  data->kind = kind;
  tsltest::SetText(data->src, src);
  tsltest::SetText(data->ext, ext);
  AppendToLinkedList(&properties->child, properties, naming, nullptr);
  return naming;
}

std::vector<std::string> TopicNames(const BuildContextDouble& build) {
  std::vector<std::string> names;
  for (const RecordNode* topic : build.Topics()) names.push_back(build.NameOf(topic));
  return names;
}

TEST(TopicFileNames, FixedNameIsGivenOnceThenTheTitle) {
  ReportLog log;
  BuildContextDouble build(log);
  build.AddPageStyle("h1", "", 1);
  AddOutputFilename(build.AddPageStyle("h2", "", 2), 2, "summary", "html");
  build.RunPass(1,
                "<style>h1 {x:y} h2 {x:y}</style><h1>Home</h1><h2>First</h2><h2>Second</h2>"
                "<h2>Third</h2>");
  EXPECT_EQ(TopicNames(build),
            (std::vector<std::string>{"default.htm", "summary.html", "Second.htm", "Third.htm"}));
  ASSERT_EQ(log.reports().size(), 1u);  // once per record
  EXPECT_EQ(log.reports()[0], (converttest::Report{3, IDS_CONVERT_FIXED_NAME_TAKEN, "summary"}));
}

TEST(TopicFileNames, BookmarkNamesTheTopicAndAClashIsReported) {
  ReportLog log;
  BuildContextDouble build(log);
  build.AddPageStyle("h1", "", 1);
  AddOutputFilename(build.AddPageStyle("h2", "", 2), 1, "", "");
  build.RunPass(1,
                "<style>h1 {x:y} h2 {x:y}</style><h1>Home</h1>"
                "<h2><a name=\"_Toc1\"></a><a name=\"setup\"></a>Setting up</h2>"
                "<h2><a name=\"setup2\"></a>Again</h2><h2>No mark</h2><h1>setup</h1>");
  EXPECT_EQ(TopicNames(build), (std::vector<std::string>{"default.htm", "setup.htm", "setup2.htm",
                                                         "No mark.htm", "setup_2.htm"}));
}

// A folder below `base` whose path is `length` bytes long, made in the
// test's scratch folder: the build's output folder in a deep place.
std::string MakeDeepFolder(const std::string& base, size_t length) {
  std::string folder = base;
  while (folder.size() + 1 < length) {
    // A backslash and a name; never a last piece too short for both.
    const size_t left = length - folder.size();
    const size_t part = left <= 41 ? left - 1 : std::min<size_t>(40, left - 3);
    folder += "\\" + std::string(part, 'd');
    if (!tsl::CreateFolder(folder.c_str())) return {};
  }
  return folder.size() == length ? folder : std::string();
}

std::string Headings(const std::vector<std::string>& titles) {
  std::string html = "<style>h1 {x:y}</style><h1>Home</h1>";
  for (const std::string& title : titles) html += "<h1>" + title + "</h1><p>Text of " + title + "</p>";
  return html;
}

// In a deep output folder a long title leaves a shorter name: every page
// is written whole under the name the contents and the output list give
// it, with its extension, and titles that agree as far as the room goes
// still name pages of their own.
TEST(TopicFileNames, ADeepOutputFolderShortensNamesWhole) {
  const std::string ascii = "Configuring the replication of the archive servers in a cluster of branch offices, ";
  const std::string cyrillic =
      "\xD0\x9D\xD0\xB0\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xB9\xD0\xBA\xD0\xB0 "
      "\xD1\x80\xD0\xB5\xD0\xBF\xD0\xBB\xD0\xB8\xD0\xBA\xD0\xB0\xD1\x86\xD0\xB8\xD0\xB8 "
      "\xD0\xB0\xD1\x80\xD1\x85\xD0\xB8\xD0\xB2\xD0\xBD\xD1\x8B\xD1\x85 ";
  // Three bytes a character.
  const std::string cjk =
      "\xE5\x88\x86\xE6\x94\xAF\xE6\x9C\xBA\xE6\x9E\x84\xE9\x9B\x86\xE7\xBE\xA4"
      "\xE4\xB8\xAD\xE5\xBD\x92\xE6\xA1\xA3\xE6\x9C\x8D\xE5\x8A\xA1\xE5\x99\xA8";
  const struct {
    const char* name;
    size_t folderLength;
    uint32_t attributes;
    std::vector<std::string> titles;
  } cases[] = {
      {"ASCII titles alike up to their last words", 200, 0, {ascii + "first part", ascii + "second part", "Short"}},
      {"ASCII titles without blanks", 211, GLOBAL_NO_BLANKS_IN_NAMES, {ascii + "first part", ascii + "second part"}},
      {"two-byte letters", 200, 0, {cyrillic + "1", cyrillic + "2", cyrillic + "3"}},
      {"two-byte letters, an odd room", 201, 0, {cyrillic + "1", cyrillic + "2"}},
      {"three-byte letters", 199, 0, {cjk + "1", cjk + "2"}},
      {"three-byte letters, another room", 203, 0, {cjk + "1", cjk + "2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportLog log;
    BuildContextDouble build(log);
    const std::string folder = MakeDeepFolder(build.outputFolder(), c.folderLength);
    ASSERT_FALSE(folder.empty());
    tsltest::SetText(build.properties()->src, (folder + "\\").c_str());
    build.properties()->attr = c.attributes;
    build.AddPageStyle("h1", "", 1);
    build.Build(Headings(c.titles));
    for (const converttest::Report& report : log.reports()) EXPECT_LT(report.level, 4) << report.argument;
    const std::vector<const RecordNode*> topics = build.Topics();
    ASSERT_EQ(topics.size(), c.titles.size() + 1);
    std::set<std::string> taken;
    const std::vector<std::string>& listed = build.outputFiles();
    for (const RecordNode* topic : topics) {
      const std::string file = RecordData<TopicRecord>(topic)->file;
      const std::string name = build.NameOf(topic);
      SCOPED_TRACE(file);
      EXPECT_EQ(file, folder + "\\" + name);
      EXPECT_TRUE(tsl::IsValidUtf8(name));
      ASSERT_GT(name.size(), 4u);
      EXPECT_EQ(name.substr(name.size() - 4), ".htm");
      EXPECT_TRUE(taken.insert(FoldedNoCase(name)).second) << "two topics share " << name;
      EXPECT_TRUE(tsl::PathExists(file));
      EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end());
    }
  }
}

// An output folder too deep for even a short name: the name is refused
// with an error that names the folder, and the topic gets no page to be
// written under a cut name; the error ends the document's pass.
TEST(TopicFileNames, AFolderWithoutRoomForANameIsAnErrorAndNoPage) {
  const struct {
    const char* name;
    size_t folderLength;
    const char* extension;
    const char* title;
  } cases[] = {
      {"a folder a short name does not fit", 230, ".htm", "Overview"},
      {"a long page extension", 220, ".documentation", "Overview"},
      {"the home page's name", 228, ".htm", "default"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tsltest::TempDir scratch;
    const std::string folder = MakeDeepFolder(scratch.path(), c.folderLength);
    ASSERT_FALSE(folder.empty());
    {
      ReportLog log;
      BuildContextDouble build(log);
      tsltest::SetText(build.properties()->src, (folder + "\\").c_str());
      tsltest::SetText(build.properties()->ext, c.extension);
      const std::string given = c.title + std::string(c.extension);
      char name[MAX_PATH + 1];
      lstrcpynA(name, given.c_str(), sizeof name);
      EXPECT_EQ(CreateUniqueFilename(build.get(), name), 0);
      EXPECT_STREQ(name, "");
      EXPECT_EQ(log.reports(), (std::vector<converttest::Report>{{4, IDS_CONVERT_NO_ROOM_FOR_PAGE, folder, given}}));
    }
    ReportLog log;
    BuildContextDouble build(log);
    tsltest::SetText(build.properties()->src, (folder + "\\").c_str());
    tsltest::SetText(build.properties()->ext, c.extension);
    build.AddPageStyle("h1", "", 1);
    build.RunPass(1, Headings({"Overview", "Details"}));
    const std::string home = "default" + std::string(c.extension);
    EXPECT_EQ(log.reports(), (std::vector<converttest::Report>{{4, IDS_CONVERT_NO_ROOM_FOR_PAGE, folder, home}}));
    ASSERT_FALSE(build.Topics().empty());
    EXPECT_STREQ(RecordData<TopicRecord>(build.Topics()[0])->file, "");
    EXPECT_TRUE(tsltest::ListFolder(folder).empty());
  }
}

}  // namespace

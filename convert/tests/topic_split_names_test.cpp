// File names of topics: titles made into names that are safe, short
// enough and unique across the build (slot 39), and the names topics get
// at their end from titles, bookmarks and fixed names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/build_services.h"
#include "convert/convert_string_ids.h"
#include "convert/tests/convert_test_support.h"
#include "convert/topic_writer.h"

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

}  // namespace

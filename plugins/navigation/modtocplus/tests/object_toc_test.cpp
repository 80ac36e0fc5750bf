// The ActiveX control's and the Java applet's contents page written from a
// small build: its markup, the code base rules, the watermark parameters,
// the answer when a data file fails, and the topic pages' script block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "plugins/navigation/modtoc/tests/modtoc_double.h"
#include "plugins/navigation/modtocplus/modtocplus.h"
#include "plugins/navigation/modtocplus/modtocplus_module.h"
#include "plugins/navigation/modtocplus/modtocplus_records.h"

namespace {

using modtoctest::BuildDouble;

// Ignores its arguments and reports 1 without copying a file, so the tests below judge the written
// page and the reports, not the runtime's files in the output folder.
int TSL_API CopyNothing(BuildContext*, const char*, const char*) { return 1; }

// The two topics, the keyword and the word give the contents, index and find data something to
// list. Each test gets a fixture of its own, but the loops inside a test share one build, so they
// must reset whatever a case leaves in it.
struct ObjectFixture : ::testing::Test {
  // Declared before the build, which is constructed from its path: members are initialised in this
  // order and destroyed in reverse, so the folder outlasts the build.
  tsltest::TempDir output;
  BuildDouble build{output.path()};
  // Null until MakeFrame runs; Language and the tests that look up records need that call first.
  RecordNode* frame = nullptr;

  void SetUp() override {
    build.InitProcs();
    TocTessalineActiveXProc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build.table), 0);
    TocTessalineJavaProc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build.table), 0);
    build.context->services.CopyDirectoryToOutput = CopyNothing;
    RecordNode* start = build.Topic("Getting started", "Start.htm");
    build.Topic("Installing", "Installing.htm", start, 2);
    build.Keyword("install", {start});
    build.Word("install", {start});
  }
  // Points `frame` at a frame filled by the chosen style's EXTM_CREATEDEFAULTS. Loops call it
  // again for each case, so that records changed for one case do not reach the next.
  void MakeFrame(bool applet) {
    frame = build.Frame("TslContentsFrame");
    (applet ? TocTessalineJavaProc : TocTessalineActiveXProc)(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(frame), 0);
  }
  // Points into the frame's own record, so what a test writes through it is what the proc reads
  // when the page is made.
  TslLangData* Language() { return RecordData<TslLangData>(build.table.FindProperty(frame, REC_TSL_LANG)); }
  // The proc writes the page's file name into `name`, which must have room for MAX_PATH
  // characters. The tests expect 1 when everything was written and 0 when a data file failed.
  LRESULT Finish(bool applet, char* name) {
    return (applet ? TocTessalineJavaProc : TocTessalineActiveXProc)(
        0, EXTM_FINISH, reinterpret_cast<WPARAM>(name), reinterpret_cast<LPARAM>(build.context));
  }
  // For builds that must succeed. The name is joined straight to build.folder, which therefore has
  // to end in a separator.
  std::string Page(bool applet) {
    char name[MAX_PATH] = "";
    EXPECT_EQ(Finish(applet, name), 1);
    EXPECT_STREQ(name, "qrtoc.htm");
    return tsltest::ReadFileBytes(build.folder + name);
  }
  // Installs the runtime folders in a program folder of the test's own,
  // with the applet files given.
  void InstallRuntime(const tsltest::TempDir& program, std::initializer_list<const char*> appletFiles) {
    // Both folders are made even when no applet file is listed, so "nothing installed" means an
    // empty folder, not an absent one. Making a folder that exists fails, so every call needs a
    // fresh program folder.
    for (const char* folder : {"ActiveXTessaline", "JavaTessaline"})
      ASSERT_TRUE(CreateDirectoryA(program.file(folder).c_str(), nullptr)) << folder;
    // Two bytes are enough: the cases differ in which files exist, not in what they hold.
    for (const char* file : appletFiles)
      ASSERT_TRUE(tsltest::WriteFileBytes(program.file(std::string("JavaTessaline\\") + file), "PK")) << file;
    // The value comes first and the option's name second. A later call points the option at its
    // own folder, which is how a loop moves from one installation to the next.
    ASSERT_TRUE(WriteOption(program.path().c_str(), "ProgramDir"));
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> warnings;
    // A report counts as a warning when it begins with "3: "; searching backwards from position 0
    // can match only there. Reports with another prefix are left out.
    for (const std::string& report : build.reports)
      if (report.rfind("3: ", 0) == 0) warnings.push_back(report);
    return warnings;
  }
  // Makes the project part of a kit: the master's path sits in a record below the kit node, and
  // the context points to that node. The cases that use it expect links to go up one folder,
  // "../". It stays in force until kitProject is set back to null.
  void MakeKitWithMaster() {
    const std::string master = build.folder + "Main.zep";
    ASSERT_TRUE(tsltest::WriteFileBytes(master, "<zep/>"));
    auto* kit = static_cast<RecordNode*>(AllocateMemory(RecordSize<ZepMasterSlaveData>()));
    kit->type = REC_ZEP_PROJECT;
    auto* masterSlave = static_cast<RecordNode*>(AllocateMemory(RecordSize<ZepMasterSlaveData>()));
    masterSlave->type = REC_ZEP_MASTERSLAVE;
    snprintf(RecordData<ZepMasterSlaveData>(masterSlave)->href, MAX_PATH, "%s", master.c_str());
    AppendToLinkedList(&kit->child, kit, masterSlave, nullptr);
    build.context->kitProject = kit;
  }
};

TEST_F(ObjectFixture, TheControlPageNamesItsDataFilesInOrder) {
  // A program folder without the control's cabinet: the page names none.
  tsltest::TempDir program;
  InstallRuntime(program, {});
  MakeFrame(false);
  const std::string page = Page(false);
  const char* const expected =
      "<body class=\"qrtoc\">\r\n"
      "<object type=\"application/x-oleobject\" classid=\"clsid:FDE14979-D821-4CD8-BE1C-9D6AF01D097F\" "
      "class=\"qrtoc\" id=\"toc\" width=\"100%\" height=\"100%\">\r\n"
      "  <param name=\"tabs\" value=\"Contents|Find|Index|Tables\" />\r\n"
      "  <param name=\"buttons\" value=\"Open|Close|Sort|Tree|And|Or|Results|Find|Index\" />\r\n"
      "  <param name=\"frame\" value=\"TslTopic\" />\r\n"
      "  <param name=\"extension\" value=\".htm\" />\r\n"
      "  <param name=\"contents\" value=\"TessalineContents.gif\" />\r\n"
      "  <param name=\"index\" value=\"TessalineIndex.gif\" />\r\n"
      "  <param name=\"ftsu\" value=\"TessalineFind.gif\" />\r\n"
      "</object>\r\n</body>\r\n</html>\r\n";
  // The block is matched as one string up to the closing html tag, so a parameter that is added,
  // dropped or moved fails the test, as does a changed line end.
  EXPECT_NE(page.find(expected), std::string::npos) << page;
  // The control's page opens with an XML declaration at its very first byte, unlike the applet's,
  // which opens with an HTML 3.2 doctype.
  EXPECT_EQ(page.rfind("<?xml", 0), 0u);
  for (const char* file : {"TessalineContents.gif", "TessalineIndex.gif", "TessalineFind.gif"}) {
    EXPECT_TRUE(tsltest::FileExists(build.folder + file)) << file;
  }
  EXPECT_EQ(build.rules["body.qrtoc"], "margin:0cm;");
}

TEST_F(ObjectFixture, CodeBasesFollowTheLanguageRecordAndTheMaster) {
  // For the applet an empty base becomes "." alone and "../" under a master, and "./java" loses
  // its "./" before the prefix: "../java". The control does not use the record's base: "java"
  // still gives "qr.cab", or "../qr.cab" under a master.
  const struct {
    bool applet;
    bool master;
    const char* base;
    const char* start;
  } cases[] = {
      {true, false, "", "<applet code=\"QRToc.class\" archive=\"qr.zip\" codebase=\".\" class=\"qrtoc\""},
      {true, false, "java", "codebase=\"java\" class=\"qrtoc\""},
      {true, true, "", "codebase=\"../\" class=\"qrtoc\""},
      {true, true, "./java", "codebase=\"../java\" class=\"qrtoc\""},
      {false, false, "java", "codebase=\"qr.cab\" class=\"qrtoc\""},
      {false, true, "java", "codebase=\"../qr.cab\" class=\"qrtoc\""},
  };
  // The control's cabinet is installed in the program folder: the control
  // page names it (without it the page names none: the control shows
  // where it is registered).
  tsltest::TempDir program;
  InstallRuntime(program, {"QRToc.class", "qr.zip", "qr.cab"});
  ASSERT_TRUE(tsltest::WriteFileBytes(program.file("ActiveXTessaline\\qr.cab"), "MSCF"));
  for (const auto& c : cases) {
    // Cases without a master follow cases with one, so the kit of the previous pass has to be
    // taken out first.
    build.context->kitProject = nullptr;
    if (c.master) MakeKitWithMaster();
    MakeFrame(c.applet);
    // Must come after MakeFrame, which creates the language record, and before Page, which reads
    // it.
    snprintf(Language()->base, sizeof Language()->base, "%s", c.base);
    EXPECT_NE(Page(c.applet).find(c.start), std::string::npos) << c.start;
  }
}

TEST_F(ObjectFixture, TheAppletPageIsHtml32WithItsOwnParameters) {
  MakeFrame(true);
  tsltest::TempDir program;
  InstallRuntime(program, {"QRToc.class", "qr.zip", "qr.cab"});
  const std::string page = Page(true);
  // With all three applet files in place there is nothing to warn about, so the list must be
  // empty.
  EXPECT_EQ(Warnings(), std::vector<std::string>{});
  EXPECT_EQ(page.rfind("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2", 0), 0u) << page.substr(0, 80);
  EXPECT_NE(page.find("<link rel=\"StyleSheet\" type=\"text/css\" href=\"project.css\">\r\n"), std::string::npos);
  EXPECT_NE(page.find("  <param name=\"cabbase\" value=\"qr.cab\" />\r\n"
                      "  <param name=\"debug\" value=\"0\" />\r\n"
                      "  <param name=\"mode\" value=\"100%\" />\r\n</applet>\r\n"),
            std::string::npos);
}

// The applet's files are installed apart from the suite: the page names
// only those the build copies, and each one missing is a warning.
TEST_F(ObjectFixture, TheAppletPageNamesOnlyTheInstalledFiles) {
  // The middle of the expected message, between the file's name and the runtime folder; the loop
  // puts the rest around it.
  const std::string missing = "\", which is not installed in \"";
  // Either the class or the archive is enough for the code attribute: with qr.zip alone it is kept
  // and no warning is given for the class. Without qr.zip the archive attribute goes, and with
  // neither file the code attribute goes too, leaving "<applet codebase=". The cabinet affects
  // only the cabbase parameter and its own warning.
  const struct {
    std::initializer_list<const char*> installed;
    const char* start;
    bool cabbase;
    std::vector<std::string> missingFiles;
  } cases[] = {
      {{"QRToc.class", "qr.zip", "qr.cab"}, "<applet code=\"QRToc.class\" archive=\"qr.zip\" codebase=", true, {}},
      {{"qr.zip", "qr.cab"}, "<applet code=\"QRToc.class\" archive=\"qr.zip\" codebase=", true, {}},
      {{"QRToc.class", "qr.cab"}, "<applet code=\"QRToc.class\" codebase=", true, {"qr.zip"}},
      {{"QRToc.class", "qr.zip"}, "<applet code=\"QRToc.class\" archive=\"qr.zip\" codebase=", false, {"qr.cab"}},
      {{"qr.cab"}, "<applet codebase=", true, {"qr.zip", "QRToc.class"}},
      {{}, "<applet codebase=", false, {"qr.zip", "QRToc.class", "qr.cab"}},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so that no file installed for an earlier one is found again.
    tsltest::TempDir program;
    InstallRuntime(program, c.installed);
    // Reports pile up in the build; without this the warnings of earlier cases would be counted
    // here.
    build.reports.clear();
    MakeFrame(true);
    const std::string page = Page(true);
    SCOPED_TRACE(page);
    // The leading line break and the unbroken text up to the class attribute leave no room for an
    // attribute that should be absent.
    EXPECT_NE(page.find(std::string("\r\n") + c.start + "\".\" class=\"qrtoc\""), std::string::npos) << c.start;
    EXPECT_EQ(page.find("<param name=\"cabbase\" value=\"qr.cab\" />") != std::string::npos, c.cabbase);
    EXPECT_NE(page.find("<param name=\"mode\" value=\"100%\" />"), std::string::npos);
    std::vector<std::string> expected;
    const std::string runtime = program.file("JavaTessaline");
    for (const std::string& file : c.missingFiles)
      expected.push_back("3: The Java contents needs \"" + file + missing + runtime +
                         "\": the page does not name it, and browsers that need it show an empty contents frame");
    // Compares the complete lists, so an extra warning or another order fails: the archive comes
    // first, then the class, then the cabinet.
    EXPECT_EQ(Warnings(), expected);
  }
}

// The record's numbers are not all written as they stand. Tile values 1 and 2 change places in
// "repeat" while 0 and 3 stay, and align 4 is written as position 5.
TEST_F(ObjectFixture, AWatermarkPictureAddsItsParameters) {
  const std::string picture = build.folder + "paper.gif";
  ASSERT_TRUE(tsltest::WriteFileBytes(picture, "GIF89a"));
  const struct {
    int tile;
    const char* repeat;
  } cases[] = {{0, "0"}, {1, "2"}, {2, "1"}, {3, "3"}};
  for (const auto& c : cases) {
    MakeFrame(false);
    auto* mark = static_cast<RecordNode*>(AllocateMemory(RecordSize<WatermarkData>()));
    mark->type = REC_WATERMARK;
    auto* data = RecordData<WatermarkData>(mark);
    snprintf(data->src, sizeof data->src, "%s", picture.c_str());
    data->tile = c.tile;
    data->mode = 1;
    data->align = 4;
    // Each pass has its own frame, so this is the one watermark the test adds to it.
    build.table.AppendProperty(&frame->properties, frame, mark, nullptr);
    const std::string page = Page(false);
    EXPECT_NE(page.find(std::string("  <param name=\"image\" value=\"Images/paper.gif\" />\r\n"
                                    "  <param name=\"repeat\" value=\"") +
                        c.repeat +
                        "\" />\r\n  <param name=\"scroll\" value=\"1\" />\r\n"
                        "  <param name=\"position\" value=\"5\" />\r\n"),
              std::string::npos)
        << c.tile;
  }
  // A watermark without a picture adds nothing.
  MakeFrame(false);
  // Nothing is written to src here, so the case rests on AllocateMemory returning the record with
  // an empty path.
  auto* mark = static_cast<RecordNode*>(AllocateMemory(RecordSize<WatermarkData>()));
  mark->type = REC_WATERMARK;
  build.table.AppendProperty(&frame->properties, frame, mark, nullptr);
  EXPECT_EQ(Page(false).find("name=\"image\""), std::string::npos);
}

TEST_F(ObjectFixture, AFailedDataFileFailsTheBuildButNotThePage) {
  MakeFrame(false);
  // A folder where the index file should go: it cannot be created.
  CreateDirectoryA((build.folder + "TessalineIndex.gif").c_str(), nullptr);
  char name[MAX_PATH] = "";
  // Calls Finish directly because Page expects the answer 1, and here 0 is the right one.
  EXPECT_EQ(Finish(false, name), 0);
  const std::string page = tsltest::ReadFileBytes(build.folder + "qrtoc.htm");
  // The find parameter follows the index parameter on the page, so finding it shows that writing
  // went on past the file that failed.
  EXPECT_NE(page.find("<param name=\"ftsu\" value=\"TessalineFind.gif\" />"), std::string::npos);
  // Uses count, not the index operator, which would add the missing rule while looking for it. The
  // style rule is left out when a data file fails.
  EXPECT_EQ(build.rules.count("body.qrtoc"), 0u);
}

// The topic pages call the track function of the runtime copied beside
// the contents page: each links that script, from the folder it lies in.
TEST_F(ObjectFixture, TopicPagesLinkTheTrackScriptOfTheRuntime) {
  // Lies one folder below the output folder, so its link has to climb one level to reach the
  // script.
  RecordNode* nested = build.Topic("Nested", (build.folder + "sub\\Nested.htm").c_str());
  // With no current topic the link is the one for a page in the output folder itself. A nested
  // topic and a master each add one "../"; no case combines the two.
  const struct {
    bool applet;
    bool master;
    RecordNode* topic;
    const char* link;
  } cases[] = {
      {false, false, nullptr, "TessalineTrack.js"},
      {true, false, nullptr, "TessalineTrack.js"},
      {false, false, nested, "../TessalineTrack.js"},
      {true, true, nullptr, "../TessalineTrack.js"},
  };
  for (const auto& c : cases) {
    build.context->kitProject = nullptr;
    if (c.master) MakeKitWithMaster();
    MakeFrame(c.applet);
    build.context->currentTopic = c.topic;
    // With a buffer in p1 the proc puts the link into it. The script block test passes 0 instead
    // and finds its text in build.page.
    char head[1024] = "";
    (c.applet ? TocTessalineJavaProc : TocTessalineActiveXProc)(
        0, EXTM_WRITEHEAD, reinterpret_cast<WPARAM>(head), reinterpret_cast<LPARAM>(build.context));
    EXPECT_STREQ(head, (std::string("<script type=\"text/javascript\" src=\"") + c.link + "\"></script>\r\n").c_str())
        << c.applet << c.master;
  }
  build.context->currentTopic = nullptr;
}

TEST_F(ObjectFixture, TheScriptBlockKeepsTheOperatorsLiteral) {
  MakeFrame(false);
  // The node whose language record supplies the operators below. The first half of the test runs
  // before this test gives it one and expects "Or" and "And".
  RecordNode* settings = RecordData<GlobalPropertiesData>(build.context->globalProperties)->engineSettings;
  // The page collects everything written to it, so it is emptied before each call whose output is
  // compared.
  build.page.clear();
  TocTessalineActiveXProc(0, EXTM_WRITEHEAD, 0, reinterpret_cast<LPARAM>(build.context));
  EXPECT_EQ(build.page,
            "<script type=\"text/javascript\"><!--\r\nvar sTocTarget=\"TslTopic\";\r\n"
            "var sOrAnd = /[ ]|Or[ ]|And[ ]/;\r\nvar sSelFore=\"highlighttext\";\r\n"
            "var sSelBack=\"highlight\";\r\n//-->\r\n</script>");
  // The owner here is the settings node, not a frame; the message gives it the language record
  // that is changed next.
  TocTessalineActiveXProc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(settings), 0);
  auto* custom = RecordData<TslLangData>(build.table.FindProperty(settings, REC_TSL_LANG));
  // A slash would end the script's regular expression and a bracket would open a group, so both
  // must come out with a backslash: "O/r(" becomes "O\/r\(".
  snprintf(custom->be, sizeof custom->be, "O/r(");
  snprintf(custom->ba, sizeof custom->ba, "Und");
  build.page.clear();
  TocTessalineActiveXProc(0, EXTM_WRITEHEAD, 0, reinterpret_cast<LPARAM>(build.context));
  EXPECT_NE(build.page.find("var sOrAnd = /[ ]|O\\/r\\([ ]|Und[ ]/;\r\n"), std::string::npos) << build.page;
}

// A loaded project may hold what no page gives: the frame's records are
// repaired when the style ensures them, and what is in range stays.
TEST_F(ObjectFixture, EnsuringRepairsTabsAndLanguageRecords) {
  struct Case {
    const char* what;
    bool applet;
    int32_t size;
    const char* face;
    int32_t lang;
    const char* label;
    int32_t wantSize;
    const char* wantFace;
    int32_t wantLang;
    const char* wantLabel;
  };
  // Sizes are held between 6 and 40, so 0 and -3 become 6 and 72 becomes 40. An empty face becomes
  // "MS Sans Serif". A language outside the table, such as 9 or -1, becomes 0, which keeps the
  // labels; 2 is in the table, so its "Inhalt" replaces "Mine".
  const Case cases[] = {
      {"in range", false, 12, "Arial", 0, "Mine", 12, "Arial", 0, "Mine"},
      {"size 0, no face", false, 0, "", 1, "Contents", 6, "MS Sans Serif", 1, "Contents"},
      {"size too large", true, 72, "Tahoma", 1, "Contents", 40, "Tahoma", 1, "Contents"},
      {"negative size", true, -3, "", 0, "Mine", 6, "MS Sans Serif", 0, "Mine"},
      {"unknown language keeps labels", false, 9, "Arial", 9, "Mine", 9, "Arial", 0, "Mine"},
      {"negative language", true, 9, "Arial", -1, "Mine", 9, "Arial", 0, "Mine"},
      {"table language takes its labels", false, 9, "Arial", 2, "Mine", 9, "Arial", 2, "Inhalt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeFrame(c.applet);
    auto* tabs = RecordData<TslTabsData>(build.table.FindProperty(frame, c.applet ? REC_TSL_JTABS : REC_TSL_TABS));
    tabs->size = c.size;
    snprintf(tabs->face, sizeof tabs->face, "%s", c.face);
    // Kept so that the record found after the repair can be compared with this one.
    RecordNode* languageRecord = build.table.FindProperty(frame, REC_TSL_LANG);
    TslLangData* language = Language();
    language->lang = c.lang;
    snprintf(language->tc, sizeof language->tc, "%s", c.label);
    (c.applet ? TocTessalineJavaProc : TocTessalineActiveXProc)(0, EXTM_ENSURERECORDS, reinterpret_cast<WPARAM>(frame), 0);
    // Read through the pointers taken before the message, so the repair has to happen inside the
    // same records.
    EXPECT_EQ(tabs->size, c.wantSize);
    EXPECT_STREQ(tabs->face, c.wantFace);
    EXPECT_EQ(language->lang, c.wantLang);
    EXPECT_STREQ(language->tc, c.wantLabel);
    // Repaired, not replaced: the frame keeps one record of each type.
    EXPECT_EQ(build.table.FindProperty(frame, REC_TSL_LANG), languageRecord);
  }
}

TEST(TocLanguage, LabelsComeFromTheTableAndFitTheirFields) {
  TslLangData language{};
  language.lang = 5;  // Italian: "Struttura" and "Risultati" are longer than a field
  // "Struttura" has nine letters and keeps eight, so the field holds eight characters and the
  // terminating zero.
  modtocplus::ApplyTocLanguage(&language);
  EXPECT_STREQ(language.tc, "Sommario");
  EXPECT_STREQ(language.bt, "Struttur");
  EXPECT_STREQ(language.br, "Risultat");
  EXPECT_STREQ(language.bi, "Indice");
  // Language 0 means labels of the user's own: the call must leave "Mine" alone.
  language.lang = 0;
  snprintf(language.tc, sizeof language.tc, "Mine");
  modtocplus::ApplyTocLanguage(&language);
  EXPECT_STREQ(language.tc, "Mine");
}

}  // namespace

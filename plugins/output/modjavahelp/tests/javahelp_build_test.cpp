// The example manual built as a JavaHelp help set with the console host, as
// tools/run.sh builds it: the help set, map, contents and index files match
// the golden files, the JavaHelp indexer (started through java.exe) leaves
// the search database and its configuration and log are removed. The
// output goes to the artifacts folder, where javahelp_example_check reads
// it with JavaHelp's own classes.
#include <gtest/gtest.h>

#include <string>

#include "common/settings/settings.h"
#include "common/files/folder_clearing.h"
#include "common/tests/support/artifact_folders.h"
#include "common/tests/support/example_build.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/word_chapters.h"
#include "common/text/text_encoding.h"

namespace {

void ExpectGolden(const std::string& output, const std::string& name) {
  const std::string golden =
      tsltest::ReadFileBytes(std::string(MODJAVAHELP_TESTS_DIR) + "/golden/" + name);
  ASSERT_FALSE(golden.empty()) << "golden file missing: " << name;
  EXPECT_EQ(tsltest::ReadFileBytes(output + "\\" + name), golden) << name;
}

TEST(JavaHelpBuild, BuildsTheExampleHelpSetWithItsSearchDatabase) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  const std::string output = tsltest::ExampleOutput(manual, "manual_javahelp");
  // A search database of an earlier build is replaced, not added to.
  ASSERT_TRUE(CreateDirectoryA(output.c_str(), nullptr));
  ASSERT_TRUE(tsl::MarkBuildOutput(output.c_str()));
  ASSERT_TRUE(CreateDirectoryA((output + "\\JavaHelpSearch").c_str(), nullptr));
  tsltest::WriteFileBytes(output + "\\JavaHelpSearch\\stale", "from an older build");

  const std::string logPath = folder.file("build.log");
  EXPECT_EQ(tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\manual_javahelp.tsl\"",
                               logPath),
            0u);
  const std::string log = tsltest::ReadFileBytes(logPath);
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  for (const char* line : {"Creating \"manual_javahelp.hs\" project file ...",
                           "Creating \"manual_javahelp.jhm\" map file ...",
                           "Creating \"manual_javahelpTOC.xml\" contents file ...",
                           "Creating \"manual_javahelpIndex.xml\" index file ...",
                           "Creating \"JavaHelpSearch\" search files ..."})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n"
                                                 << log;
  for (const char* warning : {"JavaHelp indexer", "Java runtime"})
    EXPECT_EQ(log.find(warning), std::string::npos) << log;

  for (const char* name : {"manual_javahelp.hs", "manual_javahelp.jhm", "manual_javahelpTOC.xml",
                           "manual_javahelpIndex.xml"})
    ExpectGolden(output, name);
  for (const char* part : {"DOCS", "DOCS.TAB", "OFFSETS", "POSITIONS", "SCHEMA", "TMAP"})
    EXPECT_TRUE(tsltest::FileExists(output + "\\JavaHelpSearch\\" + part)) << part;
  EXPECT_FALSE(tsltest::FileExists(output + "\\JavaHelpSearch\\stale"));
  EXPECT_FALSE(tsltest::FileExists(output + "\\JavaHelpSearch.cfg"));
  EXPECT_FALSE(tsltest::FileExists(output + "\\JavaHelpSearch.log"));
  EXPECT_TRUE(tsltest::FileExists(output + "\\Images\\toplevelfolder.gif"));

  // Topic pages are HTML 3.2 without script.
  const std::string page = tsltest::ReadFileBytes(output + "\\Installing Tessaline.htm");
  EXPECT_EQ(page.rfind("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n<html>", 0), 0u)
      << page;
  EXPECT_EQ(page.find("<script"), std::string::npos) << page;
  EXPECT_EQ(page.find(" />"), std::string::npos) << page;

  const std::string site = tsltest::ArtifactPath("javahelp_example");
  ASSERT_TRUE(tsltest::RemoveArtifacts(site)) << site;
  EXPECT_EQ(CopyDirectory(output.c_str(), site.c_str()), 0);
}

// The example's chapters written in Russian, Japanese and Chinese as Word
// saves them: the help set's files are UTF-8 and hold the letters as they
// are (JavaHelp's reader of them fails on a reference to a letter), the
// help set names the text's language, and no search copy of a page stays.
// The help sets go to the artifacts, where javahelp_example_check loads
// their contents in JavaHelp's own classes and searches them for words of
// two and three characters.
TEST(JavaHelpBuild, HelpsInOtherLettersKeepTheirLettersAndLanguage) {
  const struct {
    const char* kept;
    const tsltest::WordLanguage* language;
    const char* xmlLang;
    std::wstring chapters[3][5];
  } cases[] = {
      {"javahelp_russian",
       &tsltest::kRussian,
       "ru-RU",
       {{L"Начало работы", L"Установка", L"Лимонная кислота очищает кофеварку.", L"Первый проект",
         L"Ёлка стоит в углу."},
        {L"Проекты", L"Сборка справки", L"Сборка создаёт файлы справки.", L"Проверка", L"Проверьте страницы."},
        {L"Справочник", L"Клавиши", L"Сочетания клавиш экономят время.", L"Слова", L"Словарь объясняет термины."}}},
      {"javahelp_japanese",
       &tsltest::kJapanese,
       "ja-JP",
       {{L"はじめに", L"インストール",
         L"<span lang=EN-US>サーバーの状態を監視する情報処理技術者のツールです。</span>", L"最初のプロジェクト",
         L"<span lang=EN-US>ファイルはフォルダーに保存されます。</span>"},
        {L"プロジェクト", L"ヘルプの作成", L"ヘルプファイルを作成します。", L"確認", L"ページを確認してください。"},
        {L"リファレンス", L"ショートカット", L"時間を節約できます。", L"用語集", L"用語を説明します。"}}},
      {"javahelp_chinese",
       &tsltest::kChinese,
       "zh-CN",
       {{L"入门", L"安装", L"服务器状态监控程序", L"第一个项目", L"项目文件保存在文件夹中"},
        {L"项目", L"生成帮助", L"生成帮助文件", L"检查", L"检查页面"},
        {L"参考", L"快捷键", L"快捷键节省时间 Server Status", L"词汇", L"术语表"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    tsltest::TempDir folder;
    std::string pages[3];
    for (size_t i = 0; i < 3; ++i) {
      const auto& t = c.chapters[i];
      pages[i] = tsltest::WordChapter(*c.language, t[0], t[1], t[2], t[3], t[4]);
    }
    const std::string manual = tsltest::CopyManualWithChapters(folder, pages);
    const std::string logPath = folder.file("build.log");
    EXPECT_EQ(
        tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\manual_javahelp.tsl\"", logPath),
        0u);
    const std::string log = tsltest::ReadFileBytes(logPath);
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
    const std::string output = tsltest::ExampleOutput(manual, "manual_javahelp");
    const std::string chapter = tsl::WideToUtf8(c.chapters[0][0]);
    for (const char* name : {"manual_javahelp.hs", "manual_javahelp.jhm", "manual_javahelpTOC.xml"}) {
      const std::string text = tsltest::ReadFileBytes(output + "\\" + name);
      EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", 0), 0u) << name;
      EXPECT_EQ(text.find("&#"), std::string::npos) << name << "\n"
                                                    << text;
    }
    EXPECT_NE(tsltest::ReadFileBytes(output + "\\manual_javahelpTOC.xml").find("text=\"" + chapter + "\""),
              std::string::npos);
    EXPECT_NE(tsltest::ReadFileBytes(output + "\\manual_javahelp.hs")
                  .find(std::string("<helpset version=\"1.0\" xml:lang=\"") + c.xmlLang + "\">"),
              std::string::npos);
    EXPECT_TRUE(tsltest::FileExists(output + "\\JavaHelpSearch\\SCHEMA"));
    EXPECT_FALSE(tsltest::FileExists(output + "\\JavaHelpSearch\\pages"));
    const std::string site = tsltest::ArtifactPath(c.kept);
    ASSERT_TRUE(tsltest::RemoveArtifacts(site)) << site;
    EXPECT_EQ(CopyDirectory(output.c_str(), site.c_str()), 0);
  }
}

// The kit example's master built as a JavaHelp help set: its tabbed
// topic, which the contents and the map name, is a page of the set (pages
// without script list the tabs as links), and the tabs' pages are there.
TEST(JavaHelpBuild, AKitMastersTabbedTopicIsAPageOfTheHelpSet) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  tsltest::SetKitCompilers(
      manual + "\\kit\\manual.zep",
      "<zepcompilers module=\"8\" item=\"1\" name=\"default\" ext=\".htm\" size=\"128\">\r\n"
      "  <zepcompiler module=\"8\" item=\"1\">\r\n"
      "    <javahelp-window type=\"47\" percent=\"33\" />\r\n"
      "    <properties>\r\n"
      "      <jhtabs attrib=\"#00000007\" contents=\"Table of contents\" index=\"Index\" "
      "search=\"Search\" />\r\n"
      "    </properties>\r\n"
      "    <javahelp-window type=\"46\" percent=\"67\" />\r\n"
      "    <properties>\r\n"
      "      <watermark color=\"#80000000\" tile=\"3\" />\r\n"
      "    </properties>\r\n"
      "  </zepcompiler>\r\n"
      "</zepcompilers>");
  const std::string logPath = folder.file("build.log");
  EXPECT_EQ(tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\kit\\manual.zep\"", logPath), 0u);
  const std::string log = tsltest::ReadFileBytes(logPath);
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  // The tabs cannot switch without script, and the build says so.
  EXPECT_NE(log.find("(TOP00000007) - Tabbed topics require JavaScript support to work"),
            std::string::npos)
      << log;
  const std::string output = manual + "\\kit\\Output files";
  EXPECT_NE(tsltest::ReadFileBytes(output + "\\manualTOC.xml")
                .find("<tocitem text=\"A quick tour\" target=\"Aquicktour\" />"),
            std::string::npos);
  EXPECT_NE(tsltest::ReadFileBytes(output + "\\manual.jhm")
                .find("<mapID target=\"Aquicktour\" url=\"A%20quick%20tour.htm\" />"),
            std::string::npos);
  const std::string page = tsltest::ReadFileBytes(output + "\\A quick tour.htm");
  ASSERT_FALSE(page.empty()) << log;
  EXPECT_EQ(page.rfind("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n<html>", 0), 0u)
      << page;
  EXPECT_EQ(page.find("<script"), std::string::npos) << page;
  for (const char* tab : {"Installing%20Tessaline.htm", "Your%20first%20project.htm",
                          "./Execute/help_window.png"}) {
    EXPECT_NE(page.find(std::string("<a href=\"") + tab + "\">"), std::string::npos) << tab << "\n"
                                                                                     << page;
  }
  EXPECT_TRUE(tsltest::FileExists(output + "\\Installing Tessaline.htm"));
  EXPECT_TRUE(tsltest::FileExists(output + "\\Execute\\help_window.png"));
}

}  // namespace

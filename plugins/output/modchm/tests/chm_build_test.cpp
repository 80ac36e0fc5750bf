// The example manual built as compiled help with the console host, as
// tools/run.sh builds it: chmcmd (through hha.dll) makes the .chm, the
// intermediate files the build wrote are removed afterwards and nothing
// else in the output folder is touched. A second build keeps the
// intermediate files, which must match the golden project, contents and
// index files. The compiled file and the kept files go to the artifacts
// folder, where chm_example_check reads them natively through chmlib.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/files/folder_clearing.h"
#include "common/settings/settings.h"
#include "common/tests/support/example_build.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/word_chapters.h"
#include "common/text/text_encoding.h"

namespace {

std::string Artifacts() {
  const char* artifacts = getenv("TSL_ARTIFACTS");
  return artifacts ? artifacts : ".";
}

// The project's file list in a fixed order: the build lists files in the
// order they were placed, and the runtime script may be placed before or
// after the first page.
std::string WithSortedFileList(std::string text) {
  const std::string head = "[FILES]\r\n";
  const size_t start = text.find(head);
  if (start == std::string::npos) return text;
  const size_t from = start + head.size();
  size_t end = text.find("\r\n\r\n", from);
  if (end == std::string::npos) return text;
  end += 2;
  std::vector<std::string> lines;
  for (size_t at = from; at < end;) {
    const size_t next = text.find("\r\n", at) + 2;
    lines.push_back(text.substr(at, next - at));
    at = next;
  }
  std::sort(lines.begin(), lines.end());
  std::string sorted;
  for (const std::string& line : lines) sorted += line;
  return text.replace(from, end - from, sorted);
}

// The golden file with the output folder's own lines as they are.
void ExpectGolden(const std::string& output, const std::string& name) {
  const std::string golden =
      tsltest::ReadFileBytes(std::string(MODCHM_TESTS_DIR) + "/golden/" + name);
  ASSERT_FALSE(golden.empty()) << "golden file missing: " << name;
  EXPECT_EQ(WithSortedFileList(tsltest::ReadFileBytes(output + "\\" + name)),
            WithSortedFileList(golden))
      << name;
}

// Builds the copy's compiled help project; answers the build's log, which
// must tell of a successful compile and of no error.
std::string ExpectCompiled(const std::string& manual, const std::string& logPath) {
  EXPECT_EQ(tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\manual_chm.tsl\"", logPath),
            0u);
  const std::string log = tsltest::ReadFileBytes(logPath);
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  EXPECT_NE(log.find("Compile successful"), std::string::npos) << log;
  return log;
}

// The copy's compiled file and its build's log go to the artifacts folder
// named, where a check reads them through chmlib.
void KeepCompiledFile(const std::string& manual, const std::string& log, const char* name) {
  const std::string chm = tsltest::ExampleOutput(manual, "manual_chm") + "\\manual_chm.chm";
  const std::string site = Artifacts() + "\\" + name;
  CreateDirectoryA(site.c_str(), nullptr);
  DeleteFileA((site + "\\manual_chm.chm").c_str());
  ASSERT_TRUE(CopyFileA(chm.c_str(), (site + "\\manual_chm.chm").c_str(), FALSE)) << log;
  tsltest::WriteFileBytes(site + "\\build.log", log);
}

TEST(ChmBuild, CompilesTheExampleAndRemovesOnlyWhatTheBuildWrote) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  const std::string output = tsltest::ExampleOutput(manual, "manual_chm");
  // What an author keeps in the output folder survives the build.
  ASSERT_TRUE(CreateDirectoryA(output.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((output + "\\notes").c_str(), nullptr));
  tsltest::WriteFileBytes(output + "\\canary.txt", "keep me");
  tsltest::WriteFileBytes(output + "\\notes\\canary.htm", "<p>keep me</p>");
  tsltest::WriteFileBytes(output + "\\old.hhc", "not this build's");
  // Files under the names the compiler's copy of the project takes: the
  // compile makes its copy under a free name and leaves these alone.
  const char* const takenNames[] = {"~chmcmd_manual_chm.hhp", "~chmcmd1_manual_chm.hhp"};
  for (const char* taken : takenNames) tsltest::WriteFileBytes(output + "\\" + taken, taken);

  const std::string log = ExpectCompiled(manual, folder.file("build.log"));

  const std::string chm = output + "\\manual_chm.chm";
  EXPECT_GT(tsltest::ReadFileBytes(chm).size(), 1000u);
  EXPECT_EQ(tsltest::ReadFileBytes(output + "\\canary.txt"), "keep me");
  EXPECT_EQ(tsltest::ReadFileBytes(output + "\\notes\\canary.htm"), "<p>keep me</p>");
  EXPECT_EQ(tsltest::ReadFileBytes(output + "\\old.hhc"), "not this build's");
  for (const char* taken : takenNames) EXPECT_EQ(tsltest::ReadFileBytes(output + "\\" + taken), taken);
  for (const char* gone : {"~chmcmd2_manual_chm.hhp", "manual_chm.hhc", "manual_chm.hhk", "manual_chm.hhp", "manual_chm.css",
                           "Installing Tessaline.htm", "Images\\toolbar.png"})
    EXPECT_FALSE(tsltest::FileExists(output + "\\" + gone)) << gone;

  const std::string site = Artifacts() + "\\chm_example";
  CreateDirectoryA(site.c_str(), nullptr);
  ASSERT_TRUE(CopyFileA(chm.c_str(), (site + "\\manual_chm.chm").c_str(), FALSE));
  tsltest::WriteFileBytes(site + "\\build.log", log);
}

TEST(ChmBuild, KeptProjectContentsAndIndexFilesMatchTheGoldenOnes) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  // "Keep temporary files after building".
  std::string project = tsltest::ReadFileBytes(manual + "\\manual_chm.tsl");
  const std::string from = "size=\"128\">";
  ASSERT_NE(project.find(from), std::string::npos);
  project.replace(project.find(from), from.size(), "size=\"128\" attr=\"#00000004\">");
  tsltest::WriteFileBytes(manual + "\\manual_chm.tsl", project);

  EXPECT_EQ(tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\manual_chm.tsl\"",
                               folder.file("log")),
            0u);
  const std::string output = tsltest::ExampleOutput(manual, "manual_chm");
  for (const char* name : {"manual_chm.hhc", "manual_chm.hhk", "manual_chm.hhp"})
    ExpectGolden(output, name);
  EXPECT_TRUE(tsltest::FileExists(output + "\\manual_chm.chm"));
  EXPECT_TRUE(tsltest::FileExists(output + "\\Installing Tessaline.htm"));
  const std::string kept = Artifacts() + "\\chm_example";
  CreateDirectoryA(kept.c_str(), nullptr);
  for (const char* name : {"manual_chm.hhc", "manual_chm.hhk", "manual_chm.hhp"})
    CopyFileA((output + "\\" + name).c_str(), (kept + "\\kept_" + name).c_str(), FALSE);
}

// Headings in letters of the help's code page and beyond it name pages in
// UTF-8: the build compiles, and the compiled file goes to the artifacts,
// where chm_international_check reads it as a viewer does (pictures,
// contents, search for every word, accented ones included).
// The first text of the copy's compiled help project replaced.
void ReplaceInProject(const std::string& manual, const std::string& from, const std::string& to) {
  const std::string project = manual + "\\manual_chm.tsl";
  std::string tsl = tsltest::ReadFileBytes(project);
  ASSERT_NE(tsl.find(from), std::string::npos) << from;
  tsl.replace(tsl.find(from), from.size(), to);
  ASSERT_TRUE(tsltest::WriteFileBytes(project, tsl));
}

TEST(ChmBuild, HeadingsInOtherLettersCompile) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyInternationalManual(folder);
  // German and French words under the first heading, in the chapter's
  // code page, for the search to find whole.
  const std::string chapter = manual + "\\chapters\\getting_started.htm";
  std::string page = tsltest::ReadFileBytes(chapter);
  const size_t heading = page.find("W\xF6rter und Caf\xE9</h2>");
  ASSERT_NE(heading, std::string::npos);
  page.insert(page.find("</h2>", heading) + 5,
              // A letter after an escape that could continue it starts a
              // literal of its own.
              "\r\n<p class=MsoNormal>Zitronens\xE4ure entkalkt die Cafeti\xE8re; cr\xE8me br\xFBl\xE9"
              "e, "
              "eine \xDC"
              "bung f\xFCr Zo\xEB.</p>\r\n");
  ASSERT_TRUE(tsltest::WriteFileBytes(chapter, page));
  KeepCompiledFile(manual, ExpectCompiled(manual, folder.file("build.log")), "chm_international");
}

// A topic the project file lists is gone when the compiler looks for it
// (a script run in chmcmd's place removes it first): the compiler's error
// reaches the log as an error line, the build ends with errors and without
// a compiled file, and nothing is cleaned away, neither the author's files
// nor the project, contents and index files.
TEST(ChmBuild, AMissingTopicIsACompileErrorOfTheBuild) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  const std::string output = tsltest::ExampleOutput(manual, "manual_chm");
  // (An output an earlier build made, into which the author put a file.)
  ASSERT_TRUE(CreateDirectoryA(output.c_str(), nullptr));
  ASSERT_TRUE(tsl::MarkBuildOutput(output.c_str()));
  tsltest::WriteFileBytes(output + "\\canary.txt", "keep me");
  const std::string script = folder.file("chmcmd_without_topic.sh");
  tsltest::WriteFileBytes(script,
                          "rm -f \"Installing Tessaline.htm\"\n"
                          "exec chmcmd \"$1\"\n");
  ASSERT_TRUE(SetEnvironmentVariableA("TSL_CHMCMD", script.c_str()));
  const std::string logPath = folder.file("build.log");
  const DWORD code =
      tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\manual_chm.tsl\"", logPath);
  SetEnvironmentVariableA("TSL_CHMCMD", nullptr);
  const std::string log = tsltest::ReadFileBytes(logPath);

  EXPECT_EQ(code, 1u) << log;
  const size_t error = log.find("ERROR: Error 5");
  ASSERT_NE(error, std::string::npos) << log;
  EXPECT_NE(log.substr(error, log.find('\n', error) - error).find("Installing Tessaline.htm"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Compile successful"), std::string::npos) << log;
  EXPECT_EQ(log.find("0 error(s)"), std::string::npos) << log;
  EXPECT_FALSE(tsltest::FileExists(output + "\\manual_chm.chm"));
  EXPECT_EQ(tsltest::ReadFileBytes(output + "\\canary.txt"), "keep me");
  for (const char* kept : {"manual_chm.hhc", "manual_chm.hhk", "manual_chm.hhp",
                           "Your first project.htm"})
    EXPECT_TRUE(tsltest::FileExists(output + "\\" + kept)) << kept;
}

// An index that cannot be written (a folder holds its name) fails the
// build before the compile: the help file of the earlier build is not
// deleted for one without an index, and no compile is reported.
TEST(ChmBuild, AnIndexThatCannotBeWrittenKeepsTheEarlierHelpFile) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  const std::string output = tsltest::ExampleOutput(manual, "manual_chm");
  // (An output an earlier build made.)
  ASSERT_TRUE(CreateDirectoryA(output.c_str(), nullptr));
  ASSERT_TRUE(tsl::MarkBuildOutput(output.c_str()));
  ASSERT_TRUE(CreateDirectoryA((output + "\\manual_chm.hhk").c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(output + "\\manual_chm.chm", "the earlier build's help"));
  const std::string logPath = folder.file("build.log");
  const DWORD code =
      tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\manual_chm.tsl\"", logPath);
  const std::string log = tsltest::ReadFileBytes(logPath);

  EXPECT_EQ(code, 1u) << log;
  const size_t error = log.find("ERROR: Can't create \"");
  ASSERT_NE(error, std::string::npos) << log;
  EXPECT_NE(log.substr(error, log.find('\n', error) - error).find("manual_chm.hhk\""), std::string::npos) << log;
  EXPECT_EQ(log.find("Compile successful"), std::string::npos) << log;
  EXPECT_EQ(tsltest::ReadFileBytes(output + "\\manual_chm.chm"), "the earlier build's help");
}

// A contents entry whose link holds quotes (a page asked with a quoted
// query): written as character references, the compiler would take their
// "#" for an anchor and stop. The build compiles, and the compiled file
// goes to the artifacts, where chm_quoted_check opens it through chmlib
// and follows the entry to its page.
TEST(ChmBuild, AContentsEntryWhoseLinkHoldsQuotesCompiles) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  const std::string project = manual + "\\manual_chm.tsl";
  std::string tsl = tsltest::ReadFileBytes(project);
  const std::string web = "<url src=\"http://www.example.com/tessaline/\" />";
  const size_t url = tsl.find(web);
  ASSERT_NE(url, std::string::npos);
  tsl.replace(url, web.size(), "<url src=\"Reference.htm?topic=&#34;keys&#34;\" />");
  ASSERT_TRUE(tsltest::WriteFileBytes(project, tsl));

  KeepCompiledFile(manual, ExpectCompiled(manual, folder.file("build.log")), "chm_quoted");
}

// A toolbar of drawn picture buttons, followed by the menu bar: files the
// build draws or writes only when they are missing or older than the
// project, and keeps as they stand otherwise.
constexpr char kPictureToolbarFooter[] =
    "  <headfoot module=\"9\" item=\"1\" />\r\n"
    "  <properties>\r\n"
    "    <tsl-toolbar attr=\"2\" home=\"\" previous=\"\" next=\"\" up=\"\" glossary=\"\"  href=\"\">\r\n"
    "      <tsl-toc-tbar flags=\"#1\" attrib=\"#0\" type=\"1\" name=\"Home\" value=\"\" />\r\n"
    "      <tsl-toc-tbar flags=\"#1\" attrib=\"#0\" type=\"3\" name=\"Next\" value=\"\" />\r\n"
    "    </tsl-toolbar>\r\n"
    "    <tsl-tbar-color attr=\"16\" font=\"Tahoma\" size=\"8\" btnfore=\"#80000000\" "
    "btnback=\"#80000000\" barborder=\"#80000000\" barback=\"#80000000\" colhigh=\"#80000000\" "
    "colshadow=\"#80000000\" />\r\n"
    "  </properties>\r\n";

// The project built twice into the same folder, as an author rebuilds: the
// second compiled file must hold what the first holds, though the second
// build finds the toolbar's pictures and the menu bar's scripts up to date
// and the first build's sweep removed what it compiled. Both compiled files
// go to the artifacts, where chm_rebuild_check compares them through chmlib.
TEST(ChmBuild, ARebuildCompilesWhatTheFirstBuildCompiled) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  tsltest::SetProjectFooters(manual + "\\manual_chm.tsl", std::string("<footers>\r\n") + kPictureToolbarFooter +
                                                              tsltest::kMenuBarFooter + "</footers>");
  ASSERT_FALSE(HasFatalFailure());

  const std::string output = tsltest::ExampleOutput(manual, "manual_chm");
  for (const char* build : {"chm_rebuild_first", "chm_rebuild_second"}) {
    const std::string log = ExpectCompiled(manual, folder.file(std::string(build) + ".log"));
    // Every file the pages name is in the compiled file.
    EXPECT_EQ(log.find("TessalineToolbar.js while scanning"), std::string::npos) << build << log;
    KeepCompiledFile(manual, log, build);
    // What the build placed and compiled is swept, kept as up to date or not.
    EXPECT_EQ(tsltest::ListFolder(output), (std::vector<std::string>{".tessaline-build", ".tessaline-output",
                                                                     "manual_chm.chm"}))
        << build;
  }
}

using tsltest::CopyManualWithChapters;
using tsltest::kChinese;
using tsltest::kFrench;
using tsltest::kGerman;
using tsltest::kJapanese;
using tsltest::kKorean;
using tsltest::kRussian;
using tsltest::WordChapter;

// The example's chapters written in Russian: the help's language follows
// the pages (the project file names Russian, so the pages, contents and
// index go in windows-1251), and the build compiles with full-text search
// although no page holds a word in ASCII letters. The compiled file goes
// to the artifacts, where chm_russian_check searches it for every word and
// chm_russian_xchm_check shows its contents in xchm.
TEST(ChmBuild, AHelpWrittenInRussianIsARussianHelp) {
  tsltest::TempDir folder;
  const std::string manual = CopyManualWithChapters(
      folder, {WordChapter(kRussian, L"Начало работы", L"Установка", L"Лимонная кислота очищает кофеварку.",
                           L"Первый проект", L"Ёлка стоит в углу, щётка лежит рядом."),
               WordChapter(kRussian, L"Проекты", L"Сборка справки", L"Сборка создаёт файлы справки.",
                           L"Проверка", L"Проверьте страницы."),
               WordChapter(kRussian, L"Справочник", L"Клавиши", L"Сочетания клавиш экономят время.",
                           L"Слова", L"Словарь объясняет термины.")});
  // The contents' link to the web site in Russian too ("Сайт"): no text
  // of the help is in ASCII letters.
  ReplaceInProject(manual, "title=\"Tessaline on the web\"", "title=\"&#1057;&#1072;&#1081;&#1090;\"");
  KeepCompiledFile(manual, ExpectCompiled(manual, folder.file("build.log")), "chm_russian");
}

// A start page the author named with what a link reads as an escape and a
// bookmark ("a%20b C# 100%"): the first topic's page takes the name, and
// the contents entry, the index and the other pages lead to that page,
// not to "a b C", which chm_percent_name_check asks of the compiled file.
TEST(ChmBuild, AStartPageNamedWithPercentAndHashSignsIsTheOneTheContentsOpen) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  ReplaceInProject(manual, "name=\"default\"", "name=\"a%20b C# 100%\"");
  KeepCompiledFile(manual, ExpectCompiled(manual, folder.file("build.log")), "chm_percent_name");
}

// The lines of the build's log that hold text.
std::vector<std::string> LinesWith(const std::string& log, const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < log.size();) {
    size_t end = log.find('\n', at);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(at, end - at);
    if (line.find(text) != std::string::npos) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// Word's pages of a document made from an English template and written in
// Russian: the body says English, each run of text is marked Russian.
std::string MarkedRussianUnderEnglish(const std::string& page) {
  return tsltest::ReplacedEverywhere(
      page, {{"<body lang=RU", "<body lang=EN-US"},
             {"<h1>", "<h1><span lang=RU>"},
             {"</h1>", "</span></h1>"},
             {"<h2>", "<h2><span lang=RU>"},
             {"</h2>", "</span></h2>"},
             {"<p class=MsoNormal>", "<p class=MsoNormal><span lang=RU style='mso-ansi-language:RU'>"},
             {"</p>", "</span></p>"}});
}

// The example's chapters written in Russian in documents whose body names
// English: the text's language is the help's, so the help is Russian
// (pages, contents and index in windows-1251) and its words are found,
// which chm_russian_marked_check reads back; the build advises nothing
// about languages.
TEST(ChmBuild, TextMarkedRussianUnderAnEnglishBodyIsARussianHelp) {
  tsltest::TempDir folder;
  const std::string manual = CopyManualWithChapters(
      folder,
      {MarkedRussianUnderEnglish(WordChapter(kRussian, L"Начало работы", L"Установка",
                                             L"Лимонная кислота очищает кофеварку.", L"Первый проект",
                                             L"Ёлка стоит в углу, щётка лежит рядом.")),
       MarkedRussianUnderEnglish(WordChapter(kRussian, L"Проекты", L"Сборка справки",
                                             L"Сборка создаёт файлы справки.", L"Проверка", L"Проверьте страницы.")),
       MarkedRussianUnderEnglish(WordChapter(kRussian, L"Справочник", L"Клавиши",
                                             L"Сочетания клавиш экономят время.", L"Слова",
                                             L"Словарь объясняет термины."))});
  const std::string log = ExpectCompiled(manual, folder.file("build.log"));
  EXPECT_EQ(log.find("cannot be found by the full-text search"), std::string::npos) << log;
  EXPECT_NE(log.find("indexed in code page 1251"), std::string::npos) << log;
  KeepCompiledFile(manual, log, "chm_russian_marked");
}

// The example's chapters written in Chinese, with a few English words as
// Chinese documents hold them: a Chinese help in code page 936, whose
// search finds each character and each pair of neighbours, which
// chm_chinese_check searches; the build says once which viewers find them.
TEST(ChmBuild, AHelpWrittenInChineseCanBeSearched) {
  tsltest::TempDir folder;
  const std::string manual = CopyManualWithChapters(
      folder, {WordChapter(kChinese, L"入门", L"安装", L"服务器状态监控程序", L"第一个项目", L"项目文件保存在文件夹中"),
               WordChapter(kChinese, L"项目", L"生成帮助", L"生成帮助文件", L"检查", L"检查页面"),
               WordChapter(kChinese, L"参考", L"快捷键", L"快捷键节省时间 Server Status", L"词汇", L"术语表")});
  const std::string log = ExpectCompiled(manual, folder.file("build.log"));
  EXPECT_NE(log.find("indexed in code page 936"), std::string::npos) << log;
  EXPECT_EQ(LinesWith(log, "xchm").size(), 1u) << log;
  KeepCompiledFile(manual, log, "chm_chinese");
}

// A script in a document's body, as Word keeps one the author pasted in:
// its text inside an HTML comment goes into the project's script file,
// which the site and the compiled help both hold (the compiled file
// compiles, chm_script_check finds the script in it); a script with its
// text outside a comment is left out with a warning naming its document,
// and a build that keeps no script text writes no script file and links
// none.
TEST(ChmBuild, AScriptInADocumentsBodyBuildsIntoTheSiteAndTheCompiledHelp) {
  const std::wstring kept = L"x<script language=JavaScript><!--\r\nfunction ManualEdition() { return 2; }\r\n//--></script>y";
  const std::wstring bare = L"x<script>alert(1)</script>y";
  const struct {
    const char* name;
    const char* project;
    std::wstring script;
    const char* scriptFile;  // nullptr: none written
  } cases[] = {
      {"the site, a script kept", "manual", kept, "manual.js"},
      {"the compiled help, a script kept", "manual_chm", kept, "manual_chm.js"},
      {"the site, nothing kept", "manual", bare, nullptr},
      {"the compiled help, nothing kept", "manual_chm", bare, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tsltest::TempDir folder;
    const std::string manual = CopyManualWithChapters(
        folder, {WordChapter(kGerman, L"Anfang", L"Erste Schritte", L"Ein Skript " + c.script, L"Weiter", bare),
                 WordChapter(kGerman, L"Projekte", L"Bauen", L"Die Hilfe bauen.", L"Pr\u00FCfen", L"Seiten."),
                 WordChapter(kGerman, L"Nachschlagen", L"Tasten", L"Tasten sparen Zeit.", L"W\u00F6rter", L"Ein Glossar.")});
    const std::string logPath = folder.file("build.log");
    EXPECT_EQ(tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\" + c.project + ".tsl\"", logPath),
              0u);
    const std::string log = tsltest::ReadFileBytes(logPath);
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    // Once for each script left out: the second section's, and the first's
    // where it keeps nothing either.
    EXPECT_EQ(LinesWith(log, "A script of \"getting_started.htm\" is left out").size(), c.scriptFile ? 1u : 2u)
        << log;
    const std::string output = tsltest::ExampleOutput(manual, c.project);
    const bool compiled = std::string(c.project) == "manual_chm";
    if (compiled) {
      EXPECT_NE(log.find("Compile successful"), std::string::npos) << log;
      if (c.scriptFile) KeepCompiledFile(manual, log, "chm_script");
      continue;
    }
    // The page after the script's: the pages of a document link its scripts
    // from where the writing meets them on.
    const std::string page = tsltest::ReadFileBytes(output + "\\Weiter.htm");
    ASSERT_FALSE(page.empty()) << log;
    if (c.scriptFile) {
      EXPECT_NE(tsltest::ReadFileBytes(output + "\\" + c.scriptFile).find("function ManualEdition() { return 2; }"),
                std::string::npos);
      EXPECT_NE(page.find(std::string("src=\"") + c.scriptFile + "\""), std::string::npos) << page;
    } else {
      EXPECT_FALSE(tsltest::FileExists(output + "\\manual.js"));
      EXPECT_EQ(page.find("manual.js"), std::string::npos) << page;
    }
  }
}

// Japanese and Korean documents as Word saves them: most of the text, the
// headings and links too, inside spans marked English (lang names the
// language of Latin letters; East Asian letters take the document's East
// Asian language, which only the body names), a few runs unmarked. The
// help is Japanese or Korean all the same: pages, contents and index in
// its code page, every word found, which chm_japanese_check and
// chm_korean_check read back; the build advises nothing about languages.
TEST(ChmBuild, JapaneseAndKoreanAsWordSavesThemAreHelpsOfTheirLanguage) {
  const std::vector<std::pair<std::string, std::string>> inEnglishSpans = {{"<h1>", "<h1><span lang=EN-US>"},
                                                                           {"</h1>", "</span></h1>"},
                                                                           {"<h2>", "<h2><span lang=EN-US>"},
                                                                           {"</h2>", "</span></h2>"}};
  const auto chapter = [&](const tsltest::WordLanguage& language, const std::wstring(&texts)[5]) {
    return tsltest::ReplacedEverywhere(WordChapter(language, texts[0], texts[1], texts[2], texts[3], texts[4]),
                                       inEnglishSpans);
  };
  const struct {
    const char* kept;
    const tsltest::WordLanguage* language;
    const char* codePage;
    std::wstring chapters[3][5];
  } cases[] = {
      {"chm_japanese",
       &kJapanese,
       "932",
       {{L"はじめに", L"インストール",
         L"<span lang=EN-US>サーバーの状態を監視するツールを</span>インストールします。<a "
         L"href=\"reference.htm\"><span lang=EN-US>設定画面</span></a>",
         L"最初のプロジェクト", L"<span lang=EN-US>プロジェクトのファイルはフォルダーに保存されます。</span>"},
        {L"プロジェクト", L"ヘルプの作成", L"<span lang=EN-US>ヘルプファイルを作成します。</span>", L"確認",
         L"<span lang=EN-US>ページを確認してください。</span>"},
        {L"リファレンス", L"ショートカット",
         L"<span lang=EN-US>キーボードの操作で時間を節約できます。Server Status</span>", L"用語集",
         L"<span lang=EN-US>用語を説明します。</span>"}}},
      {"chm_korean",
       &kKorean,
       "949",
       {{L"시작하기", L"설치",
         L"<span lang=EN-US>서버 상태를 감시하는 도구를 설치합니다.</span> <a href=\"reference.htm\"><span "
         L"lang=EN-US>설정 화면</span></a>",
         L"첫 번째 프로젝트", L"<span lang=EN-US>프로젝트 파일은 폴더에 저장됩니다.</span>"},
        {L"프로젝트", L"도움말 만들기", L"<span lang=EN-US>도움말 파일을 만듭니다.</span>", L"확인",
         L"<span lang=EN-US>페이지를 확인하십시오.</span>"},
        {L"참조", L"바로 가기 키", L"<span lang=EN-US>바로 가기 키로 시간을 절약합니다. Server Status</span>",
         L"용어집", L"<span lang=EN-US>용어를 설명합니다.</span>"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    tsltest::TempDir folder;
    const std::string manual =
        CopyManualWithChapters(folder, {chapter(*c.language, c.chapters[0]), chapter(*c.language, c.chapters[1]),
                                        chapter(*c.language, c.chapters[2])});
    const std::string log = ExpectCompiled(manual, folder.file("build.log"));
    EXPECT_NE(log.find(std::string("indexed in code page ") + c.codePage), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot be found by the full-text search"), std::string::npos) << log;
    KeepCompiledFile(manual, log, c.kept);
  }
}

// A help whose chapters are German, French and Russian: one full-text
// index holds words of one code page, that of the help's language
// (German, the first chapter's, 1252), in which the German and French
// words are found. The Russian words cannot be: the build compiles and
// warns for each Russian page, naming its words, and for no other page.
// The compiled file goes to the artifacts, where chm_multilingual_check
// searches it for every German and French word.
TEST(ChmBuild, AHelpInLanguagesOfTwoCodePagesSaysWhichWordsTheSearchCannotFind) {
  tsltest::TempDir folder;
  const std::string manual = CopyManualWithChapters(
      folder, {WordChapter(kGerman, L"Erste Schritte", L"Einrichtung",
                           L"Zitronens\u00E4ure entkalkt die Kaffeemaschine.", L"\u00DCbungen",
                           L"Die \u00DCbung f\u00FCr Zo\u00EB dauert l\u00E4nger."),
               WordChapter(kFrench, L"Projets", L"Compilation", L"La cr\u00E8me br\u00FBl\u00E9e sort du four.",
                           L"V\u00E9rification", L"V\u00E9rifiez les pages \u00E0 l'\u00E9cran."),
               WordChapter(kRussian, L"Справочник", L"Клавиши", L"Сочетания клавиш экономят время.",
                           L"Слова", L"Словарь объясняет термины.")});
  const std::string log = ExpectCompiled(manual, folder.file("build.log"));

  const std::vector<std::string> warned = LinesWith(log, "cannot be found by the full-text search");
  const struct {
    const wchar_t* page;
    const wchar_t* word;
  } russian[] = {{L"Справочник.htm", L"справочник"},
                 {L"Клавиши.htm", L"сочетания"},
                 {L"Слова.htm", L"словарь"}};
  for (const auto& expected : russian) {
    const std::string page = tsl::WideToUtf8(expected.page);
    const auto line = std::find_if(warned.begin(), warned.end(), [&](const std::string& text) {
      return text.find(page) != std::string::npos;
    });
    ASSERT_NE(line, warned.end()) << page << "\n"
                                  << log;
    EXPECT_NE(line->find("WARNING"), std::string::npos) << *line;
    EXPECT_NE(line->find("\"" + tsl::WideToUtf8(expected.word) + "\""), std::string::npos) << *line;
    EXPECT_NE(line->find("code page 1252"), std::string::npos) << *line;
  }
  EXPECT_EQ(warned.size(), std::size(russian)) << log;
  KeepCompiledFile(manual, log, "chm_multilingual");
}

// Word's cross-references as Word saves them: a link into an anchor inside
// another topic (a caption, a heading's own bookmark from a table of
// contents or of figures, a bookmark named "bookmark=id.…"), in topics
// whose headings hold blanks and letters beyond ASCII, so that their
// pages' names do too; another chapter's anchor; and a link to a page
// outside the output, which the build names and goes on from, as a
// browser build does. The build compiles, warns of nothing but that link,
// and the compiled file goes to the artifacts, where chm_crossrefs_check
// follows every link of it to its page and anchor.
TEST(ChmBuild, CrossReferencesIntoTopicsCompile) {
  tsltest::TempDir folder;
  const std::string head =
      "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">";
  const std::string manual = CopyManualWithChapters(
      folder,
      {head + "<title>Mini</title></head>\r\n<body lang=EN-US>\r\n"
              "<h1>First topic</h1><p class=MsoNormal>See <a href=\"#_Toc222\">a caption of the second "
              "topic</a>.</p>\r\n"
              "<h1>Second topic</h1><p class=MsoNormal>Text.</p>\r\n"
              "<p class=MsoCaption><a name=\"_Toc222\"></a>Caption two</p>\r\n"
              "<p class=MsoNormal>See <a href=\"#_Toc333\">a caption of the third topic</a>.</p>\r\n"
              "<h1>Third topic</h1><p class=MsoNormal>Some words here.</p>\r\n"
              "<p class=MsoCaption><a name=\"_Toc333\"></a>Caption three</p>\r\n</body></html>\r\n",
       head + "<title>Synth\xE8ses</title></head>\r\n<body lang=FR>\r\n"
              "<h1><a name=\"_Toc100\"></a>Vue d'ensemble</h1>\r\n"
              "<p class=MsoToc1><a href=\"#_Toc101\">Synth\xE8ses g\xE9n\xE9rales</a></p>\r\n"
              "<p class=MsoTableofFigures><a href=\"#_Toc201\">Figure 1 : \xC9"
              "cran</a></p>\r\n"
              "<p class=MsoNormal>Voir <a href=\"#bookmark=id.30j0zll\">la remarque</a>.</p>\r\n"
              "<h1><a name=\"_Toc101\"></a>Synth\xE8ses g\xE9n\xE9rales</h1>\r\n"
              "<p class=MsoNormal>Texte.</p>\r\n"
              "<p class=MsoCaption><a name=\"_Toc201\"></a>Figure 1 : \xC9"
              "cran</p>\r\n"
              "<h2>Remarques \xE0 noter</h2>\r\n"
              "<p class=MsoNormal>Retour \xE0 <a href=\"#_Toc101\">la synth\xE8se</a>.</p>\r\n"
              "<p class=MsoNormal><a name=\"bookmark=id.30j0zll\"></a>Une remarque.</p>\r\n</body></html>\r\n",
       head + "<title>R\xE9"
              "f\xE9rences</title></head>\r\n<body lang=EN-US>\r\n"
              "<h1>R\xE9"
              "f\xE9rences</h1>\r\n"
              "<p class=MsoNormal>See <a href=\"getting_started.htm#_Toc333\">caption three</a> and "
              "<a href=\"../index.htm#chuu2\">the site's index</a>.</p>\r\n</body></html>\r\n"});
  const std::string log = ExpectCompiled(manual, folder.file("build.log"));
  EXPECT_TRUE(LinesWith(log, "couldn't find it").empty()) << log;
  EXPECT_TRUE(LinesWith(log, "Anchor").empty()) << log;
  const std::vector<std::string> outside = LinesWith(log, "../index.htm#chuu2");
  ASSERT_EQ(outside.size(), 1u) << log;
  EXPECT_NE(outside[0].find("WARNING"), std::string::npos) << outside[0];
  EXPECT_NE(outside[0].find("not part of the output"), std::string::npos) << outside[0];
  EXPECT_EQ(LinesWith(log, "WARNING").size(), 1u) << log;
  KeepCompiledFile(manual, log, "chm_crossrefs");
}

}  // namespace

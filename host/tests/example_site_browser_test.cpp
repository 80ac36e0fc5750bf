// Writes the help sites for the browser checks: each project is copied
// into the artifacts folder and built there with the console host, as
// tools/run.sh builds it, so that Chromium then reads the very pages a
// reader would get. The example's manual.tsl gives the single-frame site
// (example_site_browser_check); manual_contents.tsl, the same chapters in a
// frame set with DeftTOC's contents, index and search beside the topics
// (example_contents_browser_check); data/international, pages in Russian
// and Japanese built the same way (international_site_browser_check);
// manual_contents.tsl again once per contents style, each in its own
// folder (contents_<style>_browser_check); and data/international again
// with the control's contents in a language of its own
// (activex_marking_browser_check).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/tests/support/program_folder.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"
#include "common/tests/support/test_support.h"
#include "convert/xsl/xsl_program.h"

namespace {

// The title of the international project's Russian topic, the name of its page.
constexpr char kGamesTitle[] = "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xD1\x81 \xD0\xBF\xD1\x80\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB4\xD0\xBE\xD0\xB9";  // Игры с природой

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (char* slash = strrchr(path, '\\')) *slash = 0;
  return path;
}

// Builds project (a .tsl of the source folder) in a copy of the folder
// under the artifacts folder and gives the site's folder: output, a folder
// of the copy; edit, when given, changes the copied project's text first,
// as an author would.
std::string BuildCopy(const std::string& source, const char* copy, const char* project,
                      const std::string& output = "Output files",
                      const std::function<void(std::string*)>& edit = nullptr) {
  // A site left by an earlier run would pass for this one's.
  const std::string folder = tsltest::ArtifactPath(copy);
  tsltest::RemoveTree(folder);
  EXPECT_EQ(CopyDirectory(source.c_str(), folder.c_str()), 0) << source;
  if (edit) {
    const std::string path = folder + "\\" + project;
    std::string text = tsltest::ReadFileBytes(path);
    edit(&text);
    EXPECT_TRUE(tsltest::WriteFileBytes(path, text)) << path;
  }

  const std::string arguments = "--build " + QuoteCommandArgument(folder + "\\" + project);
  const ProgramRun run =
      RunOutsideProgram(tsltest::ConsoleHostPath().c_str(), arguments.c_str(), 120000);
  EXPECT_TRUE(run.exitKnown && run.exitCode == 0) << project << " exit " << run.exitCode;
  return folder + "\\" + output + "\\";
}

// Builds project (a .tsl of the example) in a copy of the example.
std::string BuildExampleCopy(const char* copy, const char* project,
                             const std::function<void(std::string*)>& edit = nullptr) {
  const char* examples = getenv("TSL_EXAMPLES");
  EXPECT_NE(examples, nullptr);
  if (!examples) return {};
  // Each example project builds into "<name> output" beside it.
  const std::string name(project, strcspn(project, "."));
  return BuildCopy(std::string(examples) + "\\manual", copy, project, name + " output", edit);
}

// The pages of a site xmllint of the host system refuses (frame sets
// written for old browsers aside).
std::vector<std::string> IllFormedPages(const std::string& folder) {
  std::vector<std::string> refused;
  const std::string xmllint = HostSystemFile("/usr/bin/xmllint");
  EXPECT_FALSE(xmllint.empty()) << "xmllint is missing: run tools/setup.sh";
  if (xmllint.empty()) return refused;
  tsltest::TempDir lint;
  WIN32_FIND_DATAW found;
  for (const char* sub : {"", "toc\\"}) {
    // Pages are named after their titles, in any script: found by their
    // wide names, read by their UTF-8 ones.
    const tsl::FindHandle search(FindFirstFileW(tsl::Utf8ToWide(folder + sub + "*.htm").c_str(), &found));
    if (!search) continue;
    do {
      const std::string page = folder + sub + tsl::WideToUtf8(found.cFileName);
      // DeftTOC's frame sets open their frameset from a script (a test for
      // old browsers) and close it in markup: HTML by design, not XML.
      const std::string bytes = tsltest::ReadFileBytes(page);
      if (bytes.find("document.write('<frameset") != std::string::npos) continue;
      // xmllint reads a copy under a plain name: the command line to the
      // host system does not carry every script's letters.
      const std::string plain = lint.file("page.htm");
      tsltest::WriteFileBytes(plain, bytes);
      const std::string arguments =
          "--noout --nonet " + QuoteCommandArgument(ProgramPath(plain.c_str(), true));
      const ProgramRun run = RunOutsideProgram(xmllint.c_str(), arguments.c_str(), 60000);
      if (!run.exitKnown || run.exitCode != 0) refused.push_back(page);
    } while (FindNextFileW(search.get(), &found));
  }
  return refused;
}

TEST(ExampleSite, IsBuiltIntoTheArtifactsFolder) {
  const std::string output = BuildExampleCopy("example_site_project", "manual.tsl");
  EXPECT_TRUE(tsltest::FileExists(output + "default.htm"));
  // The runtime comes from the program folder, byte for byte.
  EXPECT_EQ(tsltest::ReadFileBytes(output + "Tessaline.js"),
            tsltest::ReadFileBytes(ProgramFolder() + "\\Tessaline.js"));
  EXPECT_EQ(IllFormedPages(output), std::vector<std::string>{});
}

TEST(ExampleSite, IsBuiltWithTheDeftTocContentsFrame) {
  const std::string output = BuildExampleCopy("example_contents_project", "manual_contents.tsl");
  EXPECT_TRUE(tsltest::FileExists(output + "default.htm"));
  EXPECT_TRUE(tsltest::FileExists(output + "toc\\TslToolbar.htm"));
  // The contents' web link, with its title and address, in the script
  // array and in the script-free pages.
  const std::string script = tsltest::ReadFileBytes(output + "toc\\contents.js");
  EXPECT_NE(script.find("\"1|http://www.example.com/tessaline/|Tessaline on the web\";"),
            std::string::npos)
      << script;
  EXPECT_EQ(script.find("\"1||"), std::string::npos) << script;
  const std::string plain = tsltest::ReadFileBytes(output + "toc\\TslToc00001.htm");
  EXPECT_NE(plain.find("<a href=\"http://www.example.com/tessaline/\" target=\"_top\">"
                       "Tessaline on the web</a>"),
            std::string::npos)
      << plain;
  EXPECT_EQ(IllFormedPages(output), std::vector<std::string>{});
}

// A project of a Russian page (windows-1251) and a Japanese one
// (shift_jis): the site keeps their characters in titles, page names and
// text, all in UTF-8, and links to the pages named in Cyrillic are
// percent-encoded (international_site_browser_check reads it in Chromium).
TEST(InternationalSite, IsBuiltWithItsCharactersInUtf8) {
  std::string data = TSL_HOST_TESTS_DIR;
  if (!data.empty() && data[0] == '/') data = "Z:" + data;
  const std::string output =
      BuildCopy(data + "\\data\\international", "international_project", "international.tsl");
  const std::string games = kGamesTitle;
  const std::string tower = "\xE6\x9D\xB1\xE4\xBA\xAC\xE3\x82\xBF\xE3\x83\xAF\xE3\x83\xBC";  // 東京タワー
  const std::string page = tsltest::ReadFileBytes(output + games + ".htm");
  ASSERT_FALSE(page.empty()) << "the page named after its Cyrillic heading";
  EXPECT_NE(page.find("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), std::string::npos);
  EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
  EXPECT_NE(page.find("<title>" + games + "</title>"), std::string::npos) << page;
  EXPECT_FALSE(tsltest::ReadFileBytes(output + tower + ".htm").empty());
  // The contents script holds the titles as characters and the links to
  // the pages as percent-encoded UTF-8.
  const std::string script = tsltest::ReadFileBytes(output + "toc\\contents.js");
  EXPECT_NE(script.find(games), std::string::npos) << script;
  EXPECT_NE(script.find("%D0%98%D0%B3%D1%80%D1%8B%20%D1%81%20"), std::string::npos) << script;
  EXPECT_EQ(IllFormedPages(output), std::vector<std::string>{});
}

// Switches the copied project's contents frame (the DeftTOC frame "toc" of
// the example and the international pages) to another contents style, as
// an author switches it in the frames designer.
void SwitchContentsFrame(std::string* project, int module, int item) {
  const std::string deftToc = "<frame name=\"toc\" module=\"9\" item=\"3\"";
  const size_t at = project->find(deftToc);
  ASSERT_NE(at, std::string::npos) << "the project's contents frame";
  project->replace(at, deftToc.size(),
                   "<frame name=\"toc\" module=\"" + std::to_string(module) + "\" item=\"" + std::to_string(item) + "\"");
}

// The international pages with the control's contents and a language of
// the help's own, its Or and And labels in Cyrillic, on the engine's frame
// set (activex_marking_browser_check marks searched words in the topic
// pages as the control does after a search).
TEST(ActiveXSite, IsBuiltWithALanguageOfItsOwn) {
  std::string data = TSL_HOST_TESTS_DIR;
  if (!data.empty() && data[0] == '/') data = "Z:" + data;
  const std::string output = BuildCopy(
      data + "\\data\\international", "activex_international", "international.tsl", "Output files",
      [](std::string* text) {
        SwitchContentsFrame(text, 4, 1);
        const std::string frameSet = "</frameset>";
        const size_t at = text->find(frameSet);
        ASSERT_NE(at, std::string::npos) << "the engine's frame set";
        text->insert(at + frameSet.size(),
                     "\r\n    <properties>\r\n      <tsl-lang lang=\"0\" tc=\"Contents\" tf=\"Find\" ti=\"Index\" "
                     "tt=\"Tables\" bo=\"Open\" bc=\"Close\" bs=\"Sort\" bt=\"Tree\" "
                     "ba=\"\xD0\x98\" be=\"\xD0\x98\xD0\x9B\xD0\x98\" br=\"Results\" bf=\"Find\" bi=\"Index\" "
                     "base=\".\" />\r\n    </properties>");  // И, ИЛИ
      });
  EXPECT_TRUE(tsltest::FileExists(output + "qrtoc.htm"));
  // Every topic page names the language's operators for the marking.
  const std::string games = kGamesTitle;
  const std::string page = tsltest::ReadFileBytes(output + games + ".htm");
  EXPECT_NE(page.find("var sOrAnd = /[ ]|\xD0\x98\xD0\x9B\xD0\x98[ ]|\xD0\x98[ ]/;"), std::string::npos) << page;
}

// The example once per contents style, for the checks that click every
// entry of each (contents_<style>_browser_check): manual_contents.tsl with
// its contents frame switched to the style, as an author switches it in
// the frames designer.
struct ContentsStyle {
  const char* folder;  // below the artifacts folder
  int module;
  int item;
  const char* contentsPage;  // a page the style writes, below the output folder
};

constexpr ContentsStyle kContentsStyles[] = {
    {"contents_deft_toc", 9, 3, "toc\\TslContents.htm"},
    {"contents_toolbar", 9, 2, "TslToolbarFrame.htm"},
    {"contents_dhtml", 4, 3, "toc\\contents.htm"},
    {"contents_activex", 4, 1, "qrtoc.htm"},
    {"contents_java", 4, 2, "qrtoc.htm"},
};

class ContentsStyles : public ::testing::TestWithParam<ContentsStyle> {};

TEST_P(ContentsStyles, TheExampleIsBuiltWithTheStyleInItsContentsFrame) {
  const ContentsStyle& style = GetParam();
  const std::string output = BuildExampleCopy(style.folder, "manual_contents.tsl", [&](std::string* text) {
    SwitchContentsFrame(text, style.module, style.item);
  });
  EXPECT_TRUE(tsltest::FileExists(output + "default.htm"));
  EXPECT_TRUE(tsltest::FileExists(output + style.contentsPage)) << style.contentsPage;
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, ContentsStyles, ::testing::ValuesIn(kContentsStyles),
                         [](const ::testing::TestParamInfo<ContentsStyle>& info) {
                           std::string name = info.param.folder;
                           name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                           return name;
                         });

}  // namespace

// Browser help whose contents frame shows the HTML Help contents control:
// the example's frame-set project with its contents frame switched to the
// ActiveX style (with the contents/index toolbar) and to the Java style
// (without it), built by the console host. The sites go to the artifacts
// folder, where headless Chromium clicks through them
// (chm_contents_site_browser.js, chm_java_site_browser.js) and chmcmd
// compiles their contents and index files (chm_contents_site_check.sh).
#include <gtest/gtest.h>

#include <string>

#include "common/settings/settings.h"
#include "common/tests/support/artifact_folders.h"
#include "common/tests/support/example_build.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"

namespace {

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (char* slash = strrchr(path, '\\')) *slash = 0;
  return path;
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// The example's frame-set project with the contents frame given to the
// style (proc item of modchm) and its settings; built, and its output
// folder copied to the artifacts folder site. Answers the build's log.
std::string BuildSite(const char* project, int item, const std::string& settings, const char* site) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  std::string text = tsltest::ReadFileBytes(manual + "\\manual_contents.tsl");
  Replace(text, "<frame name=\"toc\" module=\"9\" item=\"3\"",
          "<frame name=\"toc\" module=\"3\" item=\"" + std::to_string(item) + "\"");
  Replace(text, "<frame-border attr=\"#00010000\" horz=\"1\" vert=\"1\" />",
          "<frame-border attr=\"#00010000\" horz=\"1\" vert=\"1\" />\r\n" + settings);
  const std::string path = manual + "\\" + project;
  EXPECT_TRUE(tsltest::WriteFileBytes(path, text));

  const std::string logPath = folder.file("build.log");
  EXPECT_EQ(tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + path + "\"", logPath), 0u);
  const std::string log = tsltest::ReadFileBytes(logPath);

  // A site left by an earlier run would pass for this one's.
  const std::string target = tsltest::ArtifactPath(site);
  EXPECT_TRUE(tsltest::RemoveArtifacts(target)) << target;
  EXPECT_EQ(CopyDirectory(tsltest::ExampleOutput(manual, "manual_contents").c_str(), target.c_str()), 0);
  return log;
}

std::string Read(const char* site, const char* name) {
  return tsltest::ReadFileBytes(tsltest::ArtifactPath(site) + "\\" + name);
}

TEST(ContentsControlSite, TheActiveXStyleStacksItsToolbarOverTheControl) {
  const std::string log = BuildSite(
      "manual_hh.tsl", 2,
      "        <bkcolor color=\"#00FFFFFF\" />\r\n"
      "        <hhfont face=\"Verdana\" size=\"9\" lang=\"0\" />\r\n"
      "        <hhpages contents=\"Contents\" index=\"Index\" face=\"Verdana\" size=\"10\" "
      "attrib=\"#11\" base=\".\" />\r\n"
      "        <hhxformat attrib=\"#02800027\" />\r\n",
      "chm_contents_site");
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  const char* site = "chm_contents_site";
  EXPECT_NE(Read(site, "default.htm").find("src=\"hhframe.htm\" scrolling=\"no\""), std::string::npos)
      << Read(site, "default.htm");
  for (const char* page : {"hhframe.htm", "hhtbar.htm", "hhctnts.htm", "hhindex.htm"})
    EXPECT_FALSE(Read(site, page).empty()) << page;
  EXPECT_NE(Read(site, "hhctnts.htm").find("<param name=\"Flags\" value=\"0x00000200,0x00800037\" />"),
            std::string::npos)
      << Read(site, "hhctnts.htm");
  const std::string contents = Read(site, "manual_hh.hhc");
  EXPECT_NE(contents.find("<param name=\"Font\" value=\"Verdana,9,0\">"), std::string::npos) << contents;
  EXPECT_NE(contents.find("<param name=\"Local\" value=\"Installing Tessaline.htm\">"), std::string::npos)
      << contents;
  EXPECT_NE(Read(site, "manual_hh.hhk").find("<ul>"), std::string::npos);
  // The control's run-time files, byte for byte from the program folder.
  EXPECT_EQ(Read(site, "HHCtrlFiles.txt"),
            tsltest::ReadFileBytes(ProgramFolder() + "\\ActiveXHHlp\\HHCtrlFiles.txt"));
  EXPECT_NE(Read(site, "HHCtrlFiles.txt").find("hhctrl.ocx"), std::string::npos);
  const std::string css = Read(site, "manual_hh.css");
  EXPECT_NE(css.find("input.hhbutton"), std::string::npos) << css;
}

TEST(ContentsControlSite, TheJavaStyleWithoutToolbarShowsTheAppletInTheFrame) {
  const std::string log = BuildSite(
      "manual_hhjava.tsl", 3,
      "        <hhpages contents=\"Contents\" index=\"Index\" face=\"Verdana\" size=\"8\" attrib=\"#1\" "
      "base=\"applets\" />\r\n"
      "        <hhxformat attrib=\"#02800025\" />\r\n",
      "chm_java_site");
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  const char* site = "chm_java_site";
  EXPECT_NE(Read(site, "default.htm").find("src=\"hhctnts.htm\" scrolling=\"no\""), std::string::npos)
      << Read(site, "default.htm");
  EXPECT_NE(Read(site, "hhctnts.htm").find("<applet code=\"HHCtrl.class\" archive=\"HHCtrl.zip\" "
                                           "codebase=\"applets\" width=\"100%\" height=\"100%\">"),
            std::string::npos)
      << Read(site, "hhctnts.htm");
  for (const char* absent : {"hhframe.htm", "hhtbar.htm", "hhindex.htm", "manual_hhjava.hhk"})
    EXPECT_TRUE(Read(site, absent).empty()) << absent;
  EXPECT_FALSE(Read(site, "manual_hhjava.hhc").empty());
  EXPECT_EQ(Read(site, "HHCtrlFiles.txt"),
            tsltest::ReadFileBytes(ProgramFolder() + "\\Javahhlp\\HHCtrlFiles.txt"));
}

}  // namespace

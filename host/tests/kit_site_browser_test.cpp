// Writes the kit example's help site for its browser check: the example is
// copied into the artifacts folder and its kit projects are built there
// with the console host, the master (kit/manual.zep) and then its slave
// (kit/reference.zep), which builds into a subfolder of the master's
// output. Chromium then reads the very pages a reader would get
// (kit_site_browser_check).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/settings/settings.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/artifact_folders.h"
#include "common/tests/support/test_support.h"
#include "convert/xsl/xsl_program.h"

namespace {

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (char* slash = strrchr(path, '\\')) *slash = 0;
  return path;
}

ProgramRun BuildKitProject(const std::string& project) {
  const std::string arguments = "--build " + QuoteCommandArgument(project);
  return RunOutsideProgram(tsltest::ConsoleHostPath().c_str(), arguments.c_str(), 120000);
}

// The pages are reflowed for reading: markup is compared with blank runs
// folded and no blanks around tags.
std::string Folded(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      blank = true;
      continue;
    }
    if (blank && !out.empty() && out.back() != '>' && c != '<') out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

class KitSite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* examples = getenv("TSL_EXAMPLES");
    ASSERT_NE(examples, nullptr);
    folder_ = tsltest::ArtifactPath("kit_site_project");
    ASSERT_TRUE(tsltest::RemoveArtifacts(folder_)) << folder_;
    ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), folder_.c_str()), 0);
    for (const char* project : {"manual.zep", "reference.zep"}) {
      const ProgramRun run = BuildKitProject(folder_ + "\\kit\\" + project);
      EXPECT_TRUE(run.exitKnown && run.exitCode == 0) << project << " exit " << run.exitCode;
    }
  }
  static std::string Page(const std::string& name) {
    return tsltest::ReadFileBytes(folder_ + "\\kit\\Output files\\" + name);
  }
  static inline std::string folder_;
};

TEST_F(KitSite, TheMasterBuildsItsTopicsAndTheSlaveItsOwnBesideThem) {
  for (const char* page : {"default.htm", "Installing Tessaline.htm", "Your first project.htm",
                           "Working with projects.htm", "Building the help site.htm",
                           "Testing the output.htm", "reference\\Reference.htm",
                           "reference\\Keyboard shortcuts.htm",
                           "reference\\Words used in this manual.htm"})
    EXPECT_FALSE(Page(page).empty()) << page;
  // No page of text before the first topic field is left behind.
  EXPECT_FALSE(tsltest::FileExists(folder_ + "\\kit\\Output files\\$$$.htm"));
  // The runtime comes from the program folder, byte for byte.
  EXPECT_EQ(Page("ZEP.js"), tsltest::ReadFileBytes(ProgramFolder() + "\\ZEP.js"));
  EXPECT_EQ(Page("reference\\ZEP.js"), tsltest::ReadFileBytes(ProgramFolder() + "\\ZEP.js"));
}

TEST_F(KitSite, EachKindOfFieldReachesItsPage) {
  struct Case {
    const char* page;
    const char* markup;
  } cases[] = {
      {"default.htm", "<a href=\"JavaScript:ZepShowHide('ZEP00000002');\">Show the requirements</a>"},
      {"default.htm", "<div id=\"ZEP00000002\" style=\"display:none;\">"},
      {"Your first project.htm", "<a href=\"Building%20the%20help%20site.htm\">Building the help site</a>"},
      {"Your first project.htm", "alt=\"The help window with contents and topic\""},
      {"Your first project.htm", "onmouseover=\"JavaScript:ZepButtonOver(this);\""},
      {"Your first project.htm", "reference/Keyboard%20shortcuts.htm\">Keyboard shortcuts</a>"},
      {"Working with projects.htm", "<table id=\"ZEP00000001Table\""},
      {"Working with projects.htm", "<div style=\"display:none;\" id=\"ZEP00000001_2\">"},
      {"Building the help site.htm", "<a href=\"Installing%20Tessaline.htm\">Installing Tessaline</a>"},
      {"reference\\Keyboard shortcuts.htm", "onmousedown=\"JavaScript:ZepColumnMouseDown(this,'ZEP00000001');\""},
      {"reference\\Reference.htm", "../default.htm\">Getting started</a>"},
      {"Building the help site.htm", "<img id=\"id_thumb0\" class=\"PhotoGalleryImage\" src=\"./Screens/Getting started.gif\""},
      {"Building the help site.htm", "aImages[2]=\"Reference\";"},
      {"Testing the output.htm", "<td id=\"id_cell64\" width=\"30px\" class=\"DateSelectorEnd\""},
      {"Testing the output.htm", "var wStartYear=2027;"},
  };
  for (const Case& c : cases) {
    const std::string page = Folded(Page(c.page));
    EXPECT_NE(page.find(Folded(c.markup)), std::string::npos) << c.page << " lacks " << c.markup << "\n"
                                                              << page;
  }
  // The field codes themselves never reach the reader.
  for (const char* page : {"default.htm", "Your first project.htm", "reference\\Reference.htm"})
    EXPECT_EQ(Page(page).find("MACROBUTTON"), std::string::npos) << page;
}

}  // namespace

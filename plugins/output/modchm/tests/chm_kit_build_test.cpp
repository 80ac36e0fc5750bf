// The kit example built as compiled help with the console host, as an
// author builds a master and its slave: the master (kit/manual.zep) first,
// then the slave (kit/reference.zep), both set to the HTML Help engine and
// to keep their intermediate files. The master's compiled file merges the
// slave's contents and lists it among its merge files, the master's link
// to a topic of the slave names the slave's compiled file, the tabbed
// topic is a page of its own, and the slave's compiled file lands beside
// the master's; the application header's numbers make the map. The
// folder stays in the artifacts, where chm_kit_check reads both compiled
// files through chmlib.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/tests/support/example_build.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/artifact_folders.h"
#include "common/tests/support/test_support.h"

namespace {

// The HTML Help engine with the example's window layout, keeping the
// compiler's input files.
constexpr char kChmCompilers[] =
    "<zepcompilers module=\"3\" item=\"1\" name=\"default\" ext=\".htm\" size=\"128\" "
    "attr=\"#00000004\">\r\n"
    "      <zepcompiler module=\"3\" item=\"1\">\r\n"
    "        <htmlhelp-window type=\"47\" percent=\"25\" />\r\n"
    "        <properties>\r\n"
    "          <bkcolor color=\"#80000000\" />\r\n"
    "          <hhformat attrib=\"#00000025\" />\r\n"
    "          <hhtabs attrib=\"#E0000400\" face=\"MS Sans Serif\" size=\"8\" />\r\n"
    "          <hhfont face=\"MS Sans Serif\" size=\"8\" />\r\n"
    "        </properties>\r\n"
    "        <htmlhelp-window type=\"46\" percent=\"75\" />\r\n"
    "        <properties>\r\n"
    "          <watermark color=\"#80000000\" tile=\"3\" />\r\n"
    "          <hhbuttons attrib=\"#80003046\" />\r\n"
    "          <hhsize x=\"40\" y=\"40\" width=\"800\" height=\"600\" caption=\"Tessaline kit\" />\r\n"
    "        </properties>\r\n"
    "      </zepcompiler>\r\n"
    "    </zepcompilers>";

class ChmKit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* examples = getenv("TSL_EXAMPLES");
    ASSERT_NE(examples, nullptr);
    folder_ = tsltest::ArtifactPath("chm_kit");
    ASSERT_TRUE(tsltest::RemoveArtifacts(folder_)) << folder_;
    ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), folder_.c_str()), 0);
    ListApplicationHeader();
    for (const char* project : {"manual.zep", "reference.zep"}) {
      tsltest::SetKitCompilers(folder_ + "\\kit\\" + project, kChmCompilers);
      const std::string logPath = folder_ + "\\" + project + ".log";
      codes_.push_back(tsltest::RunLogged(
          tsltest::ConsoleHost() + " --build \"" + folder_ + "\\kit\\" + project + "\"", logPath));
      logs_.push_back(tsltest::ReadFileBytes(logPath));
    }
  }
  // The application's own header numbers two of the master's topics; the
  // project assigns a topic to each name.
  static void ListApplicationHeader() {
    const std::string header = folder_ + "\\kit\\application.h";
    ASSERT_TRUE(tsltest::WriteFileBytes(header, "#define IDH_INSTALL 1001\r\n#define IDH_FIRST_PROJECT 0x3EA\r\n"));
    const std::string project = folder_ + "\\kit\\manual.zep";
    std::string text = tsltest::ReadFileBytes(project);
    const std::string folder = "<zepheaderfiles attrib=\"#00000110\">";
    const size_t at = text.find(folder);
    ASSERT_NE(at, std::string::npos) << text;
    text.insert(at + folder.size(), "<zepheaderfile href=\"" + header +
                                        "\"><zepcontextstring topic=\"2\" name=\"IDH_INSTALL\" />"
                                        "<zepcontextstring topic=\"3\" name=\"IDH_FIRST_PROJECT\" />"
                                        "</zepheaderfile>");
    ASSERT_TRUE(tsltest::WriteFileBytes(project, text));
  }
  static std::string Output(const std::string& name) {
    return tsltest::ReadFileBytes(folder_ + "\\kit\\Output files\\" + name);
  }
  static inline std::string folder_;
  static inline std::vector<DWORD> codes_;
  static inline std::vector<std::string> logs_;
};

TEST_F(ChmKit, BothProjectsCompileAndTheSlavesFileLandsBesideTheMasters) {
  ASSERT_EQ(logs_.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(codes_[i], 0u) << logs_[i];
    EXPECT_EQ(logs_[i].find("ERROR"), std::string::npos) << logs_[i];
    EXPECT_NE(logs_[i].find("Compile successful"), std::string::npos) << logs_[i];
  }
  EXPECT_TRUE(tsltest::FileExists(folder_ + "\\kit\\Output files\\manual.chm"));
  EXPECT_TRUE(tsltest::FileExists(folder_ + "\\kit\\Output files\\reference.chm")) << logs_[1];
  EXPECT_FALSE(tsltest::FileExists(folder_ + "\\kit\\Output files\\reference\\reference.chm"));
}

TEST_F(ChmKit, TheMasterMergesTheSlaveAndLinksIntoItsFile) {
  const std::string project = Output("manual.hhp");
  EXPECT_NE(project.find("\r\n[MERGE FILES]\r\nreference.chm\r\n"), std::string::npos) << project;
  // Merged contents are no binary contents: the request is dropped.
  EXPECT_EQ(project.find("Binary TOC"), std::string::npos) << project;
  EXPECT_NE(logs_[0].find("Binary TOC not supported on Master/Slave systems"), std::string::npos)
      << logs_[0];
  const std::string contents = Output("manual.hhc");
  EXPECT_NE(contents.find("<param name=\"Merge\" value=\"./reference.chm::/reference.hhc\">"),
            std::string::npos)
      << contents;
  const std::string page = Output("Your first project.htm");
  EXPECT_EQ(page.find("untitled.chm"), std::string::npos) << page;
  EXPECT_NE(page.find("reference.chm::/Keyboard"), std::string::npos) << page;
  // The tabbed topic has its page.
  EXPECT_FALSE(Output("A quick tour.htm").empty());
}

// The application calls help with the numbers of its own header: the
// map holds them (chm_kit_check finds them in the compiled file).
TEST_F(ChmKit, TheMapHoldsTheApplicationHeadersNumbers) {
  const std::string project = Output("manual.hhp");
  EXPECT_NE(project.find("\r\n#define IDH_INSTALL 1001 ;"), std::string::npos) << project;
  EXPECT_NE(project.find("\r\n#define IDH_FIRST_PROJECT 1002 ;"), std::string::npos) << project;
  EXPECT_NE(project.find("\r\nIDH_INSTALL=Installing Tessaline.htm\r\n"), std::string::npos) << project;
}

TEST_F(ChmKit, TheSlaveShowsTheMastersContentsAndListsItsFile) {
  const std::string project = Output("reference\\reference.hhp");
  EXPECT_NE(project.find("\r\n[MERGE FILES]\r\nmanual.chm\r\n"), std::string::npos) << project;
  EXPECT_NE(project.find("main=\"Tessaline kit\",\"./manual.chm::/manual.hhc\","), std::string::npos)
      << project;
}

}  // namespace

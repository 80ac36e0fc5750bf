// The pathway and the menu bar in a real build: the example project
// (examples/manual) with both footers chosen for every page is built by
// modbase, with modtoc.dll and modtrail.dll loaded beside it as the hosts
// load them, and each topic page carries the pathway of its topic and the
// menu bar's scripts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/settings/settings.h"
#include "common/tests/support/example_build.h"
#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"

namespace {

// The pathway footer, followed by the menu bar.
const char kPathwayFooter[] =
    "  <headfoot module=\"6\" item=\"1\" />\r\n"
    "  <properties>\r\n"
    "    <pathway attr=\"#00000001\" text=\"Your pathway: \" sep=\" &#62; \" />\r\n"
    "    <bread-crumb-trail>\r\n"
    "      <css-rule name=\"link:color\" value=\"#003399\" />\r\n"
    "    </bread-crumb-trail>\r\n"
    "    <css-rules>\r\n"
    "    </css-rules>\r\n"
    "    <watermark color=\"#80000000\" tile=\"3\" />\r\n"
    "  </properties>\r\n";

TEST(FooterBuild, EveryTopicPageOfARealBuildCarriesBothFooters) {
  const char* examples = getenv("TSL_EXAMPLES");
  ASSERT_NE(examples, nullptr);
  tsltest::TempDir folder;
  const std::string manual = folder.file("manual");
  ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), manual.c_str()), 0);
  const std::string project = manual + "\\manual.tsl";
  tsltest::SetProjectFooters(project, std::string("<footers>\r\n") + kPathwayFooter +
                                          tsltest::kMenuBarFooter + "</footers>");
  ASSERT_FALSE(HasFatalFailure());

  hosttest::HostBinding host;
  ASSERT_EQ(host.Bind(), 1);
  host.LoadModules();
  ASSERT_TRUE(host.ReadProject(project));
  host.Internal(EXTM_BUILD, 0, reinterpret_cast<LPARAM>(project.c_str()));
  EXPECT_TRUE(host.Lines("ERROR: ").empty());

  const std::string output = tsltest::ExampleOutput(manual, "manual") + "\\";
  const std::string page = tsltest::ReadFileBytes(output + "Installing Tessaline.htm");
  // The topic's page style names the pathway's classes; its parent is the
  // chapter's first topic, written as the start page.
  EXPECT_NE(page.find("<span style=\"font-weight:bold;\">Your pathway: </span>"
                      "<a class=\"h2_Pathway\" href=\"default.htm\">"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("src=\"TessalineMenu.js\""), std::string::npos) << page;
  EXPECT_NE(page.find("src=\"menubar_"), std::string::npos) << page;
  EXPECT_NE(page.find("src=\"menupopups_"), std::string::npos) << page;
  EXPECT_TRUE(tsltest::FileExists(output + "TessalineMenu.js"));
  EXPECT_NE(tsltest::ReadFileBytes(output + "manual.css").find("Pathway:link"), std::string::npos);
}

}  // namespace

// The build options page's boxes as bits of the settings' flags, and the
// options "accept the defaults" fills in.
#include <gtest/gtest.h>

#include <string>

#include "addins/tsltrovix/build_document.h"
#include "addins/tsltrovix/options_page.h"
#include "winlib/catalogue/catalogue_file.h"

namespace {

using namespace trovix;

TEST(BuildOptions, TheBoxesReplaceTheirBitsOnly) {
  struct Case {
    uint32_t flags;
    bool noSpaces, clear, keep;
    uint32_t expected;
  };
  const Case cases[] = {
      {0x0, false, false, false, 0x0},
      {0x0, true, false, false, 0x1},
      {0x0, false, true, false, 0x2},
      {0x0, false, false, true, 0x4},
      {0x0, true, true, true, 0x7},
      {0x7, false, false, false, 0x0},
      {0x27, false, true, false, 0x22},
      {0x20, true, false, true, 0x25},
      {0xFFFFFFFF, false, false, false, 0xFFFFFFF8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OptionFlags(c.flags, c.noSpaces, c.clear, c.keep), c.expected) << std::hex << c.flags;
  }
}

TEST(BuildOptions, DefaultsNameTheOutputAfterTheDocument) {
  CatalogueTree* settings = nullptr;
  CreateCatalogueTree(&settings);
  FillMissingBuildOptions(settings, "C:\\Docs\\User Guide.doc");
  EXPECT_STREQ(settings->htmldir, "C:\\Docs\\User Guide");
  EXPECT_STREQ(settings->htmlname, "default");
  EXPECT_STREQ(settings->htmlext, ".htm");
  // Options the author set stay.
  lstrcpyA(settings->htmldir, "D:\\Site");
  lstrcpyA(settings->htmlname, "index");
  settings->htmlext[0] = 0;
  FillMissingBuildOptions(settings, "C:\\Docs\\User Guide.doc");
  EXPECT_STREQ(settings->htmldir, "D:\\Site");
  EXPECT_STREQ(settings->htmlname, "index");
  EXPECT_STREQ(settings->htmlext, ".htm");
  FreeCatalogueTree(&settings);
}

// The project a layout template starts keeps its own flags (Word's lists
// as HTML lists, 0x10; file names with the project's name, 0x8); the
// options page's three boxes replace theirs, and the settings' Word-side
// force-styles bit (0x20) never reaches the project.
TEST(BuildOptions, TheProjectKeepsItsOwnFlagsBesideTheOptions) {
  struct Case {
    uint32_t project, settings, expected;
  };
  const Case cases[] = {
      {0x12, 0x0, 0x10},
      {0x12, 0x20, 0x10},
      {0x12, 0x25, 0x15},
      {0x0, 0x7, 0x7},
      {0x18, 0x1, 0x19},
      {0x7, 0x0, 0x0},
      {0xFFFFFFFF, 0x0, 0xFFFFFFF8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProjectFlagsWithOptions(c.project, c.settings), c.expected) << std::hex << c.project << " " << c.settings;
  }
}

}  // namespace

// The build options page's boxes as bits of the settings' flags, and the
// options "accept the defaults" fills in.
#include <gtest/gtest.h>

#include <string>

#include "addins/tsltrovix/build_document.h"
#include "addins/tsltrovix/options_page.h"
#include "interfaces/record_flags.h"
#include "winlib/catalogue/catalogue_file.h"

namespace {

using namespace trovix;

constexpr uint32_t kNoSpaces = GLOBAL_NO_BLANKS_IN_NAMES;
constexpr uint32_t kClear = GLOBAL_CLEAR_OUTPUT;
constexpr uint32_t kKeep = GLOBAL_KEEP_TEMPORARY_FILES;
constexpr uint32_t kOptions = TROVIX_BUILD_OPTIONS;
constexpr uint32_t kForce = TROVIX_FORCE_STYLES;
constexpr uint32_t kLists = GLOBAL_HTML_LISTS;
constexpr uint32_t kPrefix = GLOBAL_PROJECT_NAME_PREFIX;

TEST(BuildOptions, TheBoxesReplaceTheirBitsOnly) {
  struct Case {
    uint32_t flags;
    bool noSpaces, clear, keep;
    uint32_t expected;
  };
  const Case cases[] = {
      {0x0, false, false, false, 0x0},
      {0x0, true, false, false, kNoSpaces},
      {0x0, false, true, false, kClear},
      {0x0, false, false, true, kKeep},
      {0x0, true, true, true, kOptions},
      {kOptions, false, false, false, 0x0},
      {kForce | kOptions, false, true, false, kForce | kClear},
      {kForce, true, false, true, kForce | kNoSpaces | kKeep},
      {0xFFFFFFFF, false, false, false, ~kOptions},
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
// as HTML lists; file names with the project's name); the options page's
// three boxes replace theirs, and the settings' Word-side force-styles bit
// never reaches the project.
TEST(BuildOptions, TheProjectKeepsItsOwnFlagsBesideTheOptions) {
  struct Case {
    uint32_t project, settings, expected;
  };
  const Case cases[] = {
      {kLists | kClear, 0x0, kLists},
      {kLists | kClear, kForce, kLists},
      {kLists | kClear, kForce | kNoSpaces | kKeep, kLists | kNoSpaces | kKeep},
      {0x0, kOptions, kOptions},
      {kLists | kPrefix, kNoSpaces, kLists | kPrefix | kNoSpaces},
      {kOptions, 0x0, 0x0},
      {0xFFFFFFFF, 0x0, ~kOptions},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProjectFlagsWithOptions(c.project, c.settings), c.expected) << std::hex << c.project << " " << c.settings;
  }
}

}  // namespace

// Every example project, as it is and as disks, copies and newer versions
// leave it, taken through Tessapress's own File > Open and Save: a file it
// refuses is named and never written over, and the open project is saved
// as it was; a file it opens is read whole (or what it leaves out is said
// in the log) and saved as a project that opens again to the same bytes.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "apps/tessapress/fuzz/publishing_open_save.h"
#include "common/tests/support/seed_variants.h"
#include "common/tests/support/shown_boxes.h"
#include "common/tests/support/test_support.h"

namespace {

TEST(PressOpenSaveSeeds, EveryFormOfEveryExampleKeepsTheOpenAndSavePromises) {
  const char* examples = getenv("TSL_EXAMPLES");
  ASSERT_NE(examples, nullptr);
  const std::string manual = std::string(examples) + "\\manual";
  const std::string open = tsltest::ReadFileBytes(manual + "\\manual.tsl");
  ASSERT_FALSE(open.empty()) << manual;

  const tsltest::ShownBoxes boxes;
  tsltest::TempDir folder;
  pressfuzz::OpenSave session(folder.path(), open);
  ASSERT_TRUE(session.started());
  tsltest::ExpectEveryFormHolds(tsltest::SeedFilesIn(manual, ".tsl"), session);
}

}  // namespace

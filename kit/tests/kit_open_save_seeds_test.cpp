// Every example kit project, as it is and as disks, copies and newer
// versions leave it, taken through the kit's own open and save as the
// panel takes them, without a window: a file the kit refuses is named and
// never written over, and the open project is saved as it was, under its
// name and lock; a file it opens is read whole and saved as a project that
// opens again to the same bytes.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "common/tests/support/seed_variants.h"
#include "common/tests/support/test_support.h"
#include "kit/fuzz/kit_open_save.h"

namespace {

TEST(KitOpenSaveSeeds, EveryFormOfEveryExampleKeepsTheOpenAndSavePromises) {
  const char* examples = getenv("TSL_EXAMPLES");
  ASSERT_NE(examples, nullptr);
  const std::string kit = std::string(examples) + "\\manual\\kit";
  const std::string open = tsltest::ReadFileBytes(kit + "\\manual.zep");
  ASSERT_FALSE(open.empty()) << kit;

  tsltest::TempDir folder;
  kitfuzz::OpenSave session(folder.path(), open);
  ASSERT_TRUE(session.started());
  tsltest::ExpectEveryFormHolds(tsltest::SeedFilesIn(kit, ".zep"), session);
}

}  // namespace

// The program folder every module looks in: the folder ProgramDir names
// when it is held whole, else the asking module's own folder. A ProgramDir
// too long to be held whole is no folder, never the module's own in its
// place, and what a caller says of it names the file it looked for.
#include <gtest/gtest.h>

#include <string>

#include "common/settings/program_folder.h"
#include "common/settings/settings.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"

namespace {

TEST(ProgramFolder, TheNamedFolderWholeOrNoneNeverTheModulesOwnInItsPlace) {
  tsltest::PrivateUserRegistry registry;
  ASSERT_TRUE(registry.active());
  tsltest::TempDir scratch;
  const std::string own = tsltest::TestProgramFolder();
  const std::string base = scratch.path() + "\\program";
  const std::string fits = base + std::string(MAX_PATH - 1 - base.size(), 'p');
  const std::string oneTooMany = base + std::string(MAX_PATH - base.size(), 'p');
  const std::string farTooLong = base + std::string(3 * MAX_PATH, 'p');
  const struct {
    const char* what;
    std::string stored;   // "<none>": not set (only the first case)
    std::string folder;   // the answer's folder
    std::string tooLong;  // and the folder it names too long
  } cases[] = {
      {"not set", "<none>", own, ""},
      {"set but empty", "", own, ""},
      {"set", base, base, ""},
      {"set with a trailing backslash", base + "\\", base, ""},
      {"one that fits exactly", fits, fits, ""},
      {"one that fits without its trailing backslash", fits + "\\", fits, ""},
      {"one a character too long", oneTooMany, "", oneTooMany},
      {"one far too long", farTooLong, "", farTooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The user's registry is the test's own: nothing is set before the
    // first case.
    if (c.stored != "<none>") {
      ASSERT_EQ(WriteOption(c.stored.c_str(), "ProgramDir"), 1);
    }
    const tsl::ProgramFolderAnswer program = tsl::ProgramFolder(nullptr);
    EXPECT_EQ(program.folder, c.folder);
    EXPECT_EQ(program.tooLong, c.tooLong);
    EXPECT_EQ(program.found(), !c.folder.empty());
    EXPECT_EQ(program.File("no image.gif"), c.folder.empty() ? "" : c.folder + "\\no image.gif");
    if (!c.tooLong.empty()) {
      EXPECT_EQ(program.Problem("no image.gif"), "Can't look for \"no image.gif\" in the program folder \"" +
                                                     c.tooLong +
                                                     "\": its path is longer than the 259 characters a path can hold");
    }
  }
}

}  // namespace

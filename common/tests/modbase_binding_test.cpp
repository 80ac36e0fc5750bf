// Where every host looks for modbase.dll: the folder the Options value
// ProgramDir names when it is set, else the folder of the module that binds
// it. The test program stands for that module: the build's bin folder it
// lies in holds modbase.dll.
#include <gtest/gtest.h>

#include <string>

#include "common/settings/modbase_binding.h"
#include "common/settings/settings.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace {

class ModbaseSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(registry_.active());
    empty_ = scratch_.path() + "\\no modbase here";
    ASSERT_TRUE(CreateDirectoryA(empty_.c_str(), nullptr));
    ASSERT_TRUE(tsltest::FileExists(tsltest::TestProgramFolder() + "\\modbase.dll"));
  }

  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir scratch_;
  std::string empty_;
};

TEST_F(ModbaseSearch, ProgramDirWhenSetElseTheAskingModulesFolder) {
  const std::string own = tsltest::TestProgramFolder();
  struct Case {
    const char* what;
    const char* programDir;  // null: the value is not there
    std::string folder;
    bool found;
  } cases[] = {
      {"set, holding modbase", nullptr, own, true},
      {"set with a trailing backslash", nullptr, own, true},
      {"set to a folder without modbase", nullptr, empty_, false},
      {"set but empty", "", own, true},
      {"not set", nullptr, own, true},
      // Never the asking module's own folder in the place of the one named.
      {"set too long to be held whole", nullptr, own + "\\" + std::string(MAX_PATH, 'p'), false},
  };
  const std::string ownSlash = own + "\\";
  cases[0].programDir = own.c_str();
  cases[1].programDir = ownSlash.c_str();
  cases[2].programDir = empty_.c_str();
  cases[5].programDir = cases[5].folder.c_str();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      tsl::RegKey key;
      ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, nullptr, 0, KEY_WRITE, nullptr, key.out(), nullptr),
                ERROR_SUCCESS);
      RegDeleteValueA(key.get(), "ProgramDir");
    }
    if (c.programDir) {
      ASSERT_EQ(WriteOption(c.programDir, "ProgramDir"), 1);
    }

    EXPECT_EQ(tsl::ModbaseFolder(nullptr), c.folder);
    // What is there is loaded; a modbase that is not there is reported as
    // such and leaves no library behind.
    CallbackTable table{};
    HMODULE library = reinterpret_cast<HMODULE>(1);
    const tsl::ModbaseBinding bound = tsl::BindModbase(nullptr, &table, &library);
    const tsl::LibraryHandle loaded(library);
    EXPECT_EQ(bound != tsl::ModbaseBinding::kNotFound, c.found);
    EXPECT_EQ(library != nullptr, bound == tsl::ModbaseBinding::kBound);
  }
}

}  // namespace

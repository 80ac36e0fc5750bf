// The second names for a folder that tests make: a drive mapped onto a
// folder leads to it, also a second drive while the first stands, and
// also for a folder deep below a deep scratch folder (whose host path the
// mapping names several times over), as the folders of a fresh machine may
// lie anywhere. A drive that is gone no longer names its folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "common/files/folder_identity.h"
#include "common/tests/support/folder_links.h"
#include "common/tests/support/test_support.h"

namespace {

TEST(MappedDrive, TwoDrivesLeadToTheirFoldersHoweverDeepTheyLie) {
  tsltest::TempDir scratch;
  const std::string deep = scratch.file(std::string(60, 'd'));
  const std::string deeper = deep + "\\" + std::string(60, 'e') + "\\docs";
  ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((deep + "\\" + std::string(60, 'e')).c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(deeper.c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(deep + "\\first.txt", "first"));
  ASSERT_TRUE(tsltest::WriteFileBytes(deeper + "\\second.txt", "second"));

  tsltest::MappedDrive first(deep);
  ASSERT_FALSE(first.drive().empty()) << "no drive mapped onto " << deep;
  tsltest::MappedDrive second(deeper);
  ASSERT_FALSE(second.drive().empty()) << "no second drive mapped onto " << deeper;
  EXPECT_NE(first.drive(), second.drive());
  EXPECT_EQ(tsltest::ReadFileBytes(first.drive() + "\\first.txt"), "first");
  EXPECT_EQ(tsltest::ReadFileBytes(second.drive() + "\\second.txt"), "second");
}

// Once a test's drive is gone, the system names the folder by its own
// path again: a test that deletes the folder and makes the next one must
// not find that one named as the root of the gone drive.
TEST(MappedDrive, AGoneDriveNoLongerNamesItsFolder) {
  tsltest::TempDir scratch;
  const std::string folder = scratch.file("mapped");
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  std::string drive;
  {
    tsltest::MappedDrive mapped(folder);
    drive = mapped.drive();
    ASSERT_FALSE(drive.empty()) << "no drive mapped onto " << folder;
  }
  const std::string name = tsl::FinalFolderPath(folder.c_str());
  EXPECT_NE(_strnicmp(name.c_str(), (drive + "\\").c_str(), drive.size() + 1), 0) << name;
  EXPECT_EQ(name.substr(name.find_last_of('\\') + 1), "mapped") << name;
}

}  // namespace

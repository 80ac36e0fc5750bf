// Names and extensions from outside, and folders compared by what they
// are on the disk: a drive letter mapped onto a folder and a link to it
// are the folder itself.
#include <gtest/gtest.h>

#include "common/files/folder_identity.h"
#include "common/paths/path_parts.h"
#include "common/tests/support/folder_links.h"
#include "common/tests/support/test_support.h"

namespace {

using tsl::FolderRelation;

TEST(SafeNames, OnlyOnePlainNameIsAccepted) {
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"default", true},     {"index.html", true},    {"a..b", true},
      {"Kapitel ä 1", true}, {"", false},              {".", false},
      {"..", false},         {"..\\victim", false},    {"a/b", false},
      {"C:x", false},        {"a\tb", false},          {"what?", false},
      {"a*", false},         {"\"q\"", false},         {"<b>", false},
      {"a|b", false},        {"name.", false},         {"name ", false},
      {"con", false},        {"NUL.htm", false},       {"com1", false},
      {"LPT9.txt", false},   {"aux .htm", false},      {"com0", true},
      {"console", true},     {"NUL   ", false},       {"Con .", false},
      {"COM1 .htm", false},  {"lpt1. .txt", false},   {"com\xC2\xB9", false},
      {"LPT\xC2\xB2.htm", false}, {"com\xC2\xB4", true}, {"nul_2", true},
  };
  for (const auto& c : cases) EXPECT_EQ(tsl::IsSafeFileName(c.name), c.safe) << c.name;
}

TEST(SafeNames, AnExtensionIsADotAndLettersOrDigits) {
  const struct {
    const char* extension;
    bool safe;
  } cases[] = {
      {".htm", true},        {".html", true},        {".H2", true},
      {"htm", false},        {".", false},           {"", false},
      {"\\..\\..\\victim.txt", false},                {".htm\\x", false},
      {".h.t", false},       {".ht m", false},       {".htm:s", false},
      {".abcdefghijklmnop", true},                   {".abcdefghijklmnopq", false},
  };
  for (const auto& c : cases) EXPECT_EQ(tsl::IsSafeExtension(c.extension), c.safe) << c.extension;
}

class FolderRelations : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"proj", "proj\\docs", "other"})
      ASSERT_TRUE(CreateDirectoryA(scratch_.file(name).c_str(), nullptr));
  }
  tsltest::TempDir scratch_;
};

TEST_F(FolderRelations, SpellingsOfOneFolderAreOneFolder) {
  const std::string proj = scratch_.file("proj");
  const struct {
    std::string folder;
    std::string other;
    FolderRelation relation;
  } cases[] = {
      {proj, proj, FolderRelation::kSame},
      {proj + "\\", proj, FolderRelation::kSame},
      {proj + "\\docs\\..", proj, FolderRelation::kSame},
      {"\\\\?\\" + proj, proj, FolderRelation::kSame},
      {scratch_.path(), proj, FolderRelation::kAbove},
      {scratch_.path(), proj + "\\docs", FolderRelation::kAbove},
      {proj + "\\docs", proj, FolderRelation::kBelow},
      {scratch_.file("other"), proj, FolderRelation::kUnrelated},
      {scratch_.file("missing"), proj, FolderRelation::kUnrelated},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tsl::RelateFolders(c.folder.c_str(), c.other.c_str()), c.relation)
        << c.folder << " / " << c.other;
  }
  EXPECT_FALSE(tsl::IsRootFolder(proj.c_str()));
  EXPECT_FALSE(tsl::IsRootFolder((proj + "\\docs\\..").c_str()));
}

// What lies above the folder behind a mapped drive is not asked of a path
// on that drive: the system may name the drive's folders through the drive
// itself, and then its parents end at the drive's root. Clearing a folder
// looks through the tree it would delete instead.
TEST_F(FolderRelations, AMappedDriveAndALinkAreTheFolderTheyLeadTo) {
  const std::string proj = scratch_.file("proj");
  tsltest::MappedDrive mapped(proj);
  ASSERT_FALSE(mapped.drive().empty());
  tsltest::FolderLink link(scratch_.file("alias"), proj);
  ASSERT_TRUE(link.ok());
  const std::string drive = mapped.drive();
  const struct {
    std::string folder;
    std::string other;
    FolderRelation relation;
  } cases[] = {
      {drive + "\\", proj, FolderRelation::kSame},
      {drive, proj, FolderRelation::kSame},
      {drive + "\\docs", proj, FolderRelation::kBelow},
      {proj, drive + "\\docs", FolderRelation::kAbove},
      {scratch_.file("alias"), proj, FolderRelation::kSame},
      {scratch_.file("alias\\docs"), proj + "\\docs", FolderRelation::kSame},
      {scratch_.path(), scratch_.file("alias\\docs"), FolderRelation::kAbove},
      {scratch_.file("other"), drive + "\\", FolderRelation::kUnrelated},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tsl::RelateFolders(c.folder.c_str(), c.other.c_str()), c.relation)
        << c.folder << " / " << c.other;
  }
  // The mapped drive is a drive root, though the folder behind it is not.
  EXPECT_TRUE(tsl::IsRootFolder((drive + "\\").c_str()));
  EXPECT_TRUE(tsl::IsRootFolder("C:\\"));
  EXPECT_TRUE(tsl::IsRootFolder("\\\\?\\C:\\"));
  EXPECT_TRUE(tsl::IsRootFolder("C:"));
}

}  // namespace

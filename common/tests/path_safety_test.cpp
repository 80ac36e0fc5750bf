// Names and extensions from outside, folders compared by what they are on
// the disk (a drive letter mapped onto a folder and a link to it are the
// folder itself), and the folders a build may clear.
#include <gtest/gtest.h>

#include "common/files/folder_clearing.h"
#include "common/files/folder_identity.h"
#include "common/paths/path_parts.h"
#include "common/tests/support/folder_links.h"
#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"

namespace {

using tsl::FolderRelation;

TEST(SafeNames, OnlyOnePlainNameIsAccepted) {
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"default", true},
      {"index.html", true},
      {"a..b", true},
      {"Kapitel ä 1", true},
      {"", false},
      {".", false},
      {"..", false},
      {"..\\victim", false},
      {"a/b", false},
      {"C:x", false},
      {"a\tb", false},
      {"what?", false},
      {"a*", false},
      {"\"q\"", false},
      {"<b>", false},
      {"a|b", false},
      {"name.", false},
      {"name ", false},
      {"con", false},
      {"NUL.htm", false},
      {"com1", false},
      {"LPT9.txt", false},
      {"aux .htm", false},
      {"com0", true},
      {"console", true},
      {"NUL   ", false},
      {"Con .", false},
      {"COM1 .htm", false},
      {"lpt1. .txt", false},
      {"com\xC2\xB9", false},
      {"LPT\xC2\xB2.htm", false},
      {"com\xC2\xB4", true},
      {"nul_2", true},
  };
  for (const auto& c : cases) EXPECT_EQ(tsl::IsSafeFileName(c.name), c.safe) << c.name;
}

TEST(SafeNames, AnExtensionIsADotAndLettersOrDigits) {
  const struct {
    const char* extension;
    bool safe;
  } cases[] = {
      {".htm", true},
      {".html", true},
      {".H2", true},
      {"htm", false},
      {".", false},
      {"", false},
      {"\\..\\..\\victim.txt", false},
      {".htm\\x", false},
      {".h.t", false},
      {".ht m", false},
      {".htm:s", false},
      {".abcdefghijklmnop", true},
      {".abcdefghijklmnopq", false},
  };
  for (const auto& c : cases) EXPECT_EQ(tsl::IsSafeExtension(c.extension), c.safe) << c.extension;
}

// Only the last part's extension goes: a dot in a folder's name is no
// extension, and the catalogue "Sales.old.tsc" has the folder "Sales.old".
TEST(PathParts, WithoutExtensionDropsOnlyTheLastPartsExtension) {
  const struct {
    const char* path;
    const char* without;
  } cases[] = {
      {"E:\\work\\doc.tsl", "E:\\work\\doc"},
      {"E:\\work\\Sales.old.tsc", "E:\\work\\Sales.old"},
      {"E:\\work.d\\doc", "E:\\work.d\\doc"},
      {"E:/work.d/doc", "E:/work.d/doc"},
      {"E:\\work.d/doc.htm", "E:\\work.d/doc"},
      {"doc.tsl", "doc"},
      {"doc", "doc"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(tsl::WithoutExtension(c.path), c.without) << c.path;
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

TEST_F(FolderRelations, RootsAndTheFoldersToKeepAreNeverCleared) {
  const std::string proj = scratch_.file("proj");
  ASSERT_TRUE(CreateDirectoryA(scratch_.file("out").c_str(), nullptr));
  const std::vector<std::string> kept = {proj, scratch_.file("nowhere")};
  const struct {
    std::string output;
    tsl::ClearingRefusal refusal;
    std::string kept;
  } cases[] = {
      {"C:\\", tsl::ClearingRefusal::kRoot, ""},
      {"C:", tsl::ClearingRefusal::kRoot, ""},
      {"\\\\server\\share\\", tsl::ClearingRefusal::kRoot, ""},
      {"", tsl::ClearingRefusal::kRoot, ""},
      {proj, tsl::ClearingRefusal::kHoldsKept, proj},
      {proj + "\\docs\\..\\", tsl::ClearingRefusal::kHoldsKept, proj},
      {"\\\\?\\" + proj, tsl::ClearingRefusal::kHoldsKept, proj},
      {proj + "\\.", tsl::ClearingRefusal::kHoldsKept, proj},
      {scratch_.path(), tsl::ClearingRefusal::kHoldsKept, proj},
      // Inside a folder to keep is where outputs usually lie.
      {proj + "\\docs", tsl::ClearingRefusal::kNone, ""},
      {scratch_.file("out"), tsl::ClearingRefusal::kNone, ""},
      {scratch_.file("not there yet"), tsl::ClearingRefusal::kNone, ""},
      {"\\\\server\\share\\out", tsl::ClearingRefusal::kNone, ""},
  };
  for (const auto& c : cases) {
    const tsl::ClearingVerdict verdict = tsl::MayClearFolder(c.output.c_str(), kept);
    EXPECT_EQ(verdict.refusal, c.refusal) << c.output;
    EXPECT_EQ(verdict.kept, c.kept) << c.output;
  }
}

// A build clears only what a build made: a folder it marked when it made
// or cleared it, an empty one, or one that holds nothing but such folders
// (a master's output holding its slaves'). Anything else may be the
// author's own.
TEST_F(FolderRelations, OnlyWhatABuildMadeIsCleared) {
  struct Entry {
    const char* path;  // below the case's folder; a trailing '\\' makes a folder
    bool mark;         // the build's mark inside that folder
  };
  const struct {
    const char* name;
    std::vector<Entry> entries;
    bool mayClear;
  } cases[] = {
      {"empty", {}, true},
      {"marked", {{"page.htm", false}, {"old\\", false}, {"", true}}, true},
      {"marked, with what the author added since", {{"", true}, {"notes.doc", false}}, true},
      {"a file of the author's", {{"notes.doc", false}}, false},
      {"an unmarked folder holding files", {{"old\\page.htm", false}}, false},
      {"only marked folders", {{"slave\\", true}, {"slave\\page.htm", false}}, true},
      {"a marked folder beside a file", {{"slave\\", true}, {"notes.doc", false}}, false},
      {"a dot folder that clearing leaves", {{".svn\\entries", false}}, true},
      {"the mark one level down only", {{"a\\b\\", true}, {"a\\x.txt", false}}, false},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = scratch_.file("case" + std::to_string(++number));
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    for (const Entry& entry : c.entries) {
      const std::string path = folder + "\\" + entry.path;
      const size_t cut = path.find_last_of('\\');
      ASSERT_TRUE(CreatePath(path.substr(0, cut).c_str()));
      if (cut + 1 < path.size()) {
        ASSERT_TRUE(tsltest::WriteFileBytes(path, "x"));
      }
      if (entry.mark) {
        ASSERT_TRUE(tsl::MarkBuildOutput(path.substr(0, cut).c_str()));
      }
    }
    EXPECT_EQ(tsl::HoldsOnlyBuildOutput(folder.c_str()), c.mayClear);
    EXPECT_EQ(tsl::MayClearFolder(folder.c_str(), {scratch_.file("proj")}).refusal,
              c.mayClear ? tsl::ClearingRefusal::kNone : tsl::ClearingRefusal::kNotOutput);
  }
  // The mark is a file of its own that clearing takes with the rest.
  const std::string marked = scratch_.file("case2");
  EXPECT_TRUE(tsltest::FileExists(marked + "\\" + tsl::kBuildOutputMarkName));
  EXPECT_EQ(DeleteDirectory(marked.c_str()), 1);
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

// A set of known folders answers for what lies in them however the path
// names it: through the folder, a folder below, a drive mapped onto it or a
// link to it; not for what lies beside or above them, nor for a name that
// is not there. A set made through the mapped drive knows the folder by its
// plain name too.
TEST_F(FolderRelations, AFolderSetHoldsWhatLiesInItsFoldersHoweverItIsNamed) {
  const std::string proj = scratch_.file("proj");
  ASSERT_TRUE(tsltest::WriteFileBytes(proj + "\\docs\\page.htm", "page"));
  ASSERT_TRUE(tsltest::WriteFileBytes(scratch_.file("other\\note.txt"), "note"));
  ASSERT_TRUE(tsltest::WriteFileBytes(scratch_.file("top.txt"), "top"));
  tsltest::MappedDrive mapped(proj);
  ASSERT_FALSE(mapped.drive().empty());
  tsltest::FolderLink link(scratch_.file("alias"), proj);
  ASSERT_TRUE(link.ok());
  const struct {
    std::string path;
    bool held;
  } cases[] = {
      {proj + "\\docs\\page.htm", true},
      {proj + "\\docs", true},
      {proj, true},
      {mapped.drive() + "\\docs\\page.htm", true},
      {scratch_.file("alias\\docs\\page.htm"), true},
      {scratch_.file("other\\note.txt"), false},
      {scratch_.file("top.txt"), false},
      {scratch_.path(), false},
      {proj + "\\docs\\missing.htm", false},
  };
  const tsl::FolderSet set({scratch_.file("missing"), proj});
  // Asked twice: what the set learns of its folders at the first question
  // gives the same answers at the second.
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) EXPECT_EQ(set.Holds(c.path.c_str()), c.held) << c.path << ", round " << round;
  }
  const tsl::FolderSet throughDrive({mapped.drive() + "\\"});
  EXPECT_TRUE(throughDrive.Holds((proj + "\\docs\\page.htm").c_str()));
  EXPECT_TRUE(throughDrive.Holds(scratch_.file("alias\\docs\\page.htm").c_str()));
  EXPECT_FALSE(throughDrive.Holds(scratch_.file("top.txt").c_str()));
}

}  // namespace

// Deleting, creating and copying folder trees.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/files/folder_clearing.h"
#include "common/files/kept_folders.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace {

using tsltest::FileExists;
using tsltest::ReadFileBytes;
using tsltest::WriteFileBytes;

// A small tree: two files, a subfolder with a file, and a ".svn" folder.
void MakeTree(const std::string& root) {
  ASSERT_TRUE(CreatePath(root.c_str()));
  ASSERT_TRUE(WriteFileBytes(root + "\\a.htm", "a"));
  ASSERT_TRUE(WriteFileBytes(root + "\\.hidden.txt", "dot file"));
  ASSERT_TRUE(CreatePath((root + "\\img\\deep").c_str()));
  ASSERT_TRUE(WriteFileBytes(root + "\\img\\b.gif", "GIF"));
  ASSERT_TRUE(WriteFileBytes(root + "\\img\\deep\\c.gif", "GIF2"));
  ASSERT_TRUE(CreatePath((root + "\\.svn").c_str()));
  ASSERT_TRUE(WriteFileBytes(root + "\\.svn\\entries", "svn"));
}

TEST(CreatePath, CreatesEveryMissingFolder) {
  tsltest::TempDir temp;
  std::string before(MAX_PATH, '\0');
  before.resize(GetCurrentDirectoryA(MAX_PATH, before.data()));
  struct Case {
    std::string path;
  } cases[] = {{temp.file("one")}, {temp.file("a\\b\\c")}, {temp.file("x/y/z")}, {temp.file("t\\u\\")}, {temp.file("a\\b")}};  // already there
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(CreatePath(c.path.c_str()), 1);
    DWORD attributes = GetFileAttributesA(c.path.c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }
  std::string after(MAX_PATH, '\0');
  after.resize(GetCurrentDirectoryA(MAX_PATH, after.data()));
  EXPECT_EQ(after, before);

  // A file in the way cannot become a folder.
  ASSERT_TRUE(WriteFileBytes(temp.file("file"), "x"));
  EXPECT_EQ(CreatePath(temp.file("file\\sub").c_str()), 0);
  EXPECT_EQ(CreatePath(""), 0);
}

// A path that cannot be made says why, for the message that names it: the
// reason of the first folder that could not be made.
TEST(CreatePath, APathThatCannotBeMadeKeepsTheReason) {
  tsltest::TempDir temp;
  ASSERT_TRUE(WriteFileBytes(temp.file("file"), "x"));
  const struct {
    const char* what;
    std::string path;
    DWORD reason;
  } cases[] = {
      {"a file of its name", temp.file("file"), ERROR_ALREADY_EXISTS},
      {"a file in its way", temp.file("file\\sub\\deeper"), ERROR_ALREADY_EXISTS},
      {"no path", "", ERROR_PATH_NOT_FOUND},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreatePath(c.path.c_str()), 0);
    EXPECT_EQ(GetLastError(), c.reason);
  }
}

TEST(DeleteDirectory, KeepsDotFoldersAndEmptiesTheRest) {
  tsltest::TempDir temp;
  std::string root = temp.file("out");
  MakeTree(root);
  EXPECT_EQ(DeleteDirectory(root.c_str()), 0);  // .svn is still in it
  EXPECT_TRUE(FileExists(root + "\\.svn\\entries"));
  EXPECT_FALSE(FileExists(root + "\\a.htm"));
  EXPECT_FALSE(FileExists(root + "\\.hidden.txt"));  // only folders are kept by name
  EXPECT_FALSE(FileExists(root + "\\img"));

  // Without a dot folder the whole tree goes; a trailing backslash is fine.
  std::string other = temp.file("other");
  ASSERT_TRUE(CreatePath((other + "\\img\\deep").c_str()));
  ASSERT_TRUE(WriteFileBytes(other + "\\img\\deep\\c.gif", "x"));
  EXPECT_EQ(DeleteDirectory((other + "\\").c_str()), 1);
  EXPECT_FALSE(FileExists(other));

  EXPECT_EQ(DeleteDirectory(temp.file("never there").c_str()), 1);
}

// The roots are told apart by text alone; a deletion is aimed only at
// names that lead nowhere, never at a real drive.
TEST(DeleteDirectory, RefusesRoots) {
  const struct {
    const char* path;
    bool root;
  } cases[] = {
      {"", true},
      {"\\", true},
      {"/", true},
      {"C:", true},
      {"C:\\", true},
      {"C:/", true},
      {"Z:\\", true},
      {"z:\\\\", true},
      {"\\\\server\\share", true},
      {"\\\\server\\share\\", true},
      {"//server", true},
      {"C:\\out", false},
      {"\\\\server\\share\\out", false},
      {"out", false},
      {"C:out", false},
  };
  for (const auto& c : cases) EXPECT_EQ(tsl::IsRootOrEmpty(c.path), c.root) << c.path;

  tsltest::TempDir temp;
  for (const char* harmless : {"", "\\\\tslnoserver\\share", "//tslnoserver"}) {
    EXPECT_EQ(DeleteDirectory(harmless), 0) << harmless;
  }
  EXPECT_EQ(DeleteDirectory(nullptr), 0);
  EXPECT_TRUE(FileExists(temp.path()));
}

TEST(CopyDirectory, CopiesTheTreeWithoutDotFolders) {
  tsltest::TempDir temp;
  std::string source = temp.file("src");
  MakeTree(source);
  std::string destination = temp.file("dest\\nested");
  ASSERT_TRUE(CreatePath(destination.c_str()));
  ASSERT_TRUE(WriteFileBytes(destination + "\\a.htm", "old contents"));

  EXPECT_EQ(CopyDirectory(source.c_str(), destination.c_str()), 0);
  EXPECT_EQ(ReadFileBytes(destination + "\\a.htm"), "a");  // overwritten
  EXPECT_EQ(ReadFileBytes(destination + "\\.hidden.txt"), "dot file");
  EXPECT_EQ(ReadFileBytes(destination + "\\img\\b.gif"), "GIF");
  EXPECT_EQ(ReadFileBytes(destination + "\\img\\deep\\c.gif"), "GIF2");
  EXPECT_FALSE(FileExists(destination + "\\.svn"));

  // A destination created from nothing.
  std::string fresh = temp.file("fresh\\a\\b");
  EXPECT_EQ(CopyDirectory((source + "\\").c_str(), fresh.c_str()), 0);
  EXPECT_EQ(ReadFileBytes(fresh + "\\img\\deep\\c.gif"), "GIF2");
}

// A linked folder that leads back up the tree is not followed: the copy
// would go on until the paths grew too long.
TEST(CopyDirectory, LeavesOutLinkedFolders) {
  tsltest::TempDir temp;
  const std::string source = temp.file("src");
  ASSERT_NE(CreatePath((source + "\\sub").c_str()), 0);
  ASSERT_TRUE(tsltest::WriteFileBytes(source + "\\sub\\a.txt", "a"));
  ASSERT_TRUE(CreateSymbolicLinkA((source + "\\sub\\loop").c_str(), source.c_str(),
                                  SYMBOLIC_LINK_FLAG_DIRECTORY))
      << GetLastError();
  ASSERT_NE(GetFileAttributesA((source + "\\sub\\loop").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);

  const std::string target = temp.file("dst");
  EXPECT_EQ(CopyDirectory(source.c_str(), target.c_str()), 0);
  EXPECT_EQ(tsltest::ReadFileBytes(target + "\\sub\\a.txt"), "a");
  EXPECT_FALSE(FileExists(target + "\\sub\\loop"));
  RemoveDirectoryA((source + "\\sub\\loop").c_str());
}

TEST(CopyDirectory, CountsWhatCouldNotBeCopied) {
  tsltest::TempDir temp;
  std::string source = temp.file("src");
  MakeTree(source);
  std::string destination = temp.file("dest");
  ASSERT_TRUE(CreatePath(destination.c_str()));
  // A file where the "img" folder should go blocks that folder, its file,
  // its subfolder and the subfolder's file; the rest is still copied.
  ASSERT_TRUE(WriteFileBytes(destination + "\\img", "not a folder"));

  EXPECT_EQ(CopyDirectory(source.c_str(), destination.c_str()), 4);
  EXPECT_EQ(ReadFileBytes(destination + "\\a.htm"), "a");
  EXPECT_EQ(ReadFileBytes(destination + "\\.hidden.txt"), "dot file");
  EXPECT_EQ(ReadFileBytes(destination + "\\img"), "not a folder");

  EXPECT_EQ(CopyDirectory(temp.file("missing").c_str(), temp.file("to").c_str()), 1);
}

using tsltest::kListingFault;
using tsltest::ListingStopsShort;

// An author's document in a subfolder whose listing stops before it.
std::string TreeListedShort(const tsltest::TempDir& temp, const char* name) {
  const std::string root = temp.file(name);
  EXPECT_TRUE(CreatePath((root + "\\sub").c_str()));
  EXPECT_TRUE(WriteFileBytes(root + "\\sub\\unlisted.doc", "the author's"));
  return root;
}

// A walk that could not see a whole folder does not answer as if it had:
// the copy is not whole, the clearing and deletion checks cannot vouch for
// what they did not see, and the deletion does not end as if the tree
// were gone.
TEST(FolderWalks, AFolderNotListedToItsEndIsNotTakenForWhole) {
  tsltest::TempDir temp;
  const struct {
    const char* what;
    std::function<bool(const std::string&)> whole;
  } cases[] = {
      {"copy", [](const std::string& root) { return CopyDirectory(root.c_str(), (root + " copy").c_str()) == 0; }},
      {"clearing check", [](const std::string& root) { return tsl::HoldsOnlyBuildOutput(root.c_str()); }},
      {"delete", [](const std::string& root) { return DeleteDirectory(root.c_str()) == 1; }},
      // What the listing did not reach may be a folder the user keeps.
      {"deletion check", [](const std::string& root) { return tsl::FolderMayBeDeletedWhole(root, {}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string root = TreeListedShort(temp, c.what);
    const ListingStopsShort stops;
    EXPECT_FALSE(c.whole(root));
  }
}

// A deletion that meets a folder it cannot list to its end deletes nothing
// more and answers the system's reason, which its caller names beside the
// folder; what it did not see stays.
TEST(DeleteDirectory, StopsAtAFolderItCannotListToItsEndAndSaysWhy) {
  tsltest::TempDir temp;
  const std::string root = TreeListedShort(temp, "out");
  {
    const ListingStopsShort stops;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(DeleteDirectory(root.c_str()), 0);
    EXPECT_EQ(GetLastError(), kListingFault);
  }
  EXPECT_EQ(ReadFileBytes(root + "\\sub\\unlisted.doc"), "the author's");
}

}  // namespace

namespace {

// A file that is not there counts as gone; one that stays (held by a
// program, or a folder of that name) answers false with the system's
// reason and is left as it was.
TEST(RemoveFileIfPresent, TrueOnlyWhenNoFileOfThatNameIsLeft) {
  tsltest::TempDir temp;
  ASSERT_TRUE(WriteFileBytes(temp.file("page.htm"), "page"));
  ASSERT_TRUE(WriteFileBytes(temp.file("held.htm"), "held"));
  ASSERT_TRUE(CreatePath(temp.file("folder.htm").c_str()));
  tsl::FileHandle held(CreateFileA(temp.file("held.htm").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);
  const struct {
    const char* name;
    bool gone;
  } cases[] = {
      {"page.htm", true},
      {"never.htm", true},
      {"no folder\\never.htm", true},
      {"held.htm", false},
      {"folder.htm", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = temp.file(c.name);
    SetLastError(0);
    EXPECT_EQ(tsl::RemoveFileIfPresent(path), c.gone);
    if (!c.gone) {
      EXPECT_NE(GetLastError(), 0u) << "the reason is kept";
      EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << "it stays";
    } else {
      EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
  }
  held.reset();
  EXPECT_EQ(ReadFileBytes(temp.file("held.htm")), "held");
  EXPECT_FALSE(tsl::RemoveFileIfPresent(""));
}

}  // namespace

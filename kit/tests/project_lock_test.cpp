// The lock file beside a kit project that tells other authors who has it
// open: written with the user's name, compared byte for byte, and what an
// author who finds someone else's lock is told.
#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <string>
#include <vector>

#include "kit/panel/panel.h"
#include "kit/tests/kit_box_test.h"

namespace {

using kittest::g_boxes;

std::string UserName() {
  char name[300] = "";
  DWORD size = sizeof(name);
  GetUserNameA(name, &size);
  return name;
}

using ProjectLock = kittest::KitBoxTest;

TEST_F(ProjectLock, TheLockNamesTheUserBesideTheProject) {
  EXPECT_EQ(kit::UserLockPath(project_.c_str()), folder_.file("manual.usr"));
  EXPECT_EQ(kit::UserLockPath("C:\\a.b\\project"), "C:\\a.b\\project.usr");
  std::string why;
  EXPECT_TRUE(kit::WriteUserLockFile(project_.c_str(), &why)) << why;
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("manual.usr")), UserName()) << "the name alone, no line end";
  kit::DeleteUserLockFile(project_.c_str());
  EXPECT_FALSE(tsltest::FileExists(folder_.file("manual.usr")));
}

TEST_F(ProjectLock, OnlyAnotherUsersLockRefuses) {
  const std::string user = UserName();
  std::string otherCase = user;
  for (char& c : otherCase) {
    const unsigned char u = static_cast<unsigned char>(c);
    c = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
  }
  ASSERT_NE(otherCase, user) << "the user's name has letters";
  const struct {
    const char* name;
    bool exists;
    std::string content;
    bool quiet;
    int refused;
    std::vector<std::string> boxes;
  } cases[] = {
      {"no lock", false, "", false, 0, {}},
      {"the user's own lock, left by a crash", true, user, false, 0, {}},
      {"the user's own lock with a line end", true, user + "\r\n", false, 0, {}},
      {"the name in other case is another user", true, otherCase, true, 1, {}},
      {"another user, quietly", true, "someone", true, 1, {}},
      {"another user, told", true, "someone", false, 1, {"Project is currently in use by someone\r\nPlease try again later"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_boxes.clear();
    DeleteFileA(folder_.file("manual.usr").c_str());
    if (c.exists) {
      ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("manual.usr"), c.content));
    }
    EXPECT_EQ(kit::CheckUserLockFile(nullptr, project_.c_str(), false, c.quiet), c.refused);
    EXPECT_EQ(g_boxes, c.boxes);
  }
}

// Closing the project takes away the lock this user's session wrote, and
// nothing else of that name: another user's lock still tells of their
// session, and an author's own file named like the lock is not the kit's.
TEST_F(ProjectLock, ClosingTakesAwayOnlyThisUsersLock) {
  const std::string user = UserName();
  const struct {
    const char* name;
    std::string content;
    bool taken;
  } cases[] = {
      {"the user's own lock", user, true},
      {"the user's own lock with a line end", user + "\r\n", true},
      {"another user's lock", "someone", false},
      {"an author's notes that begin with the user's name", user + "\r\nnotes on the manual\r\n", false},
      {"an empty file", "", false},
  };
  const std::string lock = folder_.file("manual.usr");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(tsltest::WriteFileBytes(lock, c.content));
    kit::DeleteUserLockFile(project_.c_str());
    if (c.taken) {
      EXPECT_FALSE(tsltest::FileExists(lock));
    } else {
      EXPECT_TRUE(tsltest::FileExists(lock));
      EXPECT_EQ(tsltest::ReadFileBytes(lock), c.content);
    }
  }
}

// Opening a project writes this user's lock only where no file stands or
// over a lock: this user's left by a crash, or another user's whom the
// author went past when asked. Anything else of that name is the author's:
// it stays byte for byte, and a box names the file and why the project is
// open without its lock.
TEST_F(ProjectLock, TheLockIsWrittenOnlyOverALock) {
  const std::string user = UserName();
  const std::string lock = folder_.file("manual.usr");
  enum class Stands { kNothing,
                      kFile,
                      kReadOnlyFile,
                      kFolder };
  const struct {
    const char* name;
    Stands stands;
    std::string content;
    const char* refusal;  // a part of the box's reason; null when written
  } cases[] = {
      {"no lock", Stands::kNothing, "", nullptr},
      {"the user's own lock, left by a crash", Stands::kFile, user + "\r\n", nullptr},
      {"another user's lock", Stands::kFile, "someone", nullptr},
      {"an author's notes of that name", Stands::kFile, "Notes on the manual\r\nchapter two\r\n", "not a lock"},
      {"an author's line that names no user", Stands::kFile, "see: chapters.txt", "not a lock"},
      {"an empty file", Stands::kFile, "", "not a lock"},
      {"bytes of a picture", Stands::kFile, std::string("\x89PNG\r\n\x1A\n\0\0", 10), "not a lock"},
      {"another user's lock marked read-only", Stands::kReadOnlyFile, "someone", "read-only"},
      {"a folder of that name", Stands::kFolder, "", "folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_boxes.clear();
    switch (c.stands) {
      case Stands::kNothing: break;
      case Stands::kFile: ASSERT_TRUE(tsltest::WriteFileBytes(lock, c.content)); break;
      case Stands::kReadOnlyFile:
        ASSERT_TRUE(tsltest::WriteFileBytes(lock, c.content));
        ASSERT_TRUE(SetFileAttributesA(lock.c_str(), FILE_ATTRIBUTE_READONLY));
        break;
      case Stands::kFolder: ASSERT_TRUE(CreateDirectoryA(lock.c_str(), nullptr)); break;
    }
    kit::TakeUserLock(nullptr, project_.c_str());
    if (!c.refusal) {
      EXPECT_EQ(g_boxes, std::vector<std::string>{});
      EXPECT_EQ(tsltest::ReadFileBytes(lock), user);
    } else {
      ASSERT_EQ(g_boxes.size(), 1u);
      EXPECT_NE(g_boxes[0].find("\"" + lock + "\""), std::string::npos) << g_boxes[0];
      EXPECT_NE(g_boxes[0].find(c.refusal), std::string::npos) << g_boxes[0];
      const DWORD attributes = GetFileAttributesA(lock.c_str());
      if (c.stands == Stands::kFolder) {
        EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
      } else {
        EXPECT_EQ(tsltest::ReadFileBytes(lock), c.content);
        EXPECT_EQ(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY),
                  c.stands == Stands::kReadOnlyFile);
      }
    }
    SetFileAttributesA(lock.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (c.stands == Stands::kFolder) RemoveDirectoryA(lock.c_str());
    else DeleteFileA(lock.c_str());
  }
}

}  // namespace

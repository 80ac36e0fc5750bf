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
  kit::WriteUserLockFile(project_.c_str());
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

}  // namespace

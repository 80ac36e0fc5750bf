#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "common/files/file_as_read.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace {

using tsltest::TempDir;
using tsltest::WriteFileBytes;

// Sets the file's last write time to the one it had before.
bool PutBackTime(const std::string& path, const FILETIME& time) {
  tsl::FileHandle file(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return false;
  const bool set = SetFileTime(file.get(), nullptr, nullptr, &time) != 0;
  return file.close() && set;
}

// A program that saves over a file it read asks whether another file stands
// there now: one with other bytes (even of the size and time of the file
// read, as a copy keeps them) or one made where there was none. The same
// bytes written again, or no file at all, take nothing from anyone.
TEST(FileAsRead, TellsAnotherFileFromTheOneRead) {
  const std::string read = "<project>the one read</project>\r\n";
  const std::string other = "<project>the one made</project>\r\n";
  ASSERT_EQ(read.size(), other.size());
  const struct {
    const char* what;
    bool presentWhenTaken;
    std::function<bool(const std::string& path)> change;
    bool other;
  } cases[] = {
      {"left as it was", true, [](const std::string&) { return true; }, false},
      {"written again with the same bytes", true, [&](const std::string& p) { return WriteFileBytes(p, read); }, false},
      {"deleted", true, [](const std::string& p) { return DeleteFileA(p.c_str()) != 0; }, false},
      {"a folder made at its name", true,
       [](const std::string& p) { return DeleteFileA(p.c_str()) && CreateDirectoryA(p.c_str(), nullptr); }, false},
      {"written with other bytes", true, [&](const std::string& p) { return WriteFileBytes(p, other + "more"); }, true},
      {"other bytes of the same size and time", true,
       [&](const std::string& p) {
         WIN32_FILE_ATTRIBUTE_DATA before = {};
         return GetFileAttributesExA(p.c_str(), GetFileExInfoStandard, &before) && WriteFileBytes(p, other) &&
                PutBackTime(p, before.ftLastWriteTime);
       },
       true},
      {"cut short", true, [&](const std::string& p) { return WriteFileBytes(p, read.substr(0, 10)); }, true},
      {"still none", false, [](const std::string&) { return true; }, false},
      {"made where there was none", false, [&](const std::string& p) { return WriteFileBytes(p, read); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    const std::string path = folder.file("Guide.tsl");
    if (c.presentWhenTaken) {
      ASSERT_TRUE(WriteFileBytes(path, read));
    }
    const tsl::FileAsRead taken = tsl::FileAsRead::Of(path.c_str());
    ASSERT_TRUE(c.change(path));
    EXPECT_EQ(taken.OtherFileAt(path.c_str()), c.other);
  }
}

}  // namespace

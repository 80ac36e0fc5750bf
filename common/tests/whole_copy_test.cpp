#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/files/temporary_file.h"
#include "common/files/whole_file_writer.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace {

using tsltest::ListFolder;
using tsltest::ReadFileBytes;
using tsltest::TempDir;
using tsltest::WriteFileBytes;

// Larger than any one read of a copy, and no multiple of one, so that a
// copy that stops part way is shorter than its source.
std::string SourceBytes() {
  std::string bytes(200000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

struct Copier {
  const char* name;
  std::function<bool(const std::string& source, const std::string& target)> copy;
  bool targetStands;  // the target holds an older file before the copy
};

const Copier kCopiers[] = {
    {"replacing beside", [](const std::string& s, const std::string& t) { return tsl::CopyWholeFile(s, t); }, true},
    {"replacing through the staging folder",
     [](const std::string& s, const std::string& t) {
       return tsl::CopyWholeFile(s, t, tsl::TemporaryPlace::kStaging);
     },
     true},
    {"made new", [](const std::string& s, const std::string& t) { return tsl::CopyWholeNewFile(s, t); }, false},
    // A name its folder lacks takes the copy through the copy's own handle.
    {"new beside", [](const std::string& s, const std::string& t) { return tsl::CopyWholeFile(s, t); }, false},
    {"new through the staging folder",
     [](const std::string& s, const std::string& t) {
       return tsl::CopyWholeFile(s, t, tsl::TemporaryPlace::kStaging);
     },
     false},
};

constexpr char kOlder[] = "the older picture";

// Runs each copier from `source` and checks that no copy was made: false
// with `reason`, the file there keeps its bytes, and nothing of the copy
// is left beside it (no temporary, no staging folder).
void ExpectNoCopy(const std::string& source, DWORD reason) {
  for (const Copier& c : kCopiers) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string target = dir.file("picture.bmp");
    if (c.targetStands) {
      ASSERT_TRUE(WriteFileBytes(target, kOlder));
    }
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(c.copy(source, target));
    EXPECT_EQ(GetLastError(), reason);
    const std::string after = ReadFileBytes(target);
    if (c.targetStands) {
      EXPECT_TRUE(after == kOlder) << "replaced by " << after.size() << " bytes";
    }
    EXPECT_EQ(ListFolder(dir.path()),
              c.targetStands ? std::vector<std::string>{"picture.bmp"} : std::vector<std::string>{})
        << "nothing of the copy is left";
  }
}

// What reading `path` to its end gives: the error of a refused read (0
// when none was refused), the bytes read and the size the system gave at
// open. False when it could not be opened.
struct Reading {
  DWORD refusal = 0;
  uint64_t read = 0;
  uint64_t size = 0;
};
bool ReadToTheEnd(const std::string& path, Reading* reading) {
  const tsl::FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, 0, nullptr));
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.get(), &size)) return false;
  reading->size = static_cast<uint64_t>(size.QuadPart);
  std::vector<char> buffer(0x10000);
  for (DWORD got = 0;; reading->read += got) {
    if (!ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
      reading->refusal = GetLastError();
      return true;
    }
    if (got == 0) return true;
  }
}

// A source the system will not read to its end is no copy: a copy cut
// where the reading stopped would take the place of a whole file, and a
// later run would keep it as current. The host's own special files stand
// in for a failing disk or a dropped network share, and for a source that
// another program cuts while it is copied: the test's memory, read as a
// file, refuses its first read; a device file of the host ends long before
// the size the system gives it.
TEST(WholeCopy, ASourceTheSystemWillNotReadToItsEndIsNoCopy) {
  const struct {
    const char* name;
    const char* path;
    bool refused;  // a read is refused; else the reads end before the size
  } sources[] = {
      {"a read is refused", "Z:\\proc\\self\\mem", true},
      {"it ends before its size", "Z:\\sys\\devices\\system\\cpu\\online", false},
  };
  for (const auto& s : sources) {
    SCOPED_TRACE(s.name);
    Reading reading;
    ASSERT_TRUE(ReadToTheEnd(s.path, &reading)) << s.path << " cannot be opened: " << GetLastError();
    if (s.refused) {
      ASSERT_NE(reading.refusal, 0u) << s.path << " was read to its end";
    } else {
      ASSERT_EQ(reading.refusal, 0u);
      ASSERT_LT(reading.read, reading.size) << s.path << " gave all its size";
    }
    ExpectNoCopy(s.path, s.refused ? reading.refusal : static_cast<DWORD>(ERROR_HANDLE_EOF));
  }
}

// A source another program holds open without sharing it for reading
// cannot be copied at all; the reason says so.
TEST(WholeCopy, ASourceHeldUnsharedIsNoCopy) {
  TempDir sources;
  const std::string source = sources.file("picture.bmp");
  ASSERT_TRUE(WriteFileBytes(source, SourceBytes()));
  const tsl::FileHandle held(CreateFileA(source.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held.valid());
  ExpectNoCopy(source, ERROR_SHARING_VIOLATION);
}

// A source that can be read is copied byte for byte, with its date: a
// later build compares the dates to see that the copy is current. A range
// in its middle that another handle has locked either stops the copy, with
// the reason, or (where the system lets other handles read a locked range,
// as Wine does) is copied with the rest: never a copy that ends where the
// lock begins.
TEST(WholeCopy, AReadableSourceIsCopiedWholeWithItsDateOrNotAtAll) {
  const std::string bytes = SourceBytes();
  const FILETIME date = {0x12345600u, 0x01c00000u};
  for (const bool locked : {false, true}) {
    for (const Copier& c : kCopiers) {
      SCOPED_TRACE(std::string(locked ? "a range in its middle locked, " : "nobody holds it, ") + c.name);
      TempDir sources;
      TempDir dir;
      const std::string source = sources.file("picture.bmp");
      ASSERT_TRUE(WriteFileBytes(source, bytes));
      const tsl::FileHandle holder(CreateFileA(source.c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                               OPEN_EXISTING, 0, nullptr));
      ASSERT_TRUE(holder.valid());
      ASSERT_TRUE(SetFileTime(holder.get(), nullptr, nullptr, &date));
      if (locked) {
        ASSERT_TRUE(LockFile(holder.get(), 70000, 0, 4096, 0));
      }
      const std::string target = dir.file("picture.bmp");
      if (c.targetStands) {
        ASSERT_TRUE(WriteFileBytes(target, kOlder));
      }
      SetLastError(ERROR_SUCCESS);
      const bool copied = c.copy(source, target);
      const DWORD error = GetLastError();
      EXPECT_TRUE(copied || locked) << error;
      const std::string after = ReadFileBytes(target);
      if (copied) {
        EXPECT_TRUE(after == bytes) << "copied " << after.size() << " bytes of " << bytes.size();
        WIN32_FILE_ATTRIBUTE_DATA copy{};
        ASSERT_TRUE(GetFileAttributesExA(target.c_str(), GetFileExInfoStandard, &copy));
        EXPECT_EQ(CompareFileTime(&copy.ftLastWriteTime, &date), 0);
      } else {
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_LOCK_VIOLATION));
        EXPECT_TRUE(after == (c.targetStands ? kOlder : "")) << "replaced by " << after.size() << " bytes";
      }
      const bool there = copied || c.targetStands;
      EXPECT_EQ(ListFolder(dir.path()), there ? std::vector<std::string>{"picture.bmp"} : std::vector<std::string>{});
      if (locked) {
        EXPECT_TRUE(UnlockFile(holder.get(), 70000, 0, 4096, 0));
      }
    }
  }
}

// A copy keeps its source's marks (hidden, system) but not its read-only
// mark, new or replacing an older file: the copy is the suite's own file,
// which a later copy replaces.
TEST(WholeCopy, ACopyKeepsItsSourcesMarksButNotItsReadOnlyMark) {
  const struct {
    const char* name;
    DWORD source;  // the source's marks
    DWORD copy;    // those the copy has of them
  } cases[] = {
      {"hidden", FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN},
      {"hidden and system", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
      {"read-only", FILE_ATTRIBUTE_READONLY, 0},
      {"none", FILE_ATTRIBUTE_NORMAL, 0},
  };
  constexpr DWORD kMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;
  for (const auto& m : cases) {
    for (const Copier& c : kCopiers) {
      SCOPED_TRACE(std::string(m.name) + ", " + c.name);
      TempDir sources;
      TempDir dir;
      const std::string source = sources.file("picture.bmp");
      ASSERT_TRUE(WriteFileBytes(source, "the picture"));
      ASSERT_TRUE(SetFileAttributesA(source.c_str(), m.source));
      const std::string target = dir.file("picture.bmp");
      if (c.targetStands) {
        ASSERT_TRUE(WriteFileBytes(target, kOlder));
      }
      EXPECT_TRUE(c.copy(source, target)) << GetLastError();
      EXPECT_EQ(ReadFileBytes(target), "the picture");
      const DWORD attributes = GetFileAttributesA(target.c_str());
      ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
      EXPECT_EQ(attributes & kMarks, m.copy) << std::hex << attributes;
      ASSERT_TRUE(SetFileAttributesA(source.c_str(), FILE_ATTRIBUTE_NORMAL));
      ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL));
    }
  }
}

}  // namespace

// A build's writer threads stage their pages in a folder's staging folder
// while the build's own thread saves files there that take the staging
// folder away once it is empty again: no file fails for a staging folder
// taken away between its making and the file's.
TEST(WholeSave, StagedFilesOfTwoThreadsInOneFolderAreAllMade) {
  const tsltest::TempDir dir;
  constexpr int kFiles = 300;
  int keptFailures = 0;
  int leftFailures = 0;
  std::thread writer([&] {
    for (int i = 0; i < kFiles; ++i)
      if (!tsl::SaveWholeFile((dir.path() + "\\kept" + std::to_string(i) + ".htm").c_str(), "page", 4,
                              FILE_ATTRIBUTE_NORMAL, tsl::TemporaryPlace::kStagingKept))
        ++keptFailures;
  });
  for (int i = 0; i < kFiles; ++i)
    if (!tsl::SaveWholeFile((dir.path() + "\\left" + std::to_string(i) + ".htm").c_str(), "copy", 4,
                            FILE_ATTRIBUTE_NORMAL, tsl::TemporaryPlace::kStaging))
      ++leftFailures;
  writer.join();
  EXPECT_EQ(keptFailures, 0);
  EXPECT_EQ(leftFailures, 0);
  for (int i = 0; i < kFiles; ++i) {
    EXPECT_EQ(tsltest::ReadFileBytes(dir.path() + "\\kept" + std::to_string(i) + ".htm"), "page") << i;
    EXPECT_EQ(tsltest::ReadFileBytes(dir.path() + "\\left" + std::to_string(i) + ".htm"), "copy") << i;
  }
}

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/files/temporary_file.h"
#include "common/files/whole_file_writer.h"
#include "common/tests/support/memory_file.h"
#include "common/tests/support/names_made.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/writer_targets.h"
#include "common/win/handles.h"

namespace {

using tsltest::FileExists;
using tsltest::ListFolder;
using tsltest::MemoryFile;
using tsltest::ReadFileBytes;
using tsltest::TempDir;
using tsltest::WriteFileBytes;

// Runs `change` in `folder` and gives the folder back the time it had, as
// a change the folder's time does not show: a listing made before still
// counts as up to date.
void ChangeKeepingFolderTime(const std::string& folder, const std::function<void()>& change) {
  const tsl::FileHandle handle(CreateFileA(folder.c_str(), FILE_WRITE_ATTRIBUTES | FILE_READ_ATTRIBUTES,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  ASSERT_TRUE(handle) << folder;
  FILETIME changed;
  ASSERT_TRUE(GetFileTime(handle.get(), nullptr, nullptr, &changed));
  change();
  EXPECT_TRUE(SetFileTime(handle.get(), nullptr, nullptr, &changed));
}

TEST(BufferedFileWrite, Writers) {
  struct Case {
    const char* name;
    std::function<void(BufferedFile*)> write;
    std::string expected;
  };
  const Case cases[] = {
      {"lines", [](BufferedFile* f) { WriteBufferedLines(f, "a\r\nb"); }, "a\r\nb"},
      {"final line end left out", [](BufferedFile* f) { WriteBufferedLines(f, "a\r\nb\r\n"); },
       "a\r\nb"},
      {"lone CR is a byte", [](BufferedFile* f) { WriteBufferedLines(f, "a\rb"); }, "a\rb"},
      {"only the first line is indented",
       [](BufferedFile* f) {
         f->indent = 4;
         WriteIndentedText(f, "x\r\ny");
       },
       "    x\r\ny"},
      {"line with text",
       [](BufferedFile* f) {
         f->indent = 2;
         WriteBufferedLine(f, "x");
       },
       "  x\r\n"},
      {"empty line", [](BufferedFile* f) { WriteBufferedLine(f, nullptr); }, "\r\n"},
      {"word low byte first", [](BufferedFile* f) { WriteBufferedWord(f, 0x4142); }, "BA"},
      {"bytes", [](BufferedFile* f) { WriteBufferedBytes(f, "xyz", 2); }, "xy"},
      {"string", [](BufferedFile* f) { WriteBufferedString(f, "a b\r\n"); }, "a b\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFile out;
    c.write(out.get());
    EXPECT_EQ(out.text(), c.expected);
    EXPECT_EQ(out.get()->position, c.expected.size());
  }
}

TEST(BufferedFileWrite, TheCallersTextIsNotChanged) {
  MemoryFile out;
  char text[] = "a\r\nb\r\n";
  WriteBufferedLines(out.get(), text);
  EXPECT_STREQ(text, "a\r\nb\r\n");
}

TEST(BufferedFileWrite, MemoryBlockGrowsInSteps) {
  MemoryFile out(1024);
  std::string data;
  for (int i = 0; i < 5000; ++i) data += static_cast<char>('a' + i % 26);
  WriteBufferedString(out.get(), data.c_str());
  EXPECT_EQ(out.get()->memoryCapacity, 5120);
  EXPECT_GE(GlobalSize(out.get()->memory), 5120u);
  EXPECT_EQ(out.text(), data);  // zero-ended right behind the 5000 bytes
  EXPECT_EQ(out.get()->done, 0);
}

// What the project writers do: a pass that only counts, then the real one.
void WriteSample(BufferedFile* file) {
  OpenXmlElement(file, "tessaline-file", "version=\"1\"");
  for (int i = 0; i < 2000; ++i) {
    WriteXmlTag(file, "topic", "title=\"a &#60; b\"", 1);
    WriteIndentedText(file, "text ");
    WriteXmlText(file, "\xE9<>");
    WriteBufferedLine(file, nullptr);
  }
  CloseXmlElement(file);
}

TEST(BufferedFileWrite, CountOnlySizeEqualsWrittenSize) {
  TempDir dir;
  std::string path = dir.file("out.tsl");
  auto file = std::make_unique<BufferedFile>();
  ASSERT_EQ(OpenBufferedFile(file.get(), path.c_str(), GENERIC_WRITE), 1);
  file->countOnly = 1;
  WriteSample(file.get());
  uint32_t counted = file->position;
  EXPECT_GT(counted, 3u * kBufferedFileBytes);
  EXPECT_EQ(GetFileSize(file->handle, nullptr), 0u);  // nothing written yet
  file->countOnly = 0;
  file->position = 0;
  WriteSample(file.get());
  EXPECT_EQ(file->position, counted);
  ASSERT_EQ(CloseBufferedFile(file.get()), 1);
  EXPECT_EQ(ReadFileBytes(path).size(), counted);
}

TEST(BufferedFileWrite, WriteModeReplacesTheFile) {
  TempDir dir;
  std::string path = dir.file("page.htm");
  ASSERT_TRUE(WriteFileBytes(path, "a much longer old content"));
  auto file = std::make_unique<BufferedFile>();
  ASSERT_EQ(OpenBufferedFile(file.get(), path.c_str(), GENERIC_WRITE), 1);
  WriteBufferedString(file.get(), "new");
  ASSERT_EQ(CloseBufferedFile(file.get()), 1);
  EXPECT_EQ(ReadFileBytes(path), "new");
}

class ReplaceMode : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(WriteFileBytes(path_, "old")); }
  TempDir dir_;
  std::string path_ = dir_.file("project.tsl");
  std::string temp_ = dir_.file("project.$$$");
  std::unique_ptr<BufferedFile> file_ = std::make_unique<BufferedFile>();
};

TEST_F(ReplaceMode, OldFileKeptUntilClose) {
  ASSERT_EQ(OpenBufferedFile(file_.get(), path_.c_str(), GENERIC_ALL), 1);
  EXPECT_STREQ(file_->tempPath, temp_.c_str());
  std::string content(40000, 'n');
  WriteBufferedString(file_.get(), content.c_str());
  EXPECT_EQ(ReadFileBytes(path_), "old");
  ASSERT_EQ(CloseBufferedFile(file_.get()), 1);
  EXPECT_EQ(ReadFileBytes(path_), content);
  EXPECT_FALSE(FileExists(temp_));
}

TEST_F(ReplaceMode, PathWithoutExtension) {
  std::string path = dir_.file("notes");
  ASSERT_EQ(OpenBufferedFile(file_.get(), path.c_str(), GENERIC_ALL), 1);
  EXPECT_STREQ(file_->tempPath, dir_.file("notes.$$$").c_str());
  WriteBufferedString(file_.get(), "new");
  ASSERT_EQ(CloseBufferedFile(file_.get()), 1);
  EXPECT_EQ(ReadFileBytes(path), "new");
}

TEST_F(ReplaceMode, AUsersFileWithTheTemporaryNameSurvives) {
  ASSERT_TRUE(WriteFileBytes(temp_, "the user's own"));
  ASSERT_TRUE(WriteFileBytes(dir_.file("project~1.$$$"), "also the user's"));
  ASSERT_EQ(OpenBufferedFile(file_.get(), path_.c_str(), GENERIC_ALL), 1);
  EXPECT_STREQ(file_->tempPath, dir_.file("project~2.$$$").c_str());
  WriteBufferedString(file_.get(), "new");
  ASSERT_EQ(CloseBufferedFile(file_.get()), 1);
  EXPECT_EQ(ReadFileBytes(path_), "new");
  EXPECT_EQ(ReadFileBytes(temp_), "the user's own");
  EXPECT_EQ(ReadFileBytes(dir_.file("project~1.$$$")), "also the user's");
  EXPECT_FALSE(FileExists(dir_.file("project~2.$$$")));
}

TEST_F(ReplaceMode, FailedMoveKeepsOldFileAndReportsFailure) {
  ASSERT_EQ(OpenBufferedFile(file_.get(), path_.c_str(), GENERIC_ALL), 1);
  WriteBufferedString(file_.get(), "new");
  // Another program holds the file open without sharing.
  tsl::FileHandle holder(CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(holder);
  EXPECT_EQ(CloseBufferedFile(file_.get()), 0);
  holder.reset();
  EXPECT_EQ(ReadFileBytes(path_), "old");
  EXPECT_EQ(ReadFileBytes(temp_), "new");
}

TEST_F(ReplaceMode, TargetThatIsAFolderIsNotReplaced) {
  std::string folder = dir_.file("output.htm");
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  ASSERT_EQ(OpenBufferedFile(file_.get(), folder.c_str(), GENERIC_ALL), 1);
  WriteBufferedString(file_.get(), "new");
  EXPECT_EQ(CloseBufferedFile(file_.get()), 0);
  EXPECT_TRUE(GetFileAttributesA(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(ReadFileBytes(dir_.file("output.$$$")), "new");
}

TEST_F(ReplaceMode, FailedWriterKeepsOldFile) {
  ASSERT_EQ(OpenBufferedFile(file_.get(), path_.c_str(), GENERIC_ALL), 1);
  for (int i = 0; i <= kXmlElementDepth; ++i) OpenXmlElement(file_.get(), "deep", nullptr);
  for (int i = 0; i <= kXmlElementDepth; ++i) CloseXmlElement(file_.get());
  EXPECT_EQ(CloseBufferedFile(file_.get()), 0);
  EXPECT_EQ(ReadFileBytes(path_), "old");
}

// A file marked read-only is not saved over by any writer, though the
// system (Wine run as root) would let it be: the open is refused with
// ERROR_FILE_READ_ONLY before anything is written, the file keeps its
// bytes and nothing is left beside it. A file that may be replaced, and
// one that is not there, are written as ever.
TEST(ReadOnlyTarget, IsRefusedByEveryWritingModeAndKeepsItsBytes) {
  enum class Target { kReadOnly,
                      kNormal,
                      kMissing };
  const struct {
    const char* name;
    Target target;
  } targets[] = {{"read-only", Target::kReadOnly}, {"normal", Target::kNormal}, {"missing", Target::kMissing}};
  const struct {
    const char* name;
    DWORD mode;
  } modes[] = {{"created anew", GENERIC_WRITE}, {"replaced", GENERIC_ALL}, {"a whole page", kWriteWholePage}};
  for (const auto& t : targets) {
    for (const auto& m : modes) {
      SCOPED_TRACE(std::string(t.name) + ", " + m.name);
      TempDir dir;
      const std::string path = dir.file("Harbour.htm");
      if (t.target != Target::kMissing) {
        ASSERT_TRUE(WriteFileBytes(path, "old page"));
      }
      if (t.target == Target::kReadOnly) {
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
      }
      auto file = std::make_unique<BufferedFile>();
      SetLastError(ERROR_SUCCESS);
      const int opened = OpenBufferedFile(file.get(), path.c_str(), m.mode);
      if (t.target == Target::kReadOnly) {
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_READ_ONLY));
        EXPECT_EQ(ReadFileBytes(path), "old page");
        EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"Harbour.htm"}) << "nothing beside it";
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
        continue;
      }
      ASSERT_EQ(opened, 1);
      WriteBufferedString(file.get(), "new page");
      ASSERT_EQ(CloseBufferedFile(file.get()), 1);
      EXPECT_EQ(ReadFileBytes(path), "new page");
      EXPECT_TRUE(tsl::RemoveStagingFolder(dir.path()));
      EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"Harbour.htm"});
    }
  }
}

// The move that puts a finished file in place asks again: a file marked
// read-only while the new one was written keeps its bytes, and the
// finished file is left for its writer to remove.
TEST(ReadOnlyTarget, IsNotReplacedByAFinishedFile) {
  TempDir dir;
  const std::string path = dir.file("project.tsl");
  ASSERT_TRUE(WriteFileBytes(path, "old"));
  for (const DWORD mode : {static_cast<DWORD>(GENERIC_ALL), kWriteWholePage}) {
    SCOPED_TRACE(mode);
    auto file = std::make_unique<BufferedFile>();
    ASSERT_EQ(OpenBufferedFile(file.get(), path.c_str(), mode), 1);
    WriteBufferedString(file.get(), "new");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CloseBufferedFile(file.get()), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_READ_ONLY));
    EXPECT_EQ(ReadFileBytes(path), "old");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    if (file->tempPath[0]) (void)DeleteFileA(file->tempPath);
  }
  // The same through the helper itself, for writers of their own.
  const std::string finished = dir.file("finished.$$$");
  ASSERT_TRUE(WriteFileBytes(finished, "new"));
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(tsl::ReplaceWithTemporary(finished, path.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_READ_ONLY));
  EXPECT_EQ(ReadFileBytes(path), "old");
  EXPECT_EQ(ReadFileBytes(finished), "new");
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
}

// A page new when it was opened is put in place without a look at its
// name; a file that took the name while the page was written (the
// folder's time kept, so the folder's listing still misses it) is still
// treated as an old page: one marked read-only keeps its bytes and the
// page fails, any other is replaced.
TEST(NewWholePage, AFileThatTookTheNewPagesNameMeanwhileIsTreatedAsAnOldPage) {
  for (const bool readOnly : {true, false}) {
    SCOPED_TRACE(readOnly ? "read-only" : "normal");
    TempDir dir;
    const std::string path = dir.file("Harbour.htm");
    auto file = std::make_unique<BufferedFile>();
    // A page before it, as in a build: the folder is listed and its
    // staging folder made.
    ASSERT_EQ(OpenBufferedFile(file.get(), dir.file("First.htm").c_str(), kWriteWholePage), 1);
    WriteBufferedString(file.get(), "first");
    ASSERT_EQ(CloseBufferedFile(file.get()), 1);
    ASSERT_EQ(OpenBufferedFile(file.get(), path.c_str(), kWriteWholePage), 1);
    WriteBufferedString(file.get(), "new");
    ChangeKeepingFolderTime(dir.path(), [&] {
      ASSERT_TRUE(WriteFileBytes(path, "old"));
      if (readOnly) {
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
      }
    });
    if (HasFatalFailure()) return;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CloseBufferedFile(file.get()), readOnly ? 0 : 1);
    if (readOnly) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_READ_ONLY));
    }
    EXPECT_EQ(ReadFileBytes(path), readOnly ? "old" : "new");
    EXPECT_FALSE(FileExists(file->tempPath)) << "a page that failed leaves nothing of itself";
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(tsl::RemoveStagingFolder(dir.path()));
  }
}

// The writers that hold their content in memory or copy it from another
// file save through one helper: a file marked read-only keeps its bytes
// and is reported as such, a failed save leaves the old file as it was,
// and nothing is left beside the target either way.
TEST(WholeFileWriter, SavesAndCopiesWholeOrNotAtAll) {
  using tsltest::TargetKind;
  const struct {
    const char* name;
    std::function<bool(const std::string& source, const std::string& target)> write;
    DWORD sourceAttributes;  // the copy's source
    bool sourceMissing;
  } writers[] = {
      {"saved", [](const std::string&, const std::string& t) { return tsl::SaveWholeFile(t, "new content"); }, 0,
       false},
      {"saved hidden",
       [](const std::string&, const std::string& t) {
         return tsl::SaveWholeFile(t, "new content", FILE_ATTRIBUTE_HIDDEN);
       },
       0, false},
      {"copied", [](const std::string& s, const std::string& t) { return tsl::CopyWholeFile(s, t); },
       FILE_ATTRIBUTE_NORMAL, false},
      {"copied from a read-only file",
       [](const std::string& s, const std::string& t) { return tsl::CopyWholeFile(s, t); }, FILE_ATTRIBUTE_READONLY,
       false},
      {"copied from a missing file",
       [](const std::string& s, const std::string& t) { return tsl::CopyWholeFile(s, t); }, 0, true},
  };
  for (const tsltest::WriterTarget& t : tsltest::kWriterTargets) {
    for (const auto& w : writers) {
      SCOPED_TRACE(std::string(t.name) + ", " + w.name);
      TempDir dir;
      TempDir sources;
      const std::string source = sources.file("new.txt");
      if (!w.sourceMissing) {
        ASSERT_TRUE(WriteFileBytes(source, "new content"));
        if (w.sourceAttributes) {
          ASSERT_TRUE(SetFileAttributesA(source.c_str(), w.sourceAttributes));
        }
      }
      const std::string path = dir.file("notes.txt");
      ASSERT_TRUE(tsltest::PlaceTarget(path, t.kind, "old"));
      SetLastError(ERROR_SUCCESS);
      const bool done = w.write(source, path);
      const DWORD error = GetLastError();
      const bool expected = !w.sourceMissing && t.kind != TargetKind::kReadOnly;
      EXPECT_EQ(done, expected);
      if (expected) {
        EXPECT_EQ(ReadFileBytes(path), "new content");
        const DWORD attributes = GetFileAttributesA(path.c_str());
        EXPECT_EQ((attributes & FILE_ATTRIBUTE_HIDDEN) != 0, std::string(w.name) == "saved hidden");
        EXPECT_EQ(attributes & FILE_ATTRIBUTE_READONLY, 0u) << "the copy is the suite's own file";
      } else if (t.kind == TargetKind::kReadOnly) {
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_READ_ONLY));
        EXPECT_EQ(ReadFileBytes(path), "old");
      } else {
        EXPECT_NE(error, static_cast<DWORD>(ERROR_SUCCESS)) << "the reason is kept";
        if (t.kind == TargetKind::kNormal) {
          EXPECT_EQ(ReadFileBytes(path), "old");
        }
      }
      const bool there = expected || t.kind != TargetKind::kMissing;
      EXPECT_EQ(ListFolder(dir.path()), there ? std::vector<std::string>{"notes.txt"} : std::vector<std::string>{})
          << "nothing beside it";
      tsltest::ReleaseTarget(path);
      tsltest::ReleaseTarget(source);
    }
  }
  // A folder that is not there: nothing is made, and the reason is kept.
  TempDir dir;
  const std::string source = dir.file("new.txt");
  ASSERT_TRUE(WriteFileBytes(source, "new content"));
  for (const bool copy : {false, true}) {
    SetLastError(ERROR_SUCCESS);
    const std::string path = dir.file("gone\\notes.txt");
    EXPECT_FALSE(copy ? tsl::CopyWholeFile(source, path) : tsl::SaveWholeFile(path, "new content")) << copy;
    EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << copy;
    EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"new.txt"}) << copy;
  }
}

// A new file copied in: it takes its name only once whole, by a rename,
// so a copy stopped part way never leaves a cut file under the name, and
// a file already standing there keeps its bytes. Whatever the outcome,
// nothing of the copy's is left beside it.
TEST(WholeFileWriter, NewCopyTakesItsNameWholeAndNeverOverAnother) {
  using tsltest::TargetKind;
  const struct {
    const char* name;
    TargetKind target;
    bool sourceMissing;
    bool copied;
    DWORD error;  // when not copied; 0: any reason but success
  } cases[] = {
      {"nothing stands there", TargetKind::kMissing, false, true, 0},
      {"a file stands there", TargetKind::kNormal, false, false, ERROR_FILE_EXISTS},
      {"a read-only file stands there", TargetKind::kReadOnly, false, false, ERROR_FILE_EXISTS},
      {"the source is not there", TargetKind::kMissing, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    TempDir sources;
    const std::string source = sources.file("new.txt");
    if (!c.sourceMissing) {
      ASSERT_TRUE(WriteFileBytes(source, "new content"));
    }
    const std::string path = dir.file("notes.txt");
    ASSERT_TRUE(tsltest::PlaceTarget(path, c.target, "old"));
    bool done = false;
    DWORD error = ERROR_SUCCESS;
    const tsltest::NamesMade made = tsltest::NamesMadeDuring(dir.path(), [&] {
      SetLastError(ERROR_SUCCESS);
      done = tsl::CopyWholeNewFile(source, path);
      error = GetLastError();
    });
    EXPECT_EQ(done, c.copied);
    if (c.copied) {
      EXPECT_EQ(ReadFileBytes(path), "new content");
    } else if (c.error) {
      EXPECT_EQ(error, c.error);
    } else {
      EXPECT_NE(error, static_cast<DWORD>(ERROR_SUCCESS)) << "the reason is kept";
    }
    if (c.target != TargetKind::kMissing) {
      EXPECT_EQ(ReadFileBytes(path), "old");
    }
    ASSERT_TRUE(made.watched);
    for (const std::string& name : made.created) EXPECT_NE(name, "notes.txt") << "only a file complete takes the name";
    const bool there = c.copied || c.target != TargetKind::kMissing;
    EXPECT_EQ(ListFolder(dir.path()), there ? std::vector<std::string>{"notes.txt"} : std::vector<std::string>{})
        << "nothing beside it";
    tsltest::ReleaseTarget(path);
  }
}

// A build's page: written beside in the folder's staging folder and put in
// place only whole, so a reader, a stopped build or a full disk finds the
// old page or the new one, never a cut or empty one.
struct WholePageCase {
  const char* name;
  const char* old;       // the page before; null: none
  bool diskFull;         // every write fails after the first 16 KB of the new page
  const char* expected;  // the page after close; null: none
};

class WholePage : public ::testing::TestWithParam<WholePageCase> {};

TEST_P(WholePage, IsReplacedWholeOrNotAtAll) {
  const WholePageCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.file("Harbour.htm");
  if (c.old) {
    ASSERT_TRUE(WriteFileBytes(path, c.old));
  }
  auto file = std::make_unique<BufferedFile>();
  ASSERT_EQ(OpenBufferedFile(file.get(), path.c_str(), kWriteWholePage), 1);
  const std::string page(40000, 'n');
  // The first 16 KB go out: they differ from any old page from the first
  // byte on, so the page is written in the staging folder from here.
  WriteBufferedBytes(file.get(), page.data(), kBufferedFileBytes);
  EXPECT_EQ(std::string(file->tempPath).rfind(dir.file(".tessaline-new\\"), 0), 0u) << file->tempPath;
  if (c.diskFull) {
    // The disk takes no more: the handle the page is written through
    // refuses every write.
    tsl::FileHandle(file->handle).reset();
    file->handle = CreateFileA(file->tempPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file->handle, INVALID_HANDLE_VALUE);
  }
  WriteBufferedString(file.get(), page.c_str() + kBufferedFileBytes);
  // Until the close the page is what it was.
  EXPECT_EQ(FileExists(path), c.old != nullptr);
  if (c.old) {
    EXPECT_EQ(ReadFileBytes(path), c.old);
  }
  EXPECT_EQ(CloseBufferedFile(file.get()), c.diskFull ? 0 : 1);
  if (c.expected) {
    EXPECT_EQ(ReadFileBytes(path), std::string(c.expected) == "new" ? page : std::string(c.expected));
  } else {
    EXPECT_FALSE(FileExists(path));
  }
  EXPECT_FALSE(FileExists(file->tempPath));
  EXPECT_TRUE(tsl::RemoveStagingFolder(dir.path()));
  EXPECT_EQ(ListFolder(dir.path()), c.expected ? std::vector<std::string>{"Harbour.htm"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(, WholePage,
                         ::testing::Values(WholePageCase{"ReplacesAnOldPage", "old page", false, "new"},
                                           WholePageCase{"MakesANewPage", nullptr, false, "new"},
                                           WholePageCase{"FullDiskKeepsTheOldPage", "old page", true, "old page"},
                                           WholePageCase{"FullDiskMakesNoPage", nullptr, true, nullptr}),
                         [](const ::testing::TestParamInfo<WholePageCase>& info) { return info.param.name; });

// What a stopped build left in a staging folder goes with it; a file of
// another kind keeps the folder.
// The staging folder the first page made is taken as found by the pages
// after it; one removed meanwhile (a sweep, an author) is made again,
// hidden, and no page fails for it.
TEST(WholePageStaging, IsMadeAgainWhenRemovedBetweenPages) {
  TempDir dir;
  const std::string staging = dir.file(".tessaline-new");
  for (const char* name : {"First.htm", "Second.htm", "Third.htm"}) {
    SCOPED_TRACE(name);
    BufferedFile file;
    ASSERT_EQ(OpenBufferedFile(&file, dir.file(name).c_str(), kWriteWholePage), 1);
    EXPECT_EQ(std::string(file.tempPath).rfind(staging + "\\", 0), 0u) << file.tempPath;
    EXPECT_TRUE(GetFileAttributesA(staging.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    WriteBufferedString(&file, name);
    ASSERT_EQ(CloseBufferedFile(&file), 1);
    EXPECT_EQ(ReadFileBytes(dir.file(name)), name);
    if (std::string(name) == "First.htm") {
      ASSERT_TRUE(tsl::RemoveStagingFolder(dir.path()));
    }
  }
  EXPECT_TRUE(tsl::RemoveStagingFolder(dir.path()));
  EXPECT_EQ(ListFolder(dir.path()), (std::vector<std::string>{"First.htm", "Second.htm", "Third.htm"}));
}

TEST(WholePageStaging, LeftoversAreRemovedAndNothingElse) {
  TempDir dir;
  const std::string staging = dir.file(".tessaline-new");
  ASSERT_TRUE(CreateDirectoryA(staging.c_str(), nullptr));
  ASSERT_TRUE(WriteFileBytes(staging + "\\Harbour.htm.$$$", "cut"));
  ASSERT_TRUE(WriteFileBytes(staging + "\\mine.txt", "an author's"));
  EXPECT_FALSE(tsl::RemoveStagingFolder(dir.path()));
  EXPECT_EQ(ListFolder(staging), std::vector<std::string>{"mine.txt"});
  ASSERT_TRUE(DeleteFileA((staging + "\\mine.txt").c_str()));
  EXPECT_TRUE(tsl::RemoveStagingFolder(dir.path()));
  EXPECT_FALSE(FileExists(staging));
}

// A page of three buffers' length whose bytes all differ from their
// neighbours', so that a byte compared or copied from the wrong place shows.
std::string ThreeBufferPage() {
  std::string page;
  for (int i = 0; i < 40000; ++i) page += static_cast<char>('a' + (i * 7 + i / 26) % 26);
  return page;
}

std::string WithByteChanged(std::string page, size_t at) {
  page[at] = '#';
  return page;
}

struct FileIdentity {
  DWORD volume = 0, high = 0, low = 0;
  ULONGLONG written = 0;
  bool operator==(const FileIdentity& other) const {
    return volume == other.volume && high == other.high && low == other.low;
  }
};

FileIdentity IdentityOf(const std::string& path) {
  FileIdentity identity;
  const tsl::FileHandle file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (file && GetFileInformationByHandle(file.get(), &info)) {
    identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow,
                (static_cast<ULONGLONG>(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime};
  }
  return identity;
}

ULONGLONG Now() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// A build's page written over its namesake: bytes that come out the same
// leave the old file standing (the same file, nothing staged), its time set
// to now so that the build counts it as written; a difference anywhere
// gives the new page whole; a page given up while it still agreed leaves
// the old one.
struct SamePageCase {
  const char* name;
  std::string old;
  std::string fresh;       // the new page's bytes
  bool kept;               // the old file stands for the new page
  bool discarded = false;  // the writer gives the page up before its close
};

class SamePage : public ::testing::TestWithParam<SamePageCase> {};

TEST_P(SamePage, IsKeptAndAnyDifferenceIsWritten) {
  const SamePageCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.file("Harbour.htm");
  ASSERT_TRUE(WriteFileBytes(path, c.old));
  // An old time, so that setting it shows.
  {
    const tsl::FileHandle old(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(old);
    const FILETIME past = {0, 30000000};
    EXPECT_TRUE(SetFileTime(old.get(), nullptr, nullptr, &past));
  }
  const FileIdentity before = IdentityOf(path);
  const ULONGLONG start = Now();
  auto file = std::make_unique<BufferedFile>();
  ASSERT_EQ(OpenBufferedFile(file.get(), path.c_str(), kWriteWholePage), 1);
  WriteBufferedBytes(file.get(), c.fresh.data(), static_cast<uint32_t>(c.fresh.size()));
  if (c.discarded) file->done = 1;
  // Until the close the page is what it was.
  EXPECT_EQ(ReadFileBytes(path), c.old);
  EXPECT_EQ(CloseBufferedFile(file.get()), c.discarded ? 0 : 1);
  EXPECT_EQ(ReadFileBytes(path), c.discarded ? c.old : c.fresh);
  const FileIdentity after = IdentityOf(path);
  EXPECT_EQ(after == before, c.kept || c.discarded);
  if (c.kept) {
    EXPECT_GE(after.written, start);
    EXPECT_FALSE(FileExists(dir.file(".tessaline-new")));  // nothing was staged
  }
  if (c.discarded) {
    EXPECT_EQ(after.written, before.written);
  }
  EXPECT_TRUE(tsl::RemoveStagingFolder(dir.path()));
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"Harbour.htm"});
}

INSTANTIATE_TEST_SUITE_P(
    , SamePage,
    ::testing::Values(SamePageCase{"SameBytes", ThreeBufferPage(), ThreeBufferPage(), true},
                      SamePageCase{"SameEmptyPage", "", "", true},
                      SamePageCase{"DifferenceInTheFirstBuffer", ThreeBufferPage(), WithByteChanged(ThreeBufferPage(), 100), false},
                      SamePageCase{"DifferenceInTheSecondBuffer", ThreeBufferPage(), WithByteChanged(ThreeBufferPage(), 30000), false},
                      SamePageCase{"DifferenceInTheLastByte", ThreeBufferPage(), WithByteChanged(ThreeBufferPage(), 39999), false},
                      SamePageCase{"NewPageLonger", ThreeBufferPage(), ThreeBufferPage() + "more", false},
                      SamePageCase{"NewPageShorter", ThreeBufferPage(), ThreeBufferPage().substr(0, 20000), false},
                      SamePageCase{"NewPageEmpty", ThreeBufferPage(), "", false},
                      SamePageCase{"OldPageEmpty", "", ThreeBufferPage(), false},
                      SamePageCase{"GivenUpWhileTheSame", ThreeBufferPage(), ThreeBufferPage().substr(0, 20000), false, true}),
    [](const ::testing::TestParamInfo<SamePageCase>& info) { return info.param.name; });

// Whether a page's name is taken is read from a listing of its folder made
// once; one that is out of date (a page that came or went while the
// folder kept its time) costs a detour, never the page.
TEST(PageFolderListing, OutOfDateStillGivesEachNewPage) {
  TempDir dir;
  const std::string gone = dir.file("Gone.htm");
  const std::string come = dir.file("Come.htm");
  ASSERT_TRUE(WriteFileBytes(gone, "old gone"));
  const auto write = [](const std::string& path, const std::string& text) {
    BufferedFile file;
    return OpenBufferedFile(&file, path.c_str(), kWriteWholePage) == 1 &&
           (WriteBufferedString(&file, text.c_str()), CloseBufferedFile(&file) == 1);
  };
  // The listing is made: Gone.htm is there, Come.htm is not.
  ASSERT_TRUE(write(dir.file("First.htm"), "first"));
  // The folder keeps the time the listing was made at.
  ChangeKeepingFolderTime(dir.path(), [&] {
    ASSERT_TRUE(DeleteFileA(gone.c_str()));
    ASSERT_TRUE(WriteFileBytes(come, "old come"));
  });
  if (HasFatalFailure()) return;
  EXPECT_TRUE(write(gone, "new gone"));
  EXPECT_TRUE(write(come, "new come"));
  EXPECT_EQ(ReadFileBytes(gone), "new gone");
  EXPECT_EQ(ReadFileBytes(come), "new come");
  EXPECT_TRUE(tsl::RemoveStagingFolder(dir.path()));
  EXPECT_EQ(ListFolder(dir.path()), (std::vector<std::string>{"Come.htm", "First.htm", "Gone.htm"}));
}

TEST(BufferedFileDate, OutOfDate) {
  TempDir dir;
  std::string source = dir.file("topic.doc");
  std::string target = dir.file("topic.htm");
  ASSERT_TRUE(WriteFileBytes(source, "s"));
  EXPECT_EQ(IsFileOutOfDate(source.c_str(), target.c_str()), 1);  // no target yet
  ASSERT_TRUE(WriteFileBytes(target, "t"));
  auto setTime = [](const std::string& path, ULONGLONG ticks) {
    const tsl::FileHandle h(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    FILETIME t = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SetFileTime(h.get(), nullptr, nullptr, &t);
  };
  const ULONGLONG kSecond = 10000000;
  const ULONGLONG base = 130000000000000000ULL;
  setTime(source, base + kSecond);
  setTime(target, base);
  EXPECT_EQ(IsFileOutOfDate(source.c_str(), target.c_str()), 1);
  setTime(target, base + kSecond);
  EXPECT_EQ(IsFileOutOfDate(source.c_str(), target.c_str()), 0);
  setTime(target, base + 2 * kSecond);
  EXPECT_EQ(IsFileOutOfDate(source.c_str(), target.c_str()), 0);
  EXPECT_EQ(IsFileOutOfDate(dir.file("gone.doc").c_str(), target.c_str()), 1);
}

}  // namespace

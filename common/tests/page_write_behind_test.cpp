// A build's new pages and copies handed to writer threads: each reaches
// the disk whole under its name, pages and copies of one name in the order
// they were made, every failure is kept with the page (or the copy's
// source) and the reason in the order they were handed over, and a stop
// leaves each file whole in its old or new form.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/files/folder_listing.h"
#include "common/files/page_write_behind.h"
#include "common/files/temporary_file.h"
#include "common/tests/support/taken_name.h"
#include "common/tests/support/test_support.h"

namespace {

// Bytes that tell one page from another and a cut page from a whole one.
std::string PageBytes(const std::string& tag, size_t size) {
  std::string bytes = "<html>" + tag + "|";
  while (bytes.size() + 8 < size) bytes += static_cast<char>('a' + bytes.size() % 26);
  return bytes + "|</html>";
}

// No file is left half made in the page folder's staging folder.
void ExpectNothingStaged(const std::string& folder) {
  const std::string staging = folder + "\\" + tsl::kStagingFolderName;
  if (tsltest::FileExists(staging)) {
    EXPECT_EQ(tsltest::ListFolder(staging), std::vector<std::string>{});
  }
}

// The failures collected are those expected, in their order.
void ExpectFailures(const std::vector<tsl::PageWriteFailure>& failures,
                    const std::vector<tsl::PageWriteFailure>& expected) {
  ASSERT_EQ(failures.size(), expected.size());
  for (size_t i = 0; i < failures.size(); ++i) {
    SCOPED_TRACE(expected[i].path);
    EXPECT_EQ(failures[i].path, expected[i].path);
    EXPECT_EQ(failures[i].source, expected[i].source);
    EXPECT_EQ(failures[i].error, expected[i].error);
    EXPECT_EQ(failures[i].opened, expected[i].opened);
  }
}

TEST(PageWriteBehind, EachPageHandedOverIsInPlaceWholeOnceDrained) {
  struct Case {
    const char* name;
    size_t size;
    bool earlier;  // an earlier build's page of the name is there
  } cases[] = {
      {"empty.htm", 0, false},
      {"small.htm", 2000, false},
      {"beyond one buffer.htm", 3 * kBufferedFileBytes + 17, false},
      {"\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80.htm", 900, false},  // Обзор
      {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.htm", 900, false},      // 日本語
      {"C# 100% &.htm", 900, false},
      {"replaced.htm", 5000, true},
  };
  const tsltest::TempDir dir;
  for (const Case& c : cases) {
    if (c.earlier) {
      ASSERT_TRUE(tsltest::WriteFileBytes(dir.file(c.name), "earlier build"));
    }
  }
  tsl::PageWriteBehind writer;
  for (const Case& c : cases) writer.Write(dir.file(c.name).c_str(), PageBytes(c.name, c.size));
  EXPECT_TRUE(writer.Drain().empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tsltest::ReadFileBytes(dir.file(c.name)), PageBytes(c.name, c.size));
    // The folder's listing knows the page as the build's own.
    EXPECT_TRUE(tsl::ListedInFolder(dir.file(c.name).c_str()));
  }
  ExpectNothingStaged(dir.path());
}

TEST(PageWriteBehind, PagesOfOneNameReachTheDiskInTheOrderMade) {
  const tsltest::TempDir dir;
  const std::string path = dir.file("again.htm");
  tsl::PageWriteBehind writer;
  constexpr int kVersions = 40;
  for (int i = 0; i < kVersions; ++i) {
    writer.Write(path.c_str(), PageBytes("version " + std::to_string(i), 3000));
    // Other pages between, so that other writers are free to take the
    // next version early.
    writer.Write(dir.file("other " + std::to_string(i) + ".htm").c_str(), PageBytes("other", 100));
  }
  EXPECT_TRUE(writer.Drain().empty());
  EXPECT_EQ(tsltest::ReadFileBytes(path), PageBytes("version " + std::to_string(kVersions - 1), 3000));
}

// A step that reads, moves or deletes a page the build made waits for that
// page first, and finds it whole (a page large enough that its writer is
// still at it when the step comes).
// A file the build copies into its output lands in its turn among the
// pages: of the pages and copies of one name, the one handed over last
// stands, whole.
TEST(PageWriteBehind, CopiesAndPagesOfOneNameLandInTheOrderHandedOver) {
  const tsltest::TempDir dir;
  const std::string path = dir.file("logo.gif");
  constexpr int kVersions = 30;
  const size_t copySize = 3 * kBufferedFileBytes;
  tsl::PageWriteBehind writer;
  for (int i = 0; i < kVersions; ++i) {
    const std::string version = "version " + std::to_string(i);
    if (i % 2) {
      const std::string source = dir.file("source " + std::to_string(i) + ".gif");
      ASSERT_TRUE(tsltest::WriteFileBytes(source, PageBytes(version, copySize)));
      writer.Copy(source.c_str(), path.c_str());
    } else {
      writer.Write(path.c_str(), PageBytes(version, 1000));
    }
    // Other pages between, so that other writers are free to take the
    // next version early.
    writer.Write(dir.file("other " + std::to_string(i) + ".htm").c_str(), PageBytes("other", 100));
  }
  EXPECT_TRUE(writer.Drain().empty());
  EXPECT_EQ(tsltest::ReadFileBytes(path), PageBytes("version " + std::to_string(kVersions - 1), copySize));
  ExpectNothingStaged(dir.path());
}

// A copy a writer cannot make is kept with its target, its source and the
// reason, among the pages' failures in the order handed over; what stood
// under its name stays, and nothing of it is left staged.
TEST(PageWriteBehind, AFailedCopyIsKeptWithItsSourceAmongThePagesFailures) {
  const tsltest::TempDir dir;
  const std::string source = dir.file("logo source.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(source, PageBytes("logo", 5000)));
  struct Case {
    std::string path;
    std::string source;  // empty: a page
    bool taken;          // an earlier file marked read-only holds the name
    DWORD error;
  };
  const std::vector<Case> cases = {
      {dir.file("from nowhere.gif"), dir.file("gone.gif"), false, ERROR_FILE_NOT_FOUND},
      {dir.file("fine.gif"), source, false, 0},
      {dir.file("read-only page.htm"), "", true, ERROR_FILE_READ_ONLY},
      {dir.file("read-only.gif"), source, true, ERROR_FILE_READ_ONLY},
      {dir.file("fine.htm"), "", false, 0},
  };
  std::vector<tsl::PageWriteFailure> expected;
  for (const Case& c : cases) {
    if (c.taken) {
      ASSERT_TRUE(tsltest::TakeName(c.path, false));
    }
    if (c.error) expected.push_back({c.path, c.error, !c.source.empty(), c.source});
  }
  tsl::PageWriteBehind writer;
  for (const Case& c : cases) {
    if (c.source.empty())
      writer.Write(c.path.c_str(), PageBytes(c.path, 500));
    else
      writer.Copy(c.source.c_str(), c.path.c_str());
  }
  const std::vector<tsl::PageWriteFailure> failures = writer.Drain();
  ExpectFailures(failures, expected);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.taken) {
      EXPECT_TRUE(tsltest::NameStillTaken(c.path, false));
    } else if (!c.error) {
      EXPECT_EQ(tsltest::ReadFileBytes(c.path), c.source.empty() ? PageBytes(c.path, 500) : PageBytes("logo", 5000));
    } else {
      EXPECT_FALSE(tsltest::FileExists(c.path));
    }
  }
  ExpectNothingStaged(dir.path());
}

TEST(PageWriteBehind, APageWaitedForStandsWholeForItsReader) {
  const tsltest::TempDir dir;
  const std::string path = dir.file("large.xml");
  const std::string bytes = PageBytes("large", 6u << 20);
  tsl::PageWriteBehind writer;
  writer.Write(path.c_str(), bytes);
  writer.WaitFor(path.c_str());
  EXPECT_EQ(tsltest::ReadFileBytes(path), bytes);
  EXPECT_TRUE(writer.Drain().empty());
}

// A writer that cannot put a page in place keeps the page's path and the
// reason; the build collects them in the order it made the pages, and the
// pages between are written all the same.
TEST(PageWriteBehind, FailuresAreKeptWithThePageAndTheReasonInTheOrderMade) {
  const tsltest::TempDir dir;
  struct Case {
    std::string path;
    const char* taken;  // how the name is taken, or null
    bool opened;
    DWORD error;
  };
  const std::vector<Case> cases = {
      {dir.file("missing folder\\page.htm"), nullptr, false, ERROR_PATH_NOT_FOUND},
      {dir.file("fine 1.htm"), nullptr, true, 0},
      {dir.file("read-only.htm"), "file", false, ERROR_FILE_READ_ONLY},
      {dir.file("fine 2.htm"), nullptr, true, 0},
      {dir.file("a folder.htm"), "folder", true, ERROR_ACCESS_DENIED},
  };
  tsl::PageWriteBehind writer;
  std::vector<tsl::PageWriteFailure> expected;
  for (const Case& c : cases) {
    if (c.taken) {
      ASSERT_TRUE(tsltest::TakeName(c.path, std::string(c.taken) == "folder"));
    }
    if (c.error) expected.push_back({c.path, c.error, c.opened, {}});
  }
  for (const Case& c : cases) writer.Write(c.path.c_str(), PageBytes(c.path, 500));
  const std::vector<tsl::PageWriteFailure> failures = writer.Drain();
  ExpectFailures(failures, expected);
  // Collected once: the next collection starts afresh.
  EXPECT_TRUE(writer.Drain().empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.taken) {
      EXPECT_TRUE(tsltest::NameStillTaken(c.path, std::string(c.taken) == "folder"));
    } else if (!c.error) {
      EXPECT_EQ(tsltest::ReadFileBytes(c.path), PageBytes(c.path, 500));
    }
  }
  ExpectNothingStaged(dir.path());
}

// A stopped build drops the pages and copies no writer has begun and waits
// for those being written: every page and copy stands whole, in its
// earlier form or its new one, and nothing is left staged.
TEST(PageWriteBehind, AStopLeavesEveryPageWholeInItsOldOrNewForm) {
  const tsltest::TempDir dir;
  constexpr int kPages = 120;
  const size_t size = 5 * kBufferedFileBytes;
  auto name = [&](int i) { return dir.file("page " + std::to_string(i) + ".htm"); };
  auto copy = [&](int i) { return dir.file("copy " + std::to_string(i) + ".gif"); };
  const std::string source = dir.file("source.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(source, PageBytes("copied", size)));
  for (int i = 0; i < kPages; ++i) {
    ASSERT_TRUE(tsltest::WriteFileBytes(name(i), "earlier build"));
    ASSERT_TRUE(tsltest::WriteFileBytes(copy(i), "earlier build"));
  }
  tsl::PageWriteBehind writer;
  for (int i = 0; i < kPages; ++i) {
    writer.Write(name(i).c_str(), PageBytes(std::to_string(i), size));
    writer.Copy(source.c_str(), copy(i).c_str());
  }
  EXPECT_TRUE(writer.Stop().empty());
  for (int i = 0; i < kPages; ++i) {
    SCOPED_TRACE(i);
    const std::string bytes = tsltest::ReadFileBytes(name(i));
    EXPECT_TRUE(bytes == "earlier build" || bytes == PageBytes(std::to_string(i), size)) << bytes.size();
    const std::string copied = tsltest::ReadFileBytes(copy(i));
    EXPECT_TRUE(copied == "earlier build" || copied == PageBytes("copied", size)) << copied.size();
  }
  ExpectNothingStaged(dir.path());
  // The writers start again for the next pages.
  writer.Write(name(0).c_str(), PageBytes("after the stop", 100));
  EXPECT_TRUE(writer.Drain().empty());
  EXPECT_EQ(tsltest::ReadFileBytes(name(0)), PageBytes("after the stop", 100));
}

TEST(GatherPage, KeepsTheBytesWrittenIntoItBeyondItsFirstBlock) {
  const tsltest::TempDir dir;
  BufferedFile file;
  ASSERT_TRUE(tsl::GatherPage(&file, dir.file("page.htm").c_str()));
  EXPECT_TRUE(tsl::IsGatheringPage(&file));
  const std::string bytes = PageBytes("gathered", 100 * 1024 + 3);
  WriteBufferedBytes(&file, bytes.data(), static_cast<uint32_t>(bytes.size()));
  std::string taken;
  ASSERT_TRUE(tsl::TakeGatheredPage(&file, &taken));
  EXPECT_EQ(taken, bytes);
  EXPECT_FALSE(tsl::IsGatheringPage(&file));
  // Nothing of it reached the disk.
  EXPECT_EQ(tsltest::ListFolder(dir.path()), std::vector<std::string>{});
}

}  // namespace

// A page the build found new when it began it is written without its
// folder being asked again; a file that took its name meanwhile is met at
// the move into place and treated as any page treats its namesake: an
// earlier file is replaced whole, a read-only file or a folder is left as
// it stands and the failure kept with its reason.
TEST(PageWriteBehind, APageFoundNewWhoseNameWasTakenSinceIsPlacedOnlyAfterTheChecks) {
  const tsltest::TempDir dir;
  struct Case {
    const char* name;
    const char* taken;  // what took the name since the page was begun, or null
    DWORD error;
  } cases[] = {
      {"still new.htm", nullptr, 0},
      {"earlier file.htm", "earlier", 0},
      {"read-only.htm", "file", ERROR_FILE_READ_ONLY},
      {"a folder.htm", "folder", ERROR_ACCESS_DENIED},
  };
  std::vector<tsl::PageWriteFailure> expected;
  for (const Case& c : cases) {
    // Begun while the folder held no file of the name: the listing says new.
    ASSERT_FALSE(tsl::ListedInFolder(dir.file(c.name).c_str()));
  }
  for (const Case& c : cases) {
    if (c.taken && std::string(c.taken) == "earlier") {
      ASSERT_TRUE(tsltest::WriteFileBytes(dir.file(c.name), "taken since"));
    } else if (c.taken) {
      ASSERT_TRUE(tsltest::TakeName(dir.file(c.name), std::string(c.taken) == "folder"));
    }
    if (c.error) expected.push_back({dir.file(c.name), c.error, true, {}});
  }
  tsl::PageWriteBehind writer;
  for (const Case& c : cases) writer.Write(dir.file(c.name).c_str(), PageBytes(c.name, 700), true);
  ExpectFailures(writer.Drain(), expected);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.error) {
      EXPECT_TRUE(tsltest::NameStillTaken(dir.file(c.name), std::string(c.taken) == "folder"));
    } else {
      EXPECT_EQ(tsltest::ReadFileBytes(dir.file(c.name)), PageBytes(c.name, 700));
    }
  }
  ExpectNothingStaged(dir.path());
}

// A copy into the folder of the pages leaves the staging folder there for
// the pages of the next pass, as the pages leave it for the build's sweep:
// the collection neither takes it away nor has the next pass make it again.
// Nothing half made is left in it.
TEST(PageWriteBehind, ACopyAmongThePagesLeavesTheirStagingFolderToTheSweep) {
  const tsltest::TempDir sources;
  const tsltest::TempDir site;
  tsl::PageWriteBehind writer;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const std::string n = std::to_string(pass);
    const std::string script = sources.file("script " + n + ".js");
    ASSERT_TRUE(tsltest::WriteFileBytes(script, PageBytes(script, 3000)));
    writer.Write(site.file("page " + n + ".htm").c_str(), PageBytes(n, 2000));
    writer.Copy(script.c_str(), site.file("script " + n + ".js").c_str());
    EXPECT_TRUE(writer.Drain().empty());
    EXPECT_TRUE(tsltest::FileExists(site.file(tsl::kStagingFolderName)));
    ExpectNothingStaged(site.path());
    EXPECT_EQ(tsltest::ReadFileBytes(site.file("page " + n + ".htm")), PageBytes(n, 2000));
    EXPECT_EQ(tsltest::ReadFileBytes(site.file("script " + n + ".js")), PageBytes(script, 3000));
  }
}

// The copies keep their folder's staging folder for the files that follow,
// but once the writers are collected no staging folder of a copy is left:
// a folder of pictures the build empties afterwards can go. (The pages'
// own stays for the build's sweep, as before.)
TEST(PageWriteBehind, NoStagingFolderOfACopyOutlastsTheCollection) {
  const tsltest::TempDir dir;
  const std::string source = dir.file("source.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(source, PageBytes("picture", 3000)));
  const std::string pictures = dir.file("Images");
  ASSERT_TRUE(CreateDirectoryA(pictures.c_str(), nullptr));
  tsl::PageWriteBehind writer;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < 5; ++i) {
      const std::string n = std::to_string(i);
      writer.Copy(source.c_str(), (pictures + "\\picture " + n + ".gif").c_str());
      writer.Write(dir.file("page " + n + ".htm").c_str(), PageBytes(n, 2000));
    }
    EXPECT_TRUE(writer.Drain().empty());
    EXPECT_FALSE(tsltest::FileExists(pictures + "\\" + tsl::kStagingFolderName));
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(tsltest::ReadFileBytes(pictures + "\\picture " + std::to_string(i) + ".gif"),
                PageBytes("picture", 3000));
    }
  }
}

// A run's log beside an author's files replaces only an earlier log of its
// writer, told by the first line, and is written whole at the run's end:
// any other file of the name keeps every byte.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "common/files/run_log_file.h"
#include "common/tests/support/test_support.h"
#include "common/text/system_error_text.h"

namespace {

using tsl::RunLogWrite;

const char kFirstLine[] = "Reading \"%s\" catalog ...";
const char kOtherFirstLine[] = "modbase.dll was not found in \"%s\".";

TEST(LineFitsFormat, ConversionsStandForAnyTextAndTheRestMustBeThere) {
  struct Case {
    const char* line;
    const char* format;
    bool fits;
  };
  const Case cases[] = {
      {"Reading \"Sales\" catalog ...", kFirstLine, true},
      {"Reading \"\" catalog ...", kFirstLine, true},
      {"Reading \"A \"quoted\" name\" catalog ...", kFirstLine, true},
      {"Reading \"Sales\" catalog", kFirstLine, false},
      {"Reading the Sales catalog ...", kFirstLine, false},
      {"My notes: Reading \"Sales\" catalog ...", kFirstLine, false},
      {"Scanning \"Intro\" for unreferenced bookmarks ...", "Scanning \"%s\" for unreferenced bookmarks ...", true},
      {"3 warning(s), 100% done", "%d warning(s), %d%% done", true},
      {"3 warning(s), 100 done", "%d warning(s), %d%% done", false},
      {"modbase.dll is not the correct version for this application.",
       "modbase.dll is not the correct version for this application.", true},
      {"modbase.dll is not the correct version", "modbase.dll is not the correct version for this application.", false},
      // A format of conversions alone would take any file for a log.
      {"anything at all", "%s", false},
      {"", "%s%d", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " / " + c.format);
    EXPECT_EQ(tsl::LineFitsFormat(c.line, c.format), c.fits);
  }
}

const std::string kNewLog = "Reading \"Sales\" catalog ...\r\n\"Sales\" catalog updated.\r\n";

// What stands at the log's name before the run, and what the run does with
// it: the new log in its place, or the file as it was with the reason.
TEST(RunLogFile, ReplacesOnlyAnEarlierLogOfItsWriter) {
  struct Case {
    const char* what;
    std::function<bool(const std::string& path)> before;  // false: it could not be set up
    RunLogWrite outcome;
    DWORD error;  // kFailed: the system's error
  };
  const std::string earlier = "Reading \"Sales\" catalog ...\r\nFailed to copy \"a\" to \"b\": gone\r\n";
  const std::string notes = "Notes for the Sales catalog\r\nReading \"Sales\" catalog ...\r\n";
  auto write = [](const std::string& bytes) {
    return [bytes](const std::string& path) { return tsltest::WriteFileBytes(path, bytes); };
  };
  auto readOnly = [](const std::string& bytes) {
    return [bytes](const std::string& path) {
      return tsltest::WriteFileBytes(path, bytes) && SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    };
  };
  const Case cases[] = {
      {"no file", [](const std::string&) { return true; }, RunLogWrite::kDone, 0},
      {"an earlier log", write(earlier), RunLogWrite::kDone, 0},
      {"an earlier log begun otherwise", write("modbase.dll was not found in \"C:\\x\".\r\n"), RunLogWrite::kDone, 0},
      {"an earlier log with Unix line ends", write("Reading \"Old\" catalog ...\nold\n"), RunLogWrite::kDone, 0},
      {"an author's file", write(notes), RunLogWrite::kNotOwn, 0},
      {"an empty file", write(""), RunLogWrite::kNotOwn, 0},
      {"an author's file of one long line", write(std::string(70000, 'x')), RunLogWrite::kNotOwn, 0},
      {"a folder", [](const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != 0; },
       RunLogWrite::kNotOwn, 0},
      {"an earlier log marked read-only", readOnly(earlier), RunLogWrite::kFailed, ERROR_FILE_READ_ONLY},
      {"an author's file marked read-only", readOnly(notes), RunLogWrite::kNotOwn, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tsltest::TempDir folder;
    const std::string path = folder.file("Sales.log");
    ASSERT_TRUE(c.before(path));
    const DWORD attributes = GetFileAttributesA(path.c_str());
    const bool folderThere = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    const std::string before = folderThere ? std::string() : tsltest::ReadFileBytes(path);

    tsl::RunLogFile log;
    SetLastError(0);
    const RunLogWrite begun = log.Begin(path, {kFirstLine, kOtherFirstLine});
    const DWORD error = GetLastError();
    EXPECT_EQ(begun, c.outcome);
    if (c.outcome == RunLogWrite::kFailed) {
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(tsl::RunLogReason(GetModuleHandleA(nullptr), begun), tsl::SystemErrorText(c.error));
    }
    if (c.outcome == RunLogWrite::kNotOwn) {
      EXPECT_EQ(tsl::RunLogReason(GetModuleHandleA(nullptr), begun),
                "the file there is not a log this program wrote, and it stays as it is");
    }
    EXPECT_EQ(log.active(), c.outcome == RunLogWrite::kDone);
    log.Append("Reading \"Sales\" catalog ...\r\n");
    log.Append("\"Sales\" catalog updated.\r\n");
    EXPECT_EQ(log.Finish(), RunLogWrite::kDone);
    if (c.outcome == RunLogWrite::kDone) {
      EXPECT_EQ(tsltest::ReadFileBytes(path), kNewLog);
    } else if (folderThere) {
      EXPECT_NE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    } else {
      EXPECT_EQ(tsltest::ReadFileBytes(path), before);
    }
    // Nothing of the run is left beside it.
    EXPECT_EQ(tsltest::ListFolder(folder.path()), std::vector<std::string>{"Sales.log"});
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// The log is written only at the end: until then an earlier one stays
// whole, and an author's file put at the name meanwhile is not written
// over.
TEST(RunLogFile, TheNameIsLookedAtAgainWhenTheLogIsWritten) {
  tsltest::TempDir folder;
  const std::string path = folder.file("Sales.log");
  const std::string earlier = "Reading \"Sales\" catalog ...\r\nold\r\n";
  ASSERT_TRUE(tsltest::WriteFileBytes(path, earlier));
  tsl::RunLogFile log;
  ASSERT_EQ(log.Begin(path, {kFirstLine}), RunLogWrite::kDone);
  log.Append("Reading \"Sales\" catalog ...\r\n");
  EXPECT_EQ(tsltest::ReadFileBytes(path), earlier);
  const std::string notes = "The author's notes\r\n";
  ASSERT_TRUE(tsltest::WriteFileBytes(path, notes));
  EXPECT_EQ(log.Finish(), RunLogWrite::kNotOwn);
  EXPECT_EQ(tsltest::ReadFileBytes(path), notes);
  EXPECT_FALSE(log.active());
}

}  // namespace

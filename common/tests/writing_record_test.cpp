// The record a build keeps of the files it is writing: what the next build
// reads of one a stopped build left, how a build takes one over, and which
// writers name their files in it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/files/writing_record.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace {

struct RecordCase {
  const char* name;
  const char* text;  // the record as a stopped build left it
  ULONGLONG start;
  bool namesFiles;
  std::vector<std::string> names;
};

class WritingRecordRead : public ::testing::TestWithParam<RecordCase> {};

TEST_P(WritingRecordRead, TakesTheNamesBelowTheOutputWhole) {
  const tsltest::TempDir dir;
  const std::string folder = dir.path() + "\\";
  ASSERT_TRUE(CreateDirectoryA((folder + ".tessaline-build").c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(tsl::WritingRecordPath(folder), GetParam().text));
  tsl::WritingRecordText record;
  ASSERT_TRUE(tsl::ReadWritingRecord(folder, &record));
  EXPECT_EQ(record.start, GetParam().start);
  EXPECT_EQ(record.namesFiles, GetParam().namesFiles);
  EXPECT_EQ(record.names, GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    , WritingRecordRead,
    ::testing::Values(
        RecordCase{"NamesInAnyScript", "42\r\n.names\r\ndefault.htm\r\nImages\\step.png\r\n\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80\\C# 100% &.htm\r\n", 42, true, {"default.htm", "Images\\step.png", "\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80\\C# 100% &.htm"}},
        RecordCase{"OfAnEarlierVersion", "1234", 1234, false, {}},
        RecordCase{"NamesLeavingTheOutput",
                   "7\r\n.names\r\n..\\up.htm\r\nC:\\x.htm\r\n\\\\server\\share\\x.htm\r\nsub\\..\\..\\y.htm\r\naux.htm\r\nok.htm\r\n",
                   7,
                   true,
                   {"ok.htm"}},
        RecordCase{"ANameTheStopCut", "7\r\n.names\r\na.htm\r\nhal", 7, true, {"a.htm"}},
        RecordCase{"NamesBeforeTheNamesLine", "7\r\nx.htm\r\n.names\r\n", 7, true, {}}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

class WritingRecord : public ::testing::Test {
 protected:
  std::vector<std::string> Names() {
    tsl::WritingRecordText record;
    EXPECT_TRUE(tsl::ReadWritingRecord(folder_, &record));
    return record.names;
  }

  tsltest::TempDir dir_;
  const std::string folder_ = dir_.path() + "\\";
};

// A build that begins where a stopped one left its record keeps what that
// one named (a name the stop cut stays unread) and names its own after it;
// its writers name each file before they make it, through the record it
// holds open.
TEST_F(WritingRecord, ABuildTakesOverAStoppedBuildsRecordAndItsWritersNameTheirFiles) {
  ASSERT_TRUE(CreateDirectoryA((folder_ + ".tessaline-build").c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(tsl::WritingRecordPath(folder_), "1\r\n.names\r\na.htm\r\nhal"));
  ASSERT_TRUE(tsl::OpenWritingRecord(folder_, 5));
  ASSERT_TRUE(CreateDirectoryA((folder_ + "sub").c_str(), nullptr));
  ASSERT_TRUE(tsl::SaveWholeFile(folder_ + "sub\\b.htm", std::string_view("page")));
  ASSERT_TRUE(tsl::NoteFileToBeMade((folder_ + ".tessaline-build\\pages.txt").c_str()));
  tsl::CloseWritingRecord(folder_);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.htm", "sub\\b.htm"}));
}

// A module that did not open the record (a plug-in writing into the build's
// output) finds it above the file, and names the file only while a build
// holds the record open: a record a stopped build left names nothing made
// after the stop.
TEST_F(WritingRecord, AWriterFindsTheRecordABuildHoldsOpenAndNoOther) {
  ASSERT_TRUE(tsl::OpenWritingRecord(folder_, 5));
  tsl::CloseWritingRecord(folder_);
  ASSERT_TRUE(CreateDirectoryA((folder_ + "sub").c_str(), nullptr));
  ASSERT_TRUE(tsl::NoteFileToBeMade((folder_ + "sub\\after the stop.htm").c_str()));
  EXPECT_TRUE(Names().empty());

  // A build holds it as OpenWritingRecord does, in another module.
  const tsl::FileHandle held(tsl::OpenFileHandle(tsl::WritingRecordPath(folder_).c_str(),
                                                 GENERIC_READ | FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held);
  ASSERT_TRUE(tsl::NoteFileToBeMade((folder_ + "sub\\contents.htm").c_str()));
  EXPECT_EQ(Names(), (std::vector<std::string>{"sub\\contents.htm"}));
}

// A plug-in's writer threads name their files at once through the record
// the build holds: each name reaches it whole, none written over another's.
TEST_F(WritingRecord, WriterThreadsOfAModuleNameEveryFileTheyMake) {
  ASSERT_TRUE(tsl::OpenWritingRecord(folder_, 5));
  tsl::CloseWritingRecord(folder_);
  const tsl::FileHandle held(tsl::OpenFileHandle(tsl::WritingRecordPath(folder_).c_str(),
                                                 GENERIC_READ | FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held);
  ASSERT_TRUE(CreateDirectoryA((folder_ + "toc").c_str(), nullptr));
  constexpr int kThreads = 3;
  constexpr int kNamesEach = 400;
  std::vector<std::string> expected;
  for (int i = 0; i < kThreads * kNamesEach; ++i) expected.push_back("toc\\found" + std::to_string(10000 + i) + ".htm");
  std::vector<int> failed(kThreads, 0);
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t)
    writers.emplace_back([&, t] {
      for (int i = t; i < kThreads * kNamesEach; i += kThreads)
        if (!tsl::NoteFileToBeMade((folder_ + expected[static_cast<size_t>(i)]).c_str())) ++failed[static_cast<size_t>(t)];
    });
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(failed, std::vector<int>(kThreads, 0));
  std::vector<std::string> names = Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);
}

}  // namespace

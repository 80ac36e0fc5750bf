// The project folder helpers on a scratch tree: paths take the spelling
// stored on disk whatever case they were typed in, and stop at the first
// part that does not exist.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "winlib/project_folder.h"
#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"

namespace {

std::string Normalized(std::string path) {
  char buffer[MAX_PATH];
  lstrcpynA(buffer, path.c_str(), sizeof(buffer));
  const size_t length = NormalizePathCase(buffer, sizeof(buffer));
  EXPECT_EQ(length, strlen(buffer));
  return buffer;
}

std::string Lower(std::string text) {
  CharLowerA(text.data());
  return text;
}

TEST(NormalizePathCase, GivesEachPartTheSpellingOnDisk) {
  const std::string scratch = tsltest::ArtifactPath("normalize_path_case");
  DeleteDirectory(scratch.c_str());
  ASSERT_TRUE(CreateDirectoryA(scratch.c_str(), nullptr));
  const std::string root = Normalized(scratch);
  ASSERT_TRUE(CreateDirectoryA((root + "\\Mixed Case").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((root + "\\Mixed Case\\SUB").c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(root + "\\Mixed Case\\SUB\\Read Me.TXT", "x"));

  const struct {
    std::string typed;
    std::string expected;
  } cases[] = {
      {Lower(root) + "\\mixed case\\sub\\read me.txt", root + "\\Mixed Case\\SUB\\Read Me.TXT"},
      {Lower(root) + "\\MIXED CASE\\Sub\\", root + "\\Mixed Case\\SUB\\"},
      {Lower(root) + "\\mixed case", root + "\\Mixed Case"},
      // Doubled separators are one.
      {Lower(root) + "\\mixed case\\\\sub", root + "\\Mixed Case\\SUB"},
      // The walk stops at the first missing part and the path is cut there.
      {Lower(root) + "\\mixed case\\missing\\read me.txt", root + "\\Mixed Case"},
      {Lower(root) + "\\mixed case\\sub\\missing\\", root + "\\Mixed Case\\SUB"},
      // Without a drive nothing is looked up.
      {"mixed case\\sub", "mixed case\\sub"},
      {"\\\\server\\share\\file.txt", "\\\\server\\share\\file.txt"},
      {"", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.typed);
    EXPECT_EQ(Normalized(test.typed), test.expected);
  }
  // The drive letter is upper case.
  EXPECT_EQ(root[0], static_cast<char>(toupper(static_cast<unsigned char>(root[0]))));
  EXPECT_EQ(root[1], ':');
}

TEST(NormalizePathCase, KeepsAPathThatWouldNotFit) {
  const std::string scratch = tsltest::ArtifactPath("normalize_path_case_short");
  DeleteDirectory(scratch.c_str());
  ASSERT_TRUE(CreateDirectoryA(scratch.c_str(), nullptr));
  // A buffer shorter than the path's spelling: the text stays as it was.
  const std::string typed = Lower(scratch);
  char buffer[MAX_PATH];
  lstrcpynA(buffer, typed.c_str(), sizeof(buffer));
  NormalizePathCase(buffer, typed.size());
  EXPECT_EQ(std::string(buffer), typed);
}

}  // namespace

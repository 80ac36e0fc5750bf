// Paths handed to another maker's library that takes them in the ANSI code
// page (the HTML Help compiler's entry): each names the file it was made
// from through the ANSI calls, whatever script its folder is named in.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "common/files/utf8_files.h"
#include "common/text/text_encoding.h"
#include "common/tests/support/test_support.h"

namespace {

TEST(AnsiPathOf, NamesTheSameFileThroughTheAnsiCalls) {
  tsltest::TempDir temp;
  const struct {
    const char* folder;  // UTF-8
    bool shortName;      // the code page (1252 here) lacks some of its letters
  } cases[] = {
      {"plain", false},
      {"C# 100% & it's", false},
      {"caf\xC3\xA9", false},
      {"Zo\xC3\xAB \xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E C# 100% &", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = temp.file(c.folder);
    ASSERT_TRUE(tsl::CreateFolder(folder.c_str()));
    const std::string project = folder + "\\manual.hhp";
    ASSERT_TRUE(tsltest::WriteFileBytes(project, "[OPTIONS]\r\n"));
    const std::string ansi = tsl::AnsiPathOf(project.c_str());
    ASSERT_FALSE(ansi.empty());
    EXPECT_EQ(ansi.find('?'), std::string::npos) << ansi;
    // The ANSI calls of the library find the file by it.
    const DWORD attributes = GetFileAttributesA(ansi.c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << ansi;
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_DIRECTORY) << ansi;
    if (!c.shortName) {
      bool lossy = false;
      EXPECT_EQ(ansi, tsl::Utf8ToCodePage(project, CP_ACP, &lossy)) << "a path the code page spells goes as it is";
    } else {
      for (char ch : ansi) EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << ansi;
    }
  }
  // A file in another script that is not there has no short name: no path
  // names it, rather than one that names another file.
  EXPECT_EQ(tsl::AnsiPathOf(temp.file("\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80\\missing.hhp").c_str()), "");
}

}  // namespace

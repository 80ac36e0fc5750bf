// Links, relative URLs, "%XX" escapes and the name hash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/paths/url_path.h"

namespace {

std::string CurrentDirectory() {
  char buffer[MAX_PATH * 2];
  DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  return std::string(buffer, length);
}

TEST(UrlSpaces, DecodeAndEncode) {
  struct Case {
    const char* text;
    int decodeResult;
    const char* decoded;
  } decodes[] = {
      {"my%20file%20.htm", 1, "my file .htm"},
      {"plain.htm", 0, "plain.htm"},
      {"a%2b%2", 0, "a%2b%2"},  // no other escape is decoded
      {"%20%20", 1, "  "},
      {"%2%20", 1, "%2 "},
      // The UTF-8 of a non-ASCII name, as the build writes links to it.
      {"%D0%98%D0%B3%D1%80%D1%8B%20%e6%97%a5.htm", 1, "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE6\x97\xA5.htm"},
      {"Caf%E9.htm", 0, "Caf%E9.htm"},  // a Latin-1 escape is no character
      {"%C3%28%C3", 0, "%C3%28%C3"},    // nor is a cut or broken sequence
      {"%ED%A0%80", 0, "%ED%A0%80"},    // nor a surrogate
  };
  for (const Case& c : decodes) {
    SCOPED_TRACE(c.text);
    char buffer[64];
    std::strcpy(buffer, c.text);
    EXPECT_EQ(DecodeUrlSpaces(buffer), c.decodeResult);
    EXPECT_STREQ(buffer, c.decoded);
  }

  char text[MAX_PATH] = "a b";
  EXPECT_EQ(EncodeUrlSpaces(text, sizeof text), 1);
  EXPECT_STREQ(text, "a%20b");
  std::strcpy(text, "ab");
  EXPECT_EQ(EncodeUrlSpaces(text, sizeof text), 0);
  EXPECT_STREQ(text, "ab");
  std::strcpy(text, "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE6\x97\xA5.htm#top");
  EXPECT_EQ(EncodeUrlSpaces(text, sizeof text), 1);
  EXPECT_STREQ(text, "%D0%98%D0%B3%D1%80%D1%8B%20%E6%97%A5.htm#top");
  EXPECT_EQ(DecodeUrlSpaces(text), 1);
  EXPECT_STREQ(text, "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE6\x97\xA5.htm#top");
}

TEST(UrlSpaces, EncodingThatDoesNotFitIsRefused) {
  // 200 blanks would need 601 bytes; the text stays as it was.
  std::string blanks(200, ' ');
  char text[MAX_PATH];
  std::strcpy(text, blanks.c_str());
  EXPECT_EQ(EncodeUrlSpaces(text, sizeof text), -1);
  EXPECT_EQ(std::string(text), blanks);

  // One blank among 258 characters grows to 260 characters (261 bytes);
  // among 257 it just fits.
  std::string almost(258, 'x');
  almost[0] = ' ';
  std::strcpy(text, almost.c_str());
  EXPECT_EQ(EncodeUrlSpaces(text, sizeof text), -1);
  almost.pop_back();
  std::strcpy(text, almost.c_str());
  EXPECT_EQ(EncodeUrlSpaces(text, sizeof text), 1);
  EXPECT_EQ(std::string(text), "%20" + std::string(256, 'x'));
}

TEST(UrlSpaces, SlashDirection) {
  char text[] = "a\\b/c\\";
  EXPECT_EQ(ConvertToSlashes(text), 1);
  EXPECT_STREQ(text, "a/b/c/");
  EXPECT_EQ(ConvertToSlashes(text), 0);
  EXPECT_EQ(ConvertToBackslashes(text), 1);
  EXPECT_STREQ(text, "a\\b\\c\\");
  EXPECT_EQ(ConvertToBackslashes(text), 0);
}

// A document in an existing folder, so that links resolve by the platform.
class DocumentLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = temp_.file("work");
    ASSERT_TRUE(CreateDirectoryA(work_.c_str(), nullptr));
    document_ = work_ + "\\doc.htm";
  }
  tsltest::TempDir temp_;
  std::string work_, document_;
};

TEST_F(DocumentLinks, ResolveLinkPath) {
  struct Case {
    std::string link;
    std::string resolved;
    int result;
  } cases[] = {
      {"img/a%20b.gif", work_ + "\\img\\a b.gif", 1},
      {"../x.htm", temp_.path() + "\\x.htm", 1},
      {"./a.htm", work_ + "\\a.htm", 1},
      {"http://example.com/a%20b.htm", "http://example.com/a b.htm", 1},
      {"http://example.com/a.htm", "http://example.com/a.htm", 0},
      {"\\\\server\\share\\a.htm", "\\\\server\\share\\a.htm", 0},
      {"//server/a%20b.htm", "//server/a b.htm", 1},
      {"C:\\a.htm", "C:\\a.htm", 0},
      {"", "", 0},
  };
  std::string before = CurrentDirectory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    char link[MAX_PATH];
    std::strcpy(link, c.link.c_str());
    EXPECT_EQ(ResolveLinkPath(document_.c_str(), link, sizeof link), c.result);
    EXPECT_EQ(std::string(link), c.resolved);
  }
  EXPECT_EQ(CurrentDirectory(), before);
}

// Whatever form a path takes, it resolves from the document's folder to
// what the platform gives with that folder current, and the process's
// current folder is left where it was; the same again once kept.
TEST_F(DocumentLinks, PathsResolveAsFromTheDocumentsFolderMadeCurrent) {
  ASSERT_TRUE(CreateDirectoryA((work_ + "\\sub").c_str(), nullptr));
  const char drive = work_[0];
  const char otherDrive = (drive | 0x20) == 'c' ? 'Z' : 'C';
  const std::string paths[] = {
      "a.gif",
      "sub/./b/../c.gif",
      "..\\..\\..\\x.gif",
      "\\root.gif",
      "/root/x/../y.gif",
      std::string{drive, ':'} + "same drive.gif",
      std::string{otherDrive, ':'} + "other drive.gif",
      std::string{otherDrive, ':', '/'} + "x/./y.gif",
      "\\\\server\\share\\a\\..\\b.gif",
      "//server/share/../c.gif",
      "dots and blanks. . ",
      "sub\\",
  };
  const std::string before = CurrentDirectory();
  auto platform = [&](const std::string& folder, const std::string& path) {
    EXPECT_TRUE(SetCurrentDirectoryA(folder.c_str()));
    char full[MAX_PATH * 2];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    SetCurrentDirectoryA(before.c_str());
    return std::string(full, length);
  };
  for (const std::string& folder : {work_, work_ + "\\sub"}) {
    for (int round = 0; round < 2; ++round) {
      for (const std::string& path : paths) {
        SCOPED_TRACE(folder + " | " + path + " | round " + std::to_string(round));
        const std::string expected = platform(folder, path);
        char resolved[MAX_PATH * 2];
        std::strcpy(resolved, path.c_str());
        EXPECT_EQ(MakeAbsolutePath((folder + "\\doc.htm").c_str(), resolved, sizeof resolved), 1);
        EXPECT_EQ(std::string(resolved), expected);
        EXPECT_EQ(CurrentDirectory(), before);
      }
    }
  }
}

TEST_F(DocumentLinks, ResolveLinkPathFallsBackToTheFolderText) {
  // The folder does not exist, so it cannot become the current directory.
  char link[MAX_PATH] = "img/a.gif";
  EXPECT_EQ(ResolveLinkPath("C:\\no such folder 7\\doc.htm", link, sizeof link), 1);
  EXPECT_STREQ(link, "C:\\no such folder 7\\img/a.gif");
}

// A link is resolved many times in a build; each time it gives what its
// document's folder gives at that moment.
TEST_F(DocumentLinks, ResolvingAgainGivesWhatTheFolderGivesNow) {
  const std::string other = temp_.file("other");
  ASSERT_TRUE(CreateDirectoryA(other.c_str(), nullptr));
  auto resolved = [](const std::string& document) {
    char link[MAX_PATH] = "img/a%20b.gif";
    EXPECT_EQ(ResolveLinkPath(document.c_str(), link, sizeof link), 1);
    return std::string(link);
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(resolved(document_), work_ + "\\img\\a b.gif");
    EXPECT_EQ(resolved(other + "\\doc.htm"), other + "\\img\\a b.gif");
  }
  // A folder that is not there yet, then is.
  const std::string later = temp_.file("later");
  EXPECT_EQ(resolved(later + "\\doc.htm"), later + "\\img/a b.gif");
  ASSERT_TRUE(CreateDirectoryA(later.c_str(), nullptr));
  EXPECT_EQ(resolved(later + "\\doc.htm"), later + "\\img\\a b.gif");
  // A document named relative to the current folder follows it.
  const std::string before = CurrentDirectory();
  ASSERT_TRUE(CreateDirectoryA((work_ + "\\sub").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((other + "\\sub").c_str(), nullptr));
  for (const std::string& current : {work_, other, work_}) {
    SCOPED_TRACE(current);
    ASSERT_TRUE(SetCurrentDirectoryA(current.c_str()));
    EXPECT_EQ(resolved("sub\\doc.htm"), current + "\\sub\\img\\a b.gif");
  }
  SetCurrentDirectoryA(before.c_str());
}

TEST_F(DocumentLinks, ResolveLinkPathKeepsLinksThatDoNotFit) {
  std::string longLink = std::string(250, 'n') + "%20.htm";
  char link[MAX_PATH];
  std::strcpy(link, longLink.c_str());
  EXPECT_EQ(ResolveLinkPath(document_.c_str(), link, sizeof link), -1);
  EXPECT_EQ(std::string(link), longLink);
}

TEST_F(DocumentLinks, MakeAbsolutePath) {
  struct Case {
    std::string path;
    std::string absolute;
    int result;
  } cases[] = {
      {"sub\\a.gif", work_ + "\\sub\\a.gif", 1},
      {"../a.gif", temp_.path() + "\\a.gif", 1},
      {"C:\\x\\.\\y\\..\\a.gif", "C:\\x\\a.gif", 1},
      {"C:/x/a.gif", "C:\\x\\a.gif", 1},
      {std::string(255, 'q'), std::string(255, 'q'), 0},  // too long once made absolute
  };
  std::string before = CurrentDirectory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    char path[MAX_PATH];
    std::strcpy(path, c.path.c_str());
    EXPECT_EQ(MakeAbsolutePath(document_.c_str(), path, sizeof path), c.result);
    EXPECT_EQ(std::string(path), c.absolute);
  }
  EXPECT_EQ(CurrentDirectory(), before);

  char path[MAX_PATH] = "a.gif";
  EXPECT_EQ(MakeAbsolutePath("C:\\no such folder 7\\doc.tsl", path, sizeof path), 0);
  EXPECT_STREQ(path, "a.gif");
}

// A path that names its drive or share is only tidied, whatever the
// document, and whether the document's folder or its own is there: a
// project moved from another machine still names the author's files. A
// path that needs the document's folder still needs it there.
TEST_F(DocumentLinks, MakeAbsolutePathTidiesAFullPathWhateverTheDocument) {
  const std::string gone = temp_.file("gone") + "\\doc.zep";  // its folder was never made
  const std::string tooLong = "C:\\" + std::string(600, 'q');
  struct Case {
    const char* document;
    std::string path;
    size_t size;
    std::string absolute;
    int result;
  } cases[] = {
      {document_.c_str(), "C:\\x\\.\\y\\..\\a.gif", MAX_PATH, "C:\\x\\a.gif", 1},
      {gone.c_str(), "C:\\x\\.\\y\\..\\a.gif", MAX_PATH, "C:\\x\\a.gif", 1},
      {gone.c_str(), "C:/x/a.gif", MAX_PATH, "C:\\x\\a.gif", 1},
      {gone.c_str(), work_ + "\\none\\..\\none2\\a.gif", MAX_PATH, work_ + "\\none2\\a.gif", 1},
      {nullptr, "D:\\a\\..\\b.gif", MAX_PATH, "D:\\b.gif", 1},
      {"", "D:/a/b.gif", MAX_PATH, "D:\\a\\b.gif", 1},
      {gone.c_str(), "\\\\server\\share\\a\\..\\b.gif", MAX_PATH, "\\\\server\\share\\b.gif", 1},
      {gone.c_str(), "//server/share/./c.gif", MAX_PATH, "\\\\server\\share\\c.gif", 1},
      // Relative to a folder that is not there, or to no folder: kept.
      {gone.c_str(), "a.gif", MAX_PATH, "a.gif", 0},
      {gone.c_str(), "..\\a.gif", MAX_PATH, "..\\a.gif", 0},
      {gone.c_str(), "\\root.gif", MAX_PATH, "\\root.gif", 0},
      {gone.c_str(), "D:a.gif", MAX_PATH, "D:a.gif", 0},
      {nullptr, "a.gif", MAX_PATH, "a.gif", 0},
      // Longer than any full path, or filling its buffer with no end: kept.
      {document_.c_str(), tooLong, 1024, tooLong, 0},
      {gone.c_str(), tooLong, 1024, tooLong, 0},
      {gone.c_str(), "C:\\x\\a.gif", 10, "C:\\x\\a.gif", 0},
  };
  const std::string before = CurrentDirectory();
  for (const Case& c : cases) {
    SCOPED_TRACE((c.document ? c.document : "(no document)") + std::string(" | ") + c.path);
    std::vector<char> path(c.size, '\0');
    std::memcpy(path.data(), c.path.data(), std::min(c.path.size(), c.size));
    EXPECT_EQ(MakeAbsolutePath(c.document, path.data(), path.size()), c.result);
    EXPECT_EQ(std::string(path.data(), strnlen(path.data(), path.size())), c.absolute);
  }
  EXPECT_EQ(CurrentDirectory(), before);
}

TEST(RelativeUrl, Cases) {
  struct Case {
    const char* folder;
    const char* path;
    const char* url;
  } cases[] = {
      {"E:\\work", "E:\\work\\img\\a.gif", "./img/a.gif"},
      {"E:\\work\\", "E:\\work\\a.gif", "./a.gif"},
      {"E:\\work\\sub", "E:\\work\\img\\a.gif", "../img/a.gif"},
      {"E:\\Work", "e:\\work\\a.gif", "./a.gif"},
      {"E:\\work", "E:\\WORK\\IMG\\a.gif", "./IMG/a.gif"},  // the path keeps its own case
      {"E:\\a\\b\\c", "E:\\a\\x.htm", "../../x.htm"},
      {"E:\\work", "E:\\workshop\\a.gif", "../workshop/a.gif"},
      {"E:\\work", "E:\\work\\My File.gif", "./My File.gif"},
      {"", "E:\\y\\a.gif", "./E:/y/a.gif"},
      {"\\\\srv\\share\\docs", "\\\\srv\\share\\img\\a.gif", "../img/a.gif"},
      // No relative URL reaches another drive or share: kept absolute.
      {"D:\\x", "E:\\y\\a.gif", "E:/y/a.gif"},
      {"\\\\srv\\one", "\\\\srv\\two\\a.gif", "//srv/two/a.gif"},
      {"E:\\work", "\\\\srv\\share\\a.gif", "//srv/share/a.gif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " | " + c.path);
    char path[MAX_PATH];
    std::strcpy(path, c.path);
    EXPECT_EQ(MakeRelativeUrl(c.folder, path, sizeof path), 1);
    EXPECT_STREQ(path, c.url);
  }
}

TEST(RelativeUrl, ResultThatDoesNotFitIsRefused) {
  char path[16] = "E:\\a.gif";
  EXPECT_EQ(MakeRelativeUrl("E:\\b\\c\\d\\e", path, sizeof path), 0);  // ../../../../a.gif
  EXPECT_STREQ(path, "E:\\a.gif");
}

TEST(RelativeUrl, MakeRelativePathUsesTheDocumentFolder) {
  char path[MAX_PATH] = "E:\\work\\img\\a.gif";
  EXPECT_EQ(MakeRelativePath("E:\\work\\doc.tsl", path, sizeof path), 1);
  EXPECT_STREQ(path, "./img/a.gif");
  char empty[MAX_PATH] = "";
  EXPECT_EQ(MakeRelativePath("E:\\work\\doc.tsl", empty, sizeof empty), 1);
  EXPECT_STREQ(empty, "");
}

TEST(PathBelowFolder, Cases) {
  struct Case {
    const char* path;
    const char* folder;
    const char* below;
  } cases[] = {
      {"D:\\out\\img\\a.gif", "D:\\out\\", "img\\a.gif"},
      // The same folder in other letter case: still below it.
      {"D:\\out\\img\\a.gif", "d:\\OUT\\", "img\\a.gif"},
      {"D:\\out\\img\\a.gif", "D:\\out", "\\img\\a.gif"},
      // Whole folders only.
      {"D:\\output\\img\\a.gif", "D:\\out", "a.gif"},
      {"D:\\other\\a.gif", "D:\\out\\", "a.gif"},
      {"a.gif", "D:\\out\\", "a.gif"},
      {"D:\\out\\a.gif", "", "D:\\out\\a.gif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " | " + c.folder);
    char out[MAX_PATH];
    EXPECT_EQ(GetPathBelowFolder(out, sizeof out, c.path, c.folder), 1);
    EXPECT_STREQ(out, c.below);
  }
  char small[6] = "stale";
  EXPECT_EQ(GetPathBelowFolder(small, sizeof small, "D:\\out\\img\\a.gif", "D:\\out\\"), 0);
  EXPECT_STREQ(small, "");
}

TEST(NameHash, Cases) {
  struct Case {
    const char* name;
    DWORD hash;
  } cases[] = {
      {"", 1},
      {"A", 17},
      {"a", 17},
      {"AB", 17 * 43 + 18},
      {"ab", 749},
      {"0", 10},
      {"9", 9},
      {"Z", 42},
      {"z", 42},
      {"!._", (11 * 43 + 12) * 43 + 13},
      {"\xE9", static_cast<DWORD>(-23 - 48)},  // bytes above 127 count as negative
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HashContextName(c.name), c.hash);
  }
  // 32-bit wrap-around: a long name still hashes to the same value each time
  // and differs from its prefix.
  EXPECT_EQ(HashContextName("ABCDEFGHIJKLMNOP"), HashContextName("abcdefghijklmnop"));
  EXPECT_NE(HashContextName("ABCDEFGHIJKLMNOP"), HashContextName("ABCDEFGHIJKLMNO"));

  EXPECT_EQ(HashFileName("C:\\dir\\AB.htm"), 749u);
  EXPECT_EQ(HashFileName("dir/a.b.c"), HashContextName("a.b"));
  EXPECT_EQ(HashFileName("AB"), 749u);
  EXPECT_EQ(HashFileName("C:\\dir.x\\"), 1u);
}

}  // namespace

TEST(FileUrls, AreReadAsABrowserOnWindowsReadsThem) {
  const struct {
    const char* url;
    const char* path;  // null: not a file URL, left alone
  } cases[] = {
      {"file:///C|/docs/a.pdf", "C:/docs/a.pdf"},
      {"file:///C:/docs/a.pdf", "C:/docs/a.pdf"},
      {"FILE:///c:\\docs\\a.pdf", "c:\\docs\\a.pdf"},
      {"file://C:/x", "C:/x"},
      {"file://c|/x", "c:/x"},
      {"file://localhost/C:/x", "C:/x"},
      {"file://LOCALHOST/etc/x", "/etc/x"},
      {"file:/C:/x", "C:/x"},
      {"file:///etc/passwd", "/etc/passwd"},
      {"file://server/share/a.pdf", "//server/share/a.pdf"},
      {"file:////server/share/a.pdf", "//server/share/a.pdf"},
      {"file:docs/a.pdf", "docs/a.pdf"},
      {"http://example.com/a", nullptr},
      {"docs/file:a", nullptr},
  };
  for (const auto& c : cases) {
    char link[MAX_PATH];
    lstrcpyA(link, c.url);
    EXPECT_EQ(FileUrlToPath(link, sizeof(link)), c.path ? 1 : 0) << c.url;
    EXPECT_STREQ(link, c.path ? c.path : c.url) << c.url;
  }
}

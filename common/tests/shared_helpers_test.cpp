// The small helpers every module shares: what a build context says about
// its pages, the "stays inside the output" check, the markup escaper and
// the file check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/helpdata/build_context_text.h"
#include "common/files/file_checks.h"
#include "common/paths/path_parts.h"
#include "interfaces/record_types.h"
#include "common/tests/support/test_support.h"
#include "common/files/xml_escape.h"

namespace {

// A build context with global properties of the given folder and
// extension; the record lives as long as the object.
class ContextWith {
 public:
  ContextWith(const char* folder, const char* ext) : record_(RecordSize<GlobalPropertiesData>(), 0) {
    auto* node = reinterpret_cast<RecordNode*>(record_.data());
    auto* data = RecordData<GlobalPropertiesData>(node);
    strcpy(data->src, folder);
    strcpy(data->ext, ext);
    memset(&context_, 0, sizeof context_);
    context_.globalProperties = node;
  }
  BuildContext* get() { return &context_; }

 private:
  std::vector<char> record_;
  BuildContext context_;
};

TEST(BuildContextText, PageExtensionAlwaysHasItsDot) {
  const struct {
    const char* ext;
    const char* expected;
  } cases[] = {{"", ".htm"}, {".htm", ".htm"}, {"html", ".html"}, {".xhtml", ".xhtml"}};
  for (const auto& c : cases) {
    ContextWith context("C:\\out", c.ext);
    EXPECT_EQ(PageExtensionOf(context.get()), c.expected) << c.ext;
  }
  EXPECT_EQ(PageExtensionOf(nullptr), ".htm");
}

TEST(BuildContextText, OutputFolderEndsInOneSeparator) {
  const struct {
    const char* folder;
    const char* expected;
  } cases[] = {{"C:\\out", "C:\\out\\"}, {"C:\\out\\", "C:\\out\\"}, {"C:/out/", "C:/out/"}, {"", ""}};
  for (const auto& c : cases) {
    ContextWith context(c.folder, "");
    EXPECT_EQ(OutputFolderOf(context.get()), c.expected) << c.folder;
  }
  BuildContext bare{};
  EXPECT_EQ(OutputFolderOf(&bare), "");
}

TEST(BuildContextText, EmptyElementsEndAsTheEngineSays) {
  BuildContext context{};
  EXPECT_STREQ(EmptyElementEnd(&context), " />");
  strcpy(context.emptyTagEnd, ">");
  EXPECT_STREQ(EmptyElementEnd(&context), ">");
}

// One rule for every copy and deletion below the output folder. Windows
// drops trailing dots and blanks of a name, so ".. " and "..." climb out
// as ".." does; "." names no folder of its own.
TEST(StaysInside, RelativeNamesBelowTheFolderOnly) {
  const struct {
    const char* path;
    bool inside;
  } cases[] = {
      {"a.htm", true},
      {"sub\\a.gif", true},
      {"sub/dir", true},
      {"a..b", true},
      {"", true},
      {".hidden", true},
      {"sub\\", true},
      {"..\\x", false},
      {"..", false},
      {"sub\\..\\..\\x", false},
      {"sub/../../x", false},
      {".. \\x", false},
      {".. ", false},
      {"...", false},
      {".", false},
      {"sub\\.\\x", false},
      {"C:\\Windows", false},
      {"C:x", false},
      {"a:stream", false},
      {"\\Windows", false},
      {"//server/share", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tsl::StaysInside(c.path), c.inside) << c.path;
  }
}

// A file a folder owns lies below it by that rule, whatever case the
// folder is spelled in: not the folder itself, not a sibling whose name
// begins like it, and nothing that climbs out again.
TEST(LiesBelow, PathsBelowTheFolderOnly) {
  const struct {
    const char* path;
    const char* folder;
    bool below;
  } cases[] = {
      {"C:\\Cat\\Sales\\a.bmp", "C:\\Cat\\Sales", true},
      {"c:\\cat\\SALES\\sub\\a.bmp", "C:\\Cat\\Sales\\", true},
      {"C:\\Cat\\Sales/a.bmp", "C:\\Cat\\Sales", true},
      {"C:\\Cat\\Sales", "C:\\Cat\\Sales", false},
      {"C:\\Cat\\Sales\\", "C:\\Cat\\Sales", false},
      {"C:\\Cat\\Sales2\\a.bmp", "C:\\Cat\\Sales", false},
      {"C:\\Cat\\Sales\\..\\letters.dot", "C:\\Cat\\Sales", false},
      {"C:\\Cat\\Sales\\.. \\letters.dot", "C:\\Cat\\Sales", false},
      {"C:\\Cat\\Sales\\\\x", "C:\\Cat\\Sales", false},
      {"C:\\Cat\\Sales\\a:stream", "C:\\Cat\\Sales", false},
      {"C:\\Other\\a.bmp", "C:\\Cat\\Sales", false},
      {"C:\\Cat\\Sales\\a.bmp", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tsl::LiesBelow(c.path, c.folder), c.below) << c.path << " in " << c.folder;
  }
}

TEST(EscapeXmlText, ReferencesTheMarkupAndControlsAndPassesUtf8) {
  EXPECT_EQ(EscapeXmlText("a<b>&\"c'"), "a&#60;b&#62;&#38;&#34;c'");
  EXPECT_EQ(EscapeXmlText("\t\x01"
                          "caf\xC3\xA9 \xD0\x98\xE6\xBC\xA2"),
            "&#9;&#1;caf\xC3\xA9 \xD0\x98\xE6\xBC\xA2");
  EXPECT_EQ(EscapeXmlText(""), "");
}

TEST(IsExistingFile, FilesButNotFolders) {
  tsltest::TempDir folder;
  const std::string file = folder.file("a.txt");
  ASSERT_TRUE(tsltest::WriteFileBytes(file, "x"));
  EXPECT_TRUE(tsl::IsExistingFile(file));
  EXPECT_FALSE(tsl::IsExistingFile(folder.file("missing.txt")));
  EXPECT_FALSE(tsl::IsExistingFile(folder.file("")));
  EXPECT_FALSE(tsl::IsExistingFile(""));
  EXPECT_FALSE(tsl::IsExistingFile(static_cast<const char*>(nullptr)));
}

}  // namespace

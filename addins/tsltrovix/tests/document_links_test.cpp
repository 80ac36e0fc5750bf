// Which documents a converted page references Word is asked to save as
// HTML: local Word documents that exist, by paths that fit the macros'
// buffer; nothing else a page links to.
#include <gtest/gtest.h>

#include <string>

#include "addins/tsltrovix/document_links.h"
#include "common/tests/support/test_support.h"

namespace {

TEST(DocumentLinks, OnlyLocalWordDocumentsGoToWord) {
  tsltest::TempDir folder;
  const std::string page = folder.file("Guide.htm");
  ASSERT_TRUE(CreateDirectoryA(folder.file("Parts").c_str(), nullptr));
  for (const char* name : {"Parts\\Setup.doc", "Parts\\Notes.docx", "Parts\\Old.rtf", "Parts\\Sheet.xls",
                           "Parts\\Setup Guide.doc"}) {
    ASSERT_TRUE(tsltest::WriteFileBytes(folder.file(name), "document"));
  }
  const std::string deep = "Parts\\" + std::string(240, 'a') + ".doc";
  struct Case {
    std::string link;
    std::string expected;  // empty: nothing goes to Word
  };
  const Case cases[] = {
      {"Parts/Setup.doc", folder.file("Parts\\Setup.doc")},
      {"Parts\\Notes.docx", folder.file("Parts\\Notes.docx")},
      {"Parts/Old.rtf", folder.file("Parts\\Old.rtf")},
      {"Parts/Setup%20Guide.doc", folder.file("Parts\\Setup Guide.doc")},
      {folder.file("Parts\\Setup.doc"), folder.file("Parts\\Setup.doc")},
      {"file:///" + folder.file("Parts\\Setup.doc"), folder.file("Parts\\Setup.doc")},
      {"http://example.com/Setup.doc", ""},
      {"https://example.com/Parts/Setup.doc", ""},
      {"ftp://example.com/Setup.doc", ""},
      {"mailto:someone@example.com", ""},
      {"\\\\server\\share\\Setup.doc", ""},
      {"//server/share/Setup.doc", ""},
      {"Parts/Sheet.xls", ""},
      {"Parts/Missing.doc", ""},
      {"Parts/Setup.doc?x=1", ""},
      {"", ""},
      {deep, ""},
      {std::string(400, 'b') + ".doc", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trovix::ConvertibleReference(page.c_str(), c.link.c_str()), c.expected) << c.link;
  }
}

}  // namespace

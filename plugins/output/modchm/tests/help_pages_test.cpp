// The pages that go into the compiled file, in the help's code page: UTF-8
// pages are converted (characters the code page lacks as character
// references, the declared charset changed with them); pages in ASCII or
// in a code page already, and files that are no pages, stay as written.
#include <gtest/gtest.h>

#include <string>

#include "host/tests/engine_context_double.h"
#include "plugins/output/modchm/help_pages.h"
#include "plugins/output/modchm/modchm.h"

namespace {

using namespace modchm;

TEST(HelpPages, PageInCodePageConvertsTextAndDeclaration) {
  struct Case {
    const char* page;
    UINT codePage;
    const char* expected;
  } cases[] = {
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<html><head>"
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" /></head>"
       "<body><p>Caf\xC3\xA9 \xE2\x82\xAC \xD0\x98 \xF0\x9F\x98\x80</p></body></html>",
       1252,
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<html><head>"
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\" /></head>"
       "<body><p>Caf\xE9 \x80 &#1048; &#128512;</p></body></html>"},
      {"<?xml version='1.0' encoding='iso-8859-1'?><html><head><title>\xD0\x98\xD0\xB3"
       "</title></head><body>charset=utf-8 is body text</body></html>",
       1251,
       "<?xml version='1.0' encoding='windows-1251'?><html><head><title>\xC8\xE3"
       "</title></head><body>charset=utf-8 is body text</body></html>"},
      {"<html><head><meta charset=utf-8></head><body>\xE6\x97\xA5\xC3\xA9</body></html>", 932,
       "<html><head><meta charset=shift_jis></head><body>\x93\xFA&#233;</body></html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(PageInCodePage(c.page, c.codePage), c.expected);
  }
}

TEST(HelpPages, BuildPagesGoInInTheHelpCodePage) {
  enginetest::BuildDouble build;
  ASSERT_TRUE(build.ok());
  hosttest::HostBinding& host = build.host();
  SetTable(&host.table);
  lstrcpyA(RecordData<GlobalPropertiesData>(build.global())->ext, ".htm");
  CreateDirectoryA((build.output() + "Sub").c_str(), nullptr);
  struct File {
    const char* listed;  // as the output-file list names it
    const char* onDisk;
    std::string bytes;
    std::string expected;
  } files[] = {
      {"Caf\xC3\xA9.htm", "Caf\xC3\xA9.htm",
       "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><p>Caf\xC3\xA9 \xD0\x98</p>",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?><p>Caf\xE9 &#1048;</p>"},
      {"./Sub/page.HTML", "Sub\\page.HTML", "<p>\xE2\x82\xAC</p>", "<p>\x80</p>"},
      // Already in a code page (no UTF-8): kept.
      {"older.htm", "older.htm", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><p>Caf\xE9</p>",
       "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><p>Caf\xE9</p>"},
      // ASCII pages keep their declaration.
      {"plain.htm", "plain.htm", "<?xml version=\"1.0\" encoding=\"utf-8\"?><p>&#233;</p>",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?><p>&#233;</p>"},
      // No page: a style sheet and a text file stay in UTF-8.
      {"manual.css", "manual.css", "p { font-family: \"Caf\xC3\xA9\"; }",
       "p { font-family: \"Caf\xC3\xA9\"; }"},
      {"./Sub/notes.txt", "Sub\\notes.txt", "Caf\xC3\xA9", "Caf\xC3\xA9"},
  };
  RecordNode* list = nullptr;
  for (File& f : files) {
    tsltest::WriteFileBytes(build.output() + f.onDisk, f.bytes);
    auto* entry = static_cast<RecordNode*>(
        host.table.AllocateMemory(static_cast<int>(sizeof(RecordNode) + sizeof(OutputFileEntry))));
    entry->type = REC_OUTPUT_FILENAME;
    lstrcpyA(RecordData<OutputFileEntry>(entry)->path, f.listed);
    host.table.AppendToLinkedList(&list, nullptr, entry, nullptr);
  }
  build.context()->outputFiles = list;

  EXPECT_EQ(ConvertPagesToHelpCodePage(build.context()), 1);
  for (const File& f : files)
    EXPECT_EQ(build.Read(f.onDisk), f.expected) << f.listed;
  EXPECT_TRUE(host.Lines("ERROR: ").empty());
  // Nothing is left beside the pages.
  EXPECT_FALSE(tsltest::FileExists(build.output() + "Caf\xC3\xA9.$$$"));

  build.context()->outputFiles = nullptr;
  host.table.DeleteAllFromLinkedList(&list);
  SetTable(nullptr);
}

}  // namespace

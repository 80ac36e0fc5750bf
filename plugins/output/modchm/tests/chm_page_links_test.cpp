// Pages of a help in code page 1252 that link pages named in Cyrillic
// letters, readied for the compiler and compiled by chmcmd through hha.dll:
// each link reaches the compiler whole, so that a link to a page that is
// there says nothing and one to a page that is not is named whole, in
// UTF-8, once. The compiled file goes to the artifacts, where
// chm_page_links_check follows every link through chmlib.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/tests/engine_context_double.h"
#include "interfaces/record_flags.h"
#include "plugins/output/modchm/compiler_driver.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/help_pages.h"
#include "plugins/output/modchm/modchm.h"

namespace {

using namespace modchm;

// "Обзор.htm", "Нет.htm" (not written) and "Café.htm" in UTF-8.
constexpr char kOverview[] = "\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80.htm";
constexpr char kMissing[] = "\xD0\x9D\xD0\xB5\xD1\x82.htm";
constexpr char kCafe[] = "Caf\xC3\xA9.htm";

std::string Page(const std::string& body) {
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"
         "<title>Page</title></head><body>" +
         body + "</body></html>";
}

TEST(ChmPageLinks, ALinkToAPageNamedInOtherLettersReachesTheCompilerWhole) {
  enginetest::BuildDouble build;
  ASSERT_TRUE(build.ok());
  hosttest::HostBinding& host = build.host();
  SetTable(&host.table);
  auto* settings = RecordData<GlobalPropertiesData>(build.global());
  lstrcpyA(settings->ext, ".htm");
  settings->attr |= GLOBAL_KEEP_TEMPORARY_FILES;
  SetHelpLanguage(0x409);
  const struct {
    const char* name;
    std::string bytes;
  } pages[] = {
      // The links as the page writer leaves them: letters, and (as a page
      // in another code page gave them) references.
      {"a.htm", Page(std::string("<p>Words <a href=\"") + kOverview + "#part\">overview</a> <a href=\"&#1054;&#1073;&#1079;&#1086;&#1088;.htm\">again</a> <a href=\"" + kCafe +
                     "\">caf\xC3\xA9</a> <a href=\"" + kMissing + "\">gone</a></p>")},
      {kOverview, Page("<p id=\"part\">Overview words</p>")},
      {kCafe, Page("<p>Cafe words</p>")},
  };
  RecordNode* list = nullptr;
  std::string project =
      "[OPTIONS]\r\nCompiled file=manual.chm\r\nContents file=manual.hhc\r\n"
      "Default topic=a.htm\r\nFull-text search=Yes\r\nLanguage=" +
      HelpLanguageValue(0x409) + "\r\nTitle=Links\r\n\r\n[FILES]\r\n";
  ASSERT_TRUE(tsltest::WriteFileBytes(build.output() + "manual.hhc",
                                      "<html><body><ul>\r\n<li><object type=\"text/sitemap\">\r\n"
                                      "<param name=\"Name\" value=\"Links\">\r\n"
                                      "<param name=\"Local\" value=\"a.htm\">\r\n</object>\r\n"
                                      "</ul></body></html>\r\n"));
  for (const auto& page : pages) {
    ASSERT_TRUE(tsltest::WriteFileBytes(build.output() + page.name, page.bytes));
    auto* entry = static_cast<RecordNode*>(
        host.table.AllocateMemory(static_cast<int>(sizeof(RecordNode) + sizeof(OutputFileEntry))));
    entry->type = REC_OUTPUT_FILENAME;
    lstrcpyA(RecordData<OutputFileEntry>(entry)->path, page.name);
    host.table.AppendToLinkedList(&list, nullptr, entry, nullptr);
    project += std::string(page.name) + "\r\n";
  }
  build.context()->outputFiles = list;
  ASSERT_TRUE(tsltest::WriteFileBytes(build.output() + "manual.hhp", project));

  ASSERT_EQ(ConvertPagesToHelpCodePage(build.context()), 1);
  CompileHtmlHelp(build.context());

  EXPECT_EQ(host.Lines("ERROR: "), std::vector<std::string>{});
  EXPECT_EQ(host.Lines("WARNING: "), std::vector<std::string>{"WARNING: Warning 3001: Found file " +
                                                              std::string(kMissing) +
                                                              " while scanning a.htm, but couldn't find it on disk"});
  const char* artifacts = getenv("TSL_ARTIFACTS");
  const std::string kept = std::string(artifacts ? artifacts : ".") + "\\chm_page_links";
  CreateDirectoryA(kept.c_str(), nullptr);
  EXPECT_TRUE(CopyFileA((build.output() + "manual.chm").c_str(), (kept + "\\manual.chm").c_str(), FALSE));

  build.context()->outputFiles = nullptr;
  host.table.DeleteAllFromLinkedList(&list);
  SetHelpLanguage(kDefaultHelpLanguage);
  SetTable(nullptr);
}

}  // namespace

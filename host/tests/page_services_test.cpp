// modbase's page-writer services that engines and procs call: CSS records
// made from declaration texts, the project's style sheet, copies of a
// program folder into the output, and the link blocks of toolbar buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine_context_double.h"
#include "host/page_services.h"

namespace {

using enginetest::BuildDouble;
using enginetest::Declarations;
using enginetest::Selector;

class PageServices : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build_.ok());
    add_ = build_.host().Export<AddCssStringRecordProc>("AddCssStringRecord");
    ASSERT_NE(add_, nullptr);
  }
  RecordNode* Add(const char* selector, const char* declarations) {
    return add_(build_.context(), selector, declarations);
  }

  BuildDouble build_;
  AddCssStringRecordProc add_ = nullptr;
};

TEST_F(PageServices, DeclarationTextsBecomeRuleValues) {
  struct Case {
    const char* declarations;
    const char* values;
  } cases[] = {
      {"color:red;margin:0;", "color:red;margin:0;"},
      {"background-image:url(http://example.com/a.gif);", "background-image:url(http://example.com/a.gif);"},
      {"font-family:Arial; font-size : 10pt", "font-family:Arial;font-size:10pt;"},
      {"nonsense;;color:blue;", "color:blue;"},
      {"", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string selector = "p.case" + std::to_string(n++);
    RecordNode* rule = Add(selector.c_str(), c.declarations);
    ASSERT_NE(rule, nullptr) << c.declarations;
    EXPECT_EQ(Declarations(rule), c.values) << c.declarations;
    EXPECT_EQ(rule->flags, 0x24000u);
    EXPECT_EQ(Selector(rule), selector);
  }
}

TEST_F(PageServices, TheFirstRuleOfASelectorWins) {
  RecordNode* first = Add("div.Note", "color:red;");
  RecordNode* again = Add("DIV.note", "color:blue;margin:0;");
  EXPECT_EQ(again, first);
  EXPECT_EQ(Declarations(first), "color:red;");
  EXPECT_EQ(build_.context()->cssRecords, first);
  EXPECT_EQ(first->next, nullptr);
}

TEST_F(PageServices, DeclarationBuffersHoldAtLeast512Bytes) {
  EXPECT_EQ(RecordData<TagRecord>(Add("p.short", "a:b;"))->valuesCapacity, 512);
  const std::string longText = "x:" + std::string(596, 'y') + ";";
  ASSERT_EQ(longText.size(), 599u);
  RecordNode* rule = Add("p.long", longText.c_str());
  EXPECT_GE(RecordData<TagRecord>(rule)->valuesCapacity, 600);
  EXPECT_EQ(Declarations(rule), longText);
}

TEST_F(PageServices, TheStyleSheetIsSortedAndSkipsEmptyAndUnusedRules) {
  Add("a.link", "color:#0000FF;");
  Add("P.Body", "background-image:url(http://x/b.gif);font-size:10pt;");
  Add("body.tslmain", "");
  RecordNode* unused = Add("table.grid", "border:1px solid black;");
  unused->flags &= ~RECORD_USED;
  Add("ul", "margin-top:0cm;");

  // The single-frame layout: the build writes only the style sheet.
  RecordData<GlobalPropertiesData>(build_.global())->engineSettings =
      reinterpret_cast<RecordNode*>(build_.Engine(EXTM_CREATESETTINGS, 0, 0));
  EXPECT_EQ(build_.Engine(EXTM_FINISH, 0, reinterpret_cast<LPARAM>(build_.context())), 1);
  EXPECT_EQ(build_.Read("manual.css"),
            "ul{\r\n  margin-top:0cm;\r\n}\r\n"
            "table.grid{\r\n  border:1px solid black;\r\n}\r\n"
            "P.Body{\r\n  background-image:url(http://x/b.gif);\r\n  font-size:10pt;\r\n}\r\n"
            "a.link{\r\n  color:#0000FF;\r\n}\r\n");

  build_.context()->usedCssOnly = 1;
  EXPECT_EQ(build_.Engine(EXTM_FINISH, 0, reinterpret_cast<LPARAM>(build_.context())), 1);
  EXPECT_EQ(build_.Read("manual.css").find("table.grid"), std::string::npos);
}

TEST_F(PageServices, AFolderIsCopiedIntoASubfolderButNeverOutOfTheOutput) {
  auto copy = build_.host().Export<CopyDirectoryToOutputProc>("CopyDirectoryToOutput");
  ASSERT_NE(copy, nullptr);
  const std::string runtime = build_.folder() + "\\runtime";
  CreateDirectoryA(runtime.c_str(), nullptr);
  CreateDirectoryA((runtime + "\\nested").c_str(), nullptr);
  tsltest::WriteFileBytes(runtime + "\\toc.js", "var toc;");
  tsltest::WriteFileBytes(runtime + "\\book.gif", "GIF89a");

  EXPECT_EQ(copy(build_.context(), runtime.c_str(), "Scripts"), 1);
  EXPECT_EQ(build_.Read("Scripts\\toc.js"), "var toc;");
  EXPECT_EQ(build_.Read("Scripts\\book.gif"), "GIF89a");
  EXPECT_FALSE(tsltest::FileExists(build_.output() + "Scripts\\nested"));
  EXPECT_EQ(copy(build_.context(), runtime.c_str(), nullptr), 1);
  EXPECT_EQ(build_.Read("toc.js"), "var toc;");
  EXPECT_EQ(copy(build_.context(), (build_.folder() + "\\none").c_str(), "x"), 1);

  for (const char* outside : {"..\\escaped", "a\\..\\..\\escaped", "C:\\escaped", "\\escaped"}) {
    EXPECT_EQ(copy(build_.context(), runtime.c_str(), outside), 0) << outside;
  }
  EXPECT_FALSE(tsltest::FileExists(build_.folder() + "\\escaped"));
  EXPECT_EQ(build_.host().Lines("WARNING").size(), 4u);
}

TEST_F(PageServices, LinkBlocksResolveToAUrlOrACopiedFile) {
  auto& table = build_.host().table;
  LinkFields link{};
  char url[261] = "stale";
  char target[33] = "stale";

  EXPECT_EQ(table.ResolveLinkTarget(build_.context(), &link, 0, url, target), 0);
  EXPECT_STREQ(url, "");
  EXPECT_STREQ(target, "");

  link.kind = 1;
  lstrcpyA(link.url, "http://example.com/");
  lstrcpyA(link.target, "_blank");
  EXPECT_EQ(table.ResolveLinkTarget(build_.context(), &link, 0, url, target), 1);
  EXPECT_STREQ(url, "http://example.com/");
  EXPECT_STREQ(target, "_blank");

  link.kind = 2;
  lstrcpyA(link.file, "C:\\docs\\form.pdf");
  link.target[0] = 0;
  EXPECT_EQ(table.ResolveLinkTarget(build_.context(), &link, 0, url, target), 1);
  EXPECT_STREQ(url, "Execute/form.pdf");
  EXPECT_EQ(build_.copies, std::vector<std::string>{"Execute|C:\\docs\\form.pdf"});

  build_.copySucceeds = false;
  lstrcpyA(link.target, "help");
  EXPECT_EQ(table.ResolveLinkTarget(build_.context(), &link, 0, url, target), 0);
  EXPECT_STREQ(target, "help");
}

}  // namespace

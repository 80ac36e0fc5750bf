// modtrail.dll as modbase loads it: its one footer proc with its name and
// order, and the pathway record written to and read back from a project
// file's attributes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/tests/support/record_builders.h"
#include "plugins/navigation/modtoc/tests/modtoc_double.h"
#include "plugins/navigation/modtoc/tests/plugin_module_host.h"
#include "plugins/output/modtrail/modtrail.h"

namespace {

using hosttest::HostBinding;

std::string WriteAttributes(CallbackTable& table, RecordNode* record) {
  return plugintest::WriteRecordAttributes(table, record);
}

// The folder is declared before the host, so it is destroyed after it: the host lets go of its
// members while the folder with the copied libraries still exists.
struct ModuleFixture : ::testing::Test {
  tsltest::TempDir folder;
  HostBinding host;

  void SetUp() override {
    // A fatal failure here keeps the test body from running, so the tests can use the host's table
    // without checking the binding again.
    ASSERT_EQ(host.Bind(plugintest::CopyModbaseWithPlugin(folder.path(), "modtrail.dll")), 1);
    host.LoadModules();
  }
};

TEST_F(ModuleFixture, ModbaseLoadsThePathwayFooterAsModule6) {
  ModuleEntry* entry = host.table.GetModulePntr(MODULE_MODTRAIL, 1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->kind, PROC_KIND_FOOTER);
  EXPECT_EQ(host.table.GetModulePntr(MODULE_MODTRAIL, 2), nullptr);
  EXPECT_EQ(entry->proc(0, EXTM_GETORDER, 0, 0), 507);
  char name[64] = "";
  // EXTM_GETNAME takes the buffer's size and its address, and answers with the record type, 1401,
  // not with the name's length. The call with neither size nor buffer further down gets the same
  // answer.
  EXPECT_EQ(entry->proc(0, EXTM_GETNAME, sizeof name, reinterpret_cast<LPARAM>(name)), 1401);
  EXPECT_STREQ(name, "Pathway");
  EXPECT_EQ(entry->proc(0, EXTM_GETNAME, 0, 0), 1401);
  EXPECT_EQ(entry->proc(0, EXTM_ISINUSE, 0, 0), 1);
  EXPECT_NE(host.table.GetRecordHandlerPntr(1401), nullptr);
}

TEST_F(ModuleFixture, ThePathwayRecordWritesItsDefaultsAndReadsItsAttributesBack) {
  RecordNode owner{};
  owner.type = REC_HEADFOOT;
  host.table.GetModulePntr(MODULE_MODTRAIL, 1)
      ->proc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(&owner), 0);
  // The defaults are hung below the owner that was passed in, so the new record is looked up there
  // by its type.
  RecordNode* pathway = host.table.FindProperty(&owner, REC_PATHWAY);
  ASSERT_NE(pathway, nullptr);
  EXPECT_EQ(pathway->order, 507);
  EXPECT_EQ(pathway->image, 40);
  // The '>' of the separator is written as the number 62, and the picture and its alternate text,
  // empty by default, leave no attribute at all.
  EXPECT_EQ(WriteAttributes(host.table, pathway),
            "attr=\"#00000001\" text=\"Your pathway: \" sep=\" &#62; \"");

  // Reading undoes the escapes: "#0000000C" is hexadecimal for 12, "&#187;" becomes the two UTF-8
  // bytes C2 BB, and "&#38;" becomes a plain ampersand.
  auto* read = plugintest::ReadRecordAttributes(
      host.table, REC_PATHWAY,
      {{"attr", "#0000000C"}, {"text", "You are here:"}, {"sep", " &#187; "}, {"src", "C:\\pictures\\band.gif"}, {"alt", "Band &#38; logo"}});
  ASSERT_NE(read, nullptr);
  const PathwayData* data = RecordData<PathwayData>(read);
  EXPECT_EQ(data->attr, 0xCu);
  EXPECT_STREQ(data->text, "You are here:");
  EXPECT_STREQ(data->sep, " \xC2\xBB ");  // the character, in UTF-8
  EXPECT_STREQ(data->src, "C:\\pictures\\band.gif");
  EXPECT_STREQ(data->alt, "Band & logo");
  // Writing does not give back each value as it was spelled: the ampersand turns into a number
  // again, but the character read from "&#187;" stays as its UTF-8 bytes.
  EXPECT_EQ(WriteAttributes(host.table, read),
            "attr=\"#0000000C\" text=\"You are here:\" sep=\" \xC2\xBB \" "
            "src=\"C:\\pictures\\band.gif\" alt=\"Band &#38; logo\"");
  // The record was read through the host's table, so it is freed through that table too.
  host.table.DeleteAllFromLinkedList(&read);
}

// A value longer than its field is kept cut, and the author is told which
// element lost its end; values that fit are read without a word.
TEST_F(ModuleFixture, AValueLongerThanItsFieldIsCutAndWarned) {
  // The separator keeps eight characters: eight dashes stay whole, nine lose one and 300 lose 292.
  // However much is cut, one warning is expected.
  const struct {
    const char* name;
    std::string sep;
    std::string kept;
    size_t warnings;
  } cases[] = {
      {"fits", " > ", " > ", 0},
      {"just fits", std::string(8, '-'), std::string(8, '-'), 0},
      {"one too long", std::string(9, '-'), std::string(8, '-'), 1},
      {"far too long", std::string(300, '-'), std::string(8, '-'), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one host, so its log is emptied before each of them. Otherwise the last case
    // would count the warning of the case before it and find two.
    host.log.clear();
    auto* read = plugintest::ReadRecordAttributes(host.table, REC_PATHWAY, {{"text", "Here:"}, {"sep", c.sep}});
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(RecordData<PathwayData>(read)->sep), c.kept);
    EXPECT_STREQ(RecordData<PathwayData>(read)->text, "Here:");
    const std::vector<std::string> warnings = host.Lines("WARNING: ");
    EXPECT_EQ(warnings.size(), c.warnings);
    for (const std::string& line : warnings) EXPECT_NE(line.find("was too long"), std::string::npos) << line;
    host.table.DeleteAllFromLinkedList(&read);
  }
}

// With modbase's own records beside the pathway: the bread-crumb-trail
// record's link rules reach the pathway's link styles by their state.
TEST_F(ModuleFixture, TheLinkRulesOfModbasesTrailRecordStyleThePathwayLinks) {
  tsltest::TempDir output;
  modtoctest::BuildDouble build(output.path());
  ModuleEntry* entry = host.table.GetModulePntr(MODULE_MODTRAIL, 1);
  RecordNode* placement = tsltest::NewRecord<HeadFootData>(REC_HEADFOOT);
  entry->proc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(placement), 0);
  // The defaults bring more than the pathway's own record. The steps below change the trail
  // record's children, so the test stops here if one of the records is absent.
  for (int type : {int{REC_PATHWAY}, 1014, int{REC_CSS_RULES}, int{REC_WATERMARK}}) {
    ASSERT_NE(host.table.FindProperty(placement, type), nullptr) << type;
  }
  CssRuleData* rule = nullptr;
  RecordNode* hover = tsltest::NewRecord(REC_CSS_RULE, &rule);
  // A link rule's name is the state, a colon and the property. "hover:color" with "#FF0000"
  // therefore ends up as "color:#FF0000;" under the selector ".Pathway:hover", and the link state
  // gets nothing.
  tsltest::SetText(rule->name, "hover:color");
  tsltest::SetText(rule->value, "#FF0000");
  RecordNode* trail = host.table.FindProperty(placement, REC_BREAD_CRUMB_TRAIL);
  AppendToLinkedList(&trail->child, trail, hover, nullptr);

  // The current topic lies one level below Guide, so the trail has exactly one link to look for.
  RecordNode* guide = build.Topic("Guide", "Guide.htm");
  build.context->currentTopic = build.Topic("Installing", "Installing.htm", guide, 2);
  entry->proc(0, EXTM_WRITEBODY, reinterpret_cast<WPARAM>(placement),
              reinterpret_cast<LPARAM>(build.context));
  EXPECT_EQ(build.rules[".Pathway:hover"], "color:#FF0000;");
  EXPECT_EQ(build.rules[".Pathway:link"], "");
  EXPECT_NE(build.page.find("<a class=\"Pathway\" href=\"Guide.htm\">Guide</a>"), std::string::npos)
      << build.page;
  // The placement's records stay with it; the rule of this test's pool is
  // taken off before modbase frees them.
  trail->child = nullptr;
}

}  // namespace

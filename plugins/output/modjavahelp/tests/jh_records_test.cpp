// The JavaHelp settings records: their defaults, a pane saved without some
// of its records gets them back, and a project's engine settings read and
// written again come out as they went in.
#include <gtest/gtest.h>

#include <string>

#include "plugins/output/modjavahelp/jh_pages.h"
#include "plugins/output/modjavahelp/tests/help_set_double.h"

namespace {

using namespace modjavahelp;
using jhtest::HelpSetDouble;

// Checks the two sibling panes of the default settings, contents first and main after it, then the
// records found through them.
TEST(JhRecords, DefaultSettingsHoldBothPanesWithTheirRecords) {
  HelpSetDouble help;
  ASSERT_TRUE(help.ok());
  RecordNode* contents = help.settings();
  RecordNode* main = contents->next;
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->next, nullptr);
  EXPECT_EQ(contents->image, kJhContentsPaneImage);
  EXPECT_EQ(contents->order, 321);
  EXPECT_EQ(RecordData<JhWindowData>(contents)->percent, 33);
  EXPECT_EQ(main->image, kJhMainPaneImage);
  EXPECT_EQ(main->order, 322);
  EXPECT_EQ(RecordData<JhWindowData>(main)->percent, 67);

  // Given the contents pane, the search also returns the popup and watermark records, which belong
  // to the main pane.
  const JhSettings s = FindJhSettings(contents);
  ASSERT_NE(s.tabs, nullptr);
  // 7 is all three tab bits set.
  EXPECT_EQ(s.tabs->attrib, 7u);
  EXPECT_STREQ(s.tabs->contents, "Table of contents");
  EXPECT_STREQ(s.tabs->index, "Index");
  EXPECT_STREQ(s.tabs->search, "Search");
  ASSERT_NE(s.popup, nullptr);
  EXPECT_EQ(s.popup->aw, 200);
  EXPECT_EQ(s.popup->ah, 100);
  EXPECT_EQ(s.popup->pw, 300);
  EXPECT_EQ(s.popup->ph, 150);
  EXPECT_NE(s.watermark, nullptr);

  // The argument is the contents pane's share and the main pane gets the rest: 40 leaves 60, as
  // the default 33 leaves 67. This second list is the test's own to free.
  RecordNode* wide = CreateDefaultSettings(40);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(RecordData<JhWindowData>(wide)->percent, 40);
  EXPECT_EQ(RecordData<JhWindowData>(wide->next)->percent, 60);
  help.build().host().table.DeleteAllFromLinkedList(&wide);
}

TEST(JhRecords, TargetsTheBrowserKeepsAreNotIncluded) {
  struct Case {
    const char* name;
    uint32_t attr;
  } cases[] = {
      {"_blank", 0}, {"_top", 0}, {"side", JHTARGET_INCLUDE}, {"Definitions", JHTARGET_INCLUDE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HelpSetDouble help;
    ASSERT_TRUE(help.ok());
    CallbackTable& table = help.build().host().table;
    RecordNode* targets = nullptr;
    // A target built by hand: the node and its data share one block, with the data after the node.
    // It is put in a list so that one call can free it at the end.
    auto* target = static_cast<RecordNode*>(
        table.AllocateMemory(sizeof(RecordNode) + sizeof(TargetData)));
    target->type = REC_TARGET;
    lstrcpyA(RecordData<TargetData>(target)->name, c.name);
    table.AppendToLinkedList(&targets, nullptr, target, nullptr);
    RecordNode* jh = help.build().Create(REC_JHTARGET, 0, target);
    ASSERT_NE(jh, nullptr);
    // Create hangs the new record under its parent target itself; the test does not link it.
    EXPECT_EQ(target->child, jh);
    const auto* data = RecordData<JhTargetData>(jh);
    // Only the include flag depends on the target's name; the values below are the same for all
    // four cases.
    EXPECT_EQ(data->attr, c.attr);
    EXPECT_EQ(data->module, 8);
    EXPECT_EQ(data->item, 1);
    EXPECT_EQ(data->x, 10);
    EXPECT_EQ(data->y, 10);
    EXPECT_EQ(data->width, 80);
    EXPECT_EQ(data->height, 120);
    table.DeleteAllFromLinkedList(&targets);
  }
}

TEST(JhRecords, VerifyGivesPanesTheirMissingRecords) {
  HelpSetDouble help;
  ASSERT_TRUE(help.ok());
  CallbackTable& table = help.build().host().table;
  RecordNode* contents = help.settings();
  RecordNode* main = contents->next;
  table.DeleteAllFromLinkedList(&contents->properties);
  RecordNode* popup = tslplugin::FindPropertyOf(main, REC_JHPOPUP);
  ASSERT_NE(popup, nullptr);
  // A width other than the default 300 marks the old record, so finding 300 later proves that
  // verify made a new one.
  RecordData<JhPopupData>(popup)->pw = 640;
  // Only the watermark is left on the main pane.
  RecordNode* watermark = tslplugin::FindPropertyOf(main, REC_WATERMARK);
  // Properties are chained through each record's own properties field, here watermark first and
  // popup behind it. Clearing the watermark's link therefore takes the popup out of the chain
  // before it is freed.
  ASSERT_EQ(main->properties, watermark);
  watermark->properties = nullptr;
  table.FreeMemory(popup);
  for (RecordNode* pane : {contents, main})
    DoJHWindowMsgs(reinterpret_cast<HWND>(pane), RECM_VERIFY, 0, 0);
  const JhSettings s = FindJhSettings(contents);
  ASSERT_NE(s.tabs, nullptr);
  EXPECT_EQ(s.tabs->attrib, 7u);
  ASSERT_NE(s.popup, nullptr);
  EXPECT_EQ(s.popup->pw, 300);
  // The same node as before: verify adds what is missing and leaves existing records in place.
  EXPECT_EQ(s.watermark, watermark);
}

TEST(JhRecords, TheExampleProjectsSettingsReadAndWriteBackUnchanged) {
  HelpSetDouble help;
  ASSERT_TRUE(help.ok());
  const auto trip = enginetest::RoundTripEngineModule(
      help.build(),
      std::string(MODJAVAHELP_TESTS_DIR) + "/../../../../examples/manual/manual_javahelp.tsl");
  // Two empty results would compare equal, so a project that could not be read has to fail here.
  EXPECT_FALSE(trip.before.empty()) << "example project missing or not read back";
  EXPECT_EQ(trip.after, trip.before);
}

}  // namespace

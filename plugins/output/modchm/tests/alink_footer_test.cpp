// The related-topics button written by the footer for the current topic:
// with HTML Help the control lists the topic's ALink keywords after an
// empty first item, with Help 2 a link element names them, with any other
// engine the menu lists the related topics themselves. No keyword, no
// related topic or no text: no button. The button's class is added once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/tests/engine_context_double.h"
#include "plugins/output/modchm/hh_records.h"
#include "plugins/output/modchm/modchm.h"

namespace {

using namespace modchm;

class AlinkFooter : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build_.ok());
    SetTable(&build_.host().table);
    RegisterFooterRecords();
    footer_ = static_cast<RecordNode*>(build_.host().table.AllocateMemory(sizeof(RecordNode) + 8));
    footer_->type = REC_HEADFOOT;
    alink_ = build_.Create(REC_HHALINK, 0, footer_);
    ASSERT_NE(alink_, nullptr);
    first_ = build_.AddTopic("First", "C:\\out\\first.htm", 1);
    second_ = build_.AddTopic("Second & more", "C:\\out\\sub\\second.htm", 1);
    third_ = build_.AddTopic("Third", "third.htm", 2, second_);
    Key(first_, 0, "alpha", "A");
    Key(first_, 1, "beta", "a");
    Key(first_, 2, "gamma", "K");
    Key(second_, 0, "Alpha", "A");
    Key(third_, 0, "gamma", "K");
    RecordData<TopicRecord>(first_)->number = 0x1F;
    lstrcpyA(build_.context()->writer.targetFrame, "_top");
  }
  void TearDown() override {
    for (RecordNode*& key : keys_) build_.host().table.DeleteAllFromLinkedList(&key);
    build_.host().table.DeleteAllFromLinkedList(&footer_);
    SetTable(nullptr);
  }
  void Key(RecordNode* topic, int slot, const char* keyword, const char* kind) {
    auto* key = static_cast<RecordNode*>(
        build_.host().table.AllocateMemory(sizeof(RecordNode) + sizeof(IndexEntry)));
    key->type = REC_INDEX_ENTRY;
    lstrcpyA(RecordData<IndexEntry>(key)->keyword, keyword);
    lstrcpyA(RecordData<IndexEntry>(key)->indexType, kind);
    RecordData<TopicRecord>(topic)->keywords[slot] = key;
    keys_.push_back(key);
  }
  // What the footer writes for `topic` with the engine of `module`, and
  // what it answers when asked whether it is in use.
  std::string Write(RecordNode* topic, int module, LRESULT* inUse = nullptr) {
    RecordData<GlobalPropertiesData>(build_.global())->module = module;
    build_.context()->currentTopic = topic;
    build_.page.clear();
    const LRESULT used = FooterAlinkProc(0, EXTM_ISINUSE, reinterpret_cast<WPARAM>(footer_),
                                         reinterpret_cast<LPARAM>(build_.context()));
    if (inUse) *inUse = used;
    FooterAlinkProc(0, EXTM_WRITEBODY, reinterpret_cast<WPARAM>(footer_),
                    reinterpret_cast<LPARAM>(build_.context()));
    return build_.page;
  }

  enginetest::BuildDouble build_;
  RecordNode* footer_ = nullptr;
  RecordNode* alink_ = nullptr;
  RecordNode *first_ = nullptr, *second_ = nullptr, *third_ = nullptr;
  std::vector<RecordNode*> keys_;
};

TEST_F(AlinkFooter, EachEngineGetsItsOwnButton) {
  struct Case {
    int module;
    LRESULT inUse;
    std::string markup;
  } cases[] = {
      {MODULE_MODCHM, 2,
       "<p class=\"AlinkBody\">"
       "<object id=\"R0000001F_00000001\" type=\"application/x-oleobject\" "
       "classid=\"clsid:adb880a6-d8ff-11cf-9377-00aa003b7a11\" "
       "codebase=\"hhctrl.ocx#Version=4,74,8793,0\" width=\"12\" height=\"12\">"
       "<param name=\"Command\" value=\"ALink,Menu\" />"
       "<param name=\"Button\" value=\"\" />"
       "<param name=\"Frame\" value=\"_top\" />"
       "<param name=\"Item1\" value=\"\" />"
       "<param name=\"Item2\" value=\"alpha\" />"
       "<param name=\"Item3\" value=\"beta\" />"
       "</object>&#160;<a href=\"JavaScript:R0000001F_00000001.Click();\">Related topics</a></p>"},
      {5, 2,
       "<p class=\"AlinkBody\">"
       "<MSHelp:link keywords=\"alpha;beta\" tabindex=\"0\" disambiguator=\"menu\" "
       "indexMoniker=\"!DefaultAssociativeIndex\">Related topics</MSHelp:link></p>"},
      // The browser engine: only "alpha" has a related topic, "Second".
      {MODULE_MODBASE, 1,
       "<p class=\"AlinkBody\">"
       "<object id=\"R0000001F_00000001\" type=\"application/x-oleobject\" "
       "classid=\"clsid:adb880a6-d8ff-11cf-9377-00aa003b7a11\" "
       "codebase=\"hhctrl.ocx#Version=4,74,8793,0\" width=\"12\" height=\"12\">"
       "<param name=\"Command\" value=\"Related Topics,MENU\" />"
       "<param name=\"Button\" value=\"\" />"
       "<param name=\"Frame\" value=\"_top\" />"
       "<param name=\"Item1\" value=\"Second &#38; more;second.htm\" />"
       "</object>&#160;<a href=\"JavaScript:R0000001F_00000001.Click();\">Related topics</a></p>"},
  };
  for (const Case& c : cases) {
    LRESULT inUse = -1;
    EXPECT_EQ(Write(first_, c.module, &inUse), c.markup) << c.module;
    EXPECT_EQ(inUse, c.inUse) << c.module;
  }
  // The class went into the style sheet once, from the footer's records.
  EXPECT_EQ(build_.styles, (std::vector<std::string>{".AlinkBody<36"}));
}

// A topic may carry up to 128 keywords: Help 2's link names every ALink
// keyword of the topic, however many, and stays one whole element.
TEST_F(AlinkFooter, EveryKeywordOfATopicIsNamedInOneWholeLink) {
  std::vector<std::string> keys;
  std::string names = "alpha;beta";
  for (int slot = 3; slot < 83; ++slot) {
    keys.push_back("Printing & page setup " + std::to_string(slot) + " of the \"Layout\" dialog");
    names += ";Printing &#38; page setup " + std::to_string(slot) + " of the &#34;Layout&#34; dialog";
  }
  for (size_t i = 0; i < keys.size(); ++i) Key(first_, static_cast<int>(i) + 3, keys[i].c_str(), "A");
  EXPECT_EQ(Write(first_, 5),
            "<p class=\"AlinkBody\"><MSHelp:link keywords=\"" + names +
                "\" tabindex=\"0\" disambiguator=\"menu\" indexMoniker=\"!DefaultAssociativeIndex\">"
                "Related topics</MSHelp:link></p>");
}

TEST_F(AlinkFooter, NoKeywordNoRelatedTopicOrNoTextMeansNoButton) {
  LRESULT inUse = -1;
  // Third has only a K keyword.
  EXPECT_EQ(Write(third_, MODULE_MODCHM, &inUse), "");
  EXPECT_EQ(inUse, 0);
  // With the browser engine a keyword no other topic carries adds nothing:
  // Second's "Alpha" is First's "alpha" (keys compare without case).
  Key(second_, 1, "delta", "A");
  EXPECT_NE(Write(second_, MODULE_MODBASE, &inUse).find("First;first.htm"), std::string::npos);
  EXPECT_EQ(inUse, 1);
  Key(third_, 1, "epsilon", "A");
  EXPECT_EQ(Write(third_, MODULE_MODBASE, &inUse), "");
  EXPECT_EQ(inUse, 0);
  RecordData<HhAlinkData>(alink_)->text[0] = 0;
  EXPECT_EQ(Write(first_, MODULE_MODCHM, &inUse), "");
  EXPECT_EQ(inUse, 0);
}

}  // namespace

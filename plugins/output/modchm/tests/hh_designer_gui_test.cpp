// The HTML Help layout designer as the engine hands it to the host, under
// Xvfb: the frame with its panes, its top following the main pane's
// buttons, the pane properties under their labels, and layouts taken and
// given as copies through the engine's messages.
#include <windows.h>

#include <gtest/gtest.h>

#include "plugins/output/modchm/hh_designer.h"
#include "plugins/output/modchm/hh_records.h"
#include "plugins/output/modchm/modchm.h"
#include "plugins/shared/layout_designer/tests/engine_designer_test.h"
#include "plugins/output/modchm/modchm_string_ids.h"

namespace {

using namespace modchm;

using designertest::g_properties;

class HhDesigner : public designertest::EngineDesignerTest<EngineHtmlHelpProc, 4242> {
 public:
  int ClientTop() {
    RECT window{}, client{};
    GetWindowRect(frame_, &window);
    GetClientRect(frame_, &client);
    MapWindowPoints(frame_, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client.top - window.top;
  }
};

TEST_F(HhDesigner, TheFrameFillsTheHostAndShowsTheViewersParts) {
  char name[32] = "";
  GetClassNameA(frame_, name, sizeof name);
  EXPECT_STREQ(name, "DD_HHFRAME");
  EXPECT_EQ(GetDlgCtrlID(frame_), kLayoutId);
  GetClassNameA(Contents(), name, sizeof name);
  EXPECT_STREQ(name, "DD_HHTOC");
  GetClassNameA(Main(), name, sizeof name);
  EXPECT_STREQ(name, "DD_HHCHILD");
  GetClassNameA(GetDlgItem(frame_, tsldesigner::kSplitterId), name, sizeof name);
  EXPECT_STREQ(name, "DD_HHBAR");
  RECT place{};
  GetWindowRect(frame_, &place);
  EXPECT_EQ(place.right - place.left, 406);
  EXPECT_EQ(place.bottom - place.top, 273);
  // The default buttons show their texts: the taller toolbar.
  EXPECT_EQ(ClientTop(), 32);
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(window_->hwnd(), "hh_designer.bmp").empty());
}

TEST_F(HhDesigner, TheTopFollowsTheMainPanesButtons) {
  RecordNode* main = tsldesigner::PaneRecord(Main());
  RecordNode* buttons = FindPropertyOf(main, REC_HHBUTTONS);
  ASSERT_NE(buttons, nullptr);
  RecordData<HhButtonsData>(buttons)->attrib =
      HHBUTTONS_HIDE | HHBUTTONS_BACK | HHBUTTONS_OPTIONS | HHBUTTONS_PRINT;  // no texts
  Refresh();
  EXPECT_EQ(ClientTop(), 28);
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(window_->hwnd(), "hh_designer_small_buttons.bmp").empty());
  // Without a buttons record every button shows, with its text.
  for (RecordNode** link = &main->properties; *link; link = &(*link)->properties) {
    if (*link != buttons) continue;
    *link = buttons->properties;
    break;
  }
  buttons->properties = nullptr;
  host_->table.DeleteAllFromLinkedList(&buttons);
  Refresh();
  EXPECT_EQ(ClientTop(), 32);
  EXPECT_EQ(ButtonsOfMainPane(main), 0xFFFFFFFFu);
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(window_->hwnd(), "hh_designer_all_buttons.bmp").empty());
}

TEST_F(HhDesigner, PanePropertiesOpenUnderTheirLabels) {
  SendMessageA(frame_, WM_COMMAND, IDS_PROPERTIES_COMMAND, 0);
  SetFocus(Contents());
  SendMessageA(frame_, WM_COMMAND, IDS_PROPERTIES_COMMAND, 0);
  ASSERT_EQ(g_properties.size(), 2u);
  EXPECT_EQ(g_properties[0].title, "Main window pane");
  EXPECT_EQ(g_properties[0].record, tsldesigner::PaneRecord(Main()));
  EXPECT_EQ(g_properties[1].title, "Table of contents pane");
}

TEST_F(HhDesigner, LayoutsCrossAsCopiesThroughTheEnginesMessages) {
  LayoutRequest request{0, 0, 0, 45, nullptr, nullptr};
  RecordNode* mine = reinterpret_cast<RecordNode*>(
      EngineHtmlHelpProc(0, EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&request)));
  ASSERT_NE(mine, nullptr);
  EngineHtmlHelpProc(0, EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(mine), 0);
  host_->table.DeleteAllFromLinkedList(&mine);
  RecordNode* layout = Layout();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(RecordData<HhWindowData>(layout)->percent, 45);
  EXPECT_EQ(RecordData<HhWindowData>(layout->next)->percent, 55);
  EXPECT_NE(layout, tsldesigner::PaneRecord(Contents()));
  // The designer's own layout given back, then freed by the host: the
  // panes keep theirs.
  EngineHtmlHelpProc(0, EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(layout), 0);
  host_->table.DeleteAllFromLinkedList(&layout);
  RecordNode* again = Layout();
  EXPECT_EQ(RecordData<HhWindowData>(again)->percent, 45);
  EXPECT_NE(FindPropertyOf(again, REC_HHTABS), nullptr);
  host_->table.DeleteAllFromLinkedList(&again);
}

TEST_F(HhDesigner, TheEngineAddsItsPictureToTheHostsImageList) { ExpectEachCallAddsThePicture(); }

}  // namespace

// The JavaHelp layout designer as the engine hands it to the host, under
// Xvfb: the frame with the viewer's parts, the navigator showing one tab per
// view the help set will have, the pane properties under their labels,
// layouts taken and given as copies, and the engine's tool-bar picture.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/output/modjavahelp/jh_designer.h"
#include "plugins/output/modjavahelp/jh_records.h"
#include "plugins/output/modjavahelp/modjavahelp.h"
#include "plugins/shared/layout_designer/tests/engine_designer_test.h"
#include "plugins/output/modjavahelp/modjavahelp_string_ids.h"
#include "interfaces/record_flags.h"

namespace {

using namespace modjavahelp;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);

using designertest::ClassOf;
using designertest::g_properties;
using designertest::WindowPixel;

class JhDesigner : public designertest::EngineDesignerTest<EngineJavaHelpProc, 4243> {};

TEST_F(JhDesigner, TheFrameFillsTheHostAndShowsTheViewersParts) {
  EXPECT_EQ(ClassOf(frame_), "DD_JHFRAME");
  EXPECT_EQ(GetDlgCtrlID(frame_), kLayoutId);
  EXPECT_EQ(ClassOf(Contents()), "DD_JHTOC");
  EXPECT_EQ(ClassOf(Bar()), "DD_JHBAR");
  EXPECT_EQ(ClassOf(Main()), "DD_JHCHILD");
  RECT window{}, client{};
  GetWindowRect(frame_, &window);
  GetClientRect(frame_, &client);
  EXPECT_EQ(window.right - window.left, 406);
  EXPECT_EQ(window.bottom - window.top, 273);
  MapWindowPoints(frame_, nullptr, reinterpret_cast<POINT*>(&client), 2);
  // The viewer's tool bar above the panes, two pixels of frame elsewhere.
  EXPECT_EQ(client.top - window.top, 40);
  EXPECT_EQ(client.left - window.left, 2);
  EXPECT_EQ(window.right - client.right, 2);
  EXPECT_EQ(window.bottom - client.bottom, 2);
  // The contents pane takes a third of the width less the splitter's share.
  RECT toc{};
  GetWindowRect(Contents(), &toc);
  EXPECT_EQ(toc.right - toc.left, (client.right - client.left) * 33 / 100 - 2);
  RECT bar{};
  GetWindowRect(Bar(), &bar);
  EXPECT_EQ(bar.right - bar.left, 4);

  Refresh();
  // The band's lower edge ends in a black line; the navigator's client is
  // white under its tab strip.
  EXPECT_EQ(WindowPixel(frame_, 200, 39), kBlack);
  EXPECT_EQ(WindowPixel(frame_, 200, 37), kLightGrey);
  RECT tocClient{};
  GetClientRect(Contents(), &tocClient);
  EXPECT_EQ(tsltest::ClientPixel(Contents(), tocClient.right - 3, tocClient.bottom - 3),
            RGB(255, 255, 255));
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(window_->hwnd(), "jh_designer.bmp").empty());
}

TEST_F(JhDesigner, TheNavigatorShowsATabPerView) {
  RecordNode* tabs = tslplugin::FindPropertyOf(tsldesigner::PaneRecord(Contents()), REC_JHTABS);
  ASSERT_NE(tabs, nullptr);
  // Each tab picture is 30 pixels wide from x 3; its right edge is black.
  struct Case {
    uint32_t attrib;
    int shown;
    const char* shot;
  };
  const Case cases[] = {
      {JHTABS_CONTENTS | JHTABS_INDEX | JHTABS_SEARCH, 3, "jh_designer_tabs_all.bmp"},
      {JHTABS_INDEX | JHTABS_SEARCH, 2, "jh_designer_tabs_two.bmp"},
      {JHTABS_SEARCH, 1, "jh_designer_tabs_search.bmp"},
      {0, 0, "jh_designer_tabs_none.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    RecordData<JhTabsData>(tabs)->attrib = c.attrib;
    Refresh();
    for (int tab = 0; tab < 3; ++tab) {
      const COLORREF edge = WindowPixel(Contents(), 3 + 30 * tab + 29, 9);
      if (tab < c.shown)
        EXPECT_EQ(edge, kBlack) << "tab " << tab;
      else
        EXPECT_NE(edge, kBlack) << "tab " << tab;
    }
    EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(window_->hwnd(), c.shot).empty());
  }
}

TEST_F(JhDesigner, TheTopicPaneShowsTheWatermarksColour) {
  RecordNode* watermark =
      tslplugin::FindPropertyOf(tsldesigner::PaneRecord(Main()), REC_WATERMARK);
  ASSERT_NE(watermark, nullptr);
  RecordData<WatermarkData>(watermark)->color = RGB(255, 255, 128);
  watermark->flags |= BKCOLOR_CHOSEN;
  Refresh();
  EXPECT_EQ(tsltest::ClientPixel(Main(), 20, 20), RGB(255, 255, 128));
  EXPECT_FALSE(
      tsltest::SaveScreenshotAfterPaint(window_->hwnd(), "jh_designer_watermark.bmp").empty());
}

TEST_F(JhDesigner, PanePropertiesOpenUnderTheirLabels) {
  SendMessageA(frame_, WM_COMMAND, IDS_PROPERTIES_COMMAND, 0);
  SetFocus(Contents());
  SendMessageA(frame_, WM_COMMAND, IDS_PROPERTIES_COMMAND, 0);
  ASSERT_EQ(g_properties.size(), 2u);
  EXPECT_EQ(g_properties[0].title, "Main window pane");
  EXPECT_EQ(g_properties[0].record, tsldesigner::PaneRecord(Main()));
  EXPECT_EQ(g_properties[1].title, "Table of contents pane");
  EXPECT_EQ(g_properties[1].record, tsldesigner::PaneRecord(Contents()));
}

TEST_F(JhDesigner, LayoutsCrossAsCopiesThroughTheEnginesMessages) {
  LayoutRequest request{0, 0, 0, 40, nullptr, nullptr};
  RecordNode* mine = reinterpret_cast<RecordNode*>(
      Engine(EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&request)));
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(RecordData<JhWindowData>(mine)->percent, 40);
  Engine(EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(mine));
  host_->table.DeleteAllFromLinkedList(&mine);
  RecordNode* layout = Layout();
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(layout->next, nullptr);
  EXPECT_EQ(layout->image, kJhContentsPaneImage);
  EXPECT_EQ(RecordData<JhWindowData>(layout)->percent, 40);
  EXPECT_EQ(layout->next->image, kJhMainPaneImage);
  EXPECT_EQ(RecordData<JhWindowData>(layout->next)->percent, 60);
  EXPECT_NE(layout, tsldesigner::PaneRecord(Contents()));
  EXPECT_NE(tslplugin::FindPropertyOf(layout, REC_JHTABS), nullptr);
  EXPECT_NE(tslplugin::FindPropertyOf(layout->next, REC_JHPOPUP), nullptr);
  // The designer's own layout given back, then freed by the host: the
  // panes keep theirs.
  Engine(EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(layout));
  host_->table.DeleteAllFromLinkedList(&layout);
  RecordNode* again = Layout();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(RecordData<JhWindowData>(again)->percent, 40);
  EXPECT_NE(tslplugin::FindPropertyOf(again, REC_JHTABS), nullptr);
  host_->table.DeleteAllFromLinkedList(&again);
}

TEST_F(JhDesigner, TheEngineAddsItsPictureToTheHostsImageList) { ExpectEachCallAddsThePicture(); }

}  // namespace

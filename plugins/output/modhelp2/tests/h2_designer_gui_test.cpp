// The Help 2 layout designer as the engine hands it to the host, under
// Xvfb: the frame with the viewer's bars around the panes, the ridge
// between them, the topic pane in the watermark's colour, the pane
// properties under their labels, layouts taken and given as copies, and
// the engine's tool-bar picture.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/output/modhelp2/h2_designer.h"
#include "plugins/output/modhelp2/h2_records.h"
#include "plugins/output/modhelp2/modhelp2.h"
#include "plugins/shared/layout_designer/tests/engine_designer_test.h"
#include "plugins/shared/plugin_records.h"
#include "plugins/output/modhelp2/modhelp2_string_ids.h"
#include "interfaces/record_flags.h"

namespace {

using namespace modhelp2;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kDarkGrey = RGB(64, 64, 64);
constexpr COLORREF kNavy = RGB(0, 0, 128);

using designertest::ClassOf;
using designertest::g_properties;
using designertest::WindowPixel;

class H2Designer : public designertest::EngineDesignerTest<EngineHelp2Proc, 4244> {
 public:
  // The window's non-client edges: left, top, right, bottom.
  static RECT Insets(HWND window) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return {client.left - outer.left, client.top - outer.top, outer.right - client.right,
            outer.bottom - client.bottom};
  }
};

TEST_F(H2Designer, TheFrameFillsTheHostWithTheViewersBarsAroundThePanes) {
  EXPECT_EQ(ClassOf(frame_), "DD_H2FRAME");
  EXPECT_EQ(GetDlgCtrlID(frame_), kLayoutId);
  const struct {
    HWND window;
    const char* name;
    RECT insets;
  } parts[] = {
      {frame_, "DD_H2FRAME", {3, 71, 2, 15}},
      {Contents(), "DD_H2TOC", {1, 1, 0, 1}},
      {Main(), "DD_H2CHILD", {1, 0, 11, 4}},
  };
  for (const auto& part : parts) {
    SCOPED_TRACE(part.name);
    EXPECT_EQ(ClassOf(part.window), part.name);
    const RECT insets = Insets(part.window);
    EXPECT_TRUE(EqualRect(&insets, &part.insets))
        << insets.left << "," << insets.top << "," << insets.right << "," << insets.bottom;
  }
  EXPECT_EQ(ClassOf(Bar()), "DD_H2BAR");
  RECT window{}, bar{};
  GetWindowRect(frame_, &window);
  EXPECT_EQ(window.right - window.left, 406);
  EXPECT_EQ(window.bottom - window.top, 273);
  GetWindowRect(Bar(), &bar);
  EXPECT_EQ(bar.right - bar.left, 4);

  Refresh();
  // The caption of the title bars, the window's edge lines, the status
  // bar's top line and the ridge's lines.
  EXPECT_EQ(WindowPixel(frame_, 20, 5), kNavy);
  EXPECT_EQ(WindowPixel(frame_, 0, 150), kLightGrey);
  EXPECT_EQ(WindowPixel(frame_, 1, 150), kWhite);
  EXPECT_EQ(WindowPixel(frame_, 405, 150), kBlack);
  EXPECT_EQ(WindowPixel(frame_, 200, 272), kBlack);
  EXPECT_EQ(WindowPixel(frame_, 20, 273 - 15), kWhite);
  // The title and status bars run on to the window's right edge, past the
  // width of their pictures.
  EXPECT_EQ(WindowPixel(frame_, 400, 5), kNavy);
  EXPECT_EQ(WindowPixel(frame_, 400, 273 - 15), kWhite);
  EXPECT_EQ(WindowPixel(Bar(), 0, 20), kGrey);
  EXPECT_EQ(WindowPixel(Bar(), 1, 20), kWhite);
  EXPECT_EQ(WindowPixel(Bar(), 3, 20), kDarkGrey);
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(window_->hwnd(), "h2_designer.bmp").empty());
}

TEST_F(H2Designer, TheTopicPaneShowsTheWatermarksColour) {
  RecordNode* watermark =
      tslplugin::FindPropertyOf(tsldesigner::PaneRecord(Main()), REC_WATERMARK);
  ASSERT_NE(watermark, nullptr);
  RecordData<WatermarkData>(watermark)->color = RGB(255, 255, 128);
  watermark->flags |= BKCOLOR_CHOSEN;
  Refresh();
  EXPECT_EQ(tsltest::ClientPixel(Main(), 20, 20), RGB(255, 255, 128));
  EXPECT_FALSE(
      tsltest::SaveScreenshotAfterPaint(window_->hwnd(), "h2_designer_watermark.bmp").empty());
}

TEST_F(H2Designer, PanePropertiesOpenUnderTheirLabels) {
  SendMessageA(frame_, WM_COMMAND, IDM_H2_PROPERTIES, 0);
  SetFocus(Contents());
  SendMessageA(frame_, WM_COMMAND, IDM_H2_PROPERTIES, 0);
  ASSERT_EQ(g_properties.size(), 2u);
  EXPECT_EQ(g_properties[0].title, "Main window pane");
  EXPECT_EQ(g_properties[0].record, tsldesigner::PaneRecord(Main()));
  EXPECT_EQ(g_properties[1].title, "Table of contents pane");
  EXPECT_EQ(g_properties[1].record, tsldesigner::PaneRecord(Contents()));
}

// What the host sets is copied into the panes and what it gets is a copy:
// either side frees its own.
TEST_F(H2Designer, LayoutsCrossAsCopiesThroughTheEnginesMessages) {
  LayoutRequest request{0, 0, 0, 40, nullptr, nullptr};
  RecordNode* mine = reinterpret_cast<RecordNode*>(
      Engine(EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&request)));
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(RecordData<H2WindowData>(mine)->percent, 40);
  RecordData<H2OptionsData>(tslplugin::FindPropertyOf(mine->next, REC_H2OPTIONS))->attrib = 3;
  Engine(EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(mine));
  host_->table.DeleteAllFromLinkedList(&mine);
  RecordNode* layout = Layout();
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(layout->next, nullptr);
  EXPECT_EQ(layout->image, kH2ContentsPaneImage);
  EXPECT_EQ(RecordData<H2WindowData>(layout)->percent, 40);
  EXPECT_EQ(layout->next->image, kH2MainPaneImage);
  EXPECT_EQ(RecordData<H2WindowData>(layout->next)->percent, 60);
  EXPECT_NE(layout, tsldesigner::PaneRecord(Contents()));
  EXPECT_NE(tslplugin::FindPropertyOf(layout, REC_H2TOC), nullptr);
  RecordNode* options = tslplugin::FindPropertyOf(layout->next, REC_H2OPTIONS);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(RecordData<H2OptionsData>(options)->attrib, 3u);
  EXPECT_NE(tslplugin::FindPropertyOf(layout->next, REC_H2NAME), nullptr);
  // The designer's own layout given back, then freed by the host: the
  // panes keep theirs.
  Engine(EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(layout));
  host_->table.DeleteAllFromLinkedList(&layout);
  RecordNode* again = Layout();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(RecordData<H2WindowData>(again)->percent, 40);
  EXPECT_NE(tslplugin::FindPropertyOf(again, REC_H2TOC), nullptr);
  host_->table.DeleteAllFromLinkedList(&again);
}

TEST_F(H2Designer, TheEngineAddsItsPictureToTheHostsImageList) { ExpectEachCallAddsThePicture(); }

}  // namespace

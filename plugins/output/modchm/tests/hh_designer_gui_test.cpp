// The HTML Help layout designer as the engine hands it to the host, under
// Xvfb: the frame with its panes, its top following the main pane's
// buttons, the pane properties under their labels, and layouts taken and
// given as copies through the engine's messages.
#include <windows.h>

#include <gtest/gtest.h>

#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "host/frameset_layout.h"
#include "host/tests/host_binding.h"
#include "plugins/output/modchm/hh_designer.h"
#include "plugins/output/modchm/hh_records.h"
#include "plugins/output/modchm/modchm.h"

namespace {

using namespace modchm;

constexpr int kLayoutId = 4242;

struct PropertiesCall {
  RecordNode* record;
  std::string title;
};
std::vector<PropertiesCall> g_properties;
INT_PTR TSL_API RecordProperties(RecordNode* record, LPCSTR title) {
  g_properties.push_back({record, title ? title : ""});
  return 1;
}

class HhDesigner : public testing::Test {
 public:
  static void SetUpTestSuite() {
    host_ = new hosttest::HostBinding;
    ASSERT_NE(host_->Bind(), 0);
    host_->table.ShowGenericProperties = RecordProperties;
    EngineHtmlHelpProc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&host_->table),
                       reinterpret_cast<LPARAM>(host_->module()));
    window_ = new tsltest::TestWindow(406, 273);
  }
  static void TearDownTestSuite() {
    delete window_;
    EngineHtmlHelpProc(0, EXTM_UNLOAD, 0, 0);
    SetTable(nullptr);
    delete host_;
  }
  void SetUp() override {
    window_->Reset();
    g_properties.clear();
    frame_ = reinterpret_cast<HWND>(EngineHtmlHelpProc(reinterpret_cast<LPARAM>(window_->hwnd()),
                                                       EXTM_CREATELAYOUTWINDOW, 0, kLayoutId));
    ASSERT_NE(frame_, nullptr);
    ShowWindow(frame_, SW_SHOW);
    tsltest::PumpPendingMessages();
  }
  void TearDown() override {
    DestroyWindow(frame_);
    tsltest::PumpPendingMessages();
  }
  int ClientTop() {
    RECT window{}, client{};
    GetWindowRect(frame_, &window);
    GetClientRect(frame_, &client);
    MapWindowPoints(frame_, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client.top - window.top;
  }
  HWND Contents() { return GetWindow(frame_, GW_CHILD); }
  HWND Main() { return GetWindow(GetDlgItem(frame_, tsldesigner::kSplitterId), GW_HWNDNEXT); }
  RecordNode* Layout() {
    return reinterpret_cast<RecordNode*>(EngineHtmlHelpProc(0, EXTM_GETLAYOUT, 0, 0));
  }
  void Refresh() {
    SendMessageA(frame_, tsldesigner::LDM_REFRESH, 0, 0);
    tsltest::PumpPendingMessages();
  }

  static inline hosttest::HostBinding* host_ = nullptr;
  static inline tsltest::TestWindow* window_ = nullptr;
  HWND frame_ = nullptr;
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
  RecordData<HhButtonsData>(buttons)->attrib = 0x3006;  // no texts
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
  SendMessageA(frame_, WM_COMMAND, 22008, 0);
  SetFocus(Contents());
  SendMessageA(frame_, WM_COMMAND, 22008, 0);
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

}  // namespace

// The window-layout page of an output engine and its DD_FRAME: the
// engine's designer placed in the frame, its toolbar over it, the frame's
// button states and commands reaching the designer, and the designer's
// layout taken into the record when the page closes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "kit/kit_resource.h"
#include "kit/tests/kit_page_host.h"
#include "interfaces/layout_messages.h"

namespace {

using kittest::KitPages;

constexpr UINT kFrameCreateLayout = 2057;
// These numbers are used in two places that must agree: GetModulePntr looks the engine up by them,
// and BrowserLayout matches them against a record's module and item.
constexpr int kModuleModbase = 1, kBrowserEngine = 7;

class LayoutPage : public KitPages {
 public:
  ModuleEntry* Engine() { return Table().GetModulePntr(kModuleModbase, kBrowserEngine); }
  // Returns the first child of the compilers record whose module and item both match, or null when
  // there is none. Find creates the project on first use.
  RecordNode* BrowserLayout() {
    for (RecordNode* record = Find(REC_ZEP_COMPILERS)->child; record; record = record->next) {
      const auto* data = RecordData<ZepCompilerData>(record);
      if (data->module == kModuleModbase && data->item == kBrowserEngine) return record;
    }
    return nullptr;
  }
  static std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      children.push_back(child);
    return children;
  }
  static RECT PlaceIn(HWND window, HWND parent) {
    RECT place;
    GetWindowRect(window, &place);
    // A null source window stands for the screen, whose coordinates GetWindowRect gives; the count
    // of 2 converts the RECT as two corner points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
  }
  // The types of a record list, depth first.
  static std::string Describe(RecordNode* first) {
    // Siblings are parted by a space and children follow their parent in brackets, so type A
    // holding B and C gives "A(B C)". A null list gives an empty text.
    std::string text;
    for (RecordNode* record = first; record; record = record->next) {
      text += std::to_string(record->type);
      if (record->child) text += "(" + Describe(record->child) + ")";
      if (record->next) text += " ";
    }
    return text;
  }
};

// x is the expected left edge: half of what the frame has over the layout window's 406 pixels,
// rounded down, and zero in a narrower frame. A width of 407 gives 1 / 2 = 0, and 600 gives 194 /
// 2 = 97.
struct FrameWidthCase {
  int width;
  int x;
};

class FramePlacement : public LayoutPage, public testing::WithParamInterface<FrameWidthCase> {};

TEST_P(FramePlacement, CentresTheLayoutWindowAtTheTop) {
  ASSERT_NE(Engine(), nullptr);
  // WS_VISIBLE matters here: IsWindowVisible, asked of the layout window below, is true only when
  // its ancestors are visible too.
  HWND frame = CreateWindowExA(0, "DD_FRAME", "", WS_CHILD | WS_VISIBLE, 0, 0, GetParam().width, 300, sheet_,
                               nullptr, kit_, nullptr);
  ASSERT_NE(frame, nullptr);
  SendMessageA(frame, kFrameCreateLayout, 0, reinterpret_cast<LPARAM>(Engine()));
  // A second request makes no second layout window.
  SendMessageA(frame, kFrameCreateLayout, 0, reinterpret_cast<LPARAM>(Engine()));
  const std::vector<HWND> children = Children(frame);
  ASSERT_EQ(children.size(), 1u);
  const RECT place = PlaceIn(children[0], frame);
  EXPECT_EQ(place.left, GetParam().x);
  EXPECT_EQ(place.top, 0);
  EXPECT_EQ(place.right - place.left, 406);
  EXPECT_EQ(place.bottom - place.top, 273);
  EXPECT_TRUE(IsWindowVisible(children[0]));
  DestroyWindow(frame);
}

INSTANTIATE_TEST_SUITE_P(Widths, FramePlacement,
                         testing::Values(FrameWidthCase{300, 0}, FrameWidthCase{406, 0}, FrameWidthCase{407, 0},
                                         FrameWidthCase{600, 97}),
                         [](const testing::TestParamInfo<FrameWidthCase>& info) {
                           return "width_" + std::to_string(info.param.width);
                         });

TEST_F(LayoutPage, ShowsTheEnginesDesignerUnderItsToolbar) {
  RecordNode* record = BrowserLayout();
  ASSERT_NE(record, nullptr);
  ASSERT_NE(Open(record), nullptr);
  char name[128] = "", caption[256] = "";
  Engine()->proc(0, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name));
  GetWindowTextA(page_, caption, sizeof(caption));
  EXPECT_EQ(std::string(caption), std::string("Window layout for ") + name);

  HWND toolbar = Control(IDC_LAYOUT_TOOLBAR);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(PlaceIn(toolbar, page_).top, 0);
  EXPECT_EQ(PlaceIn(toolbar, page_).bottom, 25);
  // The engine's buttons, separators included, end at the image -1.
  EXPECT_GT(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 2);
  HWND frame = Control(IDC_LAYOUT_FRAME);
  EXPECT_EQ(PlaceIn(frame, page_).top, 25);
  ASSERT_EQ(Children(frame).size(), 1u);
  Screenshot("kit_page_window_layout.bmp");

  // The frame keeps the toolbar's buttons in the state it is told.
  TBBUTTON button{};
  ASSERT_TRUE(SendMessageA(toolbar, TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&button)));
  // wParam names the button by the command id just read from the toolbar, and lParam is 0 to
  // disable or 1 to enable. The frame gets the message, but the toolbar shows the result.
  SendMessageA(frame, LAYOUTWM_ENABLEBUTTON, static_cast<WPARAM>(button.idCommand), 0);
  EXPECT_FALSE(SendMessageA(toolbar, TB_ISBUTTONENABLED, static_cast<WPARAM>(button.idCommand), 0));
  SendMessageA(frame, LAYOUTWM_ENABLEBUTTON, static_cast<WPARAM>(button.idCommand), 1);
  EXPECT_TRUE(SendMessageA(toolbar, TB_ISBUTTONENABLED, static_cast<WPARAM>(button.idCommand), 0));
}

TEST_F(LayoutPage, TheDesignersLayoutBecomesTheRecordsChildren) {
  RecordNode* record = BrowserLayout();
  ASSERT_NE(record, nullptr);
  ASSERT_NE(Open(record), nullptr);
  HWND toolbar = Control(IDC_LAYOUT_TOOLBAR);
  // Splitting the one pane into columns, as the toolbar's first button does.
  TBBUTTON split{};
  ASSERT_TRUE(SendMessageA(toolbar, TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&split)));
  // Imitates a click: a toolbar sends its parent WM_COMMAND with the button's command in the low
  // word of wParam and its own handle in lParam. The page has to pass it on.
  SendMessageA(page_, WM_COMMAND, MAKEWPARAM(split.idCommand, 0), reinterpret_cast<LPARAM>(toolbar));
  tsltest::PumpPendingMessages();
  Screenshot("kit_page_window_layout_split.bmp");
  // Closing is what stores the layout, with no Apply before it, so the children are read only
  // afterwards. page_ is cleared because its window is gone.
  DestroyWindow(page_);
  page_ = nullptr;
  const std::string saved = Describe(record->child);
  EXPECT_EQ(saved, std::to_string(REC_FRAMESET) + "(" + std::to_string(REC_FRAME) + " " +
                       std::to_string(REC_FRAME) + ")");
  for (RecordNode* child = record->child; child; child = child->next) EXPECT_EQ(child->parent, record);

  // Opened again, the designer shows what the record holds.
  ASSERT_NE(Open(record), nullptr);
  // Closed without an edit, the page must leave the same tree. A layout lost on opening, or added
  // beside the old children instead of replacing them, would change the description.
  DestroyWindow(page_);
  page_ = nullptr;
  EXPECT_EQ(Describe(record->child), saved);
}

}  // namespace

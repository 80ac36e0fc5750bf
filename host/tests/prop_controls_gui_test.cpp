// modbase's two controls of fixed choices: the sixteen-colour list
// DD_COLOR16 and the picture-button grid DD_WATER, made from modbase's
// classes as its pages make them.
#include <gtest/gtest.h>

#include <windows.h>

#include "common/controls/color16.h"
#include "common/controls/water.h"
#include "common/tests/support/hosted_control_test.h"
#include "common/win/handles.h"
#include "prop_page_host.h"

namespace {

// Each test makes a control in the host's window, drives it with messages, and checks its answers,
// its pixels or the WM_COMMANDs its parent records. Make keeps the handle in the fixture, where
// MouseAt finds it and TearDown destroys it. Tests that count notifications call Record once the
// control exists; Commands then takes what has gathered, so each call sees only what came since
// the last.
constexpr int kControlId = 77;

class ModbaseControls : public proptest::PageHost {
 protected:
  // A test that destroys its control itself must null control_, or this would destroy a stale
  // handle.
  void TearDown() override {
    if (control_) DestroyWindow(control_);
    control_ = nullptr;
    PageHost::TearDown();
  }
  // Overwrites control_ without destroying the control made before, so a test that makes several
  // destroys each one first. For a child window the menu argument carries the control's id.
  HWND Make(const char* className, const char* text, int width, int height) {
    control_ = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20, 20, width, height,
                               window_->hwnd(), reinterpret_cast<HMENU>(kControlId), Modbase(), nullptr);
    tsltest::PumpPendingMessages();
    return control_;
  }
  std::vector<tsltest::RecordedMessage> Commands() {
    return window_->TakeMessages();
  }
  // The cursor over a client point of the control, then a message there.
  void MouseAt(UINT message, int x, int y) {
    // SetCursorPos wants screen coordinates while the message carries client ones; both are set so
    // that a control reading either sees the same point.
    POINT point = {x, y};
    ClientToScreen(control_, &point);
    SetCursorPos(point.x, point.y);
    SendMessageA(control_, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
    tsltest::PumpPendingMessages();
  }

  HWND control_ = nullptr;
};

TEST_F(ModbaseControls, Color16SelectsOnlyTheSixteenNamedColours) {
  HWND list = Make("DD_COLOR16", "", 140, 21);
  ASSERT_NE(list, nullptr);
  struct Case {
    COLORREF color;
    COLORREF answer;
    const char* name;
  } cases[] = {
      {0x00000080, 0x00000080, "dark red"},
      {0x00FFFFFF, 0x00FFFFFF, "white"},
      {0x00000000, 0x00000000, "black"},
      {0x00123456, kNoColor, "<<default>>"},
      {kNoColor, kNoColor, "<<default>>"},
  };
  // The order matters: black is selected when 0x00123456 arrives, so the kNoColor answer shows
  // that an unknown colour clears the selection instead of leaving the old one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(list, COLOR16M_SETCOLOR, 0, c.color)), c.answer);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(list, COLOR16M_GETCOLOR, 0, 0)), c.answer);
    char text[32] = "";
    EXPECT_EQ(SendMessageA(list, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text)),
              static_cast<LRESULT>(strlen(c.name)));
    EXPECT_STREQ(text, c.name);
  }
  // Five bytes hold four characters and the terminator, so "dark red" must arrive cut to "dark".
  char cut[5] = "";
  SendMessageA(list, COLOR16M_SETCOLOR, 0, 0x00000080);
  SendMessageA(list, WM_GETTEXT, sizeof(cut), reinterpret_cast<LPARAM>(cut));
  EXPECT_STREQ(cut, "dark");
}

TEST_F(ModbaseControls, Color16PassesItsListsNotificationsOnWithItsOwnId) {
  HWND list = Make("DD_COLOR16", "", 140, 21);
  window_->Record({WM_COMMAND});
  HWND combo = GetWindow(list, GW_CHILD);
  ASSERT_NE(combo, nullptr);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the next line sends the notification by hand, with id
  // 1 to tell it from the list's own 77.
  SendMessageA(combo, CB_SETCURSEL, 3, 0);
  SendMessageA(list, WM_COMMAND, MAKEWPARAM(1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  auto received = Commands();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].wParam, MAKEWPARAM(kControlId, CBN_SELCHANGE));
  EXPECT_EQ(received[0].lParam, reinterpret_cast<LPARAM>(list));
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(list, COLOR16M_GETCOLOR, 0, 0)), StandardColors[3]);
  EXPECT_EQ(GetStandardColorIndex(StandardColors[3]), 3);
}

TEST_F(ModbaseControls, Color16DrawsTheSwatchAndNameOfTheSelection) {
  HWND list = Make("DD_COLOR16", "", 140, 21);
  SendMessageA(list, COLOR16M_SETCOLOR, 0, 0x00000080);
  SetFocus(window_->hwnd());
  // RDW_ALLCHILDREN reaches the combo box inside the list, and RDW_UPDATENOW paints before the
  // call returns, so the pixels can be read straight after.
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  tsltest::SaveScreenshotAfterPaint(list, "color16_dark_red.bmp");
  // The swatch sits at the left of the shown item; find dark red there.
  bool found = false;
  for (int x = 2; x < 18 && !found; ++x)
    for (int y = 2; y < 18 && !found; ++y) found = tsltest::ClientPixel(GetWindow(list, GW_CHILD), x, y) == 0x000080;
  EXPECT_TRUE(found);
}

// A grid of pictures: the control takes the size its bitmap gives.
TEST_F(ModbaseControls, WaterSizesItselfFromItsBitmap) {
  // The text reads bitmap, columns, rows. Each cell is its share of the bitmap plus 7 pixels, and
  // one more pixel closes the grid: a bitmap 96 wide in 3 columns would give 3 * (32 + 7) + 1 =
  // 118. The 10 by 10 asked for must not survive.
  struct Case {
    const char* text;
    int bitmap, columns, rows;
  } cases[] = {{"10002,3,3", 10002, 3, 3}, {"10003,2,2", 10003, 2, 2}, {"10004,2,1", 10004, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const tsl::BitmapHandle bitmap(LoadBitmapA(Modbase(), MAKEINTRESOURCEA(c.bitmap)));
    ASSERT_TRUE(bitmap);
    BITMAP info{};
    GetObjectA(bitmap.get(), sizeof(info), &info);
    HWND grid = Make("DD_WATER", c.text, 10, 10);
    RECT rect;
    GetWindowRect(grid, &rect);
    EXPECT_EQ(rect.right - rect.left, c.columns * (info.bmWidth / c.columns + 7) + 1);
    EXPECT_EQ(rect.bottom - rect.top, c.rows * (info.bmHeight / c.rows + 7) + 1);
    DestroyWindow(grid);
    control_ = nullptr;
  }
}

TEST_F(ModbaseControls, WaterArrowKeysMoveWithinTheGridAndNotifyOnce) {
  // Two columns and one row leave only cells 0 and 1, so up, down and left from cell 0 have
  // nowhere to go.
  HWND grid = Make("DD_WATER", "10004,2,1", 10, 10);
  window_->Record({WM_COMMAND});
  EXPECT_EQ(SendMessageA(grid, WATERM_GETSEL, 0, 0), 0);
  // The arrow is claimed even where it cannot move, which keeps the dialog from using it to change
  // focus; Tab, at the end, is left to the dialog.
  EXPECT_EQ(tsltest::DialogKey(grid, VK_UP) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
  tsltest::DialogKey(grid, VK_DOWN);
  tsltest::DialogKey(grid, VK_LEFT);
  EXPECT_EQ(SendMessageA(grid, WATERM_GETSEL, 0, 0), 0);
  EXPECT_TRUE(Commands().empty());
  tsltest::DialogKey(grid, VK_RIGHT);
  EXPECT_EQ(SendMessageA(grid, WATERM_GETSEL, 0, 0), 1);
  auto received = Commands();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].wParam, MAKEWPARAM(kControlId, 0));
  EXPECT_EQ(received[0].lParam, reinterpret_cast<LPARAM>(grid));
  tsltest::DialogKey(grid, VK_RIGHT);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(tsltest::DialogKey(grid, VK_TAB) & DLGC_WANTALLKEYS, 0);
}

TEST_F(ModbaseControls, WaterSelectsByMouseOnlyWhenReleasedOverThePressedCell) {
  HWND grid = Make("DD_WATER", "10002,3,3", 10, 10);
  window_->Record({WM_COMMAND});
  RECT client;
  GetClientRect(grid, &client);
  // Undoes the size formula: a client width of 118 gives (118 - 1) / 3 = 39, which puts the middle
  // of cell 4 at 1 + 39 + 19 = 59. Cells count from 0 along the rows, so 4 is the centre. The same
  // step serves for y, so the cells must be about as high as wide.
  const int cell = (client.right - 1) / 3;
  // Press on cell 4, move off to cell 5, release: nothing.
  MouseAt(WM_LBUTTONDOWN, 1 + cell + cell / 2, 1 + cell + cell / 2);
  MouseAt(WM_MOUSEMOVE, 1 + 2 * cell + cell / 2, 1 + cell + cell / 2);
  MouseAt(WM_LBUTTONUP, 1 + 2 * cell + cell / 2, 1 + cell + cell / 2);
  EXPECT_EQ(SendMessageA(grid, WATERM_GETSEL, 0, 0), 0);
  EXPECT_TRUE(Commands().empty());
  // The mouse capture must be given up even when the release selects nothing.
  EXPECT_NE(GetCapture(), grid);
  // Press and release on cell 4: selected, one notification.
  MouseAt(WM_LBUTTONDOWN, 1 + cell + cell / 2, 1 + cell + cell / 2);
  MouseAt(WM_LBUTTONUP, 1 + cell + cell / 2, 1 + cell + cell / 2);
  EXPECT_EQ(SendMessageA(grid, WATERM_GETSEL, 0, 0), 4);
  EXPECT_EQ(Commands().size(), 1u);
  // SETSEL does not notify.
  SendMessageA(grid, WATERM_SETSEL, 8, 0);
  EXPECT_EQ(SendMessageA(grid, WATERM_GETSEL, 0, 0), 8);
  EXPECT_TRUE(Commands().empty());
  SendMessageA(grid, WATERM_SETTIPS, 23154, reinterpret_cast<LPARAM>(Modbase()));
  tsltest::SaveScreenshotAfterPaint(grid, "water_position.bmp");
}

TEST_F(ModbaseControls, WaterSetSelOfTheSelectedCellDoesNotRepaint) {
  HWND grid = Make("DD_WATER", "10003,2,2", 10, 10);
  // Paints what creation left pending, so that an update region found later can come only from
  // WATERM_SETSEL. Cell 0 is already selected at the start.
  UpdateWindow(grid);
  SendMessageA(grid, WATERM_SETSEL, 0, 0);
  EXPECT_FALSE(GetUpdateRect(grid, nullptr, FALSE));
  SendMessageA(grid, WATERM_SETSEL, 3, 0);
  EXPECT_TRUE(GetUpdateRect(grid, nullptr, FALSE));
}

}  // namespace

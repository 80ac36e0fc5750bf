/*
 * Tests the colour field, the dialog it opens, the grid of standard colours and the plain swatch
 * as real windows, by the colours they answer, the pixels they paint and the messages their parent
 * receives. The dialog runs its own message loop inside the call that opens it, so a test cannot
 * simply act on it in the next statement. RunDialog therefore stores a script in a global and
 * starts a thread timer; the timer fires inside that loop, and DriveDialog runs the script and
 * presses Close. What the dialog hands back to the field is checked after RunDialog returns.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "common/controls/color_controls.h"
#include "common/resource_ids.h"
#include "common/tests/support/hosted_control_test.h"
#include "common/tests/support/message_box_script.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/text/system_error_text.h"

namespace {

using HostMessage = tsltest::RecordedMessage;

// The id comes back in the low word of wParam in WM_COMMAND, so the expected messages are built
// from it.
constexpr int kFieldId = 300;
constexpr int kPureId = 301;

class ColorControls : public tsltest::HostedControlTest {
 protected:
  // This hides the base class's static function of the same name, so the base has to be called by
  // hand or its own set-up would be skipped.
  static void SetUpTestSuite() {
    HostedControlTest::SetUpTestSuite();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ASSERT_NE(RegisterColor256Class(instance, FALSE), 0);
    ASSERT_NE(RegisterColorDlgClass(instance, FALSE), 0);
    ASSERT_NE(RegisterPureClass(instance, FALSE), 0);
  }
  // The classes go last, because Windows does not unregister a class while a window of it still
  // exists.
  static void TearDownTestSuite() {
    HostedControlTest::TearDownTestSuite();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    UnregisterColor256Class(instance);
    UnregisterColorDlgClass(instance);
    UnregisterPureClass(instance);
  }

  // Holds up to 63 characters and cuts longer text, ample for a seven-character colour.
  std::string Text(HWND window) {
    char buffer[64] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
  }
};

// Runs `script` on the colour dialog once it is up, then presses Close.
std::function<void(HWND)> g_script;
// Tells a script that ran from one that was never reached: checks inside a script that never runs
// cannot fail, so tests look at this flag afterwards.
bool g_dialogSeen;

// "#32770" is the class of every standard dialog box, message boxes included, so the child
// IDC_COLOR_PURE is what singles out the colour dialog.
BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
  char name[16];
  GetClassNameA(window, name, sizeof name);
  // Only once the dialog manager has shown it, so that it paints.
  if (std::string(name) == "#32770" && GetDlgItem(window, IDC_COLOR_PURE) && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    // FALSE ends the enumeration at the first match; if nothing matches, the caller's handle stays
    // null.
    return FALSE;
  }
  return TRUE;
}

// Runs on each tick of the thread timer, called by whichever message loop is dispatching at the
// time, the dialog's own included.
void CALLBACK DriveDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
  // The timer is left running here, so the next tick looks again.
  if (!dialog) return;
  // Stopped before the script runs: a script may pump messages itself, and another tick would then
  // start it a second time.
  KillTimer(nullptr, timer);
  g_dialogSeen = true;
  if (g_script) g_script(dialog);
  // Built as the button would send it, with id and notification code in wParam and the button's
  // handle in lParam. This ends the modal loop, so RunDialog can go on.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_COLOR_CLOSE, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_COLOR_CLOSE)));
}

// Scripts may capture a test's locals by reference, since they run before this function returns.
// The flag is cleared on each call, so an earlier dialog does not count for this one.
void RunDialog(HWND field, std::function<void(HWND)> script) {
  g_script = std::move(script);
  g_dialogSeen = false;
  UINT_PTR timer = SetTimer(nullptr, 0, 10, DriveDialog);
  SendMessageA(field, COLORDLGM_OPENDIALOG, 0, 0);
  // Needed when no dialog ever appeared, as DriveDialog then never stopped the timer; otherwise it
  // finds nothing to stop.
  KillTimer(nullptr, timer);
  tsltest::PumpPendingMessages();
}

// With no success flag asked for, an edit without a number reads as 0, just like one showing "0".
int EditNumber(HWND dialog, int id) { return static_cast<int>(GetDlgItemInt(dialog, id, nullptr, FALSE)); }

TEST_F(ColorControls, FieldTextRoundTripsAndReadsLowerCase) {
  HWND field = Create("DD_COLORDLG", "", WS_TABSTOP, 10, 10, 160, 21, kFieldId);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(SendMessageA(field, COLORDLGM_GETCOLOR, 0, 0), static_cast<LRESULT>(kNoColor));
  SetWindowTextA(field, "#FF0000");
  // The text runs red, green, blue, while a COLORREF keeps red in its lowest byte, so "#FF0000"
  // reads as 0x000000FF.
  EXPECT_EQ(SendMessageA(field, COLORDLGM_GETCOLOR, 0, 0), 0x000000FF);
  EXPECT_EQ(Text(field), "#FF0000");
  EXPECT_EQ(GetWindowTextLengthA(field), 7);
  SetWindowTextA(field, "");
  EXPECT_EQ(SendMessageA(field, COLORDLGM_GETCOLOR, 0, 0), static_cast<LRESULT>(kNoColor));
  EXPECT_EQ(Text(field), "");
  SetWindowTextA(field, "#ff0000");
  EXPECT_EQ(SendMessageA(field, COLORDLGM_GETCOLOR, 0, 0), 0x000000FF);
  // 0x00123456 has red 0x56, green 0x34 and blue 0x12, hence "#563412".
  SendMessageA(field, COLORDLGM_SETCOLOR, 0, 0x00123456);
  EXPECT_EQ(Text(field), "#563412");
  char small[4];
  // Four bytes leave room for three characters and the terminating null, and the count returned
  // leaves the null out.
  EXPECT_EQ(GetWindowTextA(field, small, sizeof small), 3);
  EXPECT_STREQ(small, "#56");
  EXPECT_EQ(SendMessageA(field, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
}

TEST_F(ColorControls, FieldPaintsTextSwatchAndButton) {
  HWND field = Create("DD_COLORDLG", "#00FF00", 0, 10, 10, 160, 21, kFieldId);
  RECT client;
  GetClientRect(field, &client);
  // The swatch sits right of "#MMMMMM", inset 2 pixels; the button is the
  // square at the right end.
  int buttonLeft = client.right - client.bottom;
  // The button is as wide as the client area is high. In a client area of 160 by 21 it would start
  // at x 139, and this probe would fall at 133, inside the swatch.
  EXPECT_EQ(Pixel(field, buttonLeft - 6, client.bottom / 2), 0x0000FF00u);
  EXPECT_EQ(Pixel(field, buttonLeft, client.bottom / 2), 0u);  // separating line
  EXPECT_EQ(Pixel(field, buttonLeft + 4, 4), GetSysColor(COLOR_BTNFACE));
  tsltest::SaveScreenshotAfterPaint(Host(), "color_field.bmp");
  SetWindowTextA(field, "");
  // Without a colour the same spot shows the window background.
  EXPECT_EQ(Pixel(field, buttonLeft - 6, client.bottom / 2), GetSysColor(COLOR_WINDOW));
}

TEST_F(ColorControls, DialogOnNoColourStartsAtDefaultAndTypingUnchecksIt) {
  // Far enough right for the dialog to hang left of the field's right end.
  HWND field = Create("DD_COLORDLG", "", 0, 250, 10, 160, 21, kFieldId);
  RunDialog(field, [&](HWND dialog) {
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_COLOR_DEFAULT), BST_CHECKED);
    EXPECT_EQ(EditNumber(dialog, IDC_COLOR_RED_EDIT), 0);
    EXPECT_EQ(EditNumber(dialog, IDC_COLOR_GREEN_EDIT), 0);
    EXPECT_EQ(EditNumber(dialog, IDC_COLOR_BLUE_EDIT), 0);
    // The dialog hangs under the field, right edges aligned.
    RECT fieldRect, dialogRect;
    GetWindowRect(field, &fieldRect);
    GetWindowRect(dialog, &dialogRect);
    EXPECT_EQ(dialogRect.right, fieldRect.right);
    EXPECT_EQ(dialogRect.top, fieldRect.bottom);
    // Setting the text of a single-line edit sends EN_CHANGE to the dialog, just as typing does.
    SetDlgItemTextA(dialog, IDC_COLOR_RED_EDIT, "200");
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_COLOR_DEFAULT), BST_UNCHECKED);
    // 200 is 0xC8, and red is the lowest byte, so the other two components stay 0.
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_COLOR_PREVIEW, COLOR256M_GETCOLOR, 0, 0), 0xC8);
    // The dialog came up inside its own message loop: the screen shows it
    // once that loop has handled the paints it owes (its face, not black).
    auto shown = [&] {
      const tsltest::ScreenPixels screen = tsltest::ReadScreenOver(dialog);
      const COLORREF face = GetSysColor(COLOR_BTNFACE);
      // Puts red in the high byte and blue in the low one, the reverse of a COLORREF, to match the
      // layout of the screen pixels.
      const DWORD rgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
      return std::count(screen.rgb.begin(), screen.rgb.end(), rgb) > 1000;
    };
    EXPECT_TRUE(tsltest::PumpUntil(shown, 5000)) << "the dialog never showed on the screen";
    tsltest::SaveScreenshotAfterPaint(dialog, "color_dialog.bmp");
  });
  ASSERT_TRUE(g_dialogSeen);
  EXPECT_EQ(SendMessageA(field, COLORDLGM_GETCOLOR, 0, 0), 0x000000C8);
  LPARAM self = reinterpret_cast<LPARAM>(field);
  // The whole record is compared, so the pair must arrive once and in this order, although the
  // colour also changed in the dialog while it was open.
  std::vector<HostMessage> expected = {
      {WM_COMMAND, MAKEWPARAM(kFieldId, COLORDLGN_COLORCHANGED), self},
      {WM_COMMAND, MAKEWPARAM(kFieldId, EN_CHANGE), self},
  };
  EXPECT_EQ(Received(), expected);
}

// A field near the screen's left edge opens its dialog on the screen: it
// starts at the work area's left edge instead of hanging off it.
TEST_F(ColorControls, DialogOfAFieldNearTheScreensEdgeStaysOnTheScreen) {
  HWND field = Create("DD_COLORDLG", "", 0, 10, 10, 160, 21, kFieldId);
  RunDialog(field, [&](HWND dialog) {
    RECT fieldRect, dialogRect, area;
    GetWindowRect(field, &fieldRect);
    GetWindowRect(dialog, &dialogRect);
    // A failed ASSERT leaves only the lambda; DriveDialog still presses Close, so the modal loop
    // ends.
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    // Checks the premise: aligned with the field's right edge, the dialog would start left of the
    // work area.
    ASSERT_LT(fieldRect.right - (dialogRect.right - dialogRect.left), area.left) << "the field is not near the edge";
    EXPECT_EQ(dialogRect.left, area.left);
    EXPECT_EQ(dialogRect.top, fieldRect.bottom);
  });
  ASSERT_TRUE(g_dialogSeen);
}

TEST_F(ColorControls, EditAboveRangeIsCappedAndShowsMaximumOnFocusLoss) {
  HWND field = Create("DD_COLORDLG", "#000000", 0, 10, 10, 160, 21, kFieldId);
  RunDialog(field, [&](HWND dialog) {
    HWND red = GetDlgItem(dialog, IDC_COLOR_RED_EDIT);
    // Red must hold the focus first, or moving to green would not make it lose it.
    SetFocus(red);
    SetWindowTextA(red, "300");
    // The colour is capped at once, while the edit's own text is put right only when the focus
    // leaves.
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_COLOR_PREVIEW, COLOR256M_GETCOLOR, 0, 0), 0xFF);
    SetFocus(GetDlgItem(dialog, IDC_COLOR_GREEN_EDIT));
    EXPECT_EQ(EditNumber(dialog, IDC_COLOR_RED_EDIT), 255);
  });
  EXPECT_EQ(SendMessageA(field, COLORDLGM_GETCOLOR, 0, 0), 0x000000FF);
}

TEST_F(ColorControls, ScrollBarsMoveTheirComponent) {
  HWND field = Create("DD_COLORDLG", "#102030", 0, 10, 10, 160, 21, kFieldId);
  RunDialog(field, [&](HWND dialog) {
    EXPECT_EQ(EditNumber(dialog, IDC_COLOR_GREEN_EDIT), 0x20);
    HWND green = GetDlgItem(dialog, IDC_COLOR_GREEN_BAR);
    EXPECT_EQ(GetScrollPos(green, SB_CTL), 0x20);
    // The lParam names the bar, which is how the dialog knows the component to change.
    SendMessageA(dialog, WM_HSCROLL, SB_RIGHT, reinterpret_cast<LPARAM>(green));
    EXPECT_EQ(EditNumber(dialog, IDC_COLOR_GREEN_EDIT), 255);
    EXPECT_EQ(GetScrollPos(green, SB_CTL), 255);
    HWND blue = GetDlgItem(dialog, IDC_COLOR_BLUE_BAR);
    SendMessageA(dialog, WM_HSCROLL, SB_PAGELEFT, reinterpret_cast<LPARAM>(blue));
    // A page is 16 steps, so blue goes from 0x30 to 0x20; a line is one step, so red goes from
    // 0x10 to 0x0F.
    EXPECT_EQ(EditNumber(dialog, IDC_COLOR_BLUE_EDIT), 0x30 - 16);
    HWND red = GetDlgItem(dialog, IDC_COLOR_RED_BAR);
    SendMessageA(dialog, WM_HSCROLL, SB_LINELEFT, reinterpret_cast<LPARAM>(red));
    EXPECT_EQ(EditNumber(dialog, IDC_COLOR_RED_EDIT), 0x0F);
  });
  EXPECT_EQ(SendMessageA(field, COLORDLGM_GETCOLOR, 0, 0), static_cast<LRESULT>(RGB(0x0F, 255, 0x20)));
}

TEST_F(ColorControls, DefaultCheckedReturnsNoColourAndUncheckingRebuildsFromEdits) {
  HWND field = Create("DD_COLORDLG", "#102030", 0, 10, 10, 160, 21, kFieldId);
  RunDialog(field, [&](HWND dialog) {
    HWND box = GetDlgItem(dialog, IDC_COLOR_DEFAULT);
    SendMessageA(box, BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_COLOR_DEFAULT), BST_CHECKED);
    EXPECT_EQ(EditNumber(dialog, IDC_COLOR_RED_EDIT), 0x10);  // edits keep the last colour
  });
  EXPECT_EQ(SendMessageA(field, COLORDLGM_GETCOLOR, 0, 0), static_cast<LRESULT>(kNoColor));
  ClearReceived();
  // Comes after the record is cleared, so the empty record at the end also shows that setting the
  // text notifies nobody.
  SetWindowTextA(field, "#102030");
  RunDialog(field, [&](HWND dialog) {
    HWND box = GetDlgItem(dialog, IDC_COLOR_DEFAULT);
    SendMessageA(box, BM_CLICK, 0, 0);
    // The second click unticks the box, and the colour is built again from the edits 0x10, 0x20
    // and 0x30, giving 0x302010.
    SendMessageA(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_COLOR_PREVIEW, COLOR256M_GETCOLOR, 0, 0), 0x302010);
  });
  EXPECT_EQ(SendMessageA(field, COLORDLGM_GETCOLOR, 0, 0), 0x302010);
  EXPECT_TRUE(Received().empty());  // the same colour came back: no notification
}

TEST_F(ColorControls, PureSwatchInDialogBecomesTheColour) {
  HWND field = Create("DD_COLORDLG", "", 0, 10, 10, 160, 21, kFieldId);
  RunDialog(field, [&](HWND dialog) {
    HWND pure = GetDlgItem(dialog, IDC_COLOR_PURE);
    RECT client;
    GetClientRect(pure, &client);
    // Third row, second column: entry 1 + 4 * 2 + 1, dark cyan.
    tsltest::ClickAt(pure, client.right / 4 + 2, 2 * (client.bottom / 4) + 2);
    // The empty field opened the dialog with this box ticked, so the click on the grid must untick
    // it.
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_COLOR_DEFAULT), BST_UNCHECKED);
    EXPECT_EQ(EditNumber(dialog, IDC_COLOR_BLUE_EDIT), 0x80);
    EXPECT_EQ(EditNumber(dialog, IDC_COLOR_GREEN_EDIT), 0x80);
    EXPECT_EQ(EditNumber(dialog, IDC_COLOR_RED_EDIT), 0);
  });
  EXPECT_EQ(SendMessageA(field, COLORDLGM_GETCOLOR, 0, 0), static_cast<LRESULT>(StandardColors[10]));
}

TEST_F(ColorControls, OnlyAReleaseOverTheButtonOpensTheDialog) {
  HWND field = Create("DD_COLORDLG", "#102030", 0, 10, 10, 160, 21, kFieldId);
  RECT client;
  GetClientRect(field, &client);
  // Without a script DriveDialog only records the dialog and closes it. One timer serves both
  // halves, as it runs on until a dialog is found.
  g_script = nullptr;
  g_dialogSeen = false;
  UINT_PTR timer = SetTimer(nullptr, 0, 10, DriveDialog);
  // Pressed on the button, released over the text: nothing opens.
  SendMessageA(field, WM_LBUTTONDOWN, MK_LBUTTON, tsltest::MousePoint(client.right - 5, 5));
  SendMessageA(field, WM_LBUTTONUP, 0, tsltest::MousePoint(10, 5));
  // Whatever the release posted is handled: a dialog it opened would have
  // been seen by the timer in its modal loop.
  EXPECT_TRUE(tsltest::PumpUntilIdle());
  EXPECT_FALSE(g_dialogSeen);
  // The press alone takes the focus, even though no dialog followed.
  EXPECT_EQ(GetFocus(), field);
  tsltest::ClickAt(field, client.right - 5, 5);
  EXPECT_TRUE(g_dialogSeen);
  KillTimer(nullptr, timer);
}

TEST_F(ColorControls, PureGridPostsTheColourOfTheClickedCell) {
  // 58 by 28 client pixels: cells of 14 by 7.
  HWND pure = Create("DD_PURE", "", 0, 10, 10, 58, 28, kPureId);
  RECT client;
  GetClientRect(pure, &client);
  // The coordinates below hold only if no border eats into the client area.
  ASSERT_EQ(client.right, 58);
  // 58 / 4 gives 14 in whole pixels, leaving two over at the right; 57 / 14 is 4, past the last
  // column, 3.
  tsltest::ClickAt(pure, 57, 3);  // column 4: outside the cells
  EXPECT_TRUE(Received().empty());
  tsltest::ClickAt(pure, 15, 8);  // column 1, row 1
  tsltest::ClickAt(pure, 0, 0);
  // The colour travels in lParam, where a control usually puts its handle. Entries count from 1
  // along the rows: column 1 of row 1 is 1 + 4 * 1 + 1 = 6.
  std::vector<HostMessage> expected = {
      {WM_COMMAND, MAKEWPARAM(kPureId, 0), static_cast<LPARAM>(StandardColors[6])},
      {WM_COMMAND, MAKEWPARAM(kPureId, 0), static_cast<LPARAM>(StandardColors[1])},
  };
  EXPECT_EQ(Received(), expected);
  // Each cell shows its colour inside a 2-pixel inset; the frame is the face colour.
  EXPECT_EQ(Pixel(pure, 14 * 3 + 6, 7 * 3 + 3), StandardColors[16]);
  EXPECT_EQ(Pixel(pure, 14 * 1 + 6, 7 * 1 + 3), StandardColors[6]);
  // The top left corner of cell (1, 1) belongs to its frame.
  EXPECT_EQ(Pixel(pure, 14, 7), GetSysColor(COLOR_BTNFACE));
  tsltest::SaveScreenshotAfterPaint(pure, "color_pure.bmp");
}

TEST_F(ColorControls, SwatchShowsItsColourOnlyWhenSet) {
  HWND swatch = Create("DD_COLOR256", "", 0, 10, 10, 60, 20, 302);
  EXPECT_EQ(SendMessageA(swatch, COLOR256M_GETCOLOR, 0, 0), static_cast<LRESULT>(GetSysColor(COLOR_WINDOW)));
  SendMessageA(swatch, COLOR256M_SETCOLOR, 1, 0x000080FF);
  EXPECT_EQ(Pixel(swatch, 5, 5), 0x000080FFu);
  // A wParam of 0 means no colour, whatever lParam holds; kNoColor has the same effect even with
  // wParam 1.
  SendMessageA(swatch, COLOR256M_SETCOLOR, 0, 0x000080FF);
  EXPECT_EQ(Pixel(swatch, 5, 5), GetSysColor(COLOR_WINDOW));
  SendMessageA(swatch, COLOR256M_SETCOLOR, 1, kNoColor);
  EXPECT_EQ(Pixel(swatch, 5, 5), GetSysColor(COLOR_WINDOW));
}

// A colour dialog that cannot be made for a class it lacks says which
// class and why, as every dialog of the library does; the field keeps its
// colour and tells its parent nothing.
TEST_F(ColorControls, ADialogThatCannotBeMadeNamesTheClassItLacks) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND field = Create("DD_COLORDLG", "#00FF00", 0, 10, 10, 160, 21, kFieldId);
  ClearReceived();
  UnregisterPureClass(instance);
  // Must be in place before RunDialog, because the message box comes up while the field is still
  // handling the open request.
  tsltest::MessageBoxScript boxes(IDOK);
  RunDialog(field, nullptr);
  // Registered again before any check can leave the test, since the suite registers its classes
  // only once and later tests need this one.
  const bool restored = RegisterPureClass(instance, FALSE) != 0;
  ASSERT_TRUE(restored);
  EXPECT_FALSE(g_dialogSeen);
  EXPECT_EQ(SendMessageA(field, COLORDLGM_GETCOLOR, 0, 0), 0x0000FF00);
  EXPECT_TRUE(Received().empty());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text,
            "This window cannot be opened: the control class \"DD_PURE\" it needs could not be registered: " +
                tsl::SystemErrorText(ERROR_CANNOT_FIND_WND_CLASS));
}

}  // namespace

/*
 * Tests the DD_FILE, DD_GENERICEDIT and DD_EDITSPIN fields, together with the functions that
 * shorten a path and split a file field's text. The fixture registers the three classes once;
 * tests make their fields in a host window that records the messages it receives. A test acts on a
 * field by messages, keys or clicks and compares the recorded WM_COMMANDs with the expected ones,
 * often including their order. ClearReceived separates the steps, so that notifications from one
 * are not counted in the next. Tests of painting read pixels back from the screen.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/controls/edit_field_state.h"
#include "common/controls/edit_fields.h"
#include "common/tests/support/hosted_control_test.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace {

using HostMessage = tsltest::RecordedMessage;

constexpr int kFieldId = 500;

class EditFields : public tsltest::HostedControlTest {
 protected:
  static void SetUpTestSuite() {
    HostedControlTest::SetUpTestSuite();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ASSERT_NE(RegisterGenericEditClass(instance, FALSE), 0);
    ASSERT_NE(RegisterFileClass(instance, FALSE), 0);
    ASSERT_NE(RegisterEditSpinClass(instance), 0);
  }
  static void TearDownTestSuite() {
    // The base's teardown goes first, because a class cannot be unregistered while windows of it
    // exist.
    HostedControlTest::TearDownTestSuite();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    UnregisterGenericEditClass(instance);
    UnregisterFileClass(instance);
    UnregisterEditSpinClass(instance);
  }

  std::string Text(HWND window) {
    char buffer[300] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
  }
  // Builds the record a field's notification should leave: control id in the low word of wParam,
  // code in the high word. For GENERICEDITM_PRESSBUTTON, lParam tells which button was pressed, 1
  // for "..." and 0 for "X"; for the edit notifications it is the field's window, which the
  // shorter form fills in.
  HostMessage Command(HWND field, int code, LPARAM lParam) {
    return {WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(field), code), lParam};
  }
  HostMessage Command(HWND field, int code) { return Command(field, code, reinterpret_cast<LPARAM>(field)); }
  // Keeps the order of arrival and takes the code from any field, so a test with two fields also
  // sees that the other one stayed silent.
  std::vector<HostMessage> Commands(int code) {
    std::vector<HostMessage> found;
    for (const HostMessage& m : Received())
      if (m.msg == WM_COMMAND && HIWORD(m.wParam) == code) found.push_back(m);
    return found;
  }
};

TEST_F(EditFields, ShortenPathKeepsDriveAndFileName) {
  const tsl::WindowDc host(Host());
  const HDC dc = host.get();
  const char* path = "C:\\Documents\\Projects\\Manual\\Images\\figure.gif";
  char out[MAX_PATH];
  SIZE full;
  GetTextExtentPoint32A(dc, path, static_cast<int>(strlen(path)), &full);
  // Exactly as wide as the measured text, so the path just fits and must come back unchanged.
  RECT wide = {0, 0, full.cx, 20};
  ShortenPathToWidth(dc, path, out, &wide);
  EXPECT_STREQ(out, path);
  RECT narrow = {0, 0, 120, 20};
  ShortenPathToWidth(dc, path, out, &narrow);
  std::string shortened = out;
  EXPECT_EQ(shortened.rfind("C:\\...\\", 0), 0u) << shortened;
  EXPECT_EQ(shortened.substr(shortened.size() - 10), "figure.gif");
  // Folders go one by one: the result keeps as much of the tail as the excess allows.
  RECT middle = {0, 0, full.cx - 10, 20};
  ShortenPathToWidth(dc, path, out, &middle);
  EXPECT_STREQ(out, "C:\\...\\Projects\\Manual\\Images\\figure.gif");
  RECT tiny = {0, 0, 5, 20};
  // Without a backslash there is no folder to leave out, so the text is returned whole although it
  // does not fit in 5 pixels.
  ShortenPathToWidth(dc, "nobackslash.txt", out, &tiny);
  EXPECT_STREQ(out, "nobackslash.txt");
  // The drive and the file name are never cut. Here the result is even longer than the path,
  // because "..." is put in although no folder stood between them.
  ShortenPathToWidth(dc, "C:\\a-rather-long-file-name.txt", out, &tiny);
  EXPECT_STREQ(out, "C:\\...\\a-rather-long-file-name.txt");
}

TEST_F(EditFields, FileFieldTextSplitsIntoCaptionAndFilters) {
  struct Case {
    const char* text;
    const char* caption;
    std::vector<std::string> filters;
  };
  const Case cases[] = {
      {"Select file to link to|All files|*.*|", "Select file to link to", {"All files", "*.*"}},
      {"Select script file to include|JavaScript Files|*.js|VB Script Files|*.vb|All files|*.*|",
       "Select script file to include",
       {"JavaScript Files", "*.js", "VB Script Files", "*.vb", "All files", "*.*"}},
      {"Select directory for output files|<<dir>>|*.dir|", "Select directory for output files", {"<<dir>>", "*.dir"}},
      {"No bar at all", "No bar at all", {}},
      {"", "", {}},
  };
  // The caption is the text up to the first bar. Each later part becomes a string of its own, and
  // an empty string ends the list, so "All files|*.*|" gives two entries and a text without a bar
  // gives none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ButtonField field = {};
    SplitFileFieldSpec(&field, c.text);
    EXPECT_STREQ(field.captionText, c.caption);
    std::vector<std::string> filters;
    // Steps from one terminator to the next string and stops at the empty one.
    for (const char* p = field.filters; *p; p += strlen(p) + 1) filters.push_back(p);
    EXPECT_EQ(filters, c.filters);
  }
}

TEST_F(EditFields, ReadOnlyFileFieldStoresShowsAndClears) {
  // The text given at creation describes the caption and filters; it is not the field's content.
  // The path is set separately below.
  HWND field = Create("DD_FILE", "Select file|All files|*.*|", EFS_READONLY | EFS_BROWSE | EFS_CLEAR,
                      10, 10, 160, 30, kFieldId);
  RECT frame;
  GetWindowRect(field, &frame);
  EXPECT_EQ(frame.bottom - frame.top, 21);
  const char* path = "C:\\Documents\\Projects\\Manual\\Images\\figure.gif";
  SetWindowTextA(field, path);
  // The whole path comes back, however much of it fits in the 160-pixel field.
  EXPECT_EQ(Text(field), path);
  EXPECT_EQ(Commands(EN_CHANGE), std::vector<HostMessage>{Command(field, EN_CHANGE)});
  tsltest::SaveScreenshotAfterPaint(Host(), "file_field_readonly.bmp");
  ClearReceived();
  // A wParam of 0 presses "X": the field is emptied, and the parent hears of it through a single
  // EN_CHANGE.
  SendMessageA(field, FILEM_PRESSBUTTON, 0, 0);
  tsltest::PumpPendingMessages();
  EXPECT_EQ(Text(field), "");
  EXPECT_EQ(Received(), std::vector<HostMessage>{Command(field, EN_CHANGE)});
  // Keys: Enter presses "..." only with a "..." button; Space and X press "X".
  EXPECT_EQ(SendMessageA(field, WM_GETDLGCODE, 0, 0), 0);
}

// The first row of the text's ink in the field's text area (left of its
// buttons), from the field's top; -1 without ink.
int TextTop(HWND field) {
  const tsltest::ScreenPixels shown = tsltest::ReadScreenOver(field);
  RECT client{};
  GetClientRect(field, &client);
  // Leaves out two buttons, each one pixel narrower than the client height: a field of 200 by 21
  // has its text area end at 200 - 20 * 2 = 160.
  const int textRight = client.right - (client.bottom - 1) * 2;
  // Rows are scanned from the top, so the first dark pixel found gives the answer. Starting at
  // column 2 keeps the field's left edge out of it.
  for (int y = 0; y < shown.height; ++y)
    for (int x = 2; x < textRight && x < shown.width; ++x) {
      const DWORD rgb = shown.rgb[static_cast<size_t>(y) * shown.width + x];
      // Ink is a pixel whose three channels add up to less than 384, about half of white's 765. A
      // plain sum makes the order of the channels irrelevant, and pale smoothing at the edges of
      // letters does not count.
      if ((rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF) < 384) return y;
    }
  return -1;
}

// A path typed into an editable field stands as high as the same path in
// a read-only field, whose text the field centres: level with the label
// beside either (the editable field's text stood at its top, above the
// label).
TEST_F(EditFields, EditableAndReadOnlyTextStandAtOneHeight) {
  const char* path = "C:\\Help\\Manual.htm";
  HWND editable = Create("DD_FILE", "Select file|All files|*.*|", EFS_BROWSE | EFS_CLEAR, 10, 10, 200, 21, kFieldId);
  HWND readOnly = Create("DD_FILE", "Select file|All files|*.*|", EFS_READONLY | EFS_BROWSE | EFS_CLEAR, 10, 40,
                         200, 21, kFieldId + 1);
  SetWindowTextA(editable, path);
  SetWindowTextA(readOnly, path);
  // With the focus on the host no caret stands in the edit, where TextTop could take it for ink.
  SetFocus(Host());
  tsltest::SaveScreenshotAfterPaint(Host(), "file_fields_level.bmp");
  const int top = TextTop(readOnly);
  // Rules out -1, with which two fields showing no text at all would compare as equal.
  ASSERT_GT(top, 0) << "the read-only field shows the path";
  EXPECT_EQ(TextTop(editable), top);
}

// The field paints the strip its inner edit leaves (the left column and
// the rows above the edit) as the edit's background: whatever stood on the
// screen there before (here red, as a line of a page shown earlier) is
// gone, enabled or not.
TEST_F(EditFields, EditableFieldsPaintTheStripAroundTheirEdit) {
  struct Case {
    const char* className;
    const char* text;
    bool enabled;
  };
  const Case cases[] = {
      {"DD_FILE", "Select file|All files|*.*|", true},
      {"DD_FILE", "Select file|All files|*.*|", false},
      {"DD_GENERICEDIT", "", true},
      {"DD_GENERICEDIT", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className) + (c.enabled ? " enabled" : " disabled"));
    HWND field = Create(c.className, c.text, EFS_BROWSE | EFS_CLEAR, 10, 10, 200, 21, kFieldId);
    EnableWindow(field, c.enabled);
    RECT edit{};
    GetWindowRect(GetWindow(field, GW_CHILD), &edit);
    // GetWindowRect gives screen coordinates; both corners are converted to the field's own, in
    // which Pixel is asked below.
    MapWindowPoints(nullptr, field, reinterpret_cast<POINT*>(&edit), 2);
    // With the edit at row 0 there would be no strip to test, and the sample at edit.top - 1 would
    // fall outside the field.
    ASSERT_GT(edit.top, 0) << "the edit leaves rows above it";
    {
      // The inner block releases the device context and the brush before the field is asked to
      // repaint.
      const tsl::WindowDc dc(field);
      RECT client{};
      GetClientRect(field, &client);
      const tsl::BrushHandle red(CreateSolidBrush(RGB(255, 0, 0)));
      FillRect(dc.get(), &client, red.get());
    }
    // RDW_ERASE is left out, so this call asks for no background erase: the red goes only if the
    // painting of the field and its edit covers it.
    RedrawWindow(field, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    // The edit's own colour is the reference rather than a fixed one, so the same checks serve
    // enabled and disabled fields, whose backgrounds can differ.
    const COLORREF inside = Pixel(field, edit.right - 3, edit.top + 2);
    EXPECT_NE(inside, RGB(255, 0, 0)) << "the edit paints itself";
    EXPECT_EQ(Pixel(field, 0, edit.top + 2), inside) << "left of the edit";
    EXPECT_EQ(Pixel(field, 5, 0), inside) << "above the edit";
    EXPECT_EQ(Pixel(field, edit.right - 3, edit.top - 1), inside) << "above the edit";
    // The next case puts its field in the same place under the same id, so this one has to go
    // first.
    DestroyWindow(field);
  }
}

TEST_F(EditFields, ButtonsAreSquaresOfTheClientHeightOrSixteenPixels) {
  HWND field = Create("DD_GENERICEDIT", "", EFS_BROWSE | EFS_CLEAR, 10, 10, 160, 21, kFieldId);
  RECT client;
  GetClientRect(field, &client);
  ASSERT_EQ(client.bottom, 21);
  // Two 20-pixel buttons; each has a black right edge.
  EXPECT_EQ(Pixel(field, client.right - 1, 10), 0u);
  // With a width of 160 the black edges are at columns 159 and 139. Column 119, where a third
  // button would end, must not be black.
  EXPECT_EQ(Pixel(field, client.right - 21, 10), 0u);
  EXPECT_EQ(Pixel(field, client.right - 41, 10) == 0u, false);
  tsltest::SaveScreenshotAfterPaint(Host(), "generic_edit.bmp");
  // A square for a height of 14 would be narrower than 16 pixels, so the minimum applies and the
  // second edge moves to right - 17. The rectangle read earlier still serves, since only its right
  // side is used and the width stays 160.
  SetWindowPos(field, nullptr, 0, 0, 160, 14, SWP_NOMOVE | SWP_NOZORDER);
  InvalidateRect(field, nullptr, TRUE);
  EXPECT_EQ(Pixel(field, client.right - 17, 5), 0u);
  RECT edit;
  GetWindowRect(GetWindow(field, GW_CHILD), &edit);
  // Two buttons of 16 pixels and one column at the left leave 160 - 32 - 1 = 127 for the edit.
  EXPECT_EQ(edit.right - edit.left, 160 - 32 - 1);
}

TEST_F(EditFields, GenericEditPressesReachTheParent) {
  HWND field = Create("DD_GENERICEDIT", "", EFS_BROWSE, 10, 10, 160, 21, kFieldId);
  RECT client;
  GetClientRect(field, &client);
  tsltest::ClickAt(field, client.right - 5, 5);
  HWND edit = GetWindow(field, GW_CHILD);
  tsltest::DialogKey(edit, VK_RETURN);
  tsltest::DialogKey(edit, VK_SPACE);  // no "X" button: Space is the edit's
  // One press comes from the click and one from Enter, both for "...". A third entry would mean
  // that Space had been taken as well.
  std::vector<HostMessage> expected = {Command(field, GENERICEDITM_PRESSBUTTON, 1),
                                       Command(field, GENERICEDITM_PRESSBUTTON, 1)};
  EXPECT_EQ(Commands(GENERICEDITM_PRESSBUTTON), expected);
  // A press on the button released elsewhere does nothing; a double click
  // on the text presses "...".
  ClearReceived();
  SendMessageA(field, WM_LBUTTONDOWN, MK_LBUTTON, tsltest::MousePoint(client.right - 5, 5));
  SendMessageA(field, WM_LBUTTONUP, 0, tsltest::MousePoint(5, 5));
  tsltest::PumpPendingMessages();
  EXPECT_TRUE(Commands(GENERICEDITM_PRESSBUTTON).empty());
  // The point is over the text, not the button, yet a double click there counts as pressing "...".
  SendMessageA(field, WM_LBUTTONDBLCLK, MK_LBUTTON, tsltest::MousePoint(5, 5));
  tsltest::PumpPendingMessages();
  EXPECT_EQ(Commands(GENERICEDITM_PRESSBUTTON),
            std::vector<HostMessage>{Command(field, GENERICEDITM_PRESSBUTTON, 1)});
}

TEST_F(EditFields, ReadOnlyGenericEditClaimsEnterSpaceAndX) {
  HWND field = Create("DD_GENERICEDIT", "", EFS_READONLY | EFS_BROWSE | EFS_CLEAR, 10, 10, 160, 21,
                      kFieldId);
  EXPECT_EQ(tsltest::DialogKey(field, VK_SPACE), DLGC_WANTALLKEYS);
  EXPECT_EQ(tsltest::DialogKey(field, 'X'), DLGC_WANTALLKEYS);
  EXPECT_EQ(tsltest::DialogKey(field, VK_RETURN), DLGC_WANTALLKEYS);
  EXPECT_EQ(tsltest::DialogKey(field, 'A'), 0);
  // In the order of the keys: Space and X press the "X" button, Enter presses "...". The letter A
  // is neither claimed nor reported.
  std::vector<HostMessage> expected = {Command(field, GENERICEDITM_PRESSBUTTON, 0),
                                       Command(field, GENERICEDITM_PRESSBUTTON, 0),
                                       Command(field, GENERICEDITM_PRESSBUTTON, 1)};
  EXPECT_EQ(Commands(GENERICEDITM_PRESSBUTTON), expected);
}

TEST_F(EditFields, EditableFileFieldLeavesSpaceAndXToItsEdit) {
  HWND field = Create("DD_FILE", "Select file|All files|*.*|", EFS_BROWSE | EFS_CLEAR, 10, 10, 160, 21, kFieldId);
  HWND edit = GetWindow(field, GW_CHILD);
  ASSERT_NE(edit, nullptr);
  // The field has an "X" button, but these keys must stay with the edit, or a path could not
  // contain a space or an x.
  EXPECT_EQ(tsltest::DialogKey(edit, VK_SPACE) & DLGC_WANTALLKEYS, 0);
  EXPECT_EQ(tsltest::DialogKey(edit, 'X') & DLGC_WANTALLKEYS, 0);
  SetWindowTextA(field, "C:\\typed.txt");
  EXPECT_EQ(Text(field), "C:\\typed.txt");
  // Drops the change reported for the typed path, so that only the one from clearing is left to
  // compare.
  ClearReceived();
  SendMessageA(field, FILEM_PRESSBUTTON, 0, 0);  // "X" empties the edit, whose change is the field's
  EXPECT_EQ(Text(field), "");
  EXPECT_EQ(Commands(EN_CHANGE), std::vector<HostMessage>{Command(field, EN_CHANGE)});
}

TEST_F(EditFields, GenericEditAsksTheParentForAnItemText) {
  std::vector<LPARAM> asked;
  // Plays the parent's part as for a tree view item: the field sends TVN_GETDISPINFOA with the
  // item's value in lParam and a buffer to fill. Other messages and notifications return without
  // setting *handled.
  handler = [&](UINT message, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
    if (message != WM_NOTIFY) return 0;
    auto* info = reinterpret_cast<NMTVDISPINFOA*>(lParam);
    if (info->hdr.code != TVN_GETDISPINFOA) return 0;
    asked.push_back(info->item.lParam);
    EXPECT_EQ(info->item.mask, static_cast<UINT>(TVIF_TEXT | TVIF_PARAM));
    EXPECT_EQ(info->item.cchTextMax, 261);
    // lstrcpynA counts the terminator in the limit, so the text cannot run past the field's
    // buffer.
    lstrcpynA(info->item.pszText, "Chosen topic", info->item.cchTextMax);
    *handled = true;
    return 0;
  };
  HWND editable = Create("DD_GENERICEDIT", "", EFS_BROWSE, 10, 10, 160, 21, kFieldId);
  HWND readOnly = Create("DD_GENERICEDIT", "", EFS_READONLY | EFS_BROWSE, 10, 40, 160, 21, kFieldId + 1);
  // The text is asked for while this message is being handled: both values are in the list below
  // without any pumping in between.
  SendMessageA(editable, GENERICEDITM_SETITEM, 0, 0x1234);
  SendMessageA(readOnly, GENERICEDITM_SETITEM, 0, 0x5678);
  EXPECT_EQ(asked, (std::vector<LPARAM>{0x1234, 0x5678}));
  EXPECT_EQ(Text(editable), "Chosen topic");
  EXPECT_EQ(Text(readOnly), "Chosen topic");
  EXPECT_EQ(SendMessageA(readOnly, GENERICEDITM_GETITEM, 0, 0), 0x5678);
  // The inner edit's change reaches the parent as the field's; the read-only field says nothing.
  EXPECT_EQ(Commands(EN_CHANGE), std::vector<HostMessage>{Command(editable, EN_CHANGE)});
  tsltest::SaveScreenshotAfterPaint(Host(), "generic_edit_items.bmp");
}

TEST_F(EditFields, SpinReadsItsRangeAndValueFromTheText) {
  // The three numbers are the lowest value, the highest and the starting one. The edit accepts a
  // single character, which is enough for the top value 9.
  HWND spin = Create("DD_EDITSPIN", "1,9,4", 0, 10, 10, 80, 30, kFieldId);
  HWND edit = GetWindow(spin, GW_CHILD);
  EXPECT_EQ(Text(spin), "4");
  EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 1);
  RECT frame;
  GetWindowRect(spin, &frame);
  EXPECT_EQ(frame.bottom - frame.top, 21);
  // With only two numbers the first is still taken as the low end, but the 20 is not used: the top
  // is 100 and the starting value 50.
  HWND defaults = Create("DD_EDITSPIN", "5,20", 0, 10, 40, 80, 21, kFieldId + 1);
  // The up-down control is the next sibling after the edit, so it is reached through the edit's
  // place in the window order.
  HWND upDown = GetWindow(GetWindow(defaults, GW_CHILD), GW_HWNDNEXT);
  int low = 0, high = 0;
  SendMessageA(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  EXPECT_EQ(low, 5);
  EXPECT_EQ(high, 100);
  EXPECT_EQ(Text(defaults), "50");
  tsltest::SaveScreenshotAfterPaint(Host(), "spin_field.bmp");
}

TEST_F(EditFields, SpinDropsNonDigitsAndClampsOnFocusLoss) {
  HWND spin = Create("DD_EDITSPIN", "1,9,4", 0, 10, 10, 80, 21, kFieldId);
  HWND edit = GetWindow(spin, GW_CHILD);
  SetFocus(edit);
  // With the text selected, a typed character replaces the 4 instead of following it. The dropped
  // '-' leaves the selection in place, so the '0' typed next also replaces it.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_CHAR, '-', 0);
  EXPECT_EQ(Text(spin), "4");
  ClearReceived();
  SendMessageA(edit, WM_CHAR, '0', 0);
  // While typing, a value below the range is let through. It is raised to 1 only when the focus
  // leaves.
  EXPECT_EQ(Text(spin), "0");
  EXPECT_EQ(Commands(EN_CHANGE), std::vector<HostMessage>{Command(spin, EN_CHANGE)});
  ClearReceived();
  SetFocus(Host());
  tsltest::PumpPendingMessages();
  EXPECT_EQ(Text(spin), "1");
  // The correction is reported before the focus loss, so a parent that reads the field on
  // EN_KILLFOCUS finds the value already in range.
  std::vector<HostMessage> expected = {Command(spin, EN_CHANGE), Command(spin, EN_KILLFOCUS)};
  EXPECT_EQ(Commands(EN_CHANGE).size() + Commands(EN_KILLFOCUS).size(), 2u);
  std::vector<HostMessage> seen;
  // Both codes go into one list here, because two separate calls of Commands would lose their
  // order relative to each other.
  for (const HostMessage& m : Received())
    if (HIWORD(m.wParam) == EN_CHANGE || HIWORD(m.wParam) == EN_KILLFOCUS) seen.push_back(m);
  EXPECT_EQ(seen, expected);
  // Inside the range only the focus loss is reported.
  SetFocus(edit);
  ClearReceived();
  SetFocus(Host());
  EXPECT_EQ(Commands(EN_CHANGE).size(), 0u);
  EXPECT_EQ(Commands(EN_KILLFOCUS).size(), 1u);
}

TEST_F(EditFields, SpinSetValueClampsToANewRangeAndFlatFieldsStep) {
  HWND spin = Create("DD_EDITSPIN", "0,100,50", 0, 10, 10, 80, 21, kFieldId);
  // The range is packed with the top in the low word and the bottom in the high word, here 10 to
  // 20, so the 7 is raised to 10.
  SendMessageA(spin, EDITSPINM_SETVALUE, 7, MAKELONG(20, 10));
  EXPECT_EQ(Text(spin), "10");
  // A value of -1 leaves the current one alone.
  SendMessageA(spin, EDITSPINM_SETVALUE, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(Text(spin), "10");
  // An lParam of 0 does not mean a range from 0 to 0, which would have turned 15 into 0.
  SendMessageA(spin, EDITSPINM_SETVALUE, 15, 0);
  EXPECT_EQ(Text(spin), "15");

  HWND flat = Create("DD_EDITSPIN", "1,3,2", ESS_FLAT, 10, 40, 80, 21, kFieldId + 1);
  HWND upDown = GetWindow(GetWindow(flat, GW_CHILD), GW_HWNDNEXT);
  ClearReceived();
  // The notification an up-down control sends its parent before it moves is built by hand and sent
  // to the field, so each step is exactly iDelta.
  NMUPDOWN change = {};
  change.hdr.hwndFrom = upDown;
  change.hdr.idFrom = 0;
  change.hdr.code = UDN_DELTAPOS;
  change.iDelta = 1;
  SendMessageA(flat, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));
  EXPECT_EQ(Text(flat), "3");
  // Already at the top of the range 1 to 3, the value stays there instead of wrapping round to 1.
  SendMessageA(flat, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));
  EXPECT_EQ(Text(flat), "3");
  change.iDelta = -1;
  SendMessageA(flat, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));
  EXPECT_EQ(Text(flat), "2");
  // Three steps give three notifications, although the text differed after only two of them.
  EXPECT_EQ(Commands(EN_CHANGE).size(), 3u);
}

}  // namespace

/*
 * Drives the DD_COMBOEX field and its drop-down list through window messages, keys and clicks. For
 * each test the fixture makes a field in the host window and installs a handler that fills the
 * list whenever the field asks its parent for entries. A test opens the list, lets pending
 * messages run, and looks for the popup among the thread's top-level windows. It then checks the
 * field's text and the EN_CHANGE notifications the host recorded.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/controls/dropdown.h"
#include "common/resource_ids.h"
#include "common/tests/support/hosted_control_test.h"
#include "common/tests/support/test_support.h"

namespace {

using HostMessage = tsltest::RecordedMessage;

constexpr int kFieldId = 400;

// The popup is known by being visible and having the list as a child, so a hidden popup counts as
// closed. Returning FALSE ends the enumeration at the first match.
BOOL CALLBACK FindPopup(HWND window, LPARAM found) {
  if (IsWindowVisible(window) && GetDlgItem(window, IDC_DROPDOWN_LIST)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// Null when no list is open, and List() is then null too. The popup is looked up anew on each
// call, since it comes and goes during a test.
HWND OpenPopup() {
  HWND popup = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindPopup, reinterpret_cast<LPARAM>(&popup));
  return popup;
}

class DropDown : public tsltest::HostedControlTest {
 protected:
  static void SetUpTestSuite() {
    HostedControlTest::SetUpTestSuite();
    ASSERT_NE(RegisterComboExClass(GetModuleHandleA(nullptr), FALSE), 0);
  }
  static void TearDownTestSuite() {
    // Windows refuses to unregister a class while a window of it exists, so the base's teardown
    // goes first.
    HostedControlTest::TearDownTestSuite();
    UnregisterComboExClass(GetModuleHandleA(nullptr));
  }

  void SetUp() override {
    HostedControlTest::SetUp();
    // Installed before the field is made, so that no request for entries can go unanswered. The
    // list box to fill arrives in lParam; messages other than COMBOEXM_FILLLIST leave *handled as
    // it was.
    handler = [this](UINT message, WPARAM wParam, LPARAM lParam, bool* handled) -> LRESULT {
      if (message != COMBOEXM_FILLLIST) return 0;
      fillRequests.push_back(wParam);
      for (const char* choice : choices)
        SendMessageA(reinterpret_cast<HWND>(lParam), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice));
      *handled = true;
      return 0;
    };
    field = Create("DD_COMBOEX", "", WS_TABSTOP, 20, 20, 200, 30, kFieldId);
    edit = GetWindow(field, GW_CHILD);
  }

  std::string Text() {
    char buffer[300] = {};
    GetWindowTextA(field, buffer, sizeof buffer);
    return buffer;
  }
  HWND List() { return GetDlgItem(OpenPopup(), IDC_DROPDOWN_LIST); }
  // Counts the changes reported by this field since the last ClearReceived, matching its id, the
  // code and its window.
  int ChangeCount() {
    int count = 0;
    for (const HostMessage& m : Received())
      if (m.msg == WM_COMMAND && m.wParam == MAKEWPARAM(kFieldId, EN_CHANGE) &&
          m.lParam == reinterpret_cast<LPARAM>(field))
        ++count;
    return count;
  }

  // The list shows these sorted, so indexes in the tests follow Alpha 0, Beta 1, Gamma 2.
  std::vector<const char*> choices = {"Gamma", "Alpha", "Beta"};
  std::vector<WPARAM> fillRequests;
  HWND field = nullptr;
  HWND edit = nullptr;
};

TEST_F(DropDown, FieldIsTwentyOnePixelsHighAndPassesEditNotifications) {
  RECT frame;
  GetWindowRect(field, &frame);
  // The field was created 30 pixels high and sets its own height.
  EXPECT_EQ(frame.bottom - frame.top, 21);
  SetWindowTextA(field, "hello");
  EXPECT_EQ(Text(), "hello");
  EXPECT_EQ(ChangeCount(), 1);
  RECT client;
  GetClientRect(field, &client);
  // The button square: black separating line, then the face.
  EXPECT_EQ(Pixel(field, client.right - client.bottom, 5), 0u);
  EXPECT_EQ(Pixel(field, client.right - client.bottom + 5, 5), GetSysColor(COLOR_BTNFACE));
  tsltest::SaveScreenshotAfterPaint(Host(), "dropdown_field.bmp");
}

TEST_F(DropDown, OpeningSelectsTheEntryIgnoringCaseAndKeysCopyEachStep) {
  SetWindowTextA(field, "beta");
  // Drops the change caused by setting the text, so that the count further down covers the keys
  // alone.
  ClearReceived();
  SendMessageA(field, COMBOEXM_OPENLIST, 0, 0);
  tsltest::PumpPendingMessages();
  HWND popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(fillRequests, std::vector<WPARAM>{kFillListChoices});
  HWND list = List();
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);  // sorted: Alpha, Beta, Gamma
  // Under the field, right edges aligned.
  RECT fieldRect, popupRect;
  GetWindowRect(field, &fieldRect);
  GetWindowRect(popup, &popupRect);
  EXPECT_EQ(popupRect.right, fieldRect.right);
  EXPECT_EQ(popupRect.top, fieldRect.bottom);
  tsltest::SaveScreenshotAfterPaint(Host(), "dropdown_open.bmp");

  SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
  tsltest::PumpPendingMessages();
  EXPECT_EQ(Text(), "Gamma");
  SendMessageA(list, WM_KEYDOWN, VK_UP, 0);
  SendMessageA(list, WM_KEYDOWN, VK_UP, 0);
  tsltest::PumpPendingMessages();
  EXPECT_EQ(Text(), "Alpha");
  // One change for each key: Beta to Gamma, back to Beta, then to Alpha.
  EXPECT_EQ(ChangeCount(), 3);
  EXPECT_EQ(OpenPopup(), popup);  // keys do not close it
  // Escape closes the list but does not bring back the text from before it was opened.
  SendMessageA(list, WM_KEYDOWN, VK_ESCAPE, 0);
  tsltest::PumpPendingMessages();
  EXPECT_EQ(OpenPopup(), nullptr);
  EXPECT_EQ(Text(), "Alpha");
}

TEST_F(DropDown, AClickChoosesAndCloses) {
  SendMessageA(field, COMBOEXM_OPENLIST, 0, 0);
  tsltest::PumpPendingMessages();
  HWND list = List();
  ASSERT_NE(list, nullptr);
  RECT item;
  SendMessageA(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
  tsltest::ClickAt(list, item.left + 5, item.top + 2);
  EXPECT_EQ(Text(), "Gamma");
  EXPECT_EQ(OpenPopup(), nullptr);
  EXPECT_EQ(ChangeCount(), 1);
}

TEST_F(DropDown, FocusLossClosesAndEnterInTheFieldOpens) {
  // DLGC_WANTALLKEYS keeps the dialog manager from taking Enter for the default button.
  EXPECT_EQ(tsltest::DialogKey(edit, VK_RETURN) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
  HWND list = List();
  ASSERT_NE(list, nullptr);
  SetFocus(Host());
  tsltest::PumpPendingMessages();
  EXPECT_EQ(OpenPopup(), nullptr);
  // Other keys are the edit's own.
  EXPECT_EQ(tsltest::DialogKey(edit, 'A') & DLGC_WANTALLKEYS, 0);
  EXPECT_EQ(OpenPopup(), nullptr);
}

TEST_F(DropDown, ButtonOpensOnlyWhenReleasedOverIt) {
  RECT client;
  GetClientRect(field, &client);
  SendMessageA(field, WM_LBUTTONDOWN, MK_LBUTTON, tsltest::MousePoint(client.right - 4, 4));
  // The button is as wide as the client area is high, so this point lies 20 pixels to the left of
  // it.
  SendMessageA(field, WM_LBUTTONUP, 0, tsltest::MousePoint(client.right - client.bottom - 20, 4));
  tsltest::PumpPendingMessages();
  EXPECT_EQ(OpenPopup(), nullptr);
  tsltest::ClickAt(field, client.right - 4, 4);
  EXPECT_NE(OpenPopup(), nullptr);
}

TEST_F(DropDown, AnEmptyListKeepsTheText) {
  // The handler still answers the request but adds nothing. Down and Enter then have no entry to
  // copy, and Enter only closes the list.
  choices.clear();
  SetWindowTextA(field, "kept");
  SendMessageA(field, COMBOEXM_OPENLIST, 0, 0);
  tsltest::PumpPendingMessages();
  HWND list = List();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
  SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  tsltest::PumpPendingMessages();
  EXPECT_EQ(OpenPopup(), nullptr);
  EXPECT_EQ(Text(), "kept");
}

}  // namespace

// What the wizard frames share, under Xvfb: a frame of one size loses only
// Size and Maximize from its system menu, and the current page's answers
// reach the frame's caller as a dialog procedure's answers do.
#include <gtest/gtest.h>

#include <windows.h>

#include "winlib/tests/test_page_ids.h"
#include "winlib/wizard_frame.h"
#include "winlib/wizard_pages.h"

namespace {

constexpr int kGroup = 9;
constexpr int kPage = 1;
constexpr LRESULT kNotifyAnswer = 5;
constexpr LRESULT kEarlierResult = 77;
HBRUSH g_pageBrush = nullptr;

INT_PTR CALLBACK AnsweringPage(HWND, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_CTLCOLORSTATIC: return reinterpret_cast<INT_PTR>(g_pageBrush);
    case WM_NOTIFY: return kNotifyAnswer;
    case WM_COMMAND: return TRUE;
    default: return FALSE;
  }
}

// Under Xvfb without a window manager Wine waits when a top-level window
// goes away: the suite shares one frame.
class WizardFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSA type{};
    type.lpfnWndProc = DefWindowProcA;
    type.cbWndExtra = DLGWINDOWEXTRA;  // a dialog's result slot
    type.hInstance = GetModuleHandleA(nullptr);
    type.lpszClassName = "TslWizardFrameTest";
    RegisterClassA(&type);
    frame_ = CreateWindowA("TslWizardFrameTest", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           type.hInstance, nullptr);
  }
  static void TearDownTestSuite() {
    DestroyWindow(frame_);
    UnregisterClassA("TslWizardFrameTest", GetModuleHandleA(nullptr));
  }
  void TearDown() override { RemoveWizardPages(kGroup); }
  static HWND frame_;
};
HWND WizardFrame::frame_ = nullptr;

TEST_F(WizardFrame, AFrameOfOneSizeKeepsTheRestOfItsSystemMenu) {
  ASSERT_NE(frame_, nullptr);
  RemoveSizeAndMaximize(frame_);
  HMENU system = GetSystemMenu(frame_, FALSE);
  ASSERT_NE(system, nullptr);
  const auto has = [&](UINT command) { return GetMenuState(system, command, MF_BYCOMMAND) != static_cast<UINT>(-1); };
  EXPECT_FALSE(has(SC_SIZE));
  EXPECT_FALSE(has(SC_MAXIMIZE));
  for (UINT command : {SC_RESTORE, SC_MOVE, SC_MINIMIZE, SC_CLOSE}) EXPECT_TRUE(has(command)) << std::hex << command;
}

TEST_F(WizardFrame, ThePagesAnswerReachesTheCallerAsADialogsDoes) {
  ASSERT_NE(frame_, nullptr);
  ASSERT_EQ(AddWizardPage(frame_, kGroup, kPage, GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_TEST_FIRST_PAGE),
                          AnsweringPage, FALSE),
            1);
  g_pageBrush = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  // A colour message answers the page's brush itself.
  EXPECT_EQ(ForwardToWizardPage(frame_, kGroup, kPage, WM_CTLCOLORSTATIC, 0, 0), reinterpret_cast<INT_PTR>(g_pageBrush));
  // Another answer goes through the dialog's result; the procedure says
  // it handled the message.
  SetWindowLongPtrA(frame_, DWLP_MSGRESULT, kEarlierResult);
  EXPECT_EQ(ForwardToWizardPage(frame_, kGroup, kPage, WM_NOTIFY, 0, 0), TRUE);
  EXPECT_EQ(GetWindowLongPtrA(frame_, DWLP_MSGRESULT), kNotifyAnswer);
  // A command's answer is only "handled": the result stays as it was.
  SetWindowLongPtrA(frame_, DWLP_MSGRESULT, kEarlierResult);
  EXPECT_EQ(ForwardToWizardPage(frame_, kGroup, kPage, WM_COMMAND, 0, 0), TRUE);
  EXPECT_EQ(GetWindowLongPtrA(frame_, DWLP_MSGRESULT), kEarlierResult);
  // A message the page leaves alone is left to the frame.
  EXPECT_EQ(ForwardToWizardPage(frame_, kGroup, kPage, WM_TIMER, 0, 0), FALSE);
  // No such page: nothing answers.
  EXPECT_EQ(ForwardToWizardPage(frame_, kGroup, kPage + 1, WM_NOTIFY, 0, 0), FALSE);
}

}  // namespace

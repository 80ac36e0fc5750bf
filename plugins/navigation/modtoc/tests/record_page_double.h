// A stand-in property sheet for the plug-ins' record pages: one shared test
// window per suite hosts the page made from a dialog template of the test
// program, and the helpers act on its controls as a user and a sheet do.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>

#include "common/color_controls.h"
#include "common/dialog_pages.h"
#include "common/edit_fields.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"

namespace pagetest {

class RecordPageTest : public testing::Test {
 public:
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterFileClass(GetModuleHandleA(nullptr), FALSE);
    RegisterColorDlgClass(GetModuleHandleA(nullptr), FALSE);
    window_ = new tsltest::TestWindow(560, 380);
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
    UnregisterColorDlgClass(GetModuleHandleA(nullptr));
    UnregisterFileClass(GetModuleHandleA(nullptr));
  }
  void TearDown() override {
    if (page_) DestroyWindow(page_);
    page_ = nullptr;
    tsltest::PumpPendingMessages();
  }

  // The page of dialog dialogId for the record, shown in the window.
  HWND Open(int dialogId, DLGPROC proc, RecordNode* record) {
    window_->Reset();
    page_ = CreatePageFromTemplate(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(dialogId),
                                   window_->hwnd(), proc, reinterpret_cast<LPARAM>(record));
    if (page_) SetWindowPos(page_, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    tsltest::PumpPendingMessages();
    return page_;
  }
  std::string Text(int id) {
    char text[300] = "";
    GetDlgItemTextA(page_, id, text, sizeof text);
    return text;
  }
  void Type(int id, const char* text) {
    SetDlgItemTextA(page_, id, text);
    tsltest::PumpPendingMessages();
  }
  void Click(int id) {
    SendDlgItemMessageA(page_, id, BM_CLICK, 0, 0);
    tsltest::PumpPendingMessages();
  }
  bool Checked(int id) { return IsDlgButtonChecked(page_, id) == BST_CHECKED; }
  bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(page_, id)) != FALSE; }
  // PSN_APPLY as a property sheet sends it; true when the page accepted it.
  bool Apply() {
    PSHNOTIFY notify{};
    notify.hdr.hwndFrom = window_->hwnd();
    notify.hdr.code = static_cast<UINT>(PSN_APPLY);
    SetWindowLongPtrA(page_, DWLP_MSGRESULT, -1);
    SendMessageA(page_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    return GetWindowLongPtrA(page_, DWLP_MSGRESULT) == PSNRET_NOERROR;
  }
  std::string Screenshot(const char* name) { return tsltest::SaveScreenshotAfterPaint(page_, name); }

  static inline tsltest::TestWindow* window_ = nullptr;
  HWND page_ = nullptr;
};

}  // namespace pagetest

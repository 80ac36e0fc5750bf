// A stand-in property sheet for record pages: one shared test window per
// suite hosts the page made from a dialog template of the test program,
// and the helpers act on its controls as a user and a sheet do. The
// counters stand for what a page calls on its host.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>

#include "common/controls/color_controls.h"
#include "common/dialogs/dialog_pages.h"
#include "common/controls/edit_fields.h"
#include "common/controls/property_grid.h"
#include "common/controls/window_classes.h"
#include "common/dialogs/record_pages.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"

namespace pagetest {

// What an engine's pages call on the host, counted: the mark that the
// project changed, and the frame update, which applies the page at once
// as the publishing application does.
inline int g_dirty = 0;
inline int g_updates = 0;
inline void TSL_API CountDirty() { ++g_dirty; }
inline LRESULT TSL_API ApplyPage(HWND page) {
  ++g_updates;
  PSHNOTIFY notify{};
  notify.hdr.code = static_cast<UINT>(PSN_APPLY);
  SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  return 0;
}

class RecordPageTest : public testing::Test {
 public:
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    ASSERT_TRUE(RegisterCommonWindowClasses(GetModuleHandleA(nullptr)));
    window_ = new tsltest::TestWindow(560, 380);
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
    UnregisterCommonWindowClasses(GetModuleHandleA(nullptr));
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
  // The page that the type's registered handler shows for the record; its
  // dialog must be dialogId.
  HWND OpenRegistered(CallbackTable& table, int16_t type, int dialogId, RecordNode* record) {
    RecordHandler* handler = table.GetRecordHandlerPntr ? table.GetRecordHandlerPntr(type) : nullptr;
    EXPECT_NE(handler, nullptr) << type;
    if (!handler) return nullptr;
    EXPECT_EQ(handler->dialogId, dialogId);
    return Open(dialogId, reinterpret_cast<DLGPROC>(handler->pageProc), record);
  }
  // True when the picture control shows a bitmap.
  bool ShowsBitmap(int id) {
    return SendDlgItemMessageA(page_, id, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
  }
  // A picture shown at its own size in the middle of the page: the static
  // is as large as its bitmap (no box around the picture) and centred.
  void ExpectPictureCentred(int id) {
    HWND picture = GetDlgItem(page_, id);
    ASSERT_NE(picture, nullptr);
    auto bitmap = reinterpret_cast<HBITMAP>(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
    RECT area{}, own{};
    GetClientRect(page_, &area);
    GetWindowRect(picture, &own);
    MapWindowPoints(nullptr, page_, reinterpret_cast<POINT*>(&own), 2);
    EXPECT_EQ(own.right - own.left, info.bmWidth);
    EXPECT_EQ(own.bottom - own.top, info.bmHeight);
    EXPECT_NEAR(own.left, (area.right - info.bmWidth) / 2, 1);
    EXPECT_NEAR(own.top, (area.bottom - info.bmHeight) / 2, 1);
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

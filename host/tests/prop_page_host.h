// A small property-sheet host for the page tests: binds a copy of
// modbase once per suite, shows a record's page inside a sheet window (so
// that the page's grandparent is the host window, which records
// RECM_CHANGED), and counts the host slots the pages call.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/dialogs/dialog_pages.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "host_binding.h"

namespace proptest {

struct HostCalls {
  int dirty = 0;
  int tocUpdates = 0;
  int frameUpdates = 0;
};
inline HostCalls g_calls;

inline void TSL_API CountDirty() { ++g_calls.dirty; }
inline void TSL_API CountTocUpdate() { ++g_calls.tocUpdates; }
// As the publishing application does it: the page is applied, then the
// layout windows redraw (there are none here).
inline LRESULT TSL_API CountFrameUpdate(HWND page) {
  ++g_calls.frameUpdates;
  PSHNOTIFY notify{};
  notify.hdr.hwndFrom = GetParent(page);
  notify.hdr.code = static_cast<UINT>(PSN_APPLY);
  SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  return 0;
}
inline void TSL_API DefaultFolder(char* path) { lstrcpyA(path, "C:\\Projects\\Output files"); }

class PageHost : public testing::Test {
 public:
  static void SetUpTestSuite() {
    folder_ = new tsltest::TempDir;
    host_ = new hosttest::HostBinding;
    ASSERT_EQ(host_->Bind(hosttest::CopyModbase(folder_->path())), 1);
    host_->LoadModules();
    host_->table.SetDirtyFlag = CountDirty;
    host_->table.UpdateTocWindow = CountTocUpdate;
    host_->table.UpdateFrameWindow = CountFrameUpdate;
    host_->table.GetDefaultOutputDirectory = DefaultFolder;
    window_ = new tsltest::TestWindow(560, 420);
    sheet_ = CreateWindowExA(WS_EX_CONTROLPARENT, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_GRAYRECT, 0, 0, 560,
                             420, window_->hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  static void TearDownTestSuite() {
    delete window_;
    delete host_;
    delete folder_;
    window_ = nullptr;
    host_ = nullptr;
    folder_ = nullptr;
  }

 public:
  void SetUp() override {
    window_->Reset();
    window_->Record({RECM_CHANGED});
    g_calls = HostCalls{};
  }
  void TearDown() override {
    if (page_) DestroyWindow(page_);
    page_ = nullptr;
    tsltest::PumpPendingMessages();
  }

  CallbackTable& Table() { return host_->table; }
  RecordHandler* Handler(int type) { return Table().GetRecordHandlerPntr(type); }
  RecordNode* Create(int type, WPARAM wParam, RecordNode* parent) {
    return reinterpret_cast<RecordNode*>(
        SendRecordMessage(Handler(type), nullptr, RECM_CREATE, wParam, reinterpret_cast<LPARAM>(parent)));
  }
  RecordNode* Child(RecordNode* parent, int type) {
    return Table().FindInLinkedList(parent->child, FindRecordType, 0, type);
  }
  RecordNode* Property(RecordNode* owner, int type) { return Table().FindProperty(owner, type); }
  std::string Label(RecordNode* record) {
    char text[260] = "";
    NMTVDISPINFOA request{};
    request.item.pszText = text;
    request.item.cchTextMax = sizeof(text);
    request.item.lParam = reinterpret_cast<LPARAM>(record);
    SendRecordMessage(Handler(record->type), nullptr, RECM_GETLABEL, 0, reinterpret_cast<LPARAM>(&request));
    return text;
  }

  // The record's page, shown in the sheet; null when its type has none.
  HWND Open(RecordNode* record) {
    if (page_) DestroyWindow(page_);
    RecordHandler* handler = Handler(record->type);
    // A plug-in's page comes from the plug-in's own resources.
    HMODULE module = handler->module ? handler->module : host_->module();
    page_ = CreatePageFromTemplate(module, MAKEINTRESOURCEA(handler->dialogId), sheet_,
                                   reinterpret_cast<DLGPROC>(handler->pageProc),
                                   reinterpret_cast<LPARAM>(record));
    if (page_) {
      SetWindowPos(page_, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
      UpdateWindow(page_);
    }
    tsltest::PumpPendingMessages();
    return page_;
  }
  // PSN_APPLY as a property sheet sends it; true when the page answered it.
  bool Apply() {
    PSHNOTIFY notify{};
    notify.hdr.hwndFrom = GetParent(page_);
    notify.hdr.code = static_cast<UINT>(PSN_APPLY);
    // The dialog manager answers with the page's DWLP_MSGRESULT.
    SetWindowLongPtrA(page_, DWLP_MSGRESULT, -1);
    SendMessageA(page_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    return GetWindowLongPtrA(page_, DWLP_MSGRESULT) == 0;
  }
  // Applies what the test typed into the open page, runs `check` on the
  // record, and applies again: the second apply finds nothing to store
  // and leaves the dirty flag alone.
  template <typename Check>
  void ApplyStoresOnce(Check check) {
    EXPECT_TRUE(Apply());
    check();
    EXPECT_GE(g_calls.dirty, 1);
    const int dirty = g_calls.dirty;
    EXPECT_TRUE(Apply());
    EXPECT_EQ(g_calls.dirty, dirty);
  }
  // The record's whole memory block, header included.
  std::vector<unsigned char> Snapshot(RecordNode* record) {
    const unsigned size = Table().GetMemoryItemSize(record);
    const auto* bytes = reinterpret_cast<const unsigned char*>(record);
    return std::vector<unsigned char>(bytes, bytes + size);
  }
  // The record equals `before` with the changes `expect` makes to it: what
  // the user changed and nothing else.
  template <typename Expect>
  void ExpectChangedOnly(RecordNode* record, std::vector<unsigned char> before, Expect expect) {
    expect(reinterpret_cast<RecordNode*>(before.data()));
    const std::vector<unsigned char> now = Snapshot(record);
    ASSERT_EQ(now.size(), before.size());
    std::string differing;
    for (size_t i = 0; i < now.size(); ++i)
      if (now[i] != before[i]) differing += " " + std::to_string(i);
    EXPECT_EQ(differing, "") << "offsets that differ from the expected record";
  }
  HWND Control(int id) { return GetDlgItem(page_, id); }
  void Type(int id, const char* text) {
    SetDlgItemTextA(page_, id, text);
    tsltest::PumpPendingMessages();
  }
  std::string Text(int id) {
    char text[1100] = "";
    GetDlgItemTextA(page_, id, text, sizeof(text));
    return text;
  }
  void Click(int id) {
    SendDlgItemMessageA(page_, id, BM_CLICK, 0, 0);
    tsltest::PumpPendingMessages();
  }
  bool Checked(int id) { return IsDlgButtonChecked(page_, id) == BST_CHECKED; }
  // A choice in a drop-down list as the user makes it.
  void Choose(int id, int index) {
    SendDlgItemMessageA(page_, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(page_, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Control(id)));
    tsltest::PumpPendingMessages();
  }
  int Selected(int id) { return static_cast<int>(SendDlgItemMessageA(page_, id, CB_GETCURSEL, 0, 0)); }
  // RECM_CHANGED posts the host window received since the last call.
  size_t ChangedPosts() { return window_->TakeMessages().size(); }
  std::string Screenshot(const std::string& name) {
    RedrawWindow(page_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return tsltest::SaveScreenshotAfterPaint(page_, name);
  }
  HMODULE Modbase() { return host_->module(); }

  HWND page_ = nullptr;
  static inline tsltest::TempDir* folder_ = nullptr;
  static inline hosttest::HostBinding* host_ = nullptr;
  static inline tsltest::TestWindow* window_ = nullptr;
  static inline HWND sheet_ = nullptr;
};

}  // namespace proptest

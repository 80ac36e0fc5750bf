// The record pages of modtoc's plug-in records: the shared stand-in sheet
// with a callback table as far as the pages call it.
#pragma once

#include "common/tests/support/record_page_test.h"
#include "modtoc_double.h"
#include "plugins/shared/plugin_module.h"

namespace pagetest {

// A page of a plug-in record: the callback table as far as the pages call
// it (records from the test's pool, the list operations) and a count of
// the marks that the project changed.
class PluginPageTest : public RecordPageTest {
 public:
  void SetUp() override {
    dirty_ = 0;
    table_.AllocateMemory = ::AllocateMemory;
    table_.AppendToLinkedList = ::AppendToLinkedList;
    table_.DeleteFromLinkedList = ::DeleteFromLinkedList;
    table_.DeleteAllFromLinkedList = ::DeleteAllFromLinkedList;
    table_.SetDirtyFlag = CountDirty;
    table_.GetRecordHandlerPntr = CssRuleHandlerOnly;
    tslplugin::SetTable(&table_);
    BindRecordPages(GetModuleHandleA(nullptr), tslplugin::Table);
  }
  // The page goes before its record.
  void TearDown() override {
    RecordPageTest::TearDown();
    if (record_) ::DeleteAllFromLinkedList(&record_);
    tslplugin::SetTable(nullptr);
  }

  // The page of dialog for a record its proc creates with the defaults
  // (freed after the test); the record's data.
  template <typename Data>
  Data& OpenDefault(int dialog, DLGPROC proc) {
    record_ = reinterpret_cast<RecordNode*>(proc(nullptr, RECM_CREATE, 0, 0));
    EXPECT_NE(record_, nullptr);
    EXPECT_NE(Open(dialog, proc, record_), nullptr);
    return *RecordData<Data>(record_);
  }

  // Chooses the combo box entry with the text, as the author does.
  void Choose(int id, const char* text) {
    HWND combo = GetDlgItem(page_, id);
    const auto index = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ASSERT_NE(index, CB_ERR) << text;
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(page_, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    tsltest::PumpPendingMessages();
  }
  // A colour field's colour (DD_COLORDLG), and one chosen as its dialog does.
  COLORREF Color(int id) { return static_cast<COLORREF>(SendDlgItemMessageA(page_, id, COLORDLGM_GETCOLOR, 0, 0)); }
  void ChooseColor(int id, COLORREF color) {
    SendDlgItemMessageA(page_, id, COLORDLGM_SETCOLOR, 0, static_cast<LPARAM>(color));
  }

  static void TSL_API CountDirty() { ++dirty_; }
  static RecordHandler* TSL_API CssRuleHandlerOnly(int type) {
    return type == REC_CSS_RULE ? modtoctest::CssRuleHandler() : nullptr;
  }
  static inline int dirty_ = 0;
  CallbackTable table_{};
  RecordNode* record_ = nullptr;  // the page's record, freed after the test
};

}  // namespace pagetest

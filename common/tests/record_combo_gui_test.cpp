/*
 * Runs the record combo helpers against real combo boxes in a dialog: filling, selecting, owner
 * drawing, measuring and right clicks. The dialog procedure offers each message to the handler
 * under test, once per combo, and logs the text requests, selection changes and menu requests that
 * remain in two global vectors. The fixture builds a new dialog and a four-record chain for each
 * test and clears both vectors, so a test can compare exactly what its own calls caused.
 */
#include "common/controls/record_combo.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "interfaces/record_types.h"
#include "common/tests/dialog_pages_test_ids.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/win/handles.h"

using tsltest::RecordedMessage;
using tsltest::TestWindow;

namespace {

// A record with room for the largest catalogue data used here.
struct TestRecord {
  RecordNode node;
  union {
    CatalogueItemData item;
    CatalogueStyleData style;
    CatalogueEntryData entry;
  } data;
};

// Holds values copied out of one text request, because the sender's NMTVDISPINFOA need not outlive
// the message.
struct DisplayQuery {
  HWND from;
  UINT_PTR id;
  UINT mask;
  int size;
  LPARAM record;
};
// Global because the dialog procedure is a plain callback without access to the fixture.
std::vector<DisplayQuery> g_queries;
std::vector<RecordedMessage> g_dialogMessages;

INT_PTR CALLBACK ComboDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Both calls see each message, so the handler has to return 0 for a combo that is not its own.
  // The switch below gets only what both calls declined.
  if (INT_PTR handled = HandleRecordComboMsgs(dialog, msg, wParam, lParam, GetDlgItem(dialog, IDC_TEST_RECORD_COMBO), IDS_TEST_NONE))
    return handled;
  if (INT_PTR handled =
          HandleRecordComboMsgs(dialog, msg, wParam, lParam, GetDlgItem(dialog, IDC_TEST_SORTED_RECORD_COMBO), IDS_TEST_NONE))
    return handled;
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_NOTIFY: {
      auto* info = reinterpret_cast<NMTVDISPINFOA*>(lParam);
      if (info->hdr.code != TVN_GETDISPINFOA) return FALSE;
      g_queries.push_back({info->hdr.hwndFrom, info->hdr.idFrom, info->item.mask, info->item.cchTextMax,
                           info->item.lParam});
      // The answer is written into the buffer the sender supplied. For topic_, whose order is 3,
      // it reads "Topic 3".
      wsprintfA(info->item.pszText, "Topic %d", reinterpret_cast<RecordNode*>(info->item.lParam)->order);
      return TRUE;
    }
    case WM_COMMAND:
      if (HIWORD(wParam) != CBN_SELCHANGE) return FALSE;  // focus changes are not what is tested
      g_dialogMessages.push_back({msg, wParam, lParam});
      return TRUE;
    case RECM_CONTEXTMENU:
      g_dialogMessages.push_back({msg, wParam, lParam});
      return TRUE;
  }
  return FALSE;
}

class RecordComboTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = new TestWindow(420, 260); }
  static void TearDownTestSuite() { delete window_; }
  void SetUp() override {
    parent_.Reset();
    g_queries.clear();
    g_dialogMessages.clear();
    // The dialog is modeless, so control returns to the test at once and TearDown ends it with
    // DestroyWindow.
    dialog_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_TEST_COMBO_DIALOG), parent_.hwnd(),
                                 ComboDialogProc, 0);
    ASSERT_NE(dialog_, nullptr);
    combo_ = GetDlgItem(dialog_, IDC_TEST_RECORD_COMBO);
    sorted_ = GetDlgItem(dialog_, IDC_TEST_SORTED_RECORD_COMBO);
    topic_.node.type = REC_ZEP_TOPIC;
    topic_.node.order = 3;
    item_.node.type = REC_CATALOGUE_ITEM;
    // The names mix upper and lower case on purpose: a plain byte compare would give Mid, Zeta,
    // alpha instead of alpha, Mid, Zeta.
    lstrcpyA(item_.data.item.name, "Zeta");
    style_.node.type = REC_CATALOGUE_STYLE;
    lstrcpyA(style_.data.style.name, "alpha");
    entry_.node.type = REC_CATALOGUE_ENTRY;
    lstrcpyA(entry_.data.entry.name, "Mid");
    // Sorted by this path the entry would come before "alpha"; sorted by its name it comes after.
    lstrcpyA(entry_.data.entry.path, "A:\\first.tsk");
    Chain({&topic_, &item_, &style_, &entry_});
  }
  void TearDown() override { DestroyWindow(dialog_); }
  // Links the records in vector order and ends the last one with null. Only next is written, so a
  // record left out of a later call keeps its old link into the chain.
  static void Chain(std::vector<TestRecord*> records) {
    for (size_t i = 0; i < records.size(); ++i)
      records[i]->node.next = i + 1 < records.size() ? &records[i + 1]->node : nullptr;
  }
  // Reads the item data in display order. An error count of -1 skips the loop and gives an empty
  // vector.
  std::vector<LRESULT> Entries(HWND combo) {
    std::vector<LRESULT> data;
    int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) data.push_back(SendMessageA(combo, CB_GETITEMDATA, i, 0));
    return data;
  }
  static LRESULT P(TestRecord& r) { return reinterpret_cast<LRESULT>(&r.node); }
  // Pumps first so that posted messages are logged too, then empties the log by swapping, so that
  // a second call returns only newer messages.
  std::vector<RecordedMessage> TakeDialogMessages() {
    tsltest::PumpPendingMessages();
    std::vector<RecordedMessage> out;
    out.swap(g_dialogMessages);
    return out;
  }

  static inline TestWindow* window_ = nullptr;
  // Bound when the fixture object is constructed, which googletest does after SetUpTestSuite, so
  // window_ is already set.
  TestWindow& parent_ = *window_;
  HWND dialog_ = nullptr, combo_ = nullptr, sorted_ = nullptr;
  TestRecord topic_{}, item_{}, style_{}, entry_{};
};

TEST_F(RecordComboTest, FillKeepsChainOrderAndSortedCombosCompareCatalogueTexts) {
  EXPECT_EQ(GetSelectedComboRecord(combo_), nullptr);
  FillRecordComboBox(combo_, &topic_.node);
  EXPECT_EQ(Entries(combo_), (std::vector<LRESULT>{P(topic_), P(item_), P(style_), P(entry_)}));
  // Refilling starts over.
  FillRecordComboBox(combo_, &style_.node);
  EXPECT_EQ(Entries(combo_), (std::vector<LRESULT>{P(style_), P(entry_)}));
  // Leaves the topic out, so the sorted combo holds only records that carry a name of their own.
  Chain({&item_, &style_, &entry_});
  FillRecordComboBox(sorted_, &item_.node);
  // Case is ignored and entries go by name, not path.
  EXPECT_EQ(Entries(sorted_), (std::vector<LRESULT>{P(style_), P(entry_), P(item_)}));
}

TEST_F(RecordComboTest, SelectingReportsAChangeEvenForAForeignRecord) {
  FillRecordComboBox(combo_, &topic_.node);
  SelectRecordInComboBox(combo_, &style_.node);
  EXPECT_EQ(GetSelectedComboRecord(combo_), &style_.node);
  // This record is never added to the combo, so selecting it has to clear the selection.
  TestRecord foreign{};
  SelectRecordInComboBox(combo_, &foreign.node);
  EXPECT_EQ(SendMessageA(combo_, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(GetSelectedComboRecord(combo_), nullptr);
  // CB_SETCURSEL sends no CBN_SELCHANGE by itself, so the helper has to report the change. Two are
  // expected: one for style_ and one for the foreign record.
  const RecordedMessage change{WM_COMMAND, MAKEWPARAM(IDC_TEST_RECORD_COMBO, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo_)};
  EXPECT_EQ(TakeDialogMessages(), (std::vector<RecordedMessage>{change, change}));
}

TEST_F(RecordComboTest, OtherRecordTypesAskTheDialogForTheirText) {
  FillRecordComboBox(combo_, &topic_.node);
  SelectRecordInComboBox(combo_, &topic_.node);
  // RDW_UPDATENOW paints before the call returns, so the request is already logged on the next
  // line.
  RedrawWindow(combo_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_FALSE(g_queries.empty());
  const DisplayQuery& q = g_queries.back();
  EXPECT_EQ(q.from, combo_);
  EXPECT_EQ(q.id, static_cast<UINT_PTR>(IDC_TEST_RECORD_COMBO));
  EXPECT_EQ(q.mask, static_cast<UINT>(TVIF_TEXT));
  EXPECT_EQ(q.size, 260);
  EXPECT_EQ(q.record, P(topic_));
  tsltest::SaveScreenshotAfterPaint(parent_.hwnd(), "record_combo.bmp");
  // Catalogue records draw their own text without asking.
  g_queries.clear();
  SelectRecordInComboBox(combo_, &item_.node);
  RedrawWindow(combo_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(g_queries.empty());
}

TEST_F(RecordComboTest, DrawsTheNoneEntryInSelectionColoursAndMeasures15) {
  MEASUREITEMSTRUCT mi{};
  mi.CtlType = ODT_COMBOBOX;
  mi.CtlID = IDC_TEST_RECORD_COMBO;
  // Called directly rather than through the dialog, so that the handler's return value can be
  // checked.
  EXPECT_EQ(HandleRecordComboMsgs(dialog_, WM_MEASUREITEM, IDC_TEST_RECORD_COMBO, reinterpret_cast<LPARAM>(&mi), combo_, IDS_TEST_NONE),
            1);
  EXPECT_EQ(mi.itemHeight, 15u);
  // An id that does not belong to the combo must give 0, which leaves the message to other
  // handlers.
  mi.CtlID = 999;
  EXPECT_EQ(HandleRecordComboMsgs(dialog_, WM_MEASUREITEM, 999, reinterpret_cast<LPARAM>(&mi), combo_, IDS_TEST_NONE),
            0);

  const tsl::WindowDc screen(nullptr);
  const tsl::MemoryDc memory(CreateCompatibleDC(screen.get()));
  const HDC mem = memory.get();
  // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
  // compatible with that would lose the colours tested below.
  const tsl::BitmapHandle bmp(CreateCompatibleBitmap(screen.get(), 120, 15));
  // Declared after the bitmap and so destroyed before it: a bitmap must not be deleted while it is
  // selected into a DC.
  tsl::SelectedObject selected(mem, bmp.get());
  DRAWITEMSTRUCT di{};
  di.CtlType = ODT_COMBOBOX;
  di.CtlID = IDC_TEST_RECORD_COMBO;
  di.itemID = 0;
  di.itemAction = ODA_DRAWENTIRE;
  di.itemState = ODS_SELECTED;
  di.hwndItem = combo_;
  di.hDC = mem;
  di.rcItem = {0, 0, 120, 15};
  // Item data of -1 marks the none entry. Its text comes from the string resource, so no text
  // request may reach the dialog.
  di.itemData = static_cast<ULONG_PTR>(-1);
  EXPECT_EQ(HandleRecordComboMsgs(dialog_, WM_DRAWITEM, IDC_TEST_RECORD_COMBO, reinterpret_cast<LPARAM>(&di), combo_, IDS_TEST_NONE), 1);
  EXPECT_EQ(GetPixel(mem, 0, 0), GetSysColor(COLOR_HIGHLIGHT));
  // The first and last pixels of the 120 by 15 rectangle together show that the background reaches
  // opposite corners.
  EXPECT_EQ(GetPixel(mem, 119, 14), GetSysColor(COLOR_HIGHLIGHT));
  int text = 0;
  for (int x = 0; x < 120; ++x)
    for (int y = 0; y < 15; ++y) text += GetPixel(mem, x, y) == GetSysColor(COLOR_HIGHLIGHTTEXT);
  EXPECT_GT(text, 10) << "\"<none>\" is drawn";
  // A focus change alone draws nothing.
  di.itemAction = ODA_FOCUS;
  EXPECT_EQ(HandleRecordComboMsgs(dialog_, WM_DRAWITEM, IDC_TEST_RECORD_COMBO, reinterpret_cast<LPARAM>(&di), combo_, IDS_TEST_NONE), 0);
  selected.restore();
  EXPECT_TRUE(g_queries.empty());
}

TEST_F(RecordComboTest, RightPressInsideTheComboAsksForTheContextMenu) {
  RECT r;
  GetWindowRect(combo_, &r);
  POINT inside{r.left + 5, r.top + 5};
  // WM_PARENTNOTIFY carries client coordinates of the dialog, while the menu request is expected
  // to carry screen coordinates, so both points are kept.
  POINT client = inside;
  ScreenToClient(dialog_, &client);
  SendMessageA(dialog_, WM_PARENTNOTIFY, MAKEWPARAM(WM_RBUTTONDOWN, 0), MAKELPARAM(client.x, client.y));
  SendMessageA(dialog_, WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, 0), MAKELPARAM(client.x, client.y));
  // Of the three presses only the first counts: the second is the left button, and this one lies
  // 200 pixels lower, outside the combo.
  SendMessageA(dialog_, WM_PARENTNOTIFY, MAKEWPARAM(WM_RBUTTONDOWN, 0), MAKELPARAM(client.x, client.y + 200));
  EXPECT_EQ(TakeDialogMessages(),
            (std::vector<RecordedMessage>{{RECM_CONTEXTMENU, 0, MAKELPARAM(inside.x, inside.y)}}));
}

}  // namespace

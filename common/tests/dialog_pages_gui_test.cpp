/*
 * Checks the dialog template helpers and the tab pages built from them, using the dialogs in this
 * program's own resources. The template tests compare sizes, copies, string fields and captions
 * with the raw resource or with fixed values. The page tests give each test a fresh tab control
 * with three child pages; a tab item carries its page's window in lParam, and a page keeps its
 * record in DWLP_USER. What the pages and one subclassed edit receive goes into a shared event
 * list that SetUp empties. Tests compare that list as a whole, so a missing, extra or misplaced
 * event fails them.
 */
#include "common/dialogs/dialog_pages.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <prsht.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "common/controls/help_pane.h"
#include "interfaces/records.h"
#include "common/tests/dialog_pages_test_ids.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"

using tsltest::TestWindow;

namespace {

constexpr int kTabId = 60;

HMODULE Module() { return GetModuleHandleA(nullptr); }
const char* Id(int id) { return MAKEINTRESOURCEA(id); }

// A dialog that cannot be found gives size 0, which the caller asserts against before it touches
// the pointer from Resource.
size_t ResourceSize(int id) {
  return SizeofResource(Module(), FindResourceA(Module(), Id(id), reinterpret_cast<LPCSTR>(RT_DIALOG)));
}
// The pointer leads into the loaded module's own resource data: it stays valid while the module is
// loaded and is not freed.
const void* Resource(int id) {
  return LockResource(LoadResource(Module(), FindResourceA(Module(), Id(id), reinterpret_cast<LPCSTR>(RT_DIALOG))));
}

TEST(DialogTemplates, CopiesSpanExactlyTheResource) {
  for (int id : {IDD_TEST_CLASSIC_PAGE, IDD_TEST_EXTENDED_PAGE, IDD_TEST_STATIC_PAGE, IDD_TEST_COMBO_DIALOG}) {
    SCOPED_TRACE(id);
    size_t size = ResourceSize(id);
    ASSERT_GT(size, 0u);
    EXPECT_EQ(DialogTemplateSize(Resource(id), size), size);
    void* copy = CopyDialogTemplate(Module(), Id(id));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::memcmp(copy, Resource(id), size), 0);
    // The copy is a separate heap block that belongs to the caller, so each turn of the loop gives
    // it back.
    FreeHeapMemory(copy);
    // A template cut short does not hold together.
    EXPECT_EQ(DialogTemplateSize(Resource(id), size - 1), 0u);
  }
  EXPECT_EQ(CopyDialogTemplate(Module(), Id(999)), nullptr);
}

// A first word of 0xFFFF means that an ordinal follows in place of text: the length is 1 and the
// copied text is empty. The length returned is that of the whole field even when the buffer cuts
// it: "abc" into 3 bytes returns 3 but stores "ab" and the terminator.
TEST(DialogTemplates, NameOrOrdinalFields) {
  struct Case {
    std::vector<WORD> field;
    int length;
    size_t size;
    std::string text;
  } cases[] = {
      {{0xFFFF, 5}, 1, 10, ""},
      {{0}, 0, 10, ""},
      {{'a', 'b', 'c', 0}, 3, 10, "abc"},
      {{0xC4, 0x120, 'x', 0}, 3, 10, "\xC4\x20x"},  // low bytes
      {{'a', 'b', 'c', 0}, 3, 3, "ab"},             // cut to the buffer
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TemplateStringLength(c.field.data()), c.length);
    char out[16];
    // With no zero bytes left in the buffer, the terminator the comparison relies on has to come
    // from the call itself.
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(CopyTemplateString(out, c.size, c.field.data()), c.length);
    EXPECT_EQ(std::string(out), c.text);
  }
}

TEST(DialogTemplates, CaptionOfClassicAndExtendedTemplates) {
  char out[64] = "unchanged";
  GetDialogTemplateCaption(Module(), Id(999), out, sizeof out);
  EXPECT_STREQ(out, "unchanged");
  GetDialogTemplateCaption(Module(), Id(IDD_TEST_CLASSIC_PAGE), out, sizeof out);
  EXPECT_STREQ(out, "Classic page");
  GetDialogTemplateCaption(Module(), Id(IDD_TEST_EXTENDED_PAGE), out, sizeof out);
  EXPECT_STREQ(out, "Extended page");
  // Unlike the missing dialog above, a template that is there but has an empty caption does
  // overwrite the buffer, which still held "Extended page".
  GetDialogTemplateCaption(Module(), Id(IDD_TEST_STATIC_PAGE), out, sizeof out);
  EXPECT_STREQ(out, "");
}

// What the pages received, in order.
struct PageEvent {
  HWND page;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const PageEvent&) const = default;
};
// GoogleTest finds this function through the type's namespace and uses it to print events when a
// comparison fails, in place of their raw bytes.
void PrintTo(const PageEvent& e, std::ostream* os) {
  *os << "{" << e.page << ", " << e.msg << ", " << static_cast<long long>(e.wParam) << ", "
      << static_cast<long long>(e.lParam) << "}";
}
std::vector<PageEvent> g_events;
DWORD g_blockSize = 0;

// Pages are initialised as a property sheet would do it: lParam of WM_INITDIALOG points to a
// PROPSHEETPAGEA, whose own lParam is the value given to CreatePageFromTemplate. Returning FALSE
// there keeps the dialog manager from setting the focus.
INT_PTR CALLBACK TestPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      auto* block = reinterpret_cast<PROPSHEETPAGEA*>(lParam);
      g_blockSize = block->dwSize;
      SetWindowLongPtrA(page, DWLP_USER, block->lParam);
      return FALSE;
    }
    case HELPM_SHOWCONTEXT:
      g_events.push_back({page, msg, wParam, lParam});
      return TRUE;
    case WM_NOTIFY: {
      // The event stores the notification code instead of the header's address, which no test
      // could predict.
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      // Code, then the sender fields (both zero).
      g_events.push_back({page, msg, wParam, static_cast<LPARAM>(static_cast<int>(header->code))});
      EXPECT_EQ(header->hwndFrom, nullptr);
      EXPECT_EQ(header->idFrom, 0u);
      return TRUE;
    }
  }
  return FALSE;
}

WNDPROC g_controlProc = nullptr;
// Logs the one message the focus test looks for and passes everything on to the procedure it
// replaced, so the edit still behaves as an edit. g_controlProc must hold that procedure while
// this one is installed.
LRESULT CALLBACK RecordingControlProc(HWND control, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == DDM_PAGEFOCUS) g_events.push_back({control, msg, wParam, lParam});
  return CallWindowProcA(g_controlProc, control, msg, wParam, lParam);
}

// Fields not set here are zero. The order value comes back in the tests as the help context, such
// as 4030 for the first page.
RecordNode MakeRecord(int16_t type, int32_t order) {
  RecordNode r{};
  r.type = type;
  r.order = order;
  return r;
}

class TabPagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The tab control class has to be registered before SetUp can make a window of it.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    window_ = new TestWindow(400, 300);
  }
  static void TearDownTestSuite() { delete window_; }
  void SetUp() override {
    parent_.Reset();
    g_events.clear();
    tab_ = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 5, 5, 390, 290,
                           parent_.hwnd(), reinterpret_cast<HMENU>(kTabId), Module(), nullptr);
    const int templates[] = {IDD_TEST_CLASSIC_PAGE, IDD_TEST_EXTENDED_PAGE, IDD_TEST_STATIC_PAGE};
    const char* names[] = {"General", "Options", "Help"};
    for (int i = 0; i < 3; ++i) {
      pages_[i] = CreatePageFromTemplate(Module(), Id(templates[i]), tab_, TestPageProc,
                                         reinterpret_cast<LPARAM>(&records_[i]));
      ASSERT_NE(pages_[i], nullptr);
      SetWindowPos(pages_[i], nullptr, 10, 30, 360, 240, SWP_NOZORDER);
      TCITEMA item{};
      item.mask = TCIF_TEXT | TCIF_PARAM;
      item.pszText = const_cast<char*>(names[i]);
      // This is the link from a tab to its page, so TCIF_PARAM must be in the mask as well as
      // TCIF_TEXT.
      item.lParam = reinterpret_cast<LPARAM>(pages_[i]);
      SendMessageA(tab_, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
  }
  // The pages are children of the tab control and are destroyed with it, while the records they
  // point to still exist.
  void TearDown() override { DestroyWindow(tab_); }
  // TCM_SETCURSEL sends no selection notification, so the page switch has to be asked for
  // separately. current_ carries the shown page from one call to the next.
  int Select(int index) {
    SendMessageA(tab_, TCM_SETCURSEL, index, 0);
    return SelectTabPage(tab_, &current_);
  }

  static inline TestWindow* window_ = nullptr;
  // Bound when each test's fixture is constructed, which is after SetUpTestSuite has made the
  // window.
  TestWindow& parent_ = *window_;
  HWND tab_ = nullptr;
  HWND pages_[3] = {};
  HWND current_ = nullptr;
  RecordNode records_[3] = {MakeRecord(5, 4030), MakeRecord(7, 12), MakeRecord(18, 0)};
};

TEST_F(TabPagesTest, PagesAreCaptionlessChildrenThatReceiveTheirRecord) {
  // The block ends right after pszHeaderSubTitle, whatever fields the SDK's structure has beyond
  // it.
  EXPECT_EQ(g_blockSize, offsetof(PROPSHEETPAGEA, pszHeaderSubTitle) + sizeof(LPCSTR));
  for (int i = 0; i < 3; ++i) {
    LONG style = GetWindowLongA(pages_[i], GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_EQ(GetParent(pages_[i]), tab_);
    EXPECT_EQ(GetWindowLongPtrA(pages_[i], DWLP_USER), reinterpret_cast<LONG_PTR>(&records_[i]));
  }
  EXPECT_EQ(CreatePageFromTemplate(Module(), Id(999), tab_, TestPageProc, 0), nullptr);
}

TEST_F(TabPagesTest, LeavingAPageForTheHelpPageShowsItsHelpContext) {
  EXPECT_EQ(Select(0), 0);
  EXPECT_TRUE(IsWindowVisible(pages_[0]));
  EXPECT_EQ(current_, pages_[0]);
  EXPECT_EQ(Select(2), 2);
  EXPECT_FALSE(IsWindowVisible(pages_[0]));
  EXPECT_TRUE(IsWindowVisible(pages_[2]));
  tsltest::SaveScreenshotAfterPaint(parent_.hwnd(), "tab_pages.bmp");
  Select(2);  // no change, no help
  Select(1);
  Select(2);
  EXPECT_FALSE(IsWindowVisible(pages_[1]));
  // One event for each arrival at the help page from another page, carrying the order of the page
  // that was left: 4030 from the first, 12 from the second. Going from the help page to the second
  // page adds none.
  EXPECT_EQ(g_events, (std::vector<PageEvent>{{pages_[2], HELPM_SHOWCONTEXT, 0, 4030},
                                              {pages_[2], HELPM_SHOWCONTEXT, 0, 12}}));
}

TEST_F(TabPagesTest, ApplySendsEveryPageTheApplyNotificationInTabOrder) {
  // PSN_APPLY is a negative number held in an unsigned constant. Going through int keeps its sign
  // in a 64-bit LPARAM, just as TestPageProc does with the code it records.
  const LPARAM kApply = static_cast<int>(PSN_APPLY);
  ApplyTabPages(tab_);
  EXPECT_EQ(g_events, (std::vector<PageEvent>{{pages_[0], WM_NOTIFY, kTabId, kApply},
                                              {pages_[1], WM_NOTIFY, kTabId, kApply},
                                              {pages_[2], WM_NOTIFY, kTabId, kApply}}));
}

TEST_F(TabPagesTest, FocusGoesToTheFirstTabStopWithItsTextSelected) {
  HWND edit = GetDlgItem(pages_[0], IDC_TEST_NAME);
  HWND check = GetDlgItem(pages_[1], IDC_TEST_CHECK);
  SetWindowTextA(edit, "Introduction");
  g_controlProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingControlProc)));
  Select(1);
  // With FALSE the index 0 is not used: the focus goes into the page of the selected tab, the
  // second one.
  FocusTabPage(tab_, 0, FALSE);
  EXPECT_EQ(GetFocus(), check);
  g_events.clear();
  // With TRUE the tab at the index is selected first. The whole text is then selected, 0 to 12 for
  // the twelve letters of "Introduction".
  FocusTabPage(tab_, 0, TRUE);
  EXPECT_EQ(SendMessageA(tab_, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(GetFocus(), edit);
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 12u);
  EXPECT_EQ(g_events, (std::vector<PageEvent>{{edit, DDM_PAGEFOCUS, 1, 0}}));
  // A page without a tab stop leaves the focus where it is.
  SendMessageA(tab_, TCM_SETCURSEL, 2, 0);
  FocusTabPage(tab_, 0, FALSE);
  EXPECT_EQ(GetFocus(), edit);
  // The edit gets its own procedure back before TearDown destroys it.
  SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_controlProc));
}

INT_PTR CALLBACK ChoiceDialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TEST_F(TabPagesTest, ComboFilledFromConsecutiveStrings) {
  HWND dialog = CreateDialogParamA(Module(), Id(IDD_TEST_COMBO_DIALOG), parent_.hwnd(), ChoiceDialogProc, 0);
  ASSERT_NE(dialog, nullptr);
  // Reads ids 906, 907 and 908 in turn, so the strings must have consecutive ids. "Left",
  // "Centre", "Right" is not alphabetical, so the check also shows that the order of the ids is
  // kept.
  FillComboFromStrings(dialog, IDC_TEST_STRING_COMBO, Module(), IDS_TEST_CHOICE_FIRST, 3);
  HWND combo = GetDlgItem(dialog, IDC_TEST_STRING_COMBO);
  ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
  const char* expected[] = {"Left", "Centre", "Right"};
  for (int i = 0; i < 3; ++i) {
    char text[32] = "";
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, expected[i]);
  }
  DestroyWindow(dialog);
}

}  // namespace

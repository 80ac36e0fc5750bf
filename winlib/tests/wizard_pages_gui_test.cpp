// The page host under Xvfb: pages' controls made from classic, extended
// and named templates in one host window, the messages each page procedure
// gets as pages are switched, messaged and removed.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/controls/combo_width.h"
#include "winlib/wizard_pages.h"
#include "winlib/tests/test_page_ids.h"
#include "common/tests/support/screen_review.h"
#include "common/tests/support/test_window.h"

namespace {

// The tests also register pages under kGroup + 1 to show that one group's calls leave the other
// alone; TearDown clears both.
constexpr int kGroup = 7;
constexpr UINT kAsk = WM_APP + 5;

// One message as a page procedure got it. The lParam is not kept, and the defaulted comparison
// lets whole lists be compared, order included.
struct PageCall {
  int page;
  UINT message;
  WPARAM wParam;
  bool operator==(const PageCall&) const = default;
};
// The page procedures are plain callbacks with no access to the fixture, so they log into this
// shared list.
std::vector<PageCall> g_calls;

// Found by the test library through the argument's namespace; without it a failed list comparison
// would show raw bytes instead of message numbers.
void PrintTo(const PageCall& call, std::ostream* os) {
  *os << "{page " << call.page << ", 0x" << std::hex << call.message << std::dec << ", " << call.wParam << "}";
}

// Pages share one host window, so the handle cannot tell them apart; the page number is compiled
// into each instance instead. kAsk answers 100 plus that number, so page 1 gives 101. WM_SIZE is
// logged too, so an expected list without it also shows that the page did not get one.
template <int kPage>
INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
    case WM_SHOWWINDOW:
    case WM_DESTROY:
    case WM_SIZE:
    case kAsk:
      g_calls.push_back({kPage, message, wParam});
      return message == kAsk ? 100 + kPage : 0;
    default:
      return 0;
  }
}

// The test program's own module, which holds the page templates.
HINSTANCE Module() { return GetModuleHandleA(nullptr); }

// False both for a hidden control and for one that does not exist; where the difference matters
// the tests also check GetDlgItem.
bool Visible(HWND host, int id) {
  HWND control = GetDlgItem(host, id);
  return control && IsWindowVisible(control);
}

// Swapping empties the log, so each expectation sees just the calls made since the previous take.
std::vector<PageCall> TakeCalls() {
  std::vector<PageCall> calls;
  calls.swap(g_calls);
  return calls;
}

// The rectangle comes by value: MapDialogRect converts the copy in place and the caller's table
// stays in dialog units.
RECT Mapped(HWND host, RECT dialogUnits) {
  MapDialogRect(host, &dialogUnits);
  return dialogUnits;
}

class WizardPages : public ::testing::Test {
 protected:
  // One host serves the whole suite; SetUp resets it and empties the call log, so a test does not
  // see what the one before it left.
  static void SetUpTestSuite() { host_ = new tsltest::TestWindow(420, 240); }
  static void TearDownTestSuite() {
    delete host_;
    host_ = nullptr;
  }
  void SetUp() override {
    host_->Reset();
    g_calls.clear();
  }
  // Page registrations outlive a test body, also one that ended early on an ASSERT, and the next
  // test reuses the same group and page numbers.
  void TearDown() override {
    RemoveWizardPages(kGroup);
    RemoveWizardPages(kGroup + 1);
  }
  HWND Host() const { return host_->hwnd(); }
  static tsltest::TestWindow* host_;
};
tsltest::TestWindow* WizardPages::host_ = nullptr;

// Owns copies of the strings, so the entries stay valid after the enumeration has returned.
struct Seen {
  std::wstring className, title;
  DWORD id, style, exStyle;
  RECT rect;
};

// The LPARAM carries the vector to fill. A null title is written as a visible marker, because a
// wstring cannot be made from a null pointer. TRUE is returned for each item so that the
// enumeration reaches the next one.
BOOL CollectItem(WizardPage*, const DialogTemplateItem& item, LPARAM data) {
  reinterpret_cast<std::vector<Seen>*>(data)->push_back(
      {item.className, item.title ? item.title : L"<ordinal>", item.id, item.style, item.exStyle, item.rect});
  return TRUE;
}

TEST_F(WizardPages, TemplatesGiveEachControlInHostPixels) {
  ASSERT_EQ(AddWizardPage(Host(), kGroup, 0, Module(), MAKEINTRESOURCEA(IDD_TEST_FIRST_PAGE), PageProc<0>, FALSE), 1);
  ASSERT_EQ(AddWizardPage(Host(), kGroup, 1, Module(), MAKEINTRESOURCEA(IDD_TEST_SECOND_PAGE), PageProc<1>, FALSE), 1);
  ASSERT_EQ(AddWizardPage(Host(), kGroup, 2, Module(), "KEPTPAGE", PageProc<2>, FALSE), 1);
  // A template that is not in the module makes registration fail with 0 and leaves no page behind
  // under that number.
  EXPECT_EQ(AddWizardPage(Host(), kGroup, 3, Module(), MAKEINTRESOURCEA(999), PageProc<2>, FALSE), 0);
  EXPECT_EQ(FindWizardPage(kGroup, 3), nullptr);

  // The three enumerations append to one vector in turn: page 0 fills entries 0 and 1, page 1
  // fills 2 and 3, page 2 fills 4. The table below relies on that order, and so does seen[3].
  std::vector<Seen> seen;
  EXPECT_EQ(EnumDialogTemplateItems(FindWizardPage(kGroup, 0), CollectItem, reinterpret_cast<LPARAM>(&seen)), 2);
  EXPECT_EQ(EnumDialogTemplateItems(FindWizardPage(kGroup, 1), CollectItem, reinterpret_cast<LPARAM>(&seen)), 2);
  EXPECT_EQ(EnumDialogTemplateItems(FindWizardPage(kGroup, 2), CollectItem, reinterpret_cast<LPARAM>(&seen)), 1);
  ASSERT_EQ(seen.size(), 5u);
  const struct {
    const wchar_t* className;
    const wchar_t* title;
    DWORD id;
    RECT place;
  } expected[] = {
      {L"static", L"First page", IDC_TEST_FIRST_LABEL, {10, 10, 110, 20}},
      {L"edit", L"", IDC_TEST_FIRST_EDIT, {10, 24, 110, 38}},
      {L"button", L"Second page", IDC_TEST_SECOND_BUTTON, {10, 10, 120, 26}},
      {L"STATIC", L"A static by name", IDC_TEST_SECOND_STATIC, {10, 30, 150, 50}},  // a class by name
      {L"listbox", L"", IDC_TEST_KEPT_LIST, {10, 10, 110, 50}},
  };
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].className, expected[i].className);
    EXPECT_EQ(seen[i].title, expected[i].title);
    EXPECT_EQ(seen[i].id, expected[i].id);
    // The table holds dialog units while the enumeration reports pixels, so the expected place is
    // converted through the same host before comparing.
    const RECT place = Mapped(Host(), expected[i].place);
    EXPECT_TRUE(EqualRect(&seen[i].rect, &place));
  }
  EXPECT_TRUE(seen[3].style & WS_BORDER);
  EXPECT_EQ(seen[3].exStyle & WS_EX_CLIENTEDGE, static_cast<DWORD>(WS_EX_CLIENTEDGE));
  // Registering made no control of a page that is not kept.
  EXPECT_EQ(GetDlgItem(Host(), IDC_TEST_FIRST_LABEL), nullptr);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(WizardPages, SwitchingMakesShowsHidesAndDestroysPages) {
  AddWizardPage(Host(), kGroup, 0, Module(), MAKEINTRESOURCEA(IDD_TEST_FIRST_PAGE), PageProc<0>, FALSE);
  AddWizardPage(Host(), kGroup, 1, Module(), MAKEINTRESOURCEA(IDD_TEST_SECOND_PAGE), PageProc<1>, FALSE);
  AddWizardPage(Host(), kGroup, 2, Module(), "KEPTPAGE", PageProc<2>, TRUE);
  // A kept page is made at once, hidden, and told so once.
  EXPECT_EQ(TakeCalls(), (std::vector<PageCall>{{2, WM_INITDIALOG, 0}}));
  ASSERT_NE(GetDlgItem(Host(), IDC_TEST_KEPT_LIST), nullptr);
  EXPECT_FALSE(Visible(Host(), IDC_TEST_KEPT_LIST));

  // From here the host logs WM_SIZE, which the first switch is expected to cause exactly once.
  host_->Record({WM_SIZE});
  // -1 stands for no current page. The switch reads this variable to know which page to leave and
  // writes the new number back, so the same variable must go into each call.
  int current = -1;
  SwitchWizardPage(Host(), kGroup, &current, 0);
  EXPECT_EQ(current, 0);
  EXPECT_EQ(TakeCalls(), (std::vector<PageCall>{{0, WM_INITDIALOG, 0}, {0, WM_SHOWWINDOW, 1}}));
  EXPECT_EQ(host_->TakeMessages().size(), 1u) << "the host lays out the new page";
  EXPECT_TRUE(Visible(Host(), IDC_TEST_FIRST_LABEL));
  EXPECT_TRUE(Visible(Host(), IDC_TEST_FIRST_EDIT));

  SwitchWizardPage(Host(), kGroup, &current, 0);
  EXPECT_TRUE(TakeCalls().empty()) << "switching to the current page does nothing";

  SwitchWizardPage(Host(), kGroup, &current, 1);
  // The new page is made before the old one is hidden and destroyed.
  EXPECT_EQ(TakeCalls(), (std::vector<PageCall>{{1, WM_INITDIALOG, 0},
                                                {0, WM_SHOWWINDOW, 0},
                                                {1, WM_SHOWWINDOW, 1},
                                                {0, WM_DESTROY, 0}}));
  // Page 0 was registered without keeping, so leaving it destroys its controls rather than hiding
  // them.
  EXPECT_EQ(GetDlgItem(Host(), IDC_TEST_FIRST_LABEL), nullptr);
  EXPECT_TRUE(Visible(Host(), IDC_TEST_SECOND_BUTTON));
  // The extended template's own font.
  LOGFONTA font{};
  // The font is asked of a control, since that is where the template's font must arrive. The
  // zeroed structure makes the checks fail if no font was set.
  GetObjectA(reinterpret_cast<HFONT>(SendDlgItemMessageA(Host(), IDC_TEST_SECOND_BUTTON, WM_GETFONT, 0, 0)), sizeof(font), &font);
  EXPECT_STREQ(font.lfFaceName, "Tahoma");
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfItalic, 1);
  tsltest::SaveScreenshotAfterPaint(Host(), "wizard_pages_second.bmp");

  // Page 2 had its WM_INITDIALOG when it was registered as kept, so the list has just hide, show
  // and the destruction of page 1.
  SwitchWizardPage(Host(), kGroup, &current, 2);
  EXPECT_EQ(TakeCalls(), (std::vector<PageCall>{{1, WM_SHOWWINDOW, 0}, {2, WM_SHOWWINDOW, 1}, {1, WM_DESTROY, 0}}));
  EXPECT_TRUE(Visible(Host(), IDC_TEST_KEPT_LIST));
  EXPECT_EQ(GetDlgItem(Host(), IDC_TEST_SECOND_BUTTON), nullptr);

  // Back to a page that was destroyed: made and initialised again; the
  // kept page is only hidden.
  SwitchWizardPage(Host(), kGroup, &current, 0);
  EXPECT_EQ(TakeCalls(), (std::vector<PageCall>{{0, WM_INITDIALOG, 0}, {2, WM_SHOWWINDOW, 0}, {0, WM_SHOWWINDOW, 1}}));
  ASSERT_NE(GetDlgItem(Host(), IDC_TEST_KEPT_LIST), nullptr);
  EXPECT_FALSE(Visible(Host(), IDC_TEST_KEPT_LIST));
  EXPECT_TRUE(Visible(Host(), IDC_TEST_FIRST_LABEL));
}

// Hides the check box as it starts, as pages do with what their state
// does not offer.
INT_PTR CALLBACK HidingPageProc(HWND host, UINT message, WPARAM, LPARAM) {
  // The controls already exist when WM_INITDIALOG arrives, so the check box can be found and
  // hidden before the page is first shown.
  if (message == WM_INITDIALOG) ShowWindow(GetDlgItem(host, IDC_TEST_HIDDEN_BY_PAGE), SW_HIDE);
  return 0;
}

TEST_F(WizardPages, AShownPageKeepsWhatItsTemplateOrItsCodeHid) {
  // Both lifetimes run the same steps: a page destroyed on leaving, and a kept one. The group is
  // removed at the end of each round so that the next can register the same numbers.
  for (const BOOL keep : {FALSE, TRUE}) {
    SCOPED_TRACE(keep ? "kept page" : "page made when shown");
    AddWizardPage(Host(), kGroup, 0, Module(), MAKEINTRESOURCEA(IDD_TEST_FIRST_PAGE), PageProc<0>, FALSE);
    AddWizardPage(Host(), kGroup, 1, Module(), MAKEINTRESOURCEA(IDD_TEST_HIDING_PAGE), HidingPageProc, keep);
    int current = -1;
    SwitchWizardPage(Host(), kGroup, &current, 1);
    EXPECT_TRUE(Visible(Host(), IDC_TEST_ALWAYS_SHOWN));
    EXPECT_FALSE(Visible(Host(), IDC_TEST_HIDDEN_BY_TEMPLATE));
    EXPECT_FALSE(Visible(Host(), IDC_TEST_HIDDEN_BY_PAGE));
    if (keep) tsltest::SaveScreenshotAfterPaint(Host(), "wizard_pages_hidden_controls.bmp");

    // What the page shows while current is shown again after a visit elsewhere.
    ShowWindow(GetDlgItem(Host(), IDC_TEST_HIDDEN_BY_TEMPLATE), SW_SHOW);
    SwitchWizardPage(Host(), kGroup, &current, 0);
    EXPECT_FALSE(Visible(Host(), IDC_TEST_ALWAYS_SHOWN));
    EXPECT_FALSE(Visible(Host(), IDC_TEST_HIDDEN_BY_TEMPLATE));
    SwitchWizardPage(Host(), kGroup, &current, 1);
    EXPECT_TRUE(Visible(Host(), IDC_TEST_ALWAYS_SHOWN));
    // With keep FALSE the page is rebuilt and its template hides the control again; with keep TRUE
    // the same control comes back shown.
    EXPECT_EQ(Visible(Host(), IDC_TEST_HIDDEN_BY_TEMPLATE), keep == TRUE) << "a page made again starts from its template";
    // Hidden in both rounds for different reasons: the rebuilt page runs WM_INITDIALOG again, the
    // kept page remembers the state.
    EXPECT_FALSE(Visible(Host(), IDC_TEST_HIDDEN_BY_PAGE));
    RemoveWizardPages(kGroup);
    g_calls.clear();
  }
}

// The review every screenshot gets: it names the label and the check box
// whose words do not fit, and the control shown against its template, and
// nothing that fits.
TEST_F(WizardPages, TheScreenReviewNamesCutTextAndControlsShownAgainstTheirTemplate) {
  AddWizardPage(Host(), kGroup, 0, Module(), MAKEINTRESOURCEA(IDD_TEST_FAULTY_PAGE), PageProc<0>, FALSE);
  int current = -1;
  SwitchWizardPage(Host(), kGroup, &current, 0);
  // The two faults at this point are the cut label 5001 and the cut check box 5004; showing 5003
  // below adds the third.
  EXPECT_EQ(tsltest::ReviewShownControls(Host()).size(), 2u) << "before the test shows anything";
  ShowWindow(GetDlgItem(Host(), IDC_TEST_SHOWN_BY_TEST), SW_SHOW);
  const std::vector<std::string> faults = tsltest::ReviewShownControls(Host());
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  ASSERT_EQ(faults.size(), 3u) << all;
  // Counts the faults that contain the text. A result of 1 means the fault is named and not named
  // twice; 0 means the control is not mentioned.
  auto names = [&](const char* what) {
    return std::count_if(faults.begin(), faults.end(),
                         [&](const std::string& fault) { return fault.find(what) != std::string::npos; });
  };
  EXPECT_EQ(names("static 5001 \"A label far longer than the place it was given\": the text needs"), 1);
  EXPECT_EQ(names("button 5004 \"A check box whose words run past it\": the text needs"), 1);
  // The 104 in the expected text is IDD_TEST_FAULTY_PAGE, the template this page was made from.
  EXPECT_EQ(names("button 5003 \"Shown by the test\": shown, though template 104 hides it"), 1);
  EXPECT_EQ(names("5002"), 0);
}

// Fields and combo boxes: a read-only field's words are the program's and
// must fit it, what a reader types may run past its field; a drop-down
// list shows its chosen item whole in its box and every item whole in the
// list it drops.
TEST_F(WizardPages, TheScreenReviewNamesCutFieldsAndChoices) {
  AddWizardPage(Host(), kGroup, 0, Module(), MAKEINTRESOURCEA(IDD_TEST_FAULTY_FIELDS_PAGE), PageProc<0>, FALSE);
  int current = -1;
  SwitchWizardPage(Host(), kGroup, &current, 0);
  const char kLong[] = "A text far longer than the field it is shown in";
  // The same words go into a read-only and a typed field, so the read-only state alone decides
  // that 6001 is a fault and 6002 is not.
  SetDlgItemTextA(Host(), IDC_TEST_CUT_READONLY, kLong);
  SetDlgItemTextA(Host(), IDC_TEST_LONG_TYPED, kLong);
  SetDlgItemTextA(Host(), IDC_TEST_TWO_LINE_READONLY, "A note that takes both lines of its field to read");
  // Both boxes hold the same two items, "Short" at index 0 and the long one at index 1; they
  // differ in the choice and in the dropped width.
  for (const int id : {IDC_TEST_CUT_CHOICE, IDC_TEST_FITTED_CHOICE}) {
    for (const char* item : {"Short", "A choice far longer than its box"})
      SendDlgItemMessageA(Host(), id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  // 6004 shows the long item in its box and keeps its dropped width, which makes two faults. 6005
  // shows "Short" and has its list widened, which makes none. With the cut field 6001 that gives
  // the three expected below.
  SendDlgItemMessageA(Host(), IDC_TEST_CUT_CHOICE, CB_SETCURSEL, 1, 0);
  SendDlgItemMessageA(Host(), IDC_TEST_FITTED_CHOICE, CB_SETCURSEL, 0, 0);
  FitDroppedWidth(GetDlgItem(Host(), IDC_TEST_FITTED_CHOICE));

  const std::vector<std::string> faults = tsltest::ReviewShownControls(Host());
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  ASSERT_EQ(faults.size(), 3u) << all;
  auto names = [&](const std::string& what) {
    return std::count_if(faults.begin(), faults.end(),
                         [&](const std::string& fault) { return fault.find(what) != std::string::npos; });
  };
  EXPECT_EQ(names("edit 6001 \"" + std::string(kLong) + "\": the text needs"), 1) << all;
  EXPECT_EQ(names("combobox 6004 \"A choice far longer than its box\": the text needs"), 1) << all;
  EXPECT_EQ(names("combobox 6004 \"A choice far longer than its box\": the dropped list needs"), 1) << all;
  for (const char* fits : {"6002", "6003", "6005"}) EXPECT_EQ(names(fits), 0) << fits << "\n"
                                                                              << all;
}

// A row of tabs longer than its tab control stands partly behind the
// control's scroll arrows; a row that fits is no fault.
TEST_F(WizardPages, TheScreenReviewNamesTabsPushedBehindTheirArrows) {
  struct Case {
    int id, width;
  };
  // The same four tabs go into a control 120 wide and one 600 wide. The tops are 10 and 70 at a
  // height of 40, so the two do not overlap.
  for (const Case& c : {Case{7001, 120}, Case{7002, 600}}) {
    // For a child window the menu argument carries the control id, which the review then reports.
    HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 10, 10 + (c.id - 7001) * 60, c.width,
                                40, Host(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), nullptr, nullptr);
    ASSERT_NE(tabs, nullptr);
    const char* labels[] = {"Content", "Bulleted lists", "Numbered lists", "Tables"};
    for (int i = 0; i < 4; ++i) {
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      // The structure wants a non-const pointer, but inserting a tab just reads the text.
      item.pszText = const_cast<char*>(labels[i]);
      SendMessageA(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
  }
  UpdateWindow(Host());
  const std::vector<std::string> faults = tsltest::ReviewShownControls(Host());
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  // Exactly one fault means that 7002 was passed over; the text checked next shows that the one
  // named is 7001. Its title is empty because the control was created with "".
  ASSERT_EQ(faults.size(), 1u) << all;
  EXPECT_NE(faults[0].find("systabcontrol32 7001 \"\": its tabs run past its width"), std::string::npos) << all;
}

TEST_F(WizardPages, MessagesReachOnePageOrTheWholeGroup) {
  AddWizardPage(Host(), kGroup, 0, Module(), MAKEINTRESOURCEA(IDD_TEST_FIRST_PAGE), PageProc<0>, FALSE);
  AddWizardPage(Host(), kGroup, 1, Module(), MAKEINTRESOURCEA(IDD_TEST_SECOND_PAGE), PageProc<1>, FALSE);
  // Has page number 0 like a page of the first group, but its procedure logs 2, so a message that
  // strayed into this group would show in the list.
  AddWizardPage(Host(), kGroup + 1, 0, Module(), "KEPTPAGE", PageProc<2>, FALSE);
  // No page has been switched to, so none has controls yet; the procedure is still called and its
  // answer, 100 + 1, comes back.
  EXPECT_EQ(SendWizardPageMessage(Host(), kGroup, 1, kAsk, 9, 0), 101);
  // An unregistered number gives 0 and calls no procedure, as the single logged call below
  // confirms.
  EXPECT_EQ(SendWizardPageMessage(Host(), kGroup, 5, kAsk, 9, 0), 0);
  EXPECT_EQ(TakeCalls(), (std::vector<PageCall>{{1, kAsk, 9}}));
  // Page -1 addresses the whole group. The pages answer 100 and 101, but no single answer is
  // passed on: the result is 0.
  EXPECT_EQ(SendWizardPageMessage(Host(), kGroup, -1, kAsk, 4, 0), 0);
  std::vector<PageCall> calls = TakeCalls();
  ASSERT_EQ(calls.size(), 2u) << "only the pages of the group";
  // Each page is looked up separately, so the order in which the group is served stays open.
  EXPECT_NE(std::find(calls.begin(), calls.end(), PageCall{0, kAsk, 4}), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), PageCall{1, kAsk, 4}), calls.end());
}

TEST_F(WizardPages, RemovingAGroupDestroysWhatExists) {
  AddWizardPage(Host(), kGroup, 0, Module(), MAKEINTRESOURCEA(IDD_TEST_FIRST_PAGE), PageProc<0>, FALSE);
  AddWizardPage(Host(), kGroup, 1, Module(), MAKEINTRESOURCEA(IDD_TEST_SECOND_PAGE), PageProc<1>, FALSE);
  AddWizardPage(Host(), kGroup, 2, Module(), "KEPTPAGE", PageProc<2>, TRUE);
  AddWizardPage(Host(), kGroup + 1, 0, Module(), MAKEINTRESOURCEA(IDD_TEST_FIRST_PAGE), PageProc<0>, FALSE);
  int current = -1;
  // Now page 0 exists because it is current and page 2 because it is kept, while page 1 is merely
  // registered.
  SwitchWizardPage(Host(), kGroup, &current, 0);
  // Drops the messages of making and showing, so that the next take holds just what the removal
  // sends.
  TakeCalls();
  RemoveWizardPages(kGroup);
  std::vector<PageCall> calls = TakeCalls();
  // Page 1 never had controls: it is not told.
  std::sort(calls.begin(), calls.end(), [](const PageCall& a, const PageCall& b) { return a.page < b.page; });
  // The calls were sorted by page, so the test does not fix the order of removal. No WM_SHOWWINDOW
  // is expected: the current page is destroyed without being told it is hidden.
  EXPECT_EQ(calls, (std::vector<PageCall>{{0, WM_DESTROY, 0}, {2, WM_DESTROY, 0}}));
  EXPECT_EQ(GetDlgItem(Host(), IDC_TEST_FIRST_LABEL), nullptr);
  EXPECT_EQ(GetDlgItem(Host(), IDC_TEST_KEPT_LIST), nullptr);
  // The registrations go too, page 1's included, although it had no controls to destroy.
  for (int index = 0; index < 3; ++index) EXPECT_EQ(FindWizardPage(kGroup, index), nullptr);
  // The page registered under the other group with the same number must survive; TearDown removes
  // it.
  EXPECT_NE(FindWizardPage(kGroup + 1, 0), nullptr);
}

}  // namespace

// The contents control hosted as a page hosts it: created by its class id
// in a container window, its properties read from the page's parameters,
// its data files fetched from the page's folder. The contents pane shows
// the tree and opens the page of the entry chosen in the target frame of
// the (fake) browser; list mode filters the sorted titles; the tab window
// shows the tabs the help system asks for.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/tests/support/hosted_control_test.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/tests/support/tree_item_text.h"
#include "common/text/system_error_text.h"
#include "control/qrtoc/ansi_text.h"
#include "control/tests/qrtoc_container.h"
#include "control/tests/qrtoc_fixture.h"
#include "control/tests/qrtoc_registry.h"
#include "control/qrtoc/tab_window.h"

namespace {

using qrtoctest::Container;
using qrtoctest::HelpFolder;
using qrtoctest::Navigation;
using Navigations = std::vector<Navigation>;

HWND Child(HWND parent, int id) { return parent ? GetDlgItem(parent, id) : nullptr; }

std::string TextOf(HWND window) {
  char text[512] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The width and height of the picture a bitmap button shows.
std::pair<LONG, LONG> PictureSize(HWND button) {
  BITMAP bitmap{};
  auto* image = reinterpret_cast<HGDIOBJ>(SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0));
  if (!image || !GetObjectA(image, sizeof bitmap, &bitmap)) return {0, 0};
  return {bitmap.bmWidth, bitmap.bmHeight};
}

std::vector<std::string> TabCaptions(HWND tabs) {
  std::vector<std::string> captions;
  const LRESULT count = SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    captions.push_back(text);
  }
  return captions;
}

HTREEITEM FindItem(HWND tree, HTREEITEM item, const std::string& title) {
  for (; item; item = TreeView_GetNextSibling(tree, item)) {
    if (title == tsltest::TreeItemText(tree, item)) return item;
    if (HTREEITEM found = FindItem(tree, TreeView_GetChild(tree, item), title)) return found;
  }
  return nullptr;
}

int ImageOf(HWND tree, HTREEITEM item) {
  TVITEMA data{};
  data.mask = TVIF_IMAGE;
  data.hItem = item;
  TreeView_GetItem(tree, &data);
  return data.iImage;
}

void ClickItem(HWND tree, HTREEITEM item) {
  RECT rect{};
  ASSERT_TRUE(TreeView_GetItemRect(tree, item, &rect, TRUE));
  // The tree follows a press in a loop of its own until the button comes
  // up: the release waits in the queue before the press is sent.
  const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  PostMessageA(tree, WM_LBUTTONUP, 0, point);
  SendMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON, point);
  tsltest::PumpPendingMessages();
}

// Clicks the item's plus or minus button, as a reader expands a book.
void ClickButtonOf(HWND tree, HTREEITEM item) {
  RECT rect{};
  ASSERT_TRUE(TreeView_GetItemRect(tree, item, &rect, TRUE));
  const int y = (rect.top + rect.bottom) / 2;
  for (int x = 0; x < rect.left; ++x) {
    TVHITTESTINFO hit{{x, y}, 0, nullptr};
    if (TreeView_HitTest(tree, &hit) == item && (hit.flags & TVHT_ONITEMBUTTON)) {
      PostMessageA(tree, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
      SendMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
      tsltest::PumpPendingMessages();
      return;
    }
  }
  FAIL() << "no button beside the item";
}

void CALLBACK AnswerErrorBox(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = FindWindowA(nullptr, "Error");
  if (box) PostMessageA(box, WM_COMMAND, IDOK, 0);
}

class QrtocContents : public qrtoctest::HostedControlTest {
 protected:
  void Start(std::vector<std::pair<std::wstring, std::wstring>> parameters = {}) {
    container_.browser.location = help_.PageLocation();
    ASSERT_EQ(container_.Create(parameters), S_OK);
    control_ = container_.ControlWindow();
    ASSERT_NE(control_, nullptr);
    tabs_ = Child(control_, qrtoc::kTabControlId);
    pane_ = Child(tabs_, qrtoc::PaneWindowId(qrtoc::kContentsPane));
    tree_ = Child(pane_, qrtoc::kTreeId);
    ASSERT_NE(tree_, nullptr);
  }
  std::string Page(const std::string& name) const { return help_.Base() + name; }

  HelpFolder help_;
  Container container_;
  HWND control_ = nullptr;
  HWND tabs_ = nullptr;
  HWND pane_ = nullptr;
  HWND tree_ = nullptr;
};

TEST_F(QrtocContents, StartUpShowsTheTreeAndOpensTheFirstEntryInTheTargetFrame) {
  Start();
  // The tree holds the books and pages, the first one selected.
  ASSERT_NE(FindItem(tree_, TreeView_GetRoot(tree_), "Apricot"), nullptr);
  EXPECT_EQ(TreeView_GetSelection(tree_), TreeView_GetRoot(tree_));
  EXPECT_EQ(container_.browser.navigations, (Navigations{{Page("start.htm"), "SCR"}}));
  EXPECT_EQ(TabCaptions(tabs_), (std::vector<std::string>{"Contents", "Find", "Index", "Tables"}));
  EXPECT_TRUE(IsWindowVisible(pane_));
  EXPECT_FALSE(IsWindowVisible(Child(tabs_, qrtoc::PaneWindowId(qrtoc::kFindPane))));
  // The sorted titles of the tree's entries are there for list mode.
  EXPECT_EQ(SendMessageA(Child(pane_, qrtoc::kTitleListId), LB_GETCOUNT, 0, 0), 8);
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(container_.window, "qrtoc_contents_tree.bmp").empty());
}

TEST_F(QrtocContents, ClickingAnEntryOpensItsPageAndALinkItsTarget) {
  Start({{L"Frame", L"TOPIC"}, {L"Extension", L".html"}});
  container_.browser.frame.name = "TOPIC";
  HTREEITEM reference = FindItem(tree_, TreeView_GetRoot(tree_), "Reference");
  ClickItem(tree_, reference);
  TreeView_Expand(tree_, reference, TVE_EXPAND);
  container_.Pump();
  ClickItem(tree_, FindItem(tree_, TreeView_GetRoot(tree_), "Apricot"));
  ClickItem(tree_, FindItem(tree_, TreeView_GetRoot(tree_), "Web site"));
  EXPECT_EQ(container_.browser.navigations, (Navigations{{Page("start.html"), "TOPIC"},
                                                         {Page("reference.html"), "TOPIC"},
                                                         {Page("apricot.html"), "TOPIC"},
                                                         {Page("http://example.com/site.htm"), "TOPIC"}}));
}

TEST_F(QrtocContents, ExpandingABookThatIsNotSelectedChangesItsImageOnly) {
  Start();
  HTREEITEM reference = FindItem(tree_, TreeView_GetRoot(tree_), "Reference");
  const int closed = ImageOf(tree_, reference);
  ClickButtonOf(tree_, reference);
  container_.Pump();
  EXPECT_EQ(ImageOf(tree_, reference), closed + 1);
  ClickButtonOf(tree_, reference);
  container_.Pump();
  EXPECT_EQ(ImageOf(tree_, reference), closed);
  EXPECT_EQ(container_.browser.navigations.size(), 1u);
  EXPECT_EQ(TreeView_GetSelection(tree_), TreeView_GetRoot(tree_));
}

TEST_F(QrtocContents, TheOpenCloseButtonFollowsTheSelectionAndExpandsIt) {
  Start({{L"Buttons", L"Auf|Zu"}});
  HWND openClose = Child(pane_, qrtoc::kOpenCloseButtonId);
  HTREEITEM root = TreeView_GetRoot(tree_);
  EXPECT_TRUE(IsWindowEnabled(openClose));
  EXPECT_EQ(TextOf(openClose), "Auf");
  SendMessageA(pane_, WM_COMMAND, MAKEWPARAM(qrtoc::kOpenCloseButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(openClose));
  container_.Pump();
  EXPECT_TRUE(TreeView_GetItemState(tree_, root, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_EQ(TextOf(openClose), "Zu");
  // A page without children: nothing to open or close.
  ClickItem(tree_, FindItem(tree_, root, "Installing"));
  EXPECT_FALSE(IsWindowEnabled(openClose));
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(container_.window, "qrtoc_contents_disabled_button.bmp").empty());
  // Disabled, the button is drawn embossed: only the three 3-D colours.
  RECT rect{};
  GetWindowRect(openClose, &rect);
  MapWindowPoints(nullptr, pane_, reinterpret_cast<POINT*>(&rect), 2);
  const COLORREF allowed[] = {GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DFACE)};
  int others = 0;
  for (int y = rect.top + 1; y < rect.bottom - 1; y += 2) {
    for (int x = rect.left + 1; x < rect.right - 1; x += 2) {
      const COLORREF pixel = tsltest::ClientPixel(pane_, x, y);
      if (pixel != allowed[0] && pixel != allowed[1] && pixel != allowed[2]) ++others;
    }
  }
  EXPECT_EQ(others, 0);
}

TEST_F(QrtocContents, ListModeFiltersTheSortedTitlesAndOpensTheChosenOne) {
  Start();
  HWND sortTree = Child(pane_, qrtoc::kSortTreeButtonId);
  HWND edit = Child(pane_, qrtoc::kFilterEditId);
  HWND list = Child(pane_, qrtoc::kTitleListId);
  SendMessageA(pane_, WM_COMMAND, MAKEWPARAM(qrtoc::kSortTreeButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(sortTree));
  container_.Pump();
  EXPECT_FALSE(IsWindowVisible(tree_));
  EXPECT_TRUE(IsWindowVisible(edit));
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(TextOf(sortTree), "Tree");
  // The Tree button shows its own 16-pixel picture, not the tree's strip.
  EXPECT_EQ(PictureSize(sortTree), (std::pair<LONG, LONG>{16, 16}));
  EXPECT_FALSE(IsWindowEnabled(Child(pane_, qrtoc::kOpenCloseButtonId)));

  // Typing selects the first title beginning with the text, opening nothing.
  SetWindowTextA(edit, "ap");
  container_.Pump();
  const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
  char text[256] = "";
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Apple");
  EXPECT_EQ(container_.browser.navigations.size(), 1u);
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(container_.window, "qrtoc_contents_list.bmp").empty());

  // Choosing a title opens it and puts it into the edit.
  const LRESULT apricot = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>("Apricot"));
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(apricot), 0);
  SendMessageA(pane_, WM_COMMAND, MAKEWPARAM(qrtoc::kTitleListId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  container_.Pump();
  EXPECT_EQ(container_.browser.navigations.back(), (Navigation{Page("apricot.htm"), "SCR"}));
  EXPECT_EQ(TextOf(edit), "Apricot");

  SendMessageA(pane_, WM_COMMAND, MAKEWPARAM(qrtoc::kSortTreeButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(sortTree));
  container_.Pump();
  EXPECT_TRUE(IsWindowVisible(tree_));
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(TextOf(sortTree), "Sort");
  EXPECT_EQ(PictureSize(sortTree), (std::pair<LONG, LONG>{16, 16}));
}

TEST_F(QrtocContents, SetCurrentSelectsThePagesEntryWithoutOpeningItAgain) {
  Start();
  VARIANT_BOOL answer = VARIANT_FALSE;
  const std::wstring location = qrtoc::ToWide(Page("apricot.htm"));
  BSTR text = SysAllocString(location.c_str());
  EXPECT_EQ(container_.control->setCurrent(text, &answer), S_OK);
  SysFreeString(text);
  EXPECT_EQ(answer, VARIANT_TRUE);
  EXPECT_EQ(TreeView_GetSelection(tree_), FindItem(tree_, TreeView_GetRoot(tree_), "Apricot"));
  EXPECT_EQ(container_.browser.navigations.size(), 1u);

  // No entry of that page: the selection stays and the answer is true.
  text = SysAllocString(qrtoc::ToWide(Page("elsewhere.htm")).c_str());
  answer = VARIANT_FALSE;
  EXPECT_EQ(container_.control->setCurrent(text, &answer), S_OK);
  SysFreeString(text);
  EXPECT_EQ(answer, VARIANT_TRUE);
  EXPECT_EQ(TreeView_GetSelection(tree_), FindItem(tree_, TreeView_GetRoot(tree_), "Apricot"));
  EXPECT_EQ(container_.browser.navigations.size(), 1u);
}

TEST_F(QrtocContents, TabsCarryThePagesCaptionsAndSwitchWithTheKeyboard) {
  Start({{L"Tabs", L"Inhalt||Stichwort"}});
  EXPECT_EQ(TabCaptions(tabs_), (std::vector<std::string>{"Inhalt", "Find", "Stichwort", "Tables"}));
  // Ctrl+Page Up from the first tab: the last one, the tables pane.
  EXPECT_TRUE(container_.PressKey(VK_PRIOR, true));
  EXPECT_EQ(SendMessageA(tabs_, TCM_GETCURSEL, 0, 0), 3);
  EXPECT_TRUE(IsWindowVisible(Child(tabs_, qrtoc::PaneWindowId(qrtoc::kTablesPane))));
  EXPECT_FALSE(IsWindowVisible(pane_));
  EXPECT_TRUE(container_.PressKey('3', true));
  EXPECT_TRUE(IsWindowVisible(Child(tabs_, qrtoc::PaneWindowId(qrtoc::kIndexPane))));
  EXPECT_TRUE(container_.PressKey(VK_NEXT, true));
  EXPECT_TRUE(IsWindowVisible(Child(tabs_, qrtoc::PaneWindowId(qrtoc::kTablesPane))));
  EXPECT_TRUE(container_.PressKey(VK_NEXT, true));
  EXPECT_TRUE(IsWindowVisible(pane_));
}

// The about box's caption, by which its window is known as it is made.
constexpr char kAboutCaption[] = "About Tessaline tracking ActiveX TOC";

HHOOK g_refusal = nullptr;

// Refuses to make the about box, as a system with no room left for
// another window would.
LRESULT CALLBACK RefuseAboutBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTA* made = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
    if (made->lpszName && !IS_INTRESOURCE(made->lpszName) && std::string(made->lpszName) == kAboutCaption) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 1;
    }
  }
  return CallNextHookEx(g_refusal, code, wParam, lParam);
}

// The texts of the message boxes shown, each answered with OK.
std::vector<std::string> g_boxTexts;

BOOL CALLBACK ReadAndAnswerBox(HWND window, LPARAM) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof name);
  HWND text = GetDlgItem(window, 0xFFFF);
  if (std::string(name) != "#32770" || !text || !IsWindowVisible(window)) return TRUE;
  char words[1024] = "";
  GetWindowTextA(text, words, sizeof words);
  g_boxTexts.push_back(words);
  PostMessageA(window, WM_COMMAND, IDOK, 0);
  return FALSE;
}

void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), ReadAndAnswerBox, 0);
}

// An about box that cannot be made says why, with the system's words,
// and the pane goes on as it was.
TEST_F(QrtocContents, AnAboutBoxThatCannotBeMadeSaysWhy) {
  Start();
  g_boxTexts.clear();
  g_refusal = SetWindowsHookExA(WH_CBT, RefuseAboutBox, nullptr, GetCurrentThreadId());
  ASSERT_NE(g_refusal, nullptr);
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, AnswerBoxes);
  HWND about = Child(pane_, qrtoc::kAboutButtonId);
  SendMessageA(pane_, WM_COMMAND, MAKEWPARAM(qrtoc::kAboutButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(about));
  KillTimer(nullptr, timer);
  UnhookWindowsHookEx(g_refusal);
  container_.Pump();
  // The system's own words, as its box shows them.
  ASSERT_EQ(g_boxTexts.size(), 1u);
  EXPECT_EQ(g_boxTexts[0], tsl::SystemErrorText(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(FindWindowA(nullptr, kAboutCaption), nullptr);
  EXPECT_EQ(GetFocus(), tree_);
}

TEST(QrtocContentsOptions, AHelpSystemWithoutTheFindOptionHasNoFindTab) {
  OleInitialize(nullptr);
  ASSERT_EQ(qrtoctest::RunRegsvr32(false), 0u);
  {
    HelpFolder help(qrtoctest::FixtureContents(tsl::kIndexTab | tsl::kTablesTab));
    Container container;
    container.browser.location = help.PageLocation();
    ASSERT_EQ(container.Create({}), S_OK);
    HWND tabs = Child(container.ControlWindow(), qrtoc::kTabControlId);
    EXPECT_EQ(TabCaptions(tabs), (std::vector<std::string>{"Contents", "Index", "Tables"}));
    EXPECT_FALSE(IsWindowVisible(Child(tabs, qrtoc::PaneWindowId(qrtoc::kFindPane))));
    // Ctrl+3 with three tabs selects the tables tab; Ctrl+4 does nothing.
    EXPECT_TRUE(container.PressKey('3', true));
    EXPECT_TRUE(IsWindowVisible(Child(tabs, qrtoc::PaneWindowId(qrtoc::kTablesPane))));
    container.PressKey('4', true);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 2);
  }
  OleUninitialize();
}

TEST(QrtocContentsOptions, WithoutABrowserTheControlShowsAnEmptyTree) {
  OleInitialize(nullptr);
  ASSERT_EQ(qrtoctest::RunRegsvr32(false), 0u);
  {
    Container container;
    container.offerBrowser = false;
    // "Contents file not found" comes up: the test answers it.
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, &AnswerErrorBox);
    ASSERT_EQ(container.Create({}), S_OK);
    KillTimer(nullptr, timer);
    HWND pane = Child(Child(container.ControlWindow(), qrtoc::kTabControlId), qrtoc::PaneWindowId(qrtoc::kContentsPane));
    EXPECT_EQ(TreeView_GetCount(Child(pane, qrtoc::kTreeId)), 0u);
    EXPECT_TRUE(container.browser.navigations.empty());
  }
  OleUninitialize();
}

}  // namespace

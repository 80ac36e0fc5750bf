// The find, index and tables panes of the contents control in its test
// container: a typed query lists the topics it finds and opens the one
// chosen with its words marked; a keyword lists its topics once per page
// and title; a list of the help system lists its topics.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "control/tests/qrtoc_container.h"
#include "control/tests/qrtoc_fixture.h"
#include "control/tests/window_texts.h"
#include "control/tests/qrtoc_registry.h"
#include "control/qrtoc/tab_window.h"

namespace {

using qrtoctest::Container;
using qrtoctest::HelpFolder;
using qrtoctest::Navigation;
using Lines = std::vector<std::string>;
using qrtoctest::Items;
using qrtoctest::TextOf;

// A null parent gives null back, so nested lookups such as pane within tabs within control can be
// written in one line and checked at the end.
HWND Child(HWND parent, int id) { return parent ? GetDlgItem(parent, id) : nullptr; }

// LB_GETCURSEL answers -1 when nothing is selected; the marker returned then makes a failed
// comparison readable. LB_GETTEXT takes no buffer size, so the item's text has to fit 255
// characters and the terminator.
std::string Selected(HWND list) {
  const LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (at < 0) return "<none>";
  char text[256] = "";
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  return text;
}

// Selects the item as a reader's click does: the list tells its pane.
void Choose(HWND list, const std::string& text) {
  // Starting at -1 searches the whole list from its first item. The match covers the full title
  // but ignores case.
  const LRESULT at =
      SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  // A failed assertion leaves only this helper, and the calling test runs on with the selection
  // unchanged.
  ASSERT_GE(at, 0) << text;
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the notification goes to the pane by hand. Without it
  // the item would be highlighted and the pane would never hear of it.
  SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
}

class QrtocPanes : public qrtoctest::HostedControlTest {
 protected:
  // Must run before the other members are used, since the folder exists only from here on. The
  // options are written into the contents file, which is why each test passes its own.
  void Start(uint32_t options, std::vector<std::pair<std::wstring, std::wstring>> parameters = {}) {
    help_ = std::make_unique<HelpFolder>(qrtoctest::FixtureContents(options));
    container_.browser.location = help_->PageLocation();
    ASSERT_EQ(container_.Create(parameters), S_OK);
    tabs_ = Child(container_.ControlWindow(), qrtoc::kTabControlId);
    ASSERT_NE(tabs_, nullptr);
    // The control opens the first entry's page as it starts. Dropping that record lets the tests
    // compare the list with just the pages they open themselves.
    container_.browser.navigations.clear();
  }
  // Shows the pane of the tab at the position, as Ctrl and its number do.
  HWND ShowTab(int position, int paneId) {
    // Positions count from 0 and the keys from 1: position 1 presses Ctrl+2, the find tab when all
    // four tabs are there.
    container_.PressKey('1' + position, true);
    HWND pane = Child(tabs_, paneId);
    EXPECT_TRUE(IsWindowVisible(pane));
    // A test may press Enter right after this without focusing a control of the pane first.
    SetFocus(pane);
    return pane;
  }
  // Replaces the whole text at once instead of adding to it, and leaves the focus in the edit for
  // a following Enter.
  void Type(HWND edit, const char* text) {
    SetFocus(edit);
    SetWindowTextA(edit, text);
    container_.Pump();
  }
  std::string Page(const std::string& name) const { return help_->Base() + name; }

  // Declared before the container, so it is destroyed after it: the scratch folder outlives the
  // control that reads from it.
  std::unique_ptr<HelpFolder> help_;
  Container container_;
  HWND tabs_ = nullptr;
};

TEST_F(QrtocPanes, ATypedQueryListsTheTopicsItFinds) {
  Start(qrtoctest::kAllTabs);
  HWND find = ShowTab(1, 1002);
  HWND edit = Child(find, qrtoc::kQueryEditId);
  Type(edit, "fru");
  // The word list follows the last word typed.
  EXPECT_EQ(Selected(Child(find, qrtoc::kWordListId)), "fruit");
  EXPECT_EQ(TextOf(Child(find, qrtoc::kQueryLabelId)), "fru");
  // In the fixture "fruit" stands for topics 5 and 6 and "steps" for topic 3. Or joins them to
  // Apple, Apricot and First steps, which the result list shows by title.
  Type(edit, "fruit Or steps");
  EXPECT_TRUE(container_.PressKey(VK_RETURN));
  HWND results = Child(find, qrtoc::kFindResultListId);
  EXPECT_TRUE(IsWindowVisible(results));
  EXPECT_FALSE(IsWindowVisible(Child(find, qrtoc::kWordListId)));
  EXPECT_FALSE(IsWindowVisible(edit));
  EXPECT_TRUE(IsWindowVisible(Child(find, qrtoc::kQueryLabelId)));
  EXPECT_EQ(TextOf(Child(find, qrtoc::kQueryLabelId)), "fruit Or steps");
  EXPECT_EQ(Items(results), (Lines{"Apple", "Apricot", "First steps"}));
  EXPECT_EQ(TextOf(Child(find, qrtoc::kSearchButtonId)), "Find");
  EXPECT_FALSE(IsWindowEnabled(Child(find, qrtoc::kAndButtonId)));
  EXPECT_TRUE(container_.browser.navigations.empty());
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(container_.window, "qrtoc_find_results.bmp").empty());

  // Enter while the results show: back to the words, no new search.
  EXPECT_TRUE(container_.PressKey(VK_RETURN));
  EXPECT_TRUE(IsWindowVisible(Child(find, qrtoc::kWordListId)));
  EXPECT_FALSE(IsWindowVisible(results));
  EXPECT_EQ(TextOf(Child(find, qrtoc::kSearchButtonId)), "Results");
  EXPECT_TRUE(IsWindowEnabled(Child(find, qrtoc::kAndButtonId)));
}

TEST_F(QrtocPanes, OpeningAFoundTopicMarksTheQueryAsTyped) {
  // The sixth part of Buttons is the Or caption and the query's OR word.
  Start(qrtoctest::kAllTabs, {{L"Buttons", L"|||||ODER"}});
  HWND find = ShowTab(1, 1002);
  EXPECT_EQ(TextOf(Child(find, qrtoc::kOrButtonId)), "ODER");
  // A quote in the query stays inside the script's string.
  Type(Child(find, qrtoc::kQueryEditId), "apple ODER x\"y");
  container_.PressKey(VK_RETURN);
  HWND results = Child(find, qrtoc::kFindResultListId);
  // No fixture word matches the quoted part, so only "apple" contributes, with topic 5. Were ODER
  // not taken as the operator, this list would show it.
  ASSERT_EQ(Items(results), (Lines{"Apple"}));
  Choose(results, "Apple");
  container_.Pump();
  EXPECT_EQ(container_.browser.navigations, (std::vector<Navigation>{{Page("apple.htm"), "SCR"}}));
  ASSERT_EQ(container_.browser.frame.scripts.size(), 1u);
  // The script gets the query as typed, with the page's own OR word, and the quote escaped by a
  // backslash. The try block keeps a page without that function from raising a script error.
  EXPECT_EQ(container_.browser.frame.scripts[0].code,
            "try{ TessalineSelectWords(\"apple ODER x\\\"y\",true); } catch(e){}");
  EXPECT_EQ(container_.browser.frame.scripts[0].language, "JavaScript");
}

TEST_F(QrtocPanes, OneResultOpensAtOnceWhenTheOptionsSaySo) {
  // "install" belongs to topic 2 alone, so the option applies; "fruit" has two topics and does not
  // qualify.
  Start(qrtoctest::kAllTabs | tsl::kOpenSingleResult);
  HWND find = ShowTab(1, 1002);
  Type(Child(find, qrtoc::kQueryEditId), "install");
  container_.PressKey(VK_RETURN);
  EXPECT_EQ(container_.browser.navigations, (std::vector<Navigation>{{Page("install.htm"), "SCR"}}));
  EXPECT_TRUE(IsWindowVisible(Child(find, qrtoc::kWordListId)));
  EXPECT_FALSE(IsWindowVisible(Child(find, qrtoc::kFindResultListId)));
  // Two results show the result view all the same.
  Type(Child(find, qrtoc::kQueryEditId), "fruit");
  container_.PressKey(VK_RETURN);
  EXPECT_TRUE(IsWindowVisible(Child(find, qrtoc::kFindResultListId)));
  // Still the one page from the first query: listing two results opened neither.
  EXPECT_EQ(container_.browser.navigations.size(), 1u);
}

TEST_F(QrtocPanes, PickingAWordReplacesTheLastWordOfTheQuery) {
  Start(qrtoctest::kAllTabs);
  HWND find = ShowTab(1, 1002);
  HWND edit = Child(find, qrtoc::kQueryEditId);
  HWND words = Child(find, qrtoc::kWordListId);
  Type(edit, "fruit And ste");
  Choose(words, "steps");
  container_.Pump();
  EXPECT_EQ(TextOf(edit), "fruit And steps");
  // An entry of two words goes in whole, in place of "steps" only; the part before it stays.
  Choose(words, "Stop words");
  container_.Pump();
  EXPECT_EQ(TextOf(edit), "fruit And Stop words");
  // With no last word to replace, the picked entry becomes the whole query.
  Type(edit, "");
  Choose(words, "Stop words");
  container_.Pump();
  EXPECT_EQ(TextOf(edit), "Stop words");
}

TEST_F(QrtocPanes, AKeywordListsItsTopicsOncePerPageAndTitle) {
  Start(qrtoctest::kAllTabs);
  HWND index = ShowTab(2, 1003);
  HWND keywords = Child(index, qrtoc::kKeywordListId);
  EXPECT_EQ(Items(keywords), (Lines{"Fruit", "Setup", "Versions"}));
  // Two letters are enough to select the keyword, and Enter then lists the topics of that
  // selection.
  Type(Child(index, qrtoc::kKeywordEditId), "fr");
  EXPECT_EQ(Selected(keywords), "Fruit");
  EXPECT_EQ(TextOf(Child(index, qrtoc::kKeywordLabelId)), "fr");
  EXPECT_TRUE(container_.PressKey(VK_RETURN));
  HWND results = Child(index, qrtoc::kIndexResultListId);
  EXPECT_TRUE(IsWindowVisible(results));
  EXPECT_FALSE(IsWindowVisible(keywords));
  // The button names the view it leads to: "Index" while the topics show, "Results" while the
  // keywords do.
  EXPECT_EQ(TextOf(Child(index, qrtoc::kIndexResultsButtonId)), "Index");
  // Apple is two entries of one page with one title: listed once, sorted.
  EXPECT_EQ(Items(results), (Lines{"Apple", "Apricot"}));
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(container_.window, "qrtoc_index_results.bmp").empty());
  Choose(results, "Apricot");
  container_.Pump();
  EXPECT_EQ(container_.browser.navigations, (std::vector<Navigation>{{Page("apricot.htm"), "SCR"}}));
  // Unlike a topic found by a query, one opened from the index runs no script to mark words.
  EXPECT_TRUE(container_.browser.frame.scripts.empty());
  EXPECT_TRUE(container_.PressKey(VK_RETURN));
  EXPECT_TRUE(IsWindowVisible(keywords));
  EXPECT_EQ(TextOf(Child(index, qrtoc::kIndexResultsButtonId)), "Results");
}

TEST_F(QrtocPanes, ResultsWithoutAKeywordShowTheTopicsLastListed) {
  Start(qrtoctest::kAllTabs);
  HWND index = ShowTab(2, 1003);
  // An index of -1 clears the selection, so Enter has no keyword to look up. Nothing was listed
  // before in this test, hence the empty result.
  SendMessageA(Child(index, qrtoc::kKeywordListId), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  container_.PressKey(VK_RETURN);
  EXPECT_TRUE(IsWindowVisible(Child(index, qrtoc::kIndexResultListId)));
  EXPECT_EQ(Items(Child(index, qrtoc::kIndexResultListId)), Lines{});
}

TEST_F(QrtocPanes, AListOfTheHelpSystemListsItsTopics) {
  Start(qrtoctest::kAllTabs);
  HWND tables = ShowTab(3, 1004);
  HWND chooser = Child(tables, qrtoc::kListChooserId);
  HWND results = Child(tables, qrtoc::kTablesResultListId);
  // The lists in the file's order; the first one was listed at start-up.
  EXPECT_EQ(SendMessageA(chooser, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Items(results), (Lines{"Apple"}));
  SendMessageA(chooser, CB_SETCURSEL, 1, 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE either, so the pane is told by hand. The second list holds
  // topics 2 and 3, Installing and First steps, which appear sorted by title.
  SendMessageA(tables, WM_COMMAND, MAKEWPARAM(qrtoc::kListChooserId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(chooser));
  EXPECT_EQ(Items(results), (Lines{"First steps", "Installing"}));
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(container_.window, "qrtoc_tables.bmp").empty());
  Choose(results, "Installing");
  container_.Pump();
  EXPECT_EQ(container_.browser.navigations, (std::vector<Navigation>{{Page("install.htm"), "SCR"}}));
}

TEST(QrtocTablesWithoutLists, TheEntriesMarkedForTablesStayListed) {
  OleInitialize(nullptr);
  ASSERT_EQ(qrtoctest::RunRegsvr32(false), 0u);
  {
    HelpFolder help;
    // The file has to go before the control is created, because the lists are already read at
    // start-up.
    DeleteFileA(help.Folder().file("kytlists.gif").c_str());
    Container container;
    container.browser.location = help.PageLocation();
    ASSERT_EQ(container.Create({}), S_OK);
    HWND tables = Child(Child(container.ControlWindow(), qrtoc::kTabControlId), qrtoc::PaneWindowId(qrtoc::kTablesPane));
    EXPECT_EQ(SendMessageA(Child(tables, qrtoc::kListChooserId), CB_GETCOUNT, 0, 0), 0);
    // Of the fixture's entries only the Apple in the tree carries the tables flag; the second
    // Apple has no flags.
    EXPECT_EQ(Items(Child(tables, qrtoc::kTablesResultListId)), (Lines{"Apple"}));
  }
  // The inner block has ended by now, so the container and its control are destroyed while OLE is
  // still running.
  OleUninitialize();
}

}  // namespace

// The contents control on the example manual's site as the build wrote
// it: the control page's parameters go into the control as the browser
// hands them over, the data files come from the site's folder, and the
// tree, the index and a search show the example's chapters, keywords and
// pages.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "control/tests/control_example.h"
#include "control/tests/qrtoc_container.h"
#include "control/tests/qrtoc_registry.h"
#include "control/qrtoc/tab_window.h"

namespace {

HWND Child(HWND parent, int id) { return parent ? GetDlgItem(parent, id) : nullptr; }

TEST(QrtocExample, TheControlShowsTheExampleSite) {
  OleInitialize(nullptr);
  ASSERT_EQ(qrtoctest::RunRegsvr32(false), 0u);
  {
    tsltest::TempDir folder;
    const std::string output = helptest::BuildControlExample(folder);
    ASSERT_FALSE(output.empty());
    const std::string page = tsltest::ReadFileBytes(output + "qrtoc.htm");
    ASSERT_NE(page.find("clsid:FDE14979-D821-4CD8-BE1C-9D6AF01D097F"), std::string::npos) << page;
    const auto parameters = helptest::PageParameters(page);
    ASSERT_FALSE(parameters.empty()) << page;

    qrtoctest::Container container;
    container.browser.location = qrtoctest::FileUrl(output) + "qrtoc.htm";
    ASSERT_EQ(container.Create(parameters, 300, 440), S_OK);
    HWND tabs = Child(container.ControlWindow(), qrtoc::kTabControlId);
    HWND tree = Child(Child(tabs, qrtoc::PaneWindowId(qrtoc::kContentsPane)), qrtoc::kTreeId);
    ASSERT_GT(TreeView_GetCount(tree), 3u);
    // The first entry's page opened in the frame the page names, and it is
    // a page of the site.
    ASSERT_FALSE(container.browser.navigations.empty());
    const qrtoctest::Navigation& first = container.browser.navigations.front();
    EXPECT_EQ(first.url.rfind(qrtoctest::FileUrl(output), 0), 0u) << first.url;
    std::string file = first.url.substr(qrtoctest::FileUrl(output).size());
    for (char& c : file) {
      if (c == '/') c = '\\';
    }
    EXPECT_TRUE(tsltest::FileExists(output + file)) << file;
    EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(container.window, "qrtoc_example_contents.bmp").empty());

    // A word of the find pane's list finds pages of the site.
    container.PressKey('2', true);
    HWND find = Child(tabs, qrtoc::PaneWindowId(qrtoc::kFindPane));
    HWND words = Child(find, qrtoc::kWordListId);
    ASSERT_GT(SendMessageA(words, LB_GETCOUNT, 0, 0), 2);
    char word[256] = "";
    SendMessageA(words, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(word));
    SetWindowTextA(Child(find, qrtoc::kQueryEditId), word);
    container.Pump();
    SetFocus(Child(find, qrtoc::kQueryEditId));
    container.PressKey(VK_RETURN);
    HWND results = Child(find, qrtoc::kFindResultListId);
    ASSERT_GT(SendMessageA(results, LB_GETCOUNT, 0, 0), 0) << word;
    SendMessageA(results, LB_SETCURSEL, 0, 0);
    SendMessageA(find, WM_COMMAND, MAKEWPARAM(qrtoc::kFindResultListId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(results));
    container.Pump();
    const std::string opened = container.browser.navigations.back().url;
    std::string topic = opened.substr(qrtoctest::FileUrl(output).size());
    for (char& c : topic) {
      if (c == '/') c = '\\';
    }
    EXPECT_TRUE(tsltest::FileExists(output + topic)) << opened;
    EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(container.window, "qrtoc_example_find.bmp").empty());
  }
  OleUninitialize();
}

}  // namespace

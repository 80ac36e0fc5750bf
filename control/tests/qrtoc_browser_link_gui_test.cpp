// The contents control's link to its browser, seen from a fake browser
// behind the container's service provider: pages open in the target
// frame by name ("SCR" when the page names none), the marking script runs
// at once in a complete page, waits for the next completed document while
// the page loads and stays pending while it fails, and the control stops
// listening to the browser when it closes.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/tests/qrtoc_container.h"
#include "control/tests/qrtoc_fixture.h"
#include "control/tests/qrtoc_registry.h"
#include "control/qrtoc/tab_window.h"

namespace {

using qrtoctest::Container;
using qrtoctest::HelpFolder;
using qrtoctest::Navigation;

HWND Child(HWND parent, int id) { return parent ? GetDlgItem(parent, id) : nullptr; }

constexpr char kMarkFruit[] = "try{ TessalineSelectWords(\"fruit\",true); } catch(e){}";

class QrtocBrowserLink : public qrtoctest::HostedControlTest {
 protected:
  void Start(std::vector<std::pair<std::wstring, std::wstring>> parameters = {}) {
    container_ = std::make_unique<Container>();
    container_->browser.location = help_.PageLocation();
    ASSERT_EQ(container_->Create(parameters), S_OK);
  }
  // Searches "fruit" and opens the first topic found, which asks for the
  // word to be marked.
  void OpenFoundTopic() {
    HWND tabs = Child(container_->ControlWindow(), qrtoc::kTabControlId);
    container_->PressKey('2', true);
    HWND find = Child(tabs, qrtoc::PaneWindowId(qrtoc::kFindPane));
    SetWindowTextA(Child(find, qrtoc::kQueryEditId), "fruit");
    container_->Pump();
    SetFocus(Child(find, qrtoc::kQueryEditId));
    container_->PressKey(VK_RETURN);
    HWND results = Child(find, qrtoc::kFindResultListId);
    ASSERT_EQ(SendMessageA(results, LB_GETCOUNT, 0, 0), 2);
    SendMessageA(results, LB_SETCURSEL, 0, 0);
    SendMessageA(find, WM_COMMAND, MAKEWPARAM(qrtoc::kFindResultListId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(results));
    container_->Pump();
  }
  std::vector<std::string> Scripts() const {
    std::vector<std::string> codes;
    for (const auto& script : container_->browser.frame.scripts) codes.push_back(script.code);
    return codes;
  }

  HelpFolder help_;
  std::unique_ptr<Container> container_;
};

TEST_F(QrtocBrowserLink, PagesOpenInTheFrameThePageNamesOrInScr) {
  struct Case {
    const wchar_t* frame;
    const char* target;
  };
  for (const Case& c : {Case{nullptr, "SCR"}, Case{L"", "SCR"}, Case{L"TOPIC", "TOPIC"}}) {
    SCOPED_TRACE(c.target);
    if (c.frame) {
      Start({{L"Frame", c.frame}});
    } else {
      Start();
    }
    EXPECT_EQ(container_->browser.navigations,
              (std::vector<Navigation>{{help_.Base() + "start.htm", c.target}}));
  }
}

TEST_F(QrtocBrowserLink, MarkingRunsAtOnceInACompletePage) {
  Start();
  OpenFoundTopic();
  EXPECT_EQ(Scripts(), (std::vector<std::string>{kMarkFruit}));
  // Nothing waits: a later completion runs nothing more.
  EXPECT_EQ(container_->browser.CompleteDocument(help_.Base() + "apple.htm"), S_OK);
  EXPECT_EQ(Scripts().size(), 1u);
  EXPECT_EQ(container_->browser.frame.askedNames.back(), "SCR");
}

TEST_F(QrtocBrowserLink, MarkingWaitsForTheNextCompletedDocumentWhileThePageLoads) {
  Start();
  container_->browser.frame.document.readyState = "loading";
  OpenFoundTopic();
  EXPECT_TRUE(Scripts().empty());
  EXPECT_EQ(container_->browser.CompleteDocument(help_.Base() + "apple.htm"), S_OK);
  EXPECT_EQ(Scripts(), (std::vector<std::string>{kMarkFruit}));
  container_->browser.CompleteDocument(help_.Base() + "apple.htm");
  EXPECT_EQ(Scripts().size(), 1u);
}

TEST_F(QrtocBrowserLink, AFailedScriptStaysPendingUntilItRuns) {
  Start();
  container_->browser.frame.scriptResult = E_FAIL;
  OpenFoundTopic();
  EXPECT_EQ(Scripts().size(), 1u);
  container_->browser.CompleteDocument(help_.Base() + "apple.htm");
  EXPECT_EQ(Scripts().size(), 2u);
  container_->browser.frame.scriptResult = S_OK;
  container_->browser.CompleteDocument(help_.Base() + "apple.htm");
  EXPECT_EQ(Scripts().size(), 3u);
  container_->browser.CompleteDocument(help_.Base() + "apple.htm");
  EXPECT_EQ(Scripts().size(), 3u);
}

TEST_F(QrtocBrowserLink, ClosingTheControlStopsListeningToTheBrowser) {
  Start();
  ASSERT_NE(container_->browser.sink, nullptr);
  const DWORD cookie = container_->browser.cookie;
  qrtoctest::FakeBrowser* browser = &container_->browser;
  tsl::ComRef<IOleObject> object = container_->control.As<IOleObject>(IID_IOleObject);
  object->Close(OLECLOSE_NOSAVE);
  object.Reset();
  container_->control.Reset();
  EXPECT_EQ(browser->unadvised, std::vector<DWORD>{cookie});
  EXPECT_EQ(browser->sink, nullptr);
}

}  // namespace

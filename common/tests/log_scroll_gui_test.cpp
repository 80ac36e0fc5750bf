// A log field shows its vertical scroll bar only while its lines run past
// its bottom: a short log has none, a long one gets it, and clearing the
// log takes it away again.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "common/controls/log_scroll.h"
#include "common/tests/support/test_window.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 120;

bool BarShown(HWND edit) { return tsltest::ScrollBarShown(edit, OBJID_VSCROLL); }

std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int n = 0; n < count; ++n) text += line + "\r\n";
  return text;
}

class LogScrollTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = new tsltest::TestWindow(kWidth, kHeight); }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    window_->Reset();
    // A log is drawn on the window colour, as the programs' logs are.
    window_->handler = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message != WM_CTLCOLORSTATIC) return std::nullopt;
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    };
    edit_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                            WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL, 0, 0,
                            kWidth, kHeight, window_->hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(edit_, nullptr);
    SendMessageA(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  }
  void TearDown() override { DestroyWindow(edit_); }
  void Show(const std::string& text) {
    SetWindowTextA(edit_, text.c_str());
    FitLogScrollBar(edit_);
    UpdateWindow(edit_);
  }

  static inline tsltest::TestWindow* window_ = nullptr;
  HWND edit_ = nullptr;
};

TEST_F(LogScrollTest, TheBarShowsOnlyWhileTheLinesRunPastTheBottom) {
  const std::string longLine(400, 'w');
  struct Case {
    const char* what;
    std::string text;
    bool bar;
  };
  const Case cases[] = {
      {"empty", "", false},
      {"three lines", Lines(3, "Reading \"Sales\" catalog ..."), false},
      {"forty lines", Lines(40, "   * Logo"), true},
      {"one line that wraps over many", Lines(1, std::string(40, ' ') + longLine + " " + longLine), true},
      {"cleared again", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.text);
    EXPECT_EQ(BarShown(edit_), c.bar);
  }
}

// Where the bar stood, the field shows its own colour once the log fits:
// nothing of a greyed bar is left on the screen.
TEST_F(LogScrollTest, AShortLogLeavesNoBarOnTheScreen) {
  Show(Lines(40, "   * Logo"));
  ASSERT_TRUE(BarShown(edit_));
  Show("Done.\r\n");
  RedrawWindow(edit_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
  const COLORREF field = GetSysColor(COLOR_WINDOW);
  RECT client{};
  GetClientRect(edit_, &client);
  POINT edge{client.right - 4, client.bottom / 2};
  MapWindowPoints(edit_, window_->hwnd(), &edge, 1);
  EXPECT_EQ(edge.x, kWidth - 2 - 4) << "the field's client area reaches its border";
  EXPECT_EQ(tsltest::ClientPixel(window_->hwnd(), edge.x, edge.y), field);
}

}  // namespace

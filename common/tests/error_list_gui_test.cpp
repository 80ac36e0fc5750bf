/*
 * Checks the error list control at two levels. The parsing tests call the line parser directly,
 * with prefixes loaded from the string table and no window. The window tests append build output
 * to a live control through edit-control messages, then send mouse messages to its inner list box
 * and judge the outcome by exact pixel colours, by WM_GETTEXT and by the WM_COMMAND messages the
 * parent recorded. One parent window serves the whole suite, while the control is created and
 * destroyed for each test. Painting has to finish before pixels are read, and a mouse move has to
 * come before any query about the hot link.
 */
#include "common/controls/error_list.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "common/controls/control_font.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/win/handles.h"

using tsltest::ClientPixel;
using tsltest::RecordedMessage;
using tsltest::TestWindow;

namespace {

constexpr int kListId = 31;
// Height of one entry in pixels. With the list at its top, entry n covers y from n * 14 to n * 14
// + 13, so entry 2 is y 28 to 41; every row and mouse position below is worked out this way.
constexpr int kItem = 14;

// The strings are read from the running executable's own module, so the test program itself must
// contain the string table.
ErrorListPrefixes TestPrefixes() { return LoadErrorListPrefixes(GetModuleHandleA(nullptr)); }

// The kind is the index of the matching level prefix, or -1 for none. A reference counts only
// after a level prefix and only as three letters, eight hex digits and a closing bracket: the G in
// TOP0000000G leaves the whole bracket in the text. The " - " after it is dropped when present but
// is not required.
TEST(ParseErrorListEntry, ReadsLevelsReferencesAndText) {
  struct Case {
    const char* line;
    int kind;
    const char* reference;
    const char* text;
  } cases[] = {
      {"ERROR: (TOP0000000C) - Topic has no title", 0, "TOP0000000C", "Topic has no title"},
      {"WARNING: (lnk00ab12EF) - Broken link", 1, "lnk00ab12EF", "Broken link"},
      {"INFO: 12 topics written", 2, "", "12 topics written"},
      {"WARNING: Can't open (x) now", 1, "", "Can't open (x) now"},
      // Short or malformed references are text, never read past the line.
      {"ERROR: (", 0, "", "("},
      {"ERROR: (TOP0000000C", 0, "", "(TOP0000000C"},
      {"ERROR: (TOP0000000G) - x", 0, "", "(TOP0000000G) - x"},
      {"ERROR: (TOP0000000C)", 0, "TOP0000000C", ""},
      {"ERROR: (TOP0000000C)x", 0, "TOP0000000C", "x"},
      {"plain (TOP0000000C) - line", -1, "", "plain (TOP0000000C) - line"},
      {"error: lower case is no prefix", -1, "", "error: lower case is no prefix"},
      {"", -1, "", ""},
  };
  ErrorListPrefixes prefixes = TestPrefixes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ErrorListEntry e = ParseErrorListEntry(c.line, prefixes);
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_EQ(e.reference, c.reference);
    EXPECT_EQ(e.text, c.text);
  }
}

TEST(ParseErrorListEntry, PrefixesComeFromTheStringTable) {
  ErrorListPrefixes p = TestPrefixes();
  EXPECT_EQ(p.level[0], "ERROR: ");
  EXPECT_EQ(p.level[1], "WARNING: ");
  EXPECT_EQ(p.level[2], "INFO: ");
  EXPECT_EQ(p.currentFile, "Tessifying \"");
  EXPECT_EQ(p.section, "[ Building \"");
  std::string name;
  // The name is what stands between the prefix, which ends in an opening quote, and the closing
  // quote; the trailing dots are left out. A line without the prefix gives false.
  EXPECT_TRUE(ReadNamedLine("Tessifying \"C:\\Docs\\Intro.doc\" ...", p.currentFile, &name));
  EXPECT_EQ(name, "C:\\Docs\\Intro.doc");
  EXPECT_FALSE(ReadNamedLine("Building", p.section, &name));
}

class ErrorListTest : public ::testing::Test {
 protected:
  // Runs once, before any fixture object exists. The class must be registered before SetUp creates
  // a control, and the window must exist before the parent_ reference is bound.
  static void SetUpTestSuite() {
    ASSERT_TRUE(RegisterErrorListClass(GetModuleHandleA(nullptr)));
    window_ = new TestWindow(460, 260);
  }
  static void TearDownTestSuite() {
    delete window_;
    UnregisterErrorListClass(GetModuleHandleA(nullptr));
  }
  void SetUp() override {
    // The parent is shared, so what an earlier test left in it is reset before WM_COMMAND is
    // chosen as the message to record.
    parent_.Reset();
    parent_.Record({WM_COMMAND});
    control_ = CreateWindowExA(0, DD_ERRORLIST_CLASS, "", WS_CHILD | WS_VISIBLE, 10, 10, 440, 200,
                               parent_.hwnd(), reinterpret_cast<HMENU>(kListId), GetModuleHandleA(nullptr),
                               nullptr);
    ASSERT_NE(control_, nullptr);
    // The control's first child is the list box that shows the entries. Mouse and LB_ messages go
    // straight to it, while text messages go to the control.
    list_ = GetWindow(control_, GW_CHILD);
    ASSERT_NE(list_, nullptr);
  }
  void TearDown() override { DestroyWindow(control_); }

  void Append(const char* line) { SendMessageA(control_, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(line)); }
  // Gives six entries whose indexes the tests rely on: 0 banner, 1 current file, 2 error with a
  // link, 3 warning, 4 information, 5 plain line.
  void AppendBuild() {
    Append("[ Building \"C:\\Projects\\Manual.zep\" ]\r\n");
    Append("Tessifying \"C:\\Docs\\Intro.doc\" ...\r\n");
    Append("ERROR: (TOP0000000C) - Topic has no title\r\n");
    Append("WARNING: Picture missing\r\n");
    Append("INFO: 12 topics written\r\n");
    Append("Plain line\r\n");
  }
  void Paint() {
    // RDW_UPDATENOW paints before the call returns, so the pixels read next belong to the present
    // state.
    RedrawWindow(list_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    tsltest::PumpPendingMessages();
  }
  void MoveTo(int x, int y) { SendMessageA(list_, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
  std::string GetText(int size) {
    // The filler exposes a missing terminator: strlen would then count the '#' characters and
    // differ from the length the control returned.
    std::string buffer(size, '#');
    LRESULT n = SendMessageA(control_, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer.data()));
    EXPECT_EQ(static_cast<size_t>(n), std::strlen(buffer.c_str()));
    return buffer.c_str();
  }
  // Leftmost and rightmost x of pixels of `colour` in the row band of an
  // entry; -1 when there are none.
  std::pair<int, int> Extent(int entry, COLORREF colour, int firstX = 0) {
    int left = -1, right = -1;
    RECT client;
    GetClientRect(list_, &client);
    const tsl::WindowDc dc(list_);
    for (int x = firstX; x < client.right; ++x)
      for (int y = entry * kItem; y < entry * kItem + kItem; ++y)
        if (GetPixel(dc.get(), x, y) == colour) {
          if (left < 0) left = x;
          right = x;
          // One matching pixel settles the column, so the scan goes on to the next x.
          break;
        }
    return {left, right};
  }
  // Tells an underline from plain text: letters leave gaps in a pixel row, while an underline
  // fills nearly the whole text width.
  int CountInRow(int y, COLORREF colour) {
    RECT client;
    GetClientRect(list_, &client);
    const tsl::WindowDc dc(list_);
    int n = 0;
    for (int x = 0; x < client.right; ++x) n += GetPixel(dc.get(), x, y) == colour;
    return n;
  }

  static inline TestWindow* window_ = nullptr;
  // Bound anew for each test, as gtest constructs a fresh fixture object each time.
  TestWindow& parent_ = *window_;
  HWND control_ = nullptr;
  HWND list_ = nullptr;
};

TEST_F(ErrorListTest, LinkLineIsHotClickableAndNamesFileAndProject) {
  AppendBuild();
  // A second file and a second project after the link do not change what
  // the link names.
  Append("Tessifying \"C:\\Docs\\Later.doc\" ...\r\n");
  ASSERT_EQ(SendMessageA(list_, LB_GETCOUNT, 0, 0), 7);
  Paint();
  const tsl::FontHandle thin(CreateControlFont("MS Sans Serif", 10, FW_NORMAL));
  // Measured with the font the link is expected to be drawn in, so the limits below follow the
  // font installed on the machine.
  const int width = MeasureTextWidth(thin.get(), "Topic has no title");

  // Not hot yet: blue text, no underline row.
  auto blue = Extent(2, RGB(0, 0, 255));
  EXPECT_GE(blue.first, 20);
  EXPECT_LE(blue.second, 20 + width + 2);
  int widestBlueRow = 0;
  for (int y = 2 * kItem; y < 3 * kItem; ++y) widestBlueRow = std::max(widestBlueRow, CountInRow(y, RGB(0, 0, 255)));
  EXPECT_LT(widestBlueRow, width * 3 / 4);
  // The error icon is red.
  EXPECT_GE(Extent(2, RGB(204, 0, 0)).first, 2);
  EXPECT_LT(Extent(2, RGB(204, 0, 0)).second, 18);
  EXPECT_EQ(GetText(200), "");

  // The middle of the link's text, 5 pixels into entry 2, which is y 33.
  MoveTo(20 + width / 2, 2 * kItem + 5);
  Paint();
  int underline = 0;
  for (int y = 2 * kItem; y < 3 * kItem; ++y) underline = std::max(underline, CountInRow(y, RGB(0, 0, 255)));
  EXPECT_GE(underline, width * 3 / 4) << "the hot link is underlined";
  tsltest::SaveScreenshotAfterPaint(parent_.hwnd(), "error_list_hot_link.bmp");

  SendMessageA(list_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20 + width / 2, 2 * kItem + 5));
  SendMessageA(list_, WM_LBUTTONUP, 0, MAKELPARAM(20 + width / 2, 2 * kItem + 5));
  EXPECT_EQ(parent_.TakeMessages(),
            (std::vector<RecordedMessage>{
                {WM_COMMAND, MAKEWPARAM(kListId, ERRORLIST_LINKCLICKED), reinterpret_cast<LPARAM>(control_)}}));
  // The reference comes first with no separator, then the file named last before the link, a '|'
  // and the project.
  EXPECT_EQ(GetText(200), "TOP0000000CC:\\Docs\\Intro.doc|C:\\Projects\\Manual.zep");
  // Cut to what the buffer holds; below 16 bytes nothing.
  EXPECT_EQ(GetText(20), "TOP0000000CC:\\Docs\\");
  // The size includes the terminator: 16 bytes hold 15 characters, the 11 of the reference and 4
  // of the path.
  EXPECT_EQ(GetText(16), "TOP0000000CC:\\D");
  EXPECT_EQ(GetText(15), "");

  // Leaving the link for a plain line: nothing is hot, a click says nothing.
  MoveTo(5, 5 * kItem + 5);
  SendMessageA(list_, WM_LBUTTONUP, 0, MAKELPARAM(5, 5 * kItem + 5));
  // The earlier click was already taken out of the record, so a message here could only come from
  // this button release.
  EXPECT_TRUE(parent_.TakeMessages().empty());
  EXPECT_EQ(GetText(200), "");
  // Beside the link's text (right of it) is not on the link either.
  MoveTo(20 + width + 30, 2 * kItem + 5);
  EXPECT_EQ(GetText(200), "");
}

TEST_F(ErrorListTest, BannerShowsTheProjectFileNameCentredOnDarkBlue) {
  AppendBuild();
  Paint();
  const tsl::FontHandle bold(CreateControlFont("MS Sans Serif", 10, FW_BOLD));
  const int width = MeasureTextWidth(bold.get(), "Building \"Manual.zep\"");
  // The width the banner would have with the full path; the drawn text must stay well below it,
  // which shows that the folder was dropped.
  const int fullWidth = MeasureTextWidth(bold.get(), "Building \"C:\\Projects\\Manual.zep\"");
  RECT client;
  GetClientRect(list_, &client);
  auto back = Extent(0, RGB(51, 51, 153));
  EXPECT_EQ(back.first, 0);
  EXPECT_EQ(back.second, client.right - 1);
  auto cream = Extent(0, RGB(255, 239, 198));
  ASSERT_GE(cream.first, 0);
  int drawn = cream.second - cream.first + 1;
  EXPECT_LE(drawn, width);
  EXPECT_GT(drawn, width - 6);
  EXPECT_LT(drawn, fullWidth - 20);
  int centre = (cream.first + cream.second) / 2;
  EXPECT_NEAR(centre, client.right / 2, 4);
  // A project name longer than any buffer is cut, not written past one.
  Append(("[ Building \"C:\\" + std::string(2000, 'p') + ".zep\" ]\r\n").c_str());
  Paint();
  // The long banner is entry 6, after the six of AppendBuild; its background shows that it was
  // still painted.
  EXPECT_GE(Extent(6, RGB(51, 51, 153)).first, 0);
}

TEST_F(ErrorListTest, IconsPerLevelAndPlainLinesStartAtTwoPixels) {
  AppendBuild();
  Paint();
  // Warning: yellow icon; information: blue icon; text black from x 20.
  EXPECT_GE(Extent(3, RGB(255, 214, 0)).first, 2);
  EXPECT_LT(Extent(3, RGB(255, 214, 0)).second, 18);
  EXPECT_GE(Extent(4, RGB(0, 70, 200)).first, 2);
  EXPECT_LT(Extent(4, RGB(0, 70, 200)).second, 18);
  // The search starts at x 18 to keep the icon's own pixels out of the result.
  EXPECT_GE(Extent(3, RGB(0, 0, 0), 18).first, 20);
  // The plain line: no icon, black text from x 2.
  auto plain = Extent(5, RGB(0, 0, 0));
  EXPECT_GE(plain.first, 2);
  EXPECT_LE(plain.first, 4);
  EXPECT_EQ(Extent(5, RGB(204, 0, 0)).first, -1);
  tsltest::SaveScreenshotAfterPaint(parent_.hwnd(), "error_list.bmp");
}

TEST_F(ErrorListTest, ClearingEmptiesTheListAndStartsTheTextAnew) {
  AppendBuild();
  EXPECT_GT(SendMessageA(control_, WM_GETTEXTLENGTH, 0, 0), 100);
  // A non-null text and EM_SETSEL change nothing.
  SendMessageA(control_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"));
  SendMessageA(control_, EM_SETSEL, 0, -1);
  EXPECT_EQ(SendMessageA(list_, LB_GETCOUNT, 0, 0), 6);
  // A null text pointer is what clears the list.
  SendMessageA(control_, WM_SETTEXT, 0, 0);
  EXPECT_EQ(SendMessageA(list_, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(control_, WM_GETTEXTLENGTH, 0, 0), 1);
  Append("ERROR: (BTN000000FF) - Button without target\r\n");
  // The item data starts from 0 again instead of carrying on from the cleared lines.
  EXPECT_EQ(SendMessageA(list_, LB_GETITEMDATA, 0, 0), 0);
  const tsl::FontHandle thin(CreateControlFont("MS Sans Serif", 10, FW_NORMAL));
  const int width = MeasureTextWidth(thin.get(), "Button without target");
  MoveTo(22 + width / 2, 5);
  // No current-file or section line since the clear.
  EXPECT_EQ(GetText(100), "BTN000000FF|");
}

TEST_F(ErrorListTest, AppendingKeepsTheLastLineVisibleAndSelected) {
  RECT client;
  GetClientRect(list_, &client);
  // Rounded up to count a partly visible row: a client height of 200 gives 213 / 14 = 15, so the
  // top index must be at least 25.
  int fitting = (client.bottom + kItem - 1) / kItem;
  for (int i = 0; i < 40; ++i) Append("INFO: a line\r\n");
  EXPECT_EQ(SendMessageA(list_, LB_GETCURSEL, 0, 0), 39);
  // At most `fitting` entries from the top to the end, the last one whole.
  int top = static_cast<int>(SendMessageA(list_, LB_GETTOPINDEX, 0, 0));
  EXPECT_GE(top, 40 - fitting);
  RECT last;
  SendMessageA(list_, LB_GETITEMRECT, 39, reinterpret_cast<LPARAM>(&last));
  EXPECT_LE(last.bottom, client.bottom);
  SendMessageA(control_, WM_SETTEXT, 0, 0);
  Append("INFO: one\r\n");
  EXPECT_EQ(SendMessageA(list_, LB_GETTOPINDEX, 0, 0), 0);
}

TEST_F(ErrorListTest, LongLinesShowTheirWholeTextInATooltip) {
  std::string longText(70, 'w');  // TTM_GETTEXT reads at most 80 characters
  Append(("WARNING: " + longText + "\r\n").c_str());
  Append("INFO: short\r\n");
  MoveTo(30, 5);
  HWND tip = nullptr;
  // A tooltip is a top-level popup and not a child of the list, so it is sought among all
  // top-level windows by its class and its owner.
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char cls[64] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpiA(cls, TOOLTIPS_CLASSA) == 0 && GetWindow(w, GW_OWNER) == parent_.hwnd()) tip = w;
  }
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(IsWindowVisible(tip));
  char text[200] = "";
  TTTOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = list_;
  // The tool is identified by the window handle of the list, so hwnd and uId must both match what
  // the control registered for the text to be found.
  ti.uId = reinterpret_cast<UINT_PTR>(list_);
  ti.lpszText = text;
  SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ(std::string(text), longText);
  // A short line hides it.
  MoveTo(25, kItem + 5);
  EXPECT_FALSE(IsWindowVisible(tip));
  // Shown again, then the mouse leaves the list: the timer hides it.
  MoveTo(30, 5);
  EXPECT_TRUE(IsWindowVisible(tip));
  // MoveTo only sends a message and leaves the real cursor where it was, so the cursor itself is
  // moved here. Sending WM_TIMER directly saves waiting for the timer to run out.
  SetCursorPos(2, 2);
  SendMessageA(list_, WM_TIMER, ERRORLIST_TOOLTIP_TIMER, 0);
  EXPECT_FALSE(IsWindowVisible(tip));
}

}  // namespace

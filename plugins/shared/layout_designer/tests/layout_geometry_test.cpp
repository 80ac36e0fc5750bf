// The designer's geometry rules and the sample contents, drawn on a memory
// DC: where a dragged splitter leaves the panes, how a target rectangle is
// kept on the miniature screen, the 4:3 screen, and what the tree-view
// style bits change in the sample.
#include <gtest/gtest.h>

#include "plugins/shared/layout_designer/layout_geometry.h"
#include "plugins/shared/layout_designer/viewer_drawing.h"
#include "plugins/shared/layout_designer/tests/test_resource.h"
#include "common/win/handles.h"

namespace {

using namespace tsldesigner;

TEST(SplitterPercent, IsTheBarsMiddleInPercentOfTheWidth) {
  struct Case {
    int position, width, percent;
  } cases[] = {
      {98, 300, 33},  // the bar's middle at 100 of 300
      {148, 300, 50},
      {0, 300, 0},
      {296, 300, 99},
      {-20, 300, 0},
      {400, 300, 100},
      {98, 0, 33},  // no width: the default share
  };
  for (const Case& c : cases)
    EXPECT_EQ(PercentOfSplitter(c.position, c.width), c.percent) << c.position << " of " << c.width;
}

TEST(PaneColumns, PutTheBarAtThePercentAndTheMainPaneBehindIt) {
  struct Case {
    int percent, width;
    PaneColumns columns;
  } cases[] = {
      {33, 300, {97, 97, 101, 199}},
      {50, 400, {198, 198, 202, 198}},
      {0, 300, {0, -2, 2, 298}},
      {100, 300, {298, 298, 302, 0}},
      {140, 300, {298, 298, 302, 0}},  // a damaged percent stays inside the frame
  };
  for (const Case& c : cases) {
    const PaneColumns got = ColumnsOf(c.percent, c.width);
    EXPECT_EQ(got.contentsWidth, c.columns.contentsWidth) << c.percent;
    EXPECT_EQ(got.barX, c.columns.barX) << c.percent;
    EXPECT_EQ(got.mainX, c.columns.mainX) << c.percent;
    EXPECT_EQ(got.mainWidth, c.columns.mainWidth) << c.percent;
  }
}

TEST(ClampChildRect, KeepsTheWindowOnTheScreen) {
  struct Case {
    const char* what;
    ScreenRect in, out;
    bool changed;
  } cases[] = {
      {"inside", {10, 10, 80, 120}, {10, 10, 80, 120}, false},
      {"10 wide becomes 30 at the right edge", {10, 10, 10, 120}, {170, 10, 30, 120}, true},
      {"10 high becomes 30 at the bottom", {10, 10, 80, 10}, {10, 120, 80, 30}, true},
      {"left of and above the screen", {-5, -7, 80, 120}, {0, 0, 80, 120}, true},
      {"past the right and bottom edges", {150, 100, 80, 120}, {120, 30, 80, 120}, true},
      {"larger than the screen", {5, 5, 500, 400}, {0, 0, 200, 150}, true},
      {"exactly the screen", {0, 0, 200, 150}, {0, 0, 200, 150}, false},
  };
  for (const Case& c : cases) {
    ScreenRect rect = c.in;
    EXPECT_EQ(ClampChildRect(&rect, 200, 150), c.changed) << c.what;
    EXPECT_EQ(rect, c.out) << c.what;
  }
}

TEST(SizeWindowOuter, KeepsTheScreenAtFourToThree) {
  struct Case {
    int width, height;
    SIZE outer;
  } cases[] = {
      {400, 150, {(150 * 4 - 168) / 3 + 22, 150}},  // wide enough: the height decides
      {166, 150, {166, 150}},                       // exactly as wide as needed
      {120, 150, {120, (120 * 3 - 66) / 4 + 42}},   // too narrow: the width decides
  };
  for (const Case& c : cases) {
    const SIZE outer = SizeWindowOuter(c.width, c.height);
    EXPECT_EQ(outer.cx, c.outer.cx) << c.width << "x" << c.height;
    EXPECT_EQ(outer.cy, c.outer.cy) << c.width << "x" << c.height;
    const SIZE screen = ScreenAreaOf(outer);
    EXPECT_NEAR(screen.cx * 3, screen.cy * 4, 4) << c.width << "x" << c.height;
  }
}

// The sample drawn into a memory bitmap of its own.
class SampleToc : public testing::Test {
 protected:
  void Draw(const SampleTocStyle& style) {
    const SampleTocPictures pictures{GetModuleHandleA(nullptr), IDB_TEST_BOOK, IDB_TEST_PAGE, IDB_TEST_BAND};
    DrawSampleToc(dc_.get(), RECT{0, 0, kWidth, kHeight}, style, pictures);
  }
  COLORREF At(int x, int y) { return GetPixel(dc_.get(), x, y); }
  // The pixel at the right end of the selected item's row.
  COLORREF RowEnd(const SampleTocStyle& style) {
    const SampleItemPlace place = SampleItem(RECT{0, 0, kWidth, kHeight}, style, kSampleSelectedItem);
    return At(kWidth - 2, place.top + kSampleItemHeight / 2);
  }
  // The pixel just left of the selected item's text.
  COLORREF BeforeText(const SampleTocStyle& style) {
    const SampleItemPlace place = SampleItem(RECT{0, 0, kWidth, kHeight}, style, kSampleSelectedItem);
    return At(place.picture + 9, place.top + 1);
  }

  static constexpr int kWidth = 120, kHeight = 90;
  static constexpr COLORREF kBack = RGB(255, 255, 204);
  // In this order: the bitmap is selected out before it and the context go.
  tsl::WindowDc screen_{nullptr};
  tsl::MemoryDc dc_{CreateCompatibleDC(screen_.get())};
  tsl::BitmapHandle bitmap_{CreateCompatibleBitmap(screen_.get(), kWidth, kHeight)};
  tsl::SelectedObject selected_{dc_.get(), bitmap_.get()};
};

TEST_F(SampleToc, SelectionColoursFollowFocusAndStyle) {
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF inactive = GetSysColor(COLOR_INACTIVECAPTION);
  struct Case {
    const char* what;
    bool focused;
    uint32_t flags;
    COLORREF beforeText, rowEnd;
  } cases[] = {
      {"focused", true, 0, highlight, kBack},
      {"focused, entire row", true, SAMPLE_FULL_ROW, highlight, highlight},
      {"unfocused", false, 0, kBack, kBack},
      {"unfocused, selection kept", false, SAMPLE_SHOW_SELECTION, inactive, kBack},
      {"unfocused, selection kept, entire row", false, SAMPLE_SHOW_SELECTION | SAMPLE_FULL_ROW,
       inactive, inactive},
  };
  for (const Case& c : cases) {
    const SampleTocStyle style{kBack, c.flags, 0, 0, c.focused, false};
    Draw(style);
    EXPECT_EQ(BeforeText(style), c.beforeText) << c.what;
    EXPECT_EQ(RowEnd(style), c.rowEnd) << c.what;
  }
}

TEST_F(SampleToc, StyleBitsPlaceTheItems) {
  const RECT all{0, 0, kWidth, kHeight};
  struct Case {
    uint32_t flags;
    int indent;
    bool band;
    int firstLeft, secondLeft, firstPicture, firstTop;
  } cases[] = {
      {0, 0, false, 0, 9, 0, 2},
      {SAMPLE_ROOT_LINES, 0, false, 9, 9, 9, 2},
      {SAMPLE_PLUSMINUS, 0, false, 0, 9, 8, 2},
      {SAMPLE_LINES | SAMPLE_ROOT_LINES, 4, false, 13, 13, 21, 2},
      {0, 0, true, 0, 9, 0, 2 + kSampleBandHeight},
  };
  for (const Case& c : cases) {
    const SampleTocStyle style{kBack, c.flags, c.indent, 0, true, c.band};
    const SampleItemPlace first = SampleItem(all, style, 0);
    const SampleItemPlace second = SampleItem(all, style, 1);
    EXPECT_EQ(first.left, c.firstLeft) << c.flags;
    EXPECT_EQ(second.left, c.secondLeft) << c.flags;
    EXPECT_EQ(first.picture, c.firstPicture) << c.flags;
    EXPECT_EQ(first.top, c.firstTop) << c.flags;
    EXPECT_EQ(second.top - first.top, kSampleItemHeight) << c.flags;
  }
}

TEST_F(SampleToc, LinesAndBandAreDrawnOnlyWhenAsked) {
  const SampleTocStyle plain{kBack, 0, 0, 0, false, false};
  Draw(plain);
  // Without lines the vertical line's place keeps the background.
  const SampleItemPlace second = SampleItem(RECT{0, 0, kWidth, kHeight}, plain, 1);
  EXPECT_EQ(At(second.left, second.top + kSampleItemHeight + 4), kBack);
  EXPECT_EQ(At(kWidth - 1, 0), kBack);

  const SampleTocStyle lines{kBack, SAMPLE_LINES, 0, 0, false, false};
  Draw(lines);
  const SampleItemPlace lined = SampleItem(RECT{0, 0, kWidth, kHeight}, lines, 1);
  EXPECT_EQ(At(lined.left, lined.top + kSampleItemHeight + 4), RGB(192, 192, 192));

  const SampleTocStyle band{kBack, 0, 0, 0, false, true};
  Draw(band);
  // The band is filled grey to the right of its picture, a line below it.
  EXPECT_EQ(At(kWidth - 1, 2), RGB(128, 128, 128));
  EXPECT_EQ(At(kWidth - 1, kSampleBandHeight - 1), RGB(0, 0, 0));
  EXPECT_EQ(At(kWidth - 1, kSampleBandHeight + 1), kBack);
}

}  // namespace

// The Help 2 viewer in miniature: title, menu and tool bars above, a status
// bar below, the contents pane with its sample tree, the topic pane with
// the main pane's watermark and a scroll bar, and a ridge between them.
#include "plugins/output/modhelp2/h2_designer.h"

#include "common/controls/control_paint.h"
#include "plugins/output/modhelp2/h2_designer_ids.h"
#include "plugins/output/modhelp2/h2_records.h"
#include "plugins/output/modhelp2/modhelp2_string_ids.h"
#include "plugins/shared/layout_designer/viewer_drawing.h"
#include "plugins/shared/plugin_engine_page.h"
#include "plugins/shared/plugin_records.h"

namespace modhelp2 {

namespace {

using tsldesigner::Insets;

// Paints a still picture of the viewer and supplies it to the shared layout designer as a table of
// functions, kFormat, which H2LayoutFormat hands out. The designer calls back into the painters
// for the frame, the two panes and the bar between them. The inset constants say how much of each
// window belongs to its frame, and the frame painters fill just those margins, so the two must be
// changed together. Of all the painters only PaintChild reads a settings record; the others draw
// the same whatever the settings.
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kDarkGrey = RGB(64, 64, 64);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr uint32_t kSampleTreeFlags = tsldesigner::SAMPLE_PLUSMINUS | tsldesigner::SAMPLE_LINES | tsldesigner::SAMPLE_ROOT_LINES | tsldesigner::SAMPLE_SHOW_SELECTION;

// Left, top, right and bottom margins in pixels. A frame window of 400 by 300 leaves 395 by 214
// for the panes: 400 - 3 - 2 and 300 - 71 - 15.
constexpr Insets kFrameInsets = {3, 71, 2, 15};

RecordNode* CreatePanes(int32_t percent) { return CreateDefaultSettings(percent); }

// Both records are ignored: the margins are the same for every layout.
Insets FrameInsets(RecordNode*, RecordNode*) { return kFrameInsets; }

// The order is back to front: grey margins, then the bitmaps, then the edge lines. Drawn earlier,
// the lines would vanish under the title and status bars. The area inside the margins is left
// alone for the panes.
void PaintFrame(HDC dc, const RECT& window, RecordNode*, RecordNode*) {
  FillSolid(dc, RECT{window.left, window.top, window.right, window.top + kFrameInsets.top}, kLightGrey);
  FillSolid(dc, RECT{window.left, window.bottom - kFrameInsets.bottom, window.right, window.bottom},
            kLightGrey);
  // The side strips run the full height and so overlap the top and bottom ones in the corners,
  // which does no harm as all four share one colour.
  FillSolid(dc, RECT{window.left, window.top, window.left + kFrameInsets.left, window.bottom},
            kLightGrey);
  FillSolid(dc, RECT{window.right - kFrameInsets.right, window.top, window.right, window.bottom},
            kLightGrey);
  // The bars span the window however wide the host makes it.
  tsldesigner::DrawBitmapAcross(
      dc, Instance(), IDB_H2_TITLE,
      RECT{window.left, window.top, window.right, window.top + kFrameInsets.top});
  tsldesigner::DrawBitmapAcross(
      dc, Instance(), IDB_H2_STATUS,
      RECT{window.left, window.bottom - kFrameInsets.bottom, window.right, window.bottom});
  // The window's edge: light grey, white and black lines.
  DrawLine(dc, window.left, window.top, window.left, window.bottom, kLightGrey);
  DrawLine(dc, window.left + 1, window.top, window.left + 1, window.bottom, kWhite);
  // A RECT's right and bottom lie just outside it, so the last visible column and row are at right
  // - 1 and bottom - 1.
  DrawLine(dc, window.right - 1, window.top, window.right - 1, window.bottom, kBlack);
  DrawLine(dc, window.left, window.bottom - 1, window.right, window.bottom - 1, kBlack);
}

// Grey above and left with white below makes the pane look sunken. The right side has no line,
// which matches the zero in this pane's insets in kFormat.
void PaintTocFrame(HDC dc, const RECT& window, RecordNode*) {
  DrawLine(dc, window.left, window.top, window.right, window.top, kGrey);
  DrawLine(dc, window.left, window.top, window.left, window.bottom, kGrey);
  DrawLine(dc, window.left, window.bottom - 1, window.right, window.bottom - 1, kWhite);
}

void PaintToc(HDC dc, const RECT& client, RecordNode*, bool focused) {
  // The empty braces zero the fields that are not set below.
  tsldesigner::SampleTocStyle style{};
  style.background = GetSysColor(COLOR_WINDOW);
  style.flags = kSampleTreeFlags;
  style.focused = focused;
  tsldesigner::DrawSampleToc(dc, client, style, {Instance(), IDB_H2_BOOK, IDB_H2_PAGE, 0});
}

// One pixel on the left for the grey line, none above, 11 on the right for the scroll bar and 4
// below for the grey band.
constexpr Insets kChildInsets = {1, 0, 11, 4};

void PaintChildFrame(HDC dc, const RECT& window, RecordNode*) {
  // The scroll bar ends above the bottom band. In a window of 200 by 100 it covers x 189 to 200
  // and y 0 to 96.
  const RECT strip{window.right - kChildInsets.right, window.top, window.right,
                   window.bottom - kChildInsets.bottom};
  FillSolid(dc, strip, kLightGrey);
  tsldesigner::DrawAlignedBitmap(dc, Instance(), IDB_H2_SCROLL_TOP, strip, false);
  // The lower picture gets the last 11 pixels of the strip, y 85 to 96 in a window 100 high, so
  // the strip's end and not the window's sets its place.
  tsldesigner::DrawAlignedBitmap(dc, Instance(), IDB_H2_SCROLL_BOTTOM,
                                 RECT{strip.left, strip.bottom - 11, strip.right, strip.bottom},
                                 false);
  FillSolid(dc, RECT{window.left, window.bottom - kChildInsets.bottom, window.right, window.bottom},
            kLightGrey);
  DrawLine(dc, window.left, window.top, window.left, window.bottom, kGrey);
  // Lies on the last row of the bottom band, so it has to follow the band's fill.
  DrawLine(dc, window.left, window.bottom - 1, window.right, window.bottom - 1, kWhite);
}

// The watermark is looked up afresh at each paint, so a change to the pane's record shows at the
// next repaint. The focus flag is not used.
void PaintChild(HWND window, HDC dc, const RECT& client, RecordNode* pane, bool) {
  tsldesigner::PaintWatermark(window, dc, client,
                              tslplugin::FindPropertyOf(pane, REC_WATERMARK));
}

// A 3-D ridge: dark grey, white and two light grey lines, and three
// single pixels at its lower end.
void PaintBar(HDC dc, const RECT& client) {
  // The fill supplies the light grey columns between the lines: a bar 5 pixels wide shows grey,
  // white, two light grey and dark grey.
  FillSolid(dc, client, kLightGrey);
  DrawLine(dc, client.left, client.top, client.left, client.bottom, kGrey);
  DrawLine(dc, client.left + 1, client.top, client.left + 1, client.bottom, kWhite);
  DrawLine(dc, client.right - 1, client.top, client.right - 1, client.bottom, kDarkGrey);
  // The pixels zigzag upwards: left + 1 at bottom - 2, left + 2 at bottom - 4, then left + 1 at
  // bottom - 6.
  for (int i = 0; i < 3; ++i)
    SetPixel(dc, client.left + 1 + i % 2, client.bottom - 2 - 2 * i, kDarkGrey);
}

// The values are matched by position, so their order must stay that of LayoutFormat's members. The
// unnamed {1, 1, 0, 1} gives the contents pane's margins, one pixel for each line that
// PaintTocFrame draws.
const tsldesigner::LayoutFormat kFormat = {
    "DD_H2FRAME",
    "DD_H2TOC",
    "DD_H2BAR",
    "DD_H2CHILD",
    REC_HELP2_WINDOW,
    IDM_H2_PANE,
    IDM_H2_PROPERTIES,
    IDS_CONTENTS_PANE,
    IDS_MAIN_PANE,
    CreatePanes,
    FrameInsets,
    PaintFrame,
    {1, 1, 0, 1},
    PaintTocFrame,
    PaintToc,
    kChildInsets,
    PaintChildFrame,
    PaintChild,
    PaintBar,
};

}  // namespace

// Gives the one constant table, which lives as long as the module, so registering and
// unregistering the window classes work from the same object.
const tsldesigner::LayoutFormat& H2LayoutFormat() { return kFormat; }

// The qualified call reaches the shared function of the same name, which takes the module and the
// two bitmap ids as well.
LRESULT AddEngineImage(HIMAGELIST images) {
  return static_cast<LRESULT>(tslplugin::AddEngineImage(Instance(), IDB_H2_ENGINE, IDB_H2_ENGINE_MASK, images));
}

}  // namespace modhelp2

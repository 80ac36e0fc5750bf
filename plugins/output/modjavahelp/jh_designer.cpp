// The JavaHelp viewer in miniature: its tool bar above the two panes, the
// navigator with one tab per view the help set will have and a contents
// tree, the topic pane with the topics' background and a scroll bar, and a
// grey splitter with grips.
#include "plugins/output/modjavahelp/jh_designer.h"

#include "common/controls/control_paint.h"
#include "plugins/output/modjavahelp/jh_designer_ids.h"
#include "plugins/output/modjavahelp/jh_records.h"
#include "plugins/output/modjavahelp/modjavahelp_string_ids.h"
#include "plugins/shared/layout_designer/viewer_drawing.h"
#include "plugins/shared/plugin_engine_page.h"

namespace modjavahelp {

namespace {

using tsldesigner::Insets;

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// The strip starts one pixel below the pane's top and is 12 high, so it ends at 13, inside the 15
// pixels that kFormat keeps free above the contents tree. A taller strip needs a larger top inset
// there.
constexpr int kTabStrip = 12;
constexpr int kBarTopHeight = 14;
constexpr int kGripStep = 28;
constexpr int kScrollTopHeight = 96;

struct TabPicture {
  uint32_t bit;
  int bitmap;
};
// The order here is the order of the tabs from left to right; each bit is tested against the
// attrib of the pane's tabs record.
const TabPicture kTabs[] = {
    {JHTABS_CONTENTS, IDB_JH_TAB_CONTENTS},
    {JHTABS_INDEX, IDB_JH_TAB_INDEX},
    {JHTABS_SEARCH, IDB_JH_TAB_SEARCH},
};

RecordNode* CreatePanes(int32_t percent) { return CreateDefaultSettings(percent); }

// The same for all records: 2 pixels at the sides and bottom, 40 at the top for the tool bar band.
// PaintFrame takes its band from here, so the two stay in step.
Insets FrameInsets(RecordNode*, RecordNode*) { return {2, 40, 2, 2}; }

// Fills four strips that overlap at the corners and leaves the area inside the insets untouched.
// The painters call it first, since it would cover whatever they had already drawn in the border.
void FillBorder(HDC dc, const RECT& window, const Insets& insets, COLORREF color) {
  FillSolid(dc, RECT{window.left, window.top, window.right, window.top + insets.top}, color);
  FillSolid(dc, RECT{window.left, window.top, window.left + insets.left, window.bottom}, color);
  FillSolid(dc, RECT{window.right - insets.right, window.top, window.right, window.bottom}, color);
  FillSolid(dc, RECT{window.left, window.bottom - insets.bottom, window.right, window.bottom},
            color);
}

// With the top inset of 40 the tool bar picture gets the rows from 2 up to 37, and the three edge
// lines take rows 37, 38 and 39, directly above the panes.
void PaintFrame(HDC dc, const RECT& window, RecordNode* contents, RecordNode* main) {
  const Insets insets = FrameInsets(contents, main);
  FillBorder(dc, window, insets, kLightGrey);
  const int bandBottom = window.top + insets.top;
  tsldesigner::DrawAlignedBitmap(dc, Instance(), IDB_JH_TOOLBAR,
                                 RECT{window.left + 2, window.top + 2, window.right - 2,
                                      bandBottom - 3},
                                 false);
  // The band's lower edge: light grey, white, then black.
  DrawLine(dc, window.left, bandBottom - 3, window.right, bandBottom - 3, kLightGrey);
  DrawLine(dc, window.left, bandBottom - 2, window.right, bandBottom - 2, kWhite);
  DrawLine(dc, window.left, bandBottom - 1, window.right, bandBottom - 1, kBlack);
}

// A pane without a tabs record shows all three tabs; a record whose three bits are all clear shows
// none.
uint32_t TabsOf(RecordNode* pane) {
  const RecordNode* tabs = tslplugin::FindPropertyOf(pane, REC_JHTABS);
  return tabs ? RecordData<JhTabsData>(tabs)->attrib
              : JHTABS_CONTENTS | JHTABS_INDEX | JHTABS_SEARCH;
}

void PaintTocFrame(HDC dc, const RECT& window, RecordNode* pane) {
  // Read through JhLayoutFormat because kFormat stands below the painters it points to.
  const Insets insets = JhLayoutFormat().tocInsets;
  FillBorder(dc, window, insets, kLightGrey);
  const uint32_t tabs = TabsOf(pane);
  const RECT strip{window.left + insets.left, window.top + 1, window.right - insets.right,
                   window.top + 1 + kTabStrip};
  // Each drawn tab answers the left edge for the next one, so a tab that is switched off leaves no
  // gap.
  int x = strip.left;
  for (const TabPicture& tab : kTabs) {
    if (tabs & tab.bit)
      x = tsldesigner::DrawAlignedBitmap(dc, Instance(), tab.bitmap,
                                         RECT{x, strip.top, strip.right, strip.bottom}, false);
  }
  // The line fills the rest of the strip from the last tab on; with no tabs it spans the whole
  // strip.
  DrawLine(dc, x, strip.bottom - 1, strip.right, strip.bottom - 1, kWhite);
}

void PaintToc(HDC dc, const RECT& client, RecordNode*, bool) {
  FillSolid(dc, client, kWhite);
  tsldesigner::DrawAlignedBitmap(dc, Instance(), IDB_JH_CONTENTS_TREE, client, false);
}

void PaintChildFrame(HDC dc, const RECT& window, RecordNode*) {
  const Insets insets = JhLayoutFormat().childInsets;
  FillBorder(dc, window, insets, kLightGrey);
  DrawLine(dc, window.left, window.top, window.right, window.top, kGrey);
  // The scroll bar lies in the right inset, outside the client area that PaintChild fills.
  const RECT strip{window.right - insets.right, window.top + insets.top, window.right,
                   window.bottom - insets.bottom};
  tsldesigner::DrawAlignedBitmap(dc, Instance(), IDB_JH_SCROLL_TOP,
                                 RECT{strip.left, strip.top, strip.right,
                                      strip.top + kScrollTopHeight},
                                 false);
  // The lower picture gets a square as high as the bar is wide: 9 by 9 with a right inset of 9.
  const int bottom = strip.bottom - (strip.right - strip.left);
  // In a low pane the lower picture would cover the upper one, so it is left out unless the strip
  // is at least 96 + 9 = 105 pixels high.
  if (bottom >= strip.top + kScrollTopHeight)
    tsldesigner::DrawAlignedBitmap(dc, Instance(), IDB_JH_SCROLL_BOTTOM,
                                   RECT{strip.left, bottom, strip.right, strip.bottom}, false);
}

void PaintChild(HWND window, HDC dc, const RECT& client, RecordNode* pane, bool) {
  tsldesigner::PaintWatermark(window, dc, client,
                              tslplugin::FindPropertyOf(pane, REC_WATERMARK));
}

void PaintBar(HDC dc, const RECT& client) {
  FillSolid(dc, client, kGrey);
  tsldesigner::DrawAlignedBitmap(dc, Instance(), IDB_JH_BAR_TOP, client, false);
  // The first grip stands below the bar's top picture and the others follow at a fixed step: a bar
  // 100 pixels high gets them at 14, 42, 70 and 98.
  for (int y = client.top + kBarTopHeight; y < client.bottom; y += kGripStep)
    tsldesigner::DrawAlignedBitmap(dc, Instance(), IDB_JH_BAR_GRIP,
                                   RECT{client.left, y, client.right, client.bottom}, false);
}

// The entries are positional and must keep the order of LayoutFormat's members. The insets belong
// to the painters named after them: 15 at the top holds the tab strip, 9 at the right is the width
// of the scroll bar.
const tsldesigner::LayoutFormat kFormat = {
    "DD_JHFRAME",
    "DD_JHTOC",
    "DD_JHBAR",
    "DD_JHCHILD",
    REC_JAVAHELP_WINDOW,
    IDM_JH_PANE,
    IDS_PROPERTIES_COMMAND,
    IDS_CONTENTS_PANE,
    IDS_MAIN_PANE,
    CreatePanes,
    FrameInsets,
    PaintFrame,
    {3, 15, 3, 3},
    PaintTocFrame,
    PaintToc,
    {1, 2, 9, 1},
    PaintChildFrame,
    PaintChild,
    PaintBar,
};

}  // namespace

const tsldesigner::LayoutFormat& JhLayoutFormat() { return kFormat; }

// The shared function has the same name, hence the qualified call; the engine's picture and its
// mask come from this module's own resources.
int AddEngineImage(HIMAGELIST images) {
  return static_cast<int>(tslplugin::AddEngineImage(Instance(), IDB_JH_ENGINE, IDB_JH_ENGINE_MASK, images));
}

}  // namespace modjavahelp

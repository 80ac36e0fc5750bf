// The HTML Help viewer in miniature: a title band and the toolbar with one
// picture per button the main pane shows, the navigation pane with its tabs
// and sample contents in the pane's style, the topic pane with its
// background, and a raised splitter between them.
#include "plugins/output/modchm/hh_designer.h"

#include <iterator>

#include "common/controls/control_paint.h"
#include "common/win/handles.h"
#include "plugins/output/modchm/hh_designer_ids.h"
#include "plugins/output/modchm/hh_records.h"
#include "plugins/output/modchm/modchm_string_ids.h"

namespace modchm {

namespace {

using tsldesigner::Insets;

// Paints the small HTML Help window of the layout designer through a table of callbacks, kFormat,
// that the shared designer receives from HhLayoutFormat. The painters keep no state: each one
// reads the records of its pane anew, so a changed record shows at the next repaint. Frame
// painters draw the border strips that the insets leave free, and client painters fill what lies
// inside them. Insets and pictures must therefore agree in size. The sample tree's pictures are
// also lent to the contents previews.
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kTitle = RGB(0, 0, 128);
constexpr uint32_t kDefaultTabs = HHTABS_CONTENTS | HHTABS_INDEX | HHTABS_SEARCH;
constexpr uint32_t kDefaultSampleStyle = HHFORMAT_PLUS_MINUS | HHFORMAT_LINES | HHFORMAT_ROOT_LINES | HHFORMAT_SHOW_SELECTION;

// One button's bit in the hhbuttons attribute with its two pictures; PaintFrame picks one of them
// by HHBUTTONS_TEXT, so a row needs both.
struct ToolbarPicture {
  uint32_t bit;
  int withText;
  int withoutText;
};

// In the order the viewer shows its buttons.
const ToolbarPicture kToolbar[] = {
    {HHBUTTONS_HIDE, IDB_HH_HIDE_TEXT, IDB_HH_HIDE},
    {HHBUTTONS_LOCATE, IDB_HH_LOCATE_TEXT, IDB_HH_LOCATE},
    {HHBUTTONS_PREVIOUS, IDB_HH_PREVIOUS_TEXT, IDB_HH_PREVIOUS},
    {HHBUTTONS_NEXT, IDB_HH_NEXT_TEXT, IDB_HH_NEXT},
    {HHBUTTONS_BACK, IDB_HH_BACK_TEXT, IDB_HH_BACK},
    {HHBUTTONS_FORWARD, IDB_HH_FORWARD_TEXT, IDB_HH_FORWARD},
    {HHBUTTONS_STOP, IDB_HH_STOP_TEXT, IDB_HH_STOP},
    {HHBUTTONS_REFRESH, IDB_HH_REFRESH_TEXT, IDB_HH_REFRESH},
    {HHBUTTONS_HOME, IDB_HH_HOME_TEXT, IDB_HH_HOME},
    {HHBUTTONS_PRINT, IDB_HH_PRINT_TEXT, IDB_HH_PRINT},
    {HHBUTTONS_OPTIONS, IDB_HH_OPTIONS_TEXT, IDB_HH_OPTIONS},
    {HHBUTTONS_JUMP1, IDB_HH_JUMP1_TEXT, IDB_HH_JUMP1},
    {HHBUTTONS_JUMP2, IDB_HH_JUMP2_TEXT, IDB_HH_JUMP2},
};

struct TabPicture {
  uint32_t bit;
  int bitmap;
};
const TabPicture kTabs[] = {
    {HHTABS_CONTENTS, IDB_HH_TAB_CONTENTS},
    {HHTABS_INDEX, IDB_HH_TAB_INDEX},
    {HHTABS_SEARCH, IDB_HH_TAB_SEARCH},
    {HHTABS_FAVORITES, IDB_HH_TAB_FAVORITES},
};

RecordNode* CreatePanes(int32_t percent) { return CreateDefaultSettings(percent); }

// The top inset comes from the same attribute that PaintFrame reads, so the panes start below the
// toolbar whether or not its pictures have texts.
Insets FrameInsets(RecordNode*, RecordNode* main) {
  return {2, HhFrameTop(ButtonsOfMainPane(main)), 3, 3};
}

void PaintFrame(HDC dc, const RECT& window, RecordNode*, RecordNode* main) {
  const uint32_t buttons = ButtonsOfMainPane(main);
  const bool text = (buttons & HHBUTTONS_TEXT) != 0;
  RECT area = window;
  tsldesigner::DrawRaisedEdge(dc, &area);
  // The grey ground goes down first, because the title, the buttons and the closing line are
  // painted over it.
  FillSolid(dc, RECT{area.left, area.top, area.right, HhFrameTop(buttons)}, kLightGrey);
  const RECT title{area.left, area.top, area.right, area.top + 9};
  FillSolid(dc, title, kTitle);
  const int titleEnd = tsldesigner::DrawAlignedBitmap(dc, Instance(), IDB_HH_TITLE_LEFT, title, false);
  tsldesigner::DrawAlignedBitmap(dc, Instance(), IDB_HH_TITLE_RIGHT,
                                 RECT{titleEnd, title.top, title.right, title.bottom}, true);
  // The toolbar is 20 pixels high with texts (17 + 3) and 16 without (13 + 3). With the 9 pixel
  // title and 1 pixel of space it ends at area.top + 30 or area.top + 26, the same difference of 4
  // as between 32 and 28 in HhFrameTop. Change these numbers together.
  const int band = (text ? 17 : 13) + 3;
  RECT toolbar{area.left, title.bottom + 1, area.right, title.bottom + 1 + band};
  int x = toolbar.left + (text ? 0 : 2);
  const int gap = text ? 4 : 2;
  for (const ToolbarPicture& picture : kToolbar) {
    // A hidden button leaves no hole, since x moves on only after a picture is drawn. The next one
    // starts at the returned end plus the gap.
    if (!(buttons & picture.bit)) continue;
    const int end = tsldesigner::DrawAlignedBitmap(
        dc, Instance(), text ? picture.withText : picture.withoutText,
        RECT{x, toolbar.top + 1, toolbar.right, toolbar.bottom}, false);
    x = end + gap;
  }
  DrawLine(dc, area.left, toolbar.bottom, area.right, toolbar.bottom, kGrey);
}

RecordNode* Property(RecordNode* pane, int16_t type) { return FindPropertyOf(pane, type); }

void PaintTocFrame(HDC dc, const RECT& window, RecordNode* pane) {
  const RecordNode* tabsRecord = Property(pane, REC_HHTABS);
  // A pane without a tabs record shows Contents, Index and Search. A record whose attribute is 0
  // is different: it shows no tabs at all.
  const uint32_t tabs = tabsRecord ? RecordData<HhTabsData>(tabsRecord)->attrib : kDefaultTabs;
  const Insets insets = HhLayoutFormat().tocInsets;
  FillSolid(dc, RECT{window.left, window.top, window.right, window.top + insets.top}, kLightGrey);
  FillSolid(dc, RECT{window.left, window.top, window.left + insets.left, window.bottom}, kLightGrey);
  FillSolid(dc, RECT{window.right - insets.right, window.top, window.right, window.bottom}, kLightGrey);
  FillSolid(dc, RECT{window.left, window.bottom - insets.bottom, window.right, window.bottom}, kLightGrey);
  int x = window.left + 2;
  const RECT band{window.left, window.top + 2, window.right - 2, window.top + 15};
  for (const TabPicture& tab : kTabs) {
    if (!(tabs & tab.bit)) continue;
    x = tsldesigner::DrawAlignedBitmap(dc, Instance(), tab.bitmap, RECT{x, band.top, band.right, band.bottom},
                                       false);
  }
  // The white line starts where the last tab ended, so it closes the row up to the band's right
  // end without crossing the tabs.
  DrawLine(dc, x, band.bottom - 1, band.right, band.bottom - 1, kWhite);
  // The sunken triple frame around the contents.
  RECT frame{window.left + insets.left - 3, window.top + insets.top - 3, window.right - insets.right + 3,
             window.bottom - insets.bottom + 3};
  // The rectangle starts three pixels outside the contents and is passed by address, so that each
  // edge is drawn from what the one before left.
  tsldesigner::DrawSunkenEdge(dc, &frame);
  tsldesigner::DrawSunkenEdge(dc, &frame);
  tsldesigner::DrawSunkenEdge(dc, &frame);
}

void PaintToc(HDC dc, const RECT& client, RecordNode* pane, bool focused) {
  const RecordNode* background = Property(pane, REC_BKCOLOR);
  const RecordNode* format = Property(pane, REC_HHFORMAT);
  tsldesigner::SampleTocStyle style{};
  // A background record alone is not enough: unless its BKCOLOR_CHOSEN flag is set, the system's
  // window colour is used.
  style.background = background && (background->flags & BKCOLOR_CHOSEN)
                         ? RecordData<BkColorData>(background)->color
                         : GetSysColor(COLOR_WINDOW);
  style.flags = format ? RecordData<HhFormatData>(format)->attrib : kDefaultSampleStyle;
  style.focused = focused;
  tsldesigner::DrawSampleToc(dc, client, style, HhSamplePictures());
}

void PaintChildFrame(HDC dc, const RECT& window, RecordNode*) {
  const Insets insets = HhLayoutFormat().childInsets;
  const RECT strip{window.right - insets.right, window.top, window.right, window.bottom};
  FillSolid(dc, strip, kLightGrey);
  tsldesigner::DrawAlignedBitmap(dc, Instance(), IDB_HH_SCROLL_TOP, strip, true);
  // The lower scroll picture is loaded here only to learn its height, as it has to stand on the
  // bottom inset. With a strip ending at 200, an inset of 2 and a picture 12 high, its top is 200
  // - 2 - 12 = 186. If loading fails, the picture is left out.
  const tsl::BitmapHandle bottom(LoadBitmapA(Instance(), MAKEINTRESOURCEA(IDB_HH_SCROLL_BOTTOM)));
  if (bottom) {
    BITMAP info{};
    GetObjectA(bottom.get(), sizeof info, &info);
    tsldesigner::DrawAlignedBitmap(
        dc, Instance(), IDB_HH_SCROLL_BOTTOM,
        RECT{strip.left, strip.bottom - insets.bottom - info.bmHeight, strip.right, strip.bottom}, true);
  }
  // Painted after the scroll pictures, so the bottom strip covers the right strip's lower end as
  // well.
  FillSolid(dc, RECT{window.left, window.bottom - insets.bottom, window.right, window.bottom}, kLightGrey);
  DrawLine(dc, window.left, window.bottom - 1, window.right, window.bottom - 1, kGrey);
}

void PaintChild(HWND window, HDC dc, const RECT& client, RecordNode* pane, bool) {
  tsldesigner::PaintWatermark(window, dc, client, Property(pane, REC_WATERMARK));
}

void PaintBar(HDC dc, const RECT& client) {
  FillSolid(dc, client, kLightGrey);
  DrawLine(dc, client.left, client.top, client.left, client.bottom, kGrey);
  DrawLine(dc, client.right - 1, client.top, client.right - 1, client.bottom, kGrey);
  // The white top line starts one pixel in, which leaves the left grey line whole.
  DrawLine(dc, client.left + 1, client.top, client.right - 1, client.top, kWhite);
}

// The fields are filled by position, so the order must match tsldesigner::LayoutFormat.
// PaintTocFrame and PaintChildFrame read their insets back from this table, so a new inset moves
// the pane and its painted border together.
const tsldesigner::LayoutFormat kFormat = {
    "DD_HHFRAME",
    "DD_HHTOC",
    "DD_HHBAR",
    "DD_HHCHILD",
    REC_HTMLHELP_WINDOW,
    IDM_HH_PANE,
    IDS_PROPERTIES_COMMAND,
    IDS_CONTENTS_PANE,
    IDS_MAIN_PANE,
    CreatePanes,
    FrameInsets,
    PaintFrame,
    {5, 18, 6, 5},
    PaintTocFrame,
    PaintToc,
    {0, 0, 10, 2},
    PaintChildFrame,
    PaintChild,
    PaintBar,
};

}  // namespace

const tsldesigner::LayoutFormat& HhLayoutFormat() { return kFormat; }

tsldesigner::SampleTocPictures HhSamplePictures() {
  return {Instance(), IDB_HH_BOOK, IDB_HH_PAGE, IDB_HH_TOOLBAR_BAND};
}

int HhFrameTop(uint32_t buttons) { return (buttons & HHBUTTONS_TEXT) ? 32 : 28; }

// The value for a missing record includes HHBUTTONS_TEXT, so FrameInsets then reserves 32 pixels
// and PaintFrame draws each button with its text.
uint32_t ButtonsOfMainPane(RecordNode* main) {
  const RecordNode* buttons = main ? FindPropertyOf(main, REC_HHBUTTONS) : nullptr;
  return buttons ? RecordData<HhButtonsData>(buttons)->attrib : 0xFFFFFFFF;
}

}  // namespace modchm

// The preview of the tracking ActiveX and Java contents in the frames
// designer: the control's tabs and buttons above a sample contents tree
// on the page, as the tabs record and the page colour set them.
#include "plugins/navigation/modtocplus/object_toc.h"

#include "plugins/navigation/modtoc/preview_canvas.h"
#include "plugins/navigation/modtocplus/frame_settings.h"
#include "plugins/navigation/modtocplus/modtocplus.h"
#include "plugins/navigation/modtocplus/object_preview_ids.h"

namespace modtocplus {

namespace {

constexpr COLORREF kLightGray = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kGray = RGB(0x80, 0x80, 0x80);
constexpr int kTabStripHeight = 12;
constexpr int kButtonRowHeight = 11;
constexpr int kButtonWidth = 12;
constexpr int kLineSpacing = 9;

void Line(HDC dc, int y, int right, COLORREF color) { modtoc::Fill(dc, {0, y, right, y + 1}, color); }

// The tabs side by side from the left: Contents always, the others as the
// tabs record shows them; a white line runs under them.
int DrawTabStrip(HDC dc, int right, uint32_t attrib) {
  modtoc::Fill(dc, {0, 0, right, kTabStripHeight}, kGray);
  struct Tab {
    uint32_t bit;
    UINT bitmap;
  };
  static const Tab kTabs[] = {{0, IDB_OBJECT_TAB_CONTENTS},
                              {TABS_FIND, IDB_OBJECT_TAB_FIND},
                              {TABS_INDEX, IDB_OBJECT_TAB_INDEX},
                              {TABS_TABLES, IDB_OBJECT_TAB_TABLES}};
  int x = 0;
  for (const Tab& tab : kTabs) {
    if (tab.bit && !(attrib & tab.bit)) continue;
    modtoc::DrawBitmap(dc, tab.bitmap, x, 0);
    x += modtoc::BitmapWidth(tab.bitmap);
  }
  Line(dc, kTabStripHeight - 1, right, RGB(255, 255, 255));
  return kTabStripHeight;
}

// Open and close from the left, sort at the right, a gray line below.
int DrawButtonRow(HDC dc, int top, int right) {
  modtoc::Fill(dc, {0, top, right, top + kButtonRowHeight}, kLightGray);
  modtoc::DrawBitmap(dc, IDB_OBJECT_BUTTON_OPEN, 1, top);
  modtoc::DrawBitmap(dc, IDB_OBJECT_BUTTON_CLOSE, 1 + kButtonWidth + 1, top);
  modtoc::DrawBitmap(dc, IDB_OBJECT_BUTTON_SORT, right - kButtonWidth - 1, top);
  Line(dc, top + kButtonRowHeight, right, kGray);
  return top + kButtonRowHeight + 1;
}

}  // namespace

void DrawObjectTocPreview(HWND window, HDC target, RecordNode* frame) {
  if (!target) return;
  modtoc::OffScreen screen(window, target);
  HDC dc = screen.dc();
  const int right = screen.Width();
  const TabsSettings tabs = TabsOf(frame);
  int top = DrawTabStrip(dc, right, tabs.attrib);
  top = DrawButtonRow(dc, top, right);

  COLORREF page = GetSysColor(COLOR_WINDOW);
  PageColorOf(frame, &page);
  modtoc::Fill(dc, {0, top, right, screen.Height()}, page);
  const int first = top + 3;
  modtoc::DrawMaskedBitmap(dc, IDB_OBJECT_TREE, 0, first);

  static const char* const kLines[] = {"Contents", "Chapter 1", "Chapter 2", "Chapter 3",
                                       "Chapter 4", "Chapter 5", "Appendix"};
  modtoc::SmallFont font(dc, 7);
  SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
  for (int line = 0; line < 7; ++line) {
    const bool selected = line == 1;
    SetBkMode(dc, selected ? OPAQUE : TRANSPARENT);
    modtoc::DrawTextAt(dc, line == 0 ? 11 : 19, first + line * kLineSpacing - 1, kLines[line],
                       selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : modtoc::OrSystem(tabs.color, COLOR_WINDOWTEXT));
  }
}

}  // namespace modtocplus

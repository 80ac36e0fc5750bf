// The previews of the two contents styles in the frames designer.
#include "plugins/navigation/modtoc/previews.h"

#include <commctrl.h>

#include <string>

#include "common/imaging/image_files.h"
#include "host/records/builtin_types.h"
#include "plugins/navigation/modtoc/modtoc.h"
#include "plugins/navigation/modtoc/modtoc_records.h"
#include "plugins/navigation/modtoc/preview_canvas.h"
#include "plugins/navigation/modtoc/preview_ids.h"
#include "interfaces/record_flags.h"
#include "common/controls/drawn_text.h"

namespace modtoc {

namespace {

// Each entry point builds an OffScreen first and draws into its context from 0,0; the finished
// picture reaches the target only when that object is destroyed at the end of the function.
// Helpers therefore take a plain device context and never touch the target. Fonts, pens and
// selections are declared after the OffScreen, so they are released before the copy. The DeftTOC
// entry point turns the frame's records into plain settings, with defaults for missing ones, and
// hands them to the shared drawing function.
constexpr COLORREF kLightGray = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kGray = RGB(0x80, 0x80, 0x80);
constexpr int kStripHeight = 12;
constexpr int kScrollWidth = 10;
// Equal to the icon size, so the icons of neighbouring rows touch without overlapping.
constexpr int kLineSpacing = 8;
constexpr int kIconSize = 8;

// The page behind the contents: the watermark's colour, else the window
// colour, and its picture placed as the page's CSS background places it.
void DrawPage(HWND pane, HDC dc, const RECT& page, RecordNode* frame) {
  RecordNode* watermark = FindPropertyOf(frame, REC_WATERMARK);
  const WatermarkData* data = watermark ? RecordData<WatermarkData>(watermark) : nullptr;
  // A watermark record may carry a picture without a chosen colour, so the flag decides and not
  // the presence of the record.
  const COLORREF color =
      data && (watermark->flags & BKCOLOR_CHOSEN) ? data->color : GetSysColor(COLOR_WINDOW);
  Fill(dc, page, color);
  // The fill is already done, so a watermark without a picture, or one whose picture cannot be
  // loaded, still leaves a painted page.
  if (!data || !data->src[0]) return;
  const tsl::BitmapHandle picture(CreateImageThumbnail(pane, data->src, color));
  if (!picture) return;
  DrawBackgroundBitmap(dc, &page, picture.get(), data->align, data->tile);
}

// The tree: a minus box and the open first book, then its children, each
// with the closed icon; the picture's three icons are closed, open, page.
void DrawTree(HDC dc, int top, bool folders, int lines) {
  // The list cuts the bitmap into images 8 pixels wide and turns magenta into the transparent
  // mask.
  const tsl::ImageListHandle icons(
      ImageList_LoadImageA(Instance(), MAKEINTRESOURCEA(folders ? IDB_DEFT_FOLDERS : IDB_DEFT_BOOKS), kIconSize, 0,
                           RGB(255, 0, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION));
  {
    const tsl::PenHandle pen(CreatePen(PS_SOLID, 1, kGray));
    const tsl::SelectedObject selected(dc, pen.get());
    const int box = 3;
    // Rectangle leaves out its right and bottom edge, so the box covers x 3 to 9. The minus covers
    // x 5 to 7, because LineTo leaves out its end point.
    Rectangle(dc, box, top, box + 7, top + 7);
    MoveToEx(dc, box + 2, top + 3, nullptr);
    LineTo(dc, box + 5, top + 3);
    // This gives x 14: below the first book's icon (12 to 19) and left of the children's icons,
    // which start at 20 where the branches end.
    const int trunk = box + 3 + 8;
    MoveToEx(dc, trunk, top + kIconSize, nullptr);
    // With 7 lines the trunk stops just before top + 52; the last branch starts at exactly that
    // pixel and closes the corner.
    LineTo(dc, trunk, top + (lines - 1) * kLineSpacing + 4);
    for (int line = 1; line < lines; ++line) {
      const int y = top + line * kLineSpacing;
      MoveToEx(dc, trunk, y + 4, nullptr);
      LineTo(dc, trunk + 6, y + 4);
    }
  }
  if (!icons) return;
  ImageList_Draw(icons.get(), 1, dc, 12, top, ILD_TRANSPARENT);
  for (int line = 1; line < lines; ++line) {
    // With 7 lines, rows 1 to 5 get the closed icon and row 6, the last, the page icon.
    ImageList_Draw(icons.get(), line == lines - 1 ? 2 : 0, dc, 20, top + line * kLineSpacing, ILD_TRANSPARENT);
  }
}

}  // namespace

RECT OffScreen::AreaOf(HWND pane, HDC target) {
  RECT area{};
  // A client area starts at 0,0 but a clip box may not, which is why the destructor copies to the
  // area's left and top.
  if (!pane || !GetClientRect(pane, &area)) GetClipBox(target, &area);
  return area;
}

// Members are initialised in the order the class declares them: the area must come before the
// bitmap, whose size is read from it. The bitmap is made compatible with the target, since a fresh
// memory context holds a monochrome one and would give a bitmap without colours.
OffScreen::OffScreen(HWND pane, HDC target)
    : target_(target),
      area_(AreaOf(pane, target)),
      dc_(CreateCompatibleDC(target)),
      bitmap_(CreateCompatibleBitmap(target, Width(), Height())),
      selected_(dc_.get(), bitmap_.get()) {}

// The members then select the bitmap out and delete it and the context.
OffScreen::~OffScreen() {
  // The body runs before the members are destroyed, so the bitmap is still selected here.
  BitBlt(target_, area_.left, area_.top, Width(), Height(), dc_.get(), 0, 0, SRCCOPY);
}

// The negative height asks for the height of the characters rather than of the whole cell with its
// internal leading.
SmallFont::SmallFont(HDC dc, int height)
    : font_(CreateFontA(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Small Fonts")),
      selected_(dc, font_.get()) {}

void Fill(HDC dc, const RECT& area, COLORREF color) {
  const tsl::BrushHandle brush(CreateSolidBrush(color));
  FillRect(dc, &area, brush.get());
}

void DrawBitmap(HDC dc, UINT id, int x, int y) {
  const tsl::BitmapHandle bitmap(LoadBitmapA(Instance(), MAKEINTRESOURCEA(id)));
  if (!bitmap) return;
  BITMAP info{};
  GetObjectA(bitmap.get(), sizeof info, &info);
  // BitBlt copies between contexts, so the bitmap needs one of its own; the selection is declared
  // last and so undone first.
  const tsl::MemoryDc source(CreateCompatibleDC(dc));
  const tsl::SelectedObject selected(source.get(), bitmap.get());
  BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source.get(), 0, 0, SRCCOPY);
}

void DrawMaskedBitmap(HDC dc, UINT id, int x, int y) {
  // The whole width serves as the image width, so the list holds a single image, index 0. A
  // missing bitmap gives width 0 and ends here.
  const int width = BitmapWidth(id);
  if (width <= 0) return;
  const tsl::ImageListHandle image(ImageList_LoadImageA(Instance(), MAKEINTRESOURCEA(id), width, 0, RGB(255, 0, 255),
                                                        IMAGE_BITMAP, LR_CREATEDIBSECTION));
  if (!image) return;
  ImageList_Draw(image.get(), 0, dc, x, y, ILD_TRANSPARENT);
}

int BitmapWidth(UINT id) {
  const tsl::BitmapHandle bitmap(LoadBitmapA(Instance(), MAKEINTRESOURCEA(id)));
  if (!bitmap) return 0;
  BITMAP info{};
  GetObjectA(bitmap.get(), sizeof info, &info);
  return info.bmWidth;
}

COLORREF OrSystem(COLORREF color, int systemColor) {
  return color == kNoColor ? GetSysColor(systemColor) : color;
}

void DrawTextAt(HDC dc, int x, int y, const char* text, COLORREF color) {
  // The text colour stays set in the context afterwards; the background mode and colour are the
  // caller's.
  SetTextColor(dc, color);
  tsl::TextOutUtf8(dc, x, y, text);
}

void DrawDeftTocPreview(HWND pane, HDC target, RecordNode* frame) {
  const RecordNode* options = FindPropertyOf(frame, REC_SENSE_OPTIONS);
  const SenseOptionsData* optionData = options ? RecordData<SenseOptionsData>(options) : nullptr;
  // Without an options record the toolbar is shown and the books are used instead of folders.
  const bool toolbar = !optionData || (optionData->attrib & SENSE_TOOLBAR);
  const bool folders = optionData && (optionData->attrib & SENSE_FOLDER_ICONS);
  const RecordNode* colors = FindPropertyOf(frame, REC_SENSE_COLOR);
  const SenseColorData automatic = {kNoColor, kNoColor, kNoColor, kNoColor};
  DrawScriptContentsPreview(pane, target, frame, toolbar, folders,
                            colors ? *RecordData<SenseColorData>(colors) : automatic);
}

void DrawScriptContentsPreview(HWND pane, HDC target, RecordNode* frame, bool toolbar, bool folders,
                               const SenseColorData& color) {
  OffScreen screen(pane, target);
  HDC dc = screen.dc();
  const RECT all = {0, 0, screen.Width(), screen.Height()};
  int top = 0;
  if (toolbar) {
    Fill(dc, {0, 0, all.right, kStripHeight}, GetSysColor(COLOR_BTNFACE));
    DrawBitmap(dc, IDB_DEFT_TOOLBAR, 0, 0);
    top = kStripHeight;
  }
  // In a 200 by 150 pane with the toolbar the page is 0,12 to 190,150 and the down arrow starts at
  // y 140. Without the toolbar the page and scroll bar start at 0.
  const RECT page = {0, top, all.right - kScrollWidth, all.bottom};
  DrawPage(pane, dc, page, frame);
  Fill(dc, {page.right, top, all.right, all.bottom}, GetSysColor(COLOR_SCROLLBAR));
  DrawBitmap(dc, IDB_DEFT_SCROLL_UP, page.right, top);
  DrawBitmap(dc, IDB_DEFT_SCROLL_DOWN, page.right, all.bottom - kScrollWidth);

  static const char* const kLines[] = {"Contents", "Chapter 1", "Chapter 2", "Chapter 3",
                                       "Chapter 4", "Chapter 5", "Appendix"};
  // Must match the number of texts in kLines, which it indexes.
  constexpr int kLineCount = 7;
  const int first = top + 3;
  DrawTree(dc, first, folders, kLineCount);
  SmallFont font(dc, 7);
  SetBkMode(dc, OPAQUE);
  for (int line = 0; line < kLineCount; ++line) {
    // Each text starts 4 pixels after its icon: the first icon ends before 20, the children's
    // before 28.
    const int x = line == 0 ? 24 : 32;
    const int y = first + line * kLineSpacing - 1;
    const bool selected = line == 1;
    // Only the sample selected line paints its background; the others stay transparent so that the
    // watermark shows behind them.
    SetBkMode(dc, selected ? OPAQUE : TRANSPARENT);
    SetBkColor(dc, OrSystem(color.selback, COLOR_HIGHLIGHT));
    DrawTextAt(dc, x, y, kLines[line],
               selected ? OrSystem(color.selfore, COLOR_HIGHLIGHTTEXT) : OrSystem(color.txtfore, COLOR_WINDOWTEXT));
  }
}

void DrawToolbarPreview(HWND pane, HDC target, RecordNode* frame) {
  OffScreen screen(pane, target);
  HDC dc = screen.dc();
  const RECT all = {0, 0, screen.Width(), screen.Height()};
  Fill(dc, all, kLightGray);
  {
    // A light edge at the top and left, a dotted one at the right and bottom.
    const tsl::PenHandle white(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    const tsl::PenHandle dashed(CreatePen(PS_DOT, 1, kGray));
    const tsl::SelectedObject light(dc, white.get());
    MoveToEx(dc, 0, all.bottom - 1, nullptr);
    LineTo(dc, 0, 0);
    LineTo(dc, all.right, 0);
    // Selected on top of the white pen and released before it, so the context gets its own pen
    // back last. The gaps between the dots take the background colour set next.
    const tsl::SelectedObject dotted(dc, dashed.get());
    SetBkColor(dc, kLightGray);
    MoveToEx(dc, all.right - 1, 0, nullptr);
    LineTo(dc, all.right - 1, all.bottom - 1);
    // LineTo leaves out its end point, so -1 is needed to reach the pixel at x 0.
    LineTo(dc, -1, all.bottom - 1);
  }

  const RecordNode* list = FindPropertyOf(frame, REC_TSL_TOC_TBAR);
  if (!list) return;
  const tsl::BitmapHandle icons(LoadBitmapA(Instance(), MAKEINTRESOURCEA(IDB_TOOLBAR_ICONS)));
  const tsl::MemoryDc source(CreateCompatibleDC(dc));
  const tsl::SelectedObject selected(source.get(), icons.get());
  SmallFont font(dc, 8);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kLightGray);
  SetTextColor(dc, RGB(0, 0, 0));
  constexpr int kMargin = 2;
  constexpr int kIcon = 12;
  constexpr int kIconCount = 8;
  const int right = all.right - kMargin;
  int x = kMargin;
  for (const RecordNode* button = list->child; button; button = button->next) {
    if (!(button->flags & BUTTON_SHOWN)) continue;
    const TslTocTbarData* data = RecordData<TslTocTbarData>(button);
    SIZE text{};
    tsl::TextExtentUtf8(dc, data->name, &text);
    // With a 200-pixel pane the limit is 198. A 40-pixel text at x 2 ends at 55 and the next
    // button starts at 59. The first button that does not fit ends the row, even if a later one
    // would.
    if (x + 13 + text.cx > right) break;  // the row is full
    // A type outside 0 to 7 has no picture in the strip; its text keeps the same indent. Type 3 is
    // copied from x 36.
    if (icons && data->type >= 0 && data->type < kIconCount) {
      BitBlt(dc, x, kMargin, kIcon, kIcon, source.get(), data->type * kIcon, 0, SRCCOPY);
    }
    // Centres the text on the icon: a height of 10 gives y 3.
    tsl::TextOutUtf8(dc, x + 13, kMargin + (kIcon - text.cy) / 2, data->name);
    x += 13 + text.cx + 4;
  }
}

}  // namespace modtoc

/*
 * Paints bitmap resources, 3-D edges, the sample contents tree and a pane's watermark background
 * with GDI. The bitmap functions load their picture for the call, clip it to the area given and
 * copy it through a memory context, with or without a transparent colour. The sample tree takes
 * its positions from the same geometry function the tests use, is composed on an off-screen canvas
 * and reaches the target in one copy. Functions that take a rectangle by pointer shrink it past
 * what they drew, so the next call can go on in what is left.
 */
#include "plugins/shared/layout_designer/viewer_drawing.h"

#include <algorithm>

#include "common/controls/control_paint.h"
#include "common/imaging/image_files.h"
#include "common/win/handles.h"
#include "interfaces/record_flags.h"
#include "interfaces/record_types.h"
#include "common/controls/drawn_text.h"

namespace tsldesigner {

namespace {

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
const char* const kSampleTexts[kSampleItemCount] = {"Contents", "Chapter 1", "Chapter 2",
                                                    "Chapter 3", "Chapter 4", "Chapter 5",
                                                    "Appendix"};

// A bitmap resource of the module and its size; deleted when it goes.
struct LoadedBitmap {
  // Declared before `bitmap`, which is initialized from it; members are initialized in the order
  // of declaration.
  tsl::BitmapHandle owner;
  HBITMAP bitmap = nullptr;
  BITMAP info{};
  LoadedBitmap(HINSTANCE module, int id) : owner(LoadBitmapA(module, MAKEINTRESOURCEA(id))), bitmap(owner.get()) {
    // For a missing resource `info` stays zero, so its width and height read as 0.
    if (bitmap) GetObjectA(bitmap, sizeof info, &info);
  }
};

// Copies `width` x `height` of the bitmap from (sx, 0) to (x, y).
void Blit(HDC dc, const LoadedBitmap& picture, int x, int y, int width, int height, int sx,
          COLORREF transparent) {
  if (width <= 0 || height <= 0) return;
  // The context is declared before the selection, so the bitmap is selected out again before the
  // context is deleted.
  const tsl::MemoryDc memory(CreateCompatibleDC(dc));
  const tsl::SelectedObject selected(memory.get(), picture.bitmap);
  if (transparent != kOpaque) {
    // The key comes from the bitmap's own top-left pixel, even when `sx` skips the columns at the
    // left.
    const COLORREF key = transparent == kTopLeftPixel ? GetPixel(memory.get(), 0, 0) : transparent;
    TransparentBlt(dc, x, y, width, height, memory.get(), sx, 0, width, height, key);
  } else {
    BitBlt(dc, x, y, width, height, memory.get(), sx, 0, SRCCOPY);
  }
}

void DrawPicture(HDC dc, HINSTANCE module, int id, int x, int y) {
  LoadedBitmap picture(module, id);
  if (picture.bitmap)
    Blit(dc, picture, x, y, picture.info.bmWidth, picture.info.bmHeight, 0, kMagentaKey);
}

}  // namespace

int DrawAlignedBitmap(HDC dc, HINSTANCE module, int id, const RECT& area, bool rightAligned,
                      COLORREF transparent) {
  LoadedBitmap picture(module, id);
  // A missing bitmap takes no width, so the caller can go on from the edge itself.
  if (!picture.bitmap) return rightAligned ? area.right : area.left;
  const int width = std::clamp<int>(picture.info.bmWidth, 0, std::max<int>(area.right - area.left, 0));
  const int height =
      std::clamp<int>(picture.info.bmHeight, 0, std::max<int>(area.bottom - area.top, 0));
  const int x = rightAligned ? area.right - width : area.left;
  // Right-aligned pictures lose their left columns when clipped: 40 pixels in an area 30 wide are
  // copied from column 10 on.
  Blit(dc, picture, x, area.top, width, height, rightAligned ? picture.info.bmWidth - width : 0,
       transparent);
  return rightAligned ? x : x + width;
}

void DrawBitmapAcross(HDC dc, HINSTANCE module, int id, const RECT& area) {
  LoadedBitmap picture(module, id);
  if (!picture.bitmap || picture.info.bmWidth <= 0) return;
  // Draws the picture itself and answers where it ends; a result at the area's right edge leaves
  // nothing to carry on.
  const int right = DrawAlignedBitmap(dc, module, id, area, false);
  const int height =
      std::clamp<int>(picture.info.bmHeight, 0, std::max<int>(area.bottom - area.top, 0));
  if (right >= area.right || height <= 0) return;
  const tsl::MemoryDc memory(CreateCompatibleDC(dc));
  const tsl::SelectedObject selected(memory.get(), picture.bitmap);
  // Stretches the one last column over the rest: a picture 100 wide in an area from 0 to 300 has
  // column 99 spread over 200 pixels from x = 100.
  StretchBlt(dc, right, area.top, area.right - right, height, memory.get(), picture.info.bmWidth - 1, 0,
             1, height, SRCCOPY);
}

void DrawBitmapBand(HDC dc, HINSTANCE module, int id, RECT* area, COLORREF color, bool line,
                    bool transparent) {
  LoadedBitmap picture(module, id);
  // A missing bitmap makes a band of height 0: no colour is filled and the top of `area` moves
  // only for the line.
  const int height = std::min<int>(picture.bitmap ? picture.info.bmHeight : 0,
                                   std::max<int>(area->bottom - area->top, 0));
  const RECT band{area->left, area->top, area->right, area->top + height};
  // The fill must come before the picture, because it shows through the transparent pixels; an
  // opaque picture needs colour only beside it, which is filled afterwards.
  if (transparent && color != kNoColor) FillSolid(dc, band, color);
  if (picture.bitmap) {
    const int width = std::min<int>(picture.info.bmWidth, band.right - band.left);
    Blit(dc, picture, band.left, band.top, width, height, 0, transparent ? kTopLeftPixel : kOpaque);
    if (!transparent && color != kNoColor)
      FillSolid(dc, RECT{band.left + width, band.top, band.right, band.bottom}, color);
  }
  area->top = band.bottom;
  if (line && area->top < area->bottom) {
    DrawLine(dc, area->left, area->top, area->right, area->top, RGB(0, 0, 0));
    ++area->top;
  }
}

// Every item but the first is a level deeper, by 9 pixels; root lines give the first that step
// too. With lines, root lines and an indent of 4, items start at 13 and their pictures at 21. With
// the band and no offset, item 2 has its top at 13 + 2 + 16 = 31.
SampleItemPlace SampleItem(const RECT& rect, const SampleTocStyle& style, int index) {
  SampleItemPlace place{};
  const bool indented = index > 0 || (style.flags & SAMPLE_ROOT_LINES);
  place.left = rect.left + style.indent + (indented ? 9 : 0);
  place.picture = place.left + ((style.flags & (SAMPLE_PLUSMINUS | SAMPLE_LINES)) ? 8 : 0);
  place.top = rect.top + (style.toolbarBand ? kSampleBandHeight : 0) + style.offset + 2 +
              index * kSampleItemHeight;
  return place;
}

void DrawSampleToc(HDC dc, const RECT& rect, const SampleTocStyle& style,
                   const SampleTocPictures& pictures) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;
  const tsl::MemoryDc memoryDc(CreateCompatibleDC(dc));
  HDC memory = memoryDc.get();
  const tsl::BitmapHandle canvas(CreateCompatibleBitmap(dc, width, height));
  const tsl::SelectedObject selectedCanvas(memory, canvas.get());
  const tsl::FontHandle font(CreateFontA(7, 0, 0, 0, FW_THIN, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                         DEFAULT_PITCH, "Small Fonts"));
  const tsl::SelectedObject selectedFont(memory, font.get());

  RECT area{0, 0, width, height};
  // The band comes first because it moves the top of `area`, and the background then fills only
  // what is below. SampleItem adds kSampleBandHeight instead of reading `area`, so the constant
  // has to match the band picture's height plus its line.
  if (style.toolbarBand)
    DrawBitmapBand(memory, pictures.module, pictures.band, &area, RGB(128, 128, 128), true, true);
  FillSolid(memory, area, style.background);

  // The canvas starts at 0,0 wherever `rect` lies on the target, so items are placed in the
  // canvas's own coordinates.
  const RECT local{0, 0, width, height};
  // Without this the text would paint its own background over the selection colour.
  SetBkMode(memory, TRANSPARENT);
  for (int i = 0; i < kSampleItemCount; ++i) {
    const SampleItemPlace place = SampleItem(local, style, i);
    const int middle = place.top + kSampleItemHeight / 2;
    if (style.flags & SAMPLE_LINES) {
      DrawLine(memory, place.left, middle, place.picture, middle, kLightGrey);
      // Drawn once, from the middle of item 1: item 6 has its middle 40 pixels further down, so 44
      // reaches the bottom of the last row. Changing the item count or height means changing this
      // length.
      if (i == 1) DrawLine(memory, place.left, middle, place.left, middle + 44, kLightGrey);
    }
    if (style.flags & SAMPLE_PLUSMINUS) {
      const RECT box{place.left - 2, middle - 2, place.left + 3, middle + 3};
      FrameRect(memory, &box, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
      DrawLine(memory, box.left + 1, middle, box.right - 1, middle, RGB(0, 0, 0));
      // The horizontal stroke alone is a minus; this one turns the first item's box into a plus.
      if (i == 0) DrawLine(memory, place.left, box.top + 1, place.left, box.bottom - 1, RGB(0, 0, 0));
    }
    const int textX = place.picture + 10;
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    if (i == kSampleSelectedItem) {
      // CLR_INVALID stands for no selection: an unfocused sample without SAMPLE_SHOW_SELECTION
      // keeps the normal text colour and gets no fill.
      COLORREF back = CLR_INVALID;
      if (style.focused) {
        back = GetSysColor(COLOR_HIGHLIGHT);
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
      } else if (style.flags & SAMPLE_SHOW_SELECTION) {
        back = GetSysColor(COLOR_INACTIVECAPTION);
        text = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
      }
      if (back != CLR_INVALID) {
        SIZE extent{};
        tsl::TextExtentUtf8(memory, kSampleTexts[i], &extent);
        const RECT row{(style.flags & SAMPLE_FULL_ROW) ? 0 : textX - 1, place.top,
                       (style.flags & SAMPLE_FULL_ROW) ? width : textX + extent.cx + 1,
                       place.top + kSampleItemHeight};
        FillSolid(memory, row, back);
      }
    }
    // Drawn after the selection, which would cover the picture when it fills the entire row.
    DrawPicture(memory, pictures.module, i == 0 ? pictures.book : pictures.page, place.picture,
                place.top);
    SetTextColor(memory, text);
    tsl::TextOutUtf8(memory, textX, place.top, kSampleTexts[i]);
  }

  BitBlt(dc, rect.left, rect.top, width, height, memory, 0, 0, SRCCOPY);
}

namespace {
// The bottom and right lines are drawn last and so own the two corners they share with the top and
// left ones. Shrinking `rect` lets a second call draw the next ring inside the first.
void DrawEdge(HDC dc, RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
  DrawLine(dc, rect->left, rect->top, rect->right, rect->top, topLeft);
  DrawLine(dc, rect->left, rect->top, rect->left, rect->bottom, topLeft);
  DrawLine(dc, rect->left, rect->bottom - 1, rect->right, rect->bottom - 1, bottomRight);
  DrawLine(dc, rect->right - 1, rect->top, rect->right - 1, rect->bottom, bottomRight);
  InflateRect(rect, -1, -1);
}
}  // namespace

void DrawRaisedEdge(HDC dc, RECT* rect) { DrawEdge(dc, rect, RGB(255, 255, 255), RGB(64, 64, 64)); }

void DrawSunkenEdge(HDC dc, RECT* rect) {
  DrawEdge(dc, rect, RGB(128, 128, 128), RGB(255, 255, 255));
}

void PaintWatermark(HWND window, HDC dc, const RECT& client, const RecordNode* watermark) {
  const WatermarkData* data = watermark ? RecordData<WatermarkData>(watermark) : nullptr;
  const COLORREF color =
      watermark && (watermark->flags & BKCOLOR_CHOSEN) ? data->color : GetSysColor(COLOR_WINDOW);
  // The whole client area is filled first, so the colour remains wherever no picture is drawn,
  // also when it cannot be loaded.
  FillSolid(dc, client, color);
  if (!data || !data->src[0]) return;
  const tsl::BitmapHandle picture(CreateImageThumbnail(window, data->src, color));
  if (!picture) return;
  // A copy, because the drawing function takes a pointer it may write through and `client` is
  // constant.
  RECT area = client;
  DrawBackgroundBitmap(dc, &area, picture.get(), data->align, data->tile);
}

}  // namespace tsldesigner

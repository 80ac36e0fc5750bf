// Drawing shared by the designers and the contents styles' previews: a
// bitmap at one edge of a band, a band of one bitmap, and the sample
// contents tree that shows what the tree-view styles do.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/helpdata/color_text.h"
#include "interfaces/records.h"

namespace tsldesigner {

// Transparent colours of the drawing functions: none, or the colour of the
// bitmap's top-left pixel.
constexpr COLORREF kOpaque = CLR_INVALID;
constexpr COLORREF kTopLeftPixel = 0xFE000000;
constexpr COLORREF kMagentaKey = RGB(255, 0, 255);

// Draws bitmap resource `id` of `module` at the left (or right) edge of
// `area`, clipped to it, pixels of the colour `transparent` left out;
// answers the x beside it (right of it, or left of it when right-aligned).
// Nothing is drawn for a missing bitmap.
int DrawAlignedBitmap(HDC dc, HINSTANCE module, int id, const RECT& area, bool rightAligned,
                      COLORREF transparent = kOpaque);

// Draws bitmap `id` at the left edge of `area` and carries its last column
// on to the right edge, so that a bar drawn narrower than the window (a
// title bar, a status bar) spans the whole window. Nothing is drawn for a
// missing bitmap.
void DrawBitmapAcross(HDC dc, HINSTANCE module, int id, const RECT& area);

// Draws bitmap `id` at the top-left of `area`, clipped to it, and moves the
// top of `area` below it (one more pixel with `line`, after a line along
// the new top). Transparent: the band is first filled with `color` and the
// bitmap drawn with its top-left pixel's colour transparent; otherwise the
// bitmap is copied and the rest of its band filled with `color`. The
// colour kNoColor fills nothing.
void DrawBitmapBand(HDC dc, HINSTANCE module, int id, RECT* area, COLORREF color, bool line,
                    bool transparent);

// Tree-view style bits the sample shows.
enum : uint32_t {
  SAMPLE_PLUSMINUS = 0x1,
  SAMPLE_LINES = 0x2,
  SAMPLE_ROOT_LINES = 0x4,
  SAMPLE_SHOW_SELECTION = 0x20,
  SAMPLE_FULL_ROW = 0x1000,
};

// Where the sample's pictures come from.
struct SampleTocPictures {
  HINSTANCE module;
  int book;  // the first item's picture (8 x 8, magenta transparent)
  int page;  // every other item's picture
  int band;  // the contents/index toolbar band
};

struct SampleTocStyle {
  COLORREF background;
  uint32_t flags;
  int indent;
  int offset;  // vertical offset of the first item
  bool focused;
  bool toolbarBand;
};

constexpr int kSampleItemHeight = 8;
constexpr int kSampleItemCount = 7;
constexpr int kSampleSelectedItem = 2;
constexpr int kSampleBandHeight = 13;  // the band bitmap and the line under it

// The items' geometry, for the drawing and its tests.
struct SampleItemPlace {
  int left;     // where the item starts (box or line)
  int picture;  // the picture's left edge
  int top;
};
SampleItemPlace SampleItem(const RECT& rect, const SampleTocStyle& style, int index);

// Seven sample items ("Contents", "Chapter 1" ... "Appendix"), the third
// selected, drawn through a memory bitmap of the rectangle's size.
void DrawSampleToc(HDC dc, const RECT& rect, const SampleTocStyle& style,
                   const SampleTocPictures& pictures);

// A main pane's client area as its watermark record shows the topic's
// background: the record's colour when one was chosen (record flag
// 0x10000), else the window colour, and its picture placed and repeated as
// the record says. Without a record: the window colour.
void PaintWatermark(HWND window, HDC dc, const RECT& client, const RecordNode* watermark);

// A raised 3-D border one pixel wide (white top-left, dark bottom-right)
// and a sunken one, drawn inside `rect`, which shrinks by the border.
void DrawRaisedEdge(HDC dc, RECT* rect);
void DrawSunkenEdge(HDC dc, RECT* rect);

}  // namespace tsldesigner

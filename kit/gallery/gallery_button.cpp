/*
 * Measures a push button with an optional image and caption, and paints it when given a context to
 * draw on. Both uses run through one function, so a measured size comes from the same steps as a
 * painted one. The size is settled first from the button's fields, the image and the caption's
 * font. Painting then goes from back to front: face, image, caption, frame and edges. The helpers
 * before it make the font and place the image on a grid of nine positions.
 */
#include "kit/gallery/gallery_button.h"

#include <algorithm>
#include <optional>

#include "common/text/text_encoding.h"
#include "common/controls/control_paint.h"
#include "common/imaging/image_files.h"
#include "common/imaging/image_kit.h"
#include "common/win/handles.h"

namespace kit {

namespace {

// Room on each side, in pixels: one for the black frame, two for the edge lines and one left
// clear.
constexpr int kBorder = 4;

// A colour stored with red and blue exchanged, as the designer keeps it.
COLORREF Swapped(COLORREF colour) { return RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour)); }

// The caller owns the font returned and must delete it.
HFONT MakeFont(const GalleryButton& button, HDC dc) {
  int dpi = 0;
  if (dc) {
    dpi = GetDeviceCaps(dc, LOGPIXELSY);
  } else {
    const tsl::WindowDc screen(nullptr);
    dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
  }
  // A negative height asks for the character height without internal leading, as point sizes are
  // meant: 10 points at 96 dpi give -13.
  const int height = -MulDiv(button.size, dpi, 72);
  return CreateFontA(height, 0, 0, 0, button.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, button.font.c_str());
}

// Where an item of the size lies at the position in the area.
POINT Place(const RECT& area, int width, int height, int position) {
  // Positions count row by row from the top left, so 5 is column 2, row 1: the right edge, halfway
  // down.
  const int column = position % 3;
  const int row = position / 3;
  POINT at;
  at.x = column == 0 ? area.left : column == 1 ? (area.left + area.right - width) / 2
                                               : area.right - width;
  at.y = row == 0 ? area.top : row == 1 ? (area.top + area.bottom - height) / 2
                                        : area.bottom - height;
  return at;
}

}  // namespace

// Returns the outer size, width in the low word and height in the high word, which may exceed the
// size set in the button.
LONG DrawGalleryButton(const GalleryButton& button, HDC dc, bool pressed, bool embossed, bool measureOnly) {
  ImageDescriptor image{};
  // An image that fails to load is treated as none, and the button is laid out from its caption
  // alone.
  const bool hasImage = button.imageEnabled && !button.image.empty() &&
                        LoadImageByExtension(button.image.c_str(), &image) != 0;
  // The set size is a minimum: a width of 100 leaves 92 inside, and an image 120 wide makes the
  // button 128. A size of 0 starts from nothing and grows with the content.
  int width = std::max(0, button.width - 2 * kBorder);
  int height = std::max(0, button.height - 2 * kBorder);
  if (hasImage) {
    width = std::max(width, imgkit::ImageWidth(image));
    height = std::max(height, imgkit::ImageHeight(image));
  }
  // Without a context to draw on, the screen's measures the button.
  std::optional<tsl::WindowDc> screen;
  if (!dc) screen.emplace(nullptr);
  HDC measure = dc ? dc : screen->get();
  const tsl::FontHandle font(MakeFont(button, measure));
  // Declared after the font, so the selection ends before the font is deleted.
  const tsl::SelectedObject captionFont(measure, font.get());
  const bool hasCaption = !button.caption.empty() && !(hasImage && button.imagePosition == PLACE_CENTRE);
  if (hasCaption) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(measure, &metrics);
    height = std::max(height, static_cast<int>(metrics.tmHeight));
    // A set width is kept and the caption wraps within it; a width of 0 makes room for the caption
    // beside the image.
    if (button.width == 0) {
      SIZE extent{};
      const std::wstring caption = tsl::Utf8ToWide(button.caption);
      GetTextExtentPoint32W(measure, caption.c_str(), static_cast<int>(caption.size()), &extent);
      int added = extent.cx + 1;
      const int lines = metrics.tmHeight > 0 ? height / metrics.tmHeight : 1;
      // Beside a tall image the caption may wrap, with one line held back for uneven breaks:
      // height 48 and text height 16 give 3 lines, so 91 pixels become 45. The test for more than
      // one line also prevents division by zero.
      if (button.height == 0 && lines > 1) added /= lines - 1;
      width += added;
    }
  }
  width += 2 * kBorder;
  height += 2 * kBorder;
  if (measureOnly || !dc) {
    if (hasImage) ReleaseImage(&image);
    return MAKELONG(width, height);
  }

  RECT face = {0, 0, width, height};
  FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
  RECT area = {kBorder, kBorder, width - kBorder, height - kBorder};
  // Image and caption move together by one pixel, while face and frame stay in place.
  if (pressed) OffsetRect(&area, 1, 1);
  if (hasImage) {
    const int imageWidth = imgkit::ImageWidth(image);
    const int imageHeight = imgkit::ImageHeight(image);
    const POINT at = Place(area, imageWidth, imageHeight, button.imagePosition);
    COLORREF transparent = CLR_INVALID;
    if (GetImageTransparentColor(button.image.c_str(), &image, &transparent)) {
      const tsl::MemoryDc source(CreateCompatibleDC(dc));
      // Made compatible with dc, not source: a new memory context holds a monochrome bitmap, and
      // the image would lose its colours.
      const tsl::BitmapHandle bitmap(CreateCompatibleBitmap(dc, imageWidth, imageHeight));
      const tsl::SelectedObject picture(source.get(), bitmap.get());
      // The memory picture holds nothing of its own: it is copied only
      // when the image was drawn on it.
      if (DrawImageToDc(nullptr, source.get(), nullptr, 0, 0, &image, 0, 0, 0) == kImageOk)
        DrawKeyedBitmap(dc, at.x, at.y, imageWidth, imageHeight, source.get(), 0, 0, transparent);
    } else {
      // An image that cannot be drawn leaves the button's face and caption.
      (void)DrawImageToDc(nullptr, dc, nullptr, at.x, at.y, &image, 0, 0, 0);
    }
    // The caption keeps clear of the image and one pixel beside it.
    switch (static_cast<ButtonPlace>(button.imagePosition)) {
      case PLACE_TOP: area.top = at.y + imageHeight + 1; break;
      case PLACE_BOTTOM: area.bottom = at.y - 1; break;
      case PLACE_TOP_RIGHT:
      case PLACE_RIGHT:
      case PLACE_BOTTOM_RIGHT: area.right = at.x - 1; break;
      case PLACE_TOP_LEFT:
      case PLACE_LEFT:
      case PLACE_BOTTOM_LEFT: area.left = at.x + imageWidth + 1; break;
      default: break;
    }
  }
  if (hasCaption) {
    const int column = button.textPosition % 3;
    const int row = button.textPosition / 3;
    const UINT align = DT_WORDBREAK | (column == 0 ? DT_LEFT : column == 2 ? DT_RIGHT
                                                                           : DT_CENTER);
    const std::wstring caption = tsl::Utf8ToWide(button.caption);
    RECT measured = area;
    // DT_CALCRECT alters the rectangle it gets, so a copy is measured and the area keeps its full
    // width for alignment.
    DrawTextW(dc, caption.c_str(), -1, &measured, align | DT_CALCRECT);
    const int textHeight = measured.bottom - measured.top;
    RECT text = area;
    if (row == 1) text.top = (area.top + area.bottom - textHeight) / 2;
    if (row == 2) text.top = area.bottom - textHeight;
    text.bottom = text.top + textHeight;
    // Without this the caption's background would cover the image and the shadow drawn just before
    // it.
    SetBkMode(dc, TRANSPARENT);
    RECT shadow = text;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc, embossed                       ? GetSysColor(COLOR_BTNHIGHLIGHT)
                     : button.shadow == CLR_INVALID ? GetSysColor(COLOR_BTNFACE)
                                                    : Swapped(button.shadow));
    DrawTextW(dc, caption.c_str(), -1, &shadow, align);
    // System colours are already in COLORREF order; just the button's own colours need the
    // exchange.
    SetTextColor(dc, embossed ? GetSysColor(COLOR_BTNSHADOW) : Swapped(button.text));
    DrawTextW(dc, caption.c_str(), -1, &text, align);
  }
  // A black frame with the raised or pressed edge inside it.
  {
    // Rectangle fills its inside with the selected brush, so a solid one would wipe out the image
    // and caption.
    const tsl::SelectedObject hollow(dc, GetStockObject(NULL_BRUSH));
    const tsl::SelectedObject pen(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, 0, 0, width, height);
  }
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  // Two nested rings inside the frame at 0. Pressed, just the top and left are darkened; raised,
  // these are white and the bottom and right dark.
  for (int i = 1; i <= 2; ++i) {
    if (pressed) {
      DrawLine(dc, i, i, width - 1, i, dark);
      DrawLine(dc, i, i, i, height - 1, dark);
    } else {
      DrawLine(dc, i, i, width - i - 1, i, RGB(255, 255, 255));
      DrawLine(dc, i, i, i, height - i - 1, RGB(255, 255, 255));
      DrawLine(dc, i, height - i - 1, width - i, height - i - 1, dark);
      DrawLine(dc, width - i - 1, i, width - i - 1, height - i - 1, dark);
    }
  }
  if (hasImage) ReleaseImage(&image);
  return MAKELONG(width, height);
}

}  // namespace kit

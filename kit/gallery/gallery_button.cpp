#include "kit/gallery/gallery_button.h"

#include <algorithm>

#include "common/controls/control_paint.h"
#include "common/imaging/image_files.h"
#include "common/imaging/image_kit.h"

namespace kit {

namespace {

constexpr int kBorder = 4;

// A colour stored with red and blue exchanged, as the designer keeps it.
COLORREF Swapped(COLORREF colour) { return RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour)); }

HFONT MakeFont(const GalleryButton& button, HDC dc) {
  HDC screen = dc ? dc : GetDC(nullptr);
  const int height = -MulDiv(button.size, GetDeviceCaps(screen, LOGPIXELSY), 72);
  if (!dc) ReleaseDC(nullptr, screen);
  return CreateFontA(height, 0, 0, 0, button.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, button.font.c_str());
}

// Where an item of the size lies at the position in the area.
POINT Place(const RECT& area, int width, int height, int position) {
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

LONG DrawGalleryButton(const GalleryButton& button, HDC dc, bool pressed, bool embossed, bool measureOnly) {
  ImageDescriptor image{};
  const bool hasImage = button.imageEnabled && !button.image.empty() &&
                        LoadImageByExtension(button.image.c_str(), &image) != 0;
  int width = std::max(0, button.width - 2 * kBorder);
  int height = std::max(0, button.height - 2 * kBorder);
  if (hasImage) {
    width = std::max(width, imgkit::ImageWidth(image));
    height = std::max(height, imgkit::ImageHeight(image));
  }
  HDC measure = dc ? dc : GetDC(nullptr);
  HFONT font = MakeFont(button, measure);
  HGDIOBJ oldFont = SelectObject(measure, font);
  const bool hasCaption = !button.caption.empty() && !(hasImage && button.imagePosition == 4);
  if (hasCaption) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(measure, &metrics);
    height = std::max(height, static_cast<int>(metrics.tmHeight));
    if (button.width == 0) {
      SIZE extent{};
      GetTextExtentPoint32A(measure, button.caption.c_str(), static_cast<int>(button.caption.size()), &extent);
      int added = extent.cx + 1;
      const int lines = metrics.tmHeight > 0 ? height / metrics.tmHeight : 1;
      if (button.height == 0 && lines > 1) added /= lines - 1;
      width += added;
    }
  }
  width += 2 * kBorder;
  height += 2 * kBorder;
  if (measureOnly || !dc) {
    SelectObject(measure, oldFont);
    DeleteObject(font);
    if (!dc) ReleaseDC(nullptr, measure);
    if (hasImage) ReleaseImage(&image);
    return MAKELONG(width, height);
  }

  RECT face = {0, 0, width, height};
  FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
  RECT area = {kBorder, kBorder, width - kBorder, height - kBorder};
  if (pressed) OffsetRect(&area, 1, 1);
  if (hasImage) {
    const int imageWidth = imgkit::ImageWidth(image);
    const int imageHeight = imgkit::ImageHeight(image);
    const POINT at = Place(area, imageWidth, imageHeight, button.imagePosition);
    COLORREF transparent = CLR_INVALID;
    if (GetImageTransparentColor(button.image.c_str(), &image, &transparent)) {
      HDC source = CreateCompatibleDC(dc);
      HBITMAP bitmap = CreateCompatibleBitmap(dc, imageWidth, imageHeight);
      HGDIOBJ old = SelectObject(source, bitmap);
      // The memory picture holds nothing of its own: it is copied only
      // when the image was drawn on it.
      if (DrawImageToDc(nullptr, source, nullptr, 0, 0, &image, 0, 0, 0) == kImageOk)
        DrawKeyedBitmap(dc, at.x, at.y, imageWidth, imageHeight, source, 0, 0, transparent);
      SelectObject(source, old);
      DeleteObject(bitmap);
      DeleteDC(source);
    } else {
      // An image that cannot be drawn leaves the button's face and caption.
      (void)DrawImageToDc(nullptr, dc, nullptr, at.x, at.y, &image, 0, 0, 0);
    }
    // The caption keeps clear of the image and one pixel beside it.
    switch (button.imagePosition) {
      case 1: area.top = at.y + imageHeight + 1; break;
      case 7: area.bottom = at.y - 1; break;
      case 2:
      case 5:
      case 8: area.right = at.x - 1; break;
      case 0:
      case 3:
      case 6: area.left = at.x + imageWidth + 1; break;
      default: break;
    }
  }
  if (hasCaption) {
    const int column = button.textPosition % 3;
    const int row = button.textPosition / 3;
    const UINT align = DT_WORDBREAK | (column == 0 ? DT_LEFT : column == 2 ? DT_RIGHT
                                                                           : DT_CENTER);
    RECT measured = area;
    DrawTextA(dc, button.caption.c_str(), -1, &measured, align | DT_CALCRECT);
    const int textHeight = measured.bottom - measured.top;
    RECT text = area;
    if (row == 1) text.top = (area.top + area.bottom - textHeight) / 2;
    if (row == 2) text.top = area.bottom - textHeight;
    text.bottom = text.top + textHeight;
    SetBkMode(dc, TRANSPARENT);
    RECT shadow = text;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc, embossed                       ? GetSysColor(COLOR_BTNHIGHLIGHT)
                     : button.shadow == CLR_INVALID ? GetSysColor(COLOR_BTNFACE)
                                                    : Swapped(button.shadow));
    DrawTextA(dc, button.caption.c_str(), -1, &shadow, align);
    SetTextColor(dc, embossed ? GetSysColor(COLOR_BTNSHADOW) : Swapped(button.text));
    DrawTextA(dc, button.caption.c_str(), -1, &text, align);
  }
  // A black frame with the raised or pressed edge inside it.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, 0, 0, width, height);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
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
  SelectObject(dc, oldFont);
  DeleteObject(font);
  if (hasImage) ReleaseImage(&image);
  return MAKELONG(width, height);
}

}  // namespace kit

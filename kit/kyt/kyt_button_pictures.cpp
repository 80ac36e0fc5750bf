// Drawn predecessor pictures: push buttons (and labelled buttons drawn as
// push buttons) with their bitmap and word-wrapped label, animated texts,
// icons on a coloured square and symbols cut from the symbol banks.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/files/file_checks.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"
#include "kit/kyt/kyt_picture_parts.h"

namespace kyt::parts {
namespace {

// Draws the pictures that stand for an old project's buttons, texts, icons and symbols, and saves
// them as GIF files in the folder FolderOf gives for "Images". The four public functions follow
// one path: build the target name, ask MadeAlready whether that picture can be reused, otherwise
// measure, draw on a Canvas and save. A caller gets a path just for a picture that was reused or
// saved; refused input and failed steps give an empty string, or leave the KytImages fields as
// they were. Magenta marks the pixels outside a symbol or a button's rounded corners. No state is
// kept between calls apart from the files.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDarkGrey = RGB(0x80, 0x80, 0x80);

// The negated height makes GDI match the height of the characters instead of the whole cell.
// Without antialiasing the glyph edges stay in the plain text colour, with no blended shades
// around them.
HFONT MakeFont(const std::string& face, int height, int weight, bool italic) {
  return CreateFontW(-height, 0, 0, 0, weight, italic ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                     NONANTIALIASED_QUALITY, 0, tsl::WidePath(face.c_str()).c_str());
}

std::wstring Wide(const std::string& text) { return tsl::WidePath(text.c_str()); }

// Measures the text as a single line: GetTextExtentPoint32W gives line breaks no effect. The font
// must already be selected into dc.
SIZE TextSize(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

// A black frame whose corner pixels are magenta.
void Frame(Canvas& c) {
  const int w = c.width(), h = c.height();
  c.Line(0, 0, w - 1, 0, kBlack);
  c.Line(0, h - 1, w - 1, h - 1, kBlack);
  c.Line(0, 0, 0, h - 1, kBlack);
  c.Line(w - 1, 0, w - 1, h - 1, kBlack);
  // The corners are set last because the border lines run through them.
  c.Set(0, 0, kMagenta);
  c.Set(w - 1, 0, kMagenta);
  c.Set(0, h - 1, kMagenta);
  c.Set(w - 1, h - 1, kMagenta);
}

// Where a box of size w x h lies in `area` for placements 1-9.
POINT Place(const RECT& area, int placement, int w, int h) {
  // The box's own size is taken off the far edges, so the results are top-left corners. With an
  // area from 4 to 96 and a box 20 wide, left is 4, right is 76 and the middle is 40. A box larger
  // than the area gives a start outside it instead of being cut.
  const int left = area.left, right = area.right - w, top = area.top, bottom = area.bottom - h;
  const int midX = (area.left + area.right - w) / 2, midY = (area.top + area.bottom - h) / 2;
  switch (placement) {
    case 2: return {left, top};
    case 3: return {midX, top};
    case 4: return {right, top};
    case 5: return {left, midY};
    case 6: return {right, midY};
    case 7: return {left, bottom};
    case 8: return {midX, bottom};
    case 9: return {right, bottom};
    // Placement 1 and values outside 1-9 are centred.
    default: return {midX, midY};
  }
}

// Paints the inside of a button: background, bitmap, then the label in the room that remains. It
// fills the whole canvas, so the frame and the edges have to be drawn afterwards. A shift of 1
// moves the content right and down for the pressed face.
void DrawFace(Canvas& c, const PushButtonLook& look, const ImageDescriptor* bitmap, HFONT font, int shift) {
  const int w = c.width(), h = c.height();
  c.Fill(0, 0, w, h, kLightGrey);
  // The inset of 4 on each side matches the 8 that PushButton adds to the width and height.
  RECT area{4 + shift, 4 + shift, w - 4 + shift, h - 4 + shift};
  const int placement = look.bitmapPlacement;
  if (bitmap) {
    const int bw = bitmap->header.width, bh = bitmap->header.height;
    const POINT at = Place(area, placement, bw, bh);
    // The bitmap's first pixel names its transparent colour. Pixels are stored blue, green, red,
    // hence the reversed indexes.
    const uint8_t* key = imgkit::PixelAt(*bitmap, 0, 0);
    c.Blit(*bitmap, 0, 0, bw, bh, at.x, at.y, look.bitmapTransparent, RGB(key[2], key[1], key[0]));
    // The label gives up the bitmap and a pixel on the bitmap's side.
    switch (placement) {
      case 2:
      case 5:
      case 7: area.left += bw + 1; break;
      case 4:
      case 6:
      case 9: area.right -= bw + 1; break;
      case 3: area.top += bh + 1; break;
      case 8: area.bottom -= bh + 1; break;
      default: break;
    }
  }
  // A centred bitmap leaves the label no side of its own, so the label is not drawn. A bitmap that
  // uses up the area also suppresses it, because the rectangle would be empty or inverted.
  if (!(bitmap && placement == 1) && !look.label.empty() && area.right > area.left && area.bottom > area.top) {
    const int align = look.textAlignment;
    UINT format = DT_WORDBREAK | DT_NOPREFIX;
    // The alignment uses the same 1-9 layout as Place. DrawText has no vertical alignment for
    // wrapped text, so only the horizontal part goes into the format and the vertical part is
    // worked out below.
    format |= (align == 2 || align == 5 || align == 7) ? DT_LEFT : (align == 4 || align == 6 || align == 9) ? DT_RIGHT
                                                                                                            : DT_CENTER;
    const std::wstring label = Wide(look.label);
    {
      const tsl::SelectedObject labelFont(c.dc(), font);
      RECT measure = area;
      // DT_CALCRECT draws nothing and changes the rectangle, so it works on a copy. The final box
      // keeps the full width of the area, which left, right and centre alignment need.
      DrawTextW(c.dc(), label.c_str(), -1, &measure, format | DT_CALCRECT);
      const int textH = measure.bottom - measure.top;
      RECT box = area;
      if (align == 1 || align == 5 || align == 6) box.top = (area.top + area.bottom - textH) / 2;
      else if (!(align == 2 || align == 3 || align == 4)) box.top = area.bottom - textH;
      box.bottom = box.top + textH;
      SetBkMode(c.dc(), TRANSPARENT);
      RECT shadow = box;
      OffsetRect(&shadow, 1, 1);
      // The shadow is drawn one pixel down and right before the label, so that the label covers it
      // where they overlap.
      SetTextColor(c.dc(), look.shadow);
      DrawTextW(c.dc(), label.c_str(), -1, &shadow, format);
      SetTextColor(c.dc(), look.text);
      DrawTextW(c.dc(), label.c_str(), -1, &box, format);
    }
    // GDI may hold drawing calls back in a batch; this completes them before the canvas pixels are
    // used again.
    GdiFlush();
  }
}

}  // namespace

void PushButton(const PushButtonLook& look, uint32_t number, const KytImageOptions& options, KytImages* images) {
  // Sizes outside the limits are refused before any file or GDI work, and images keeps what it
  // held.
  if (look.label.size() > kMaxLabelChars || look.fontHeight < 0 || look.fontHeight > kMaxDrawnSide ||
      look.minWidth < 0 || look.minHeight < 0 || look.minWidth > kMaxDrawnSide || look.minHeight > kMaxDrawnSide)
    return;
  const std::string folder = FolderOf(options, "Images");
  std::string up = folder + "KYT button up " + std::to_string(number) + ".gif";
  std::string down = folder + "KYT button down " + std::to_string(number) + ".gif";
  // Both faces are needed for the early return. When one of them is missing, both are drawn again
  // but just the missing one is saved.
  const bool madeUp = MadeAlready(options, &up), madeDown = MadeAlready(options, &down);
  if (madeUp && madeDown) {
    images->up = up;
    images->down = down;
    return;
  }
  ImageDescriptor bitmap{};
  // A bitmap that is absent or cannot be loaded leaves a button with its label alone.
  const bool hasBitmap = look.bitmap && Load24(look.bitmap->name, &bitmap);
  const bool noFont = look.face.empty();
  // The fallback face is used at height 14 whatever height was asked for; a named face gets 14
  // when its height is zero.
  const tsl::FontHandle font(MakeFont(noFont ? "MS Sans Serif" : look.face,
                                      noFont || look.fontHeight == 0 ? 14 : look.fontHeight,
                                      look.bold ? FW_BOLD : FW_THIN, false));
  // The size: at least the minimum, the bitmap and one line of text; the
  // label's width beside it when no width is asked for.
  TEXTMETRICW metrics{};
  SIZE label{};
  {
    // The scope ends the selection before the measuring DC goes, and the font is free to be
    // selected into the canvases later.
    const tsl::MemoryDc measure(CreateCompatibleDC(nullptr));
    const tsl::SelectedObject measured(measure.get(), font.get());
    GetTextMetricsW(measure.get(), &metrics);
    label = TextSize(measure.get(), Wide(look.label));
  }
  const int lines = 1 + static_cast<int>(std::count(look.label.begin(), look.label.end(), '\n'));
  int w = look.minWidth, h = look.minHeight;
  if (hasBitmap) {
    w = std::max(w, bitmap.header.width);
    h = std::max(h, bitmap.header.height);
  }
  h = std::max<int>(h, metrics.tmHeight);
  // Without a minimum width, a bitmap 16 by 16 and a label 40 wide in a font 13 high give 16 + 41
  // = 57 by 16, and 65 by 24 once the margins are added.
  if (look.minWidth == 0) {
    int beside = label.cx + 1;
    // The measured width covers all lines run together. It is divided by the number of line
    // breaks, which the test keeps above zero: 121 with two breaks becomes 60.
    if (look.minHeight == 0 && lines > 1) beside /= lines - 1;
    w += beside;
  }
  w += 8;
  h += 8;
  if (DrawableSize(w, h)) {
    Canvas upFace(w, h), downFace(w, h);
    if (upFace.ok() && downFace.ok()) {
      DrawFace(upFace, look, hasBitmap ? &bitmap : nullptr, font.get(), 0);
      Frame(upFace);
      upFace.Line(1, 1, w - 2, 2, kWhite);
      upFace.Line(1, 1, 2, h - 2, kWhite);
      upFace.Line(1, h - 3, w - 2, h - 2, kDarkGrey);
      upFace.Line(w - 3, 1, w - 2, h - 2, kDarkGrey);
      upFace.Set(1, 1, kWhite);
      DrawFace(downFace, look, hasBitmap ? &bitmap : nullptr, font.get(), 1);
      Frame(downFace);
      const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
      downFace.Line(1, 1, w - 2, 1, shadow);
      downFace.Line(1, 1, 1, h - 2, shadow);
      // A face that was already made keeps its file and is reported without saving. The two are
      // independent, so a failed save leaves just that face unset.
      if (madeUp || SaveGif(upFace, up, false)) images->up = up;
      if (madeDown || SaveGif(downFace, down, false)) images->down = down;
    }
  }
  imgkit::FreeImage(&bitmap);
}

std::string AnimatedText(const KytObjectBlock& block, uint32_t number, const KytImageOptions& options) {
  const uint32_t flags = block.U32(8);
  const int fontHeight = block.I16(12);
  const COLORREF colour = block.U32(14);
  const uint32_t delay = block.U32(18);
  const std::string text = block.Text(22, kMaxLabelChars);
  // Refused here, before the font is made: an empty text, a height outside 1-512 and a delay above
  // the limit.
  if (text.empty() || fontHeight <= 0 || fontHeight > 512 || delay > 655350u) return "";
  std::string target = FolderOf(options, "Images") + "KYT text " + std::to_string(number) + ".gif";
  if (MadeAlready(options, &target)) return target;
  const std::string face = FontName(block, 0);
  const tsl::FontHandle font(
      MakeFont(face.empty() ? "MS Sans Serif" : face, fontHeight, (flags & kTextBold) ? FW_BOLD : FW_NORMAL, false));
  const std::wstring wide = Wide(text);
  SIZE size{};
  {
    const tsl::MemoryDc measure(CreateCompatibleDC(nullptr));
    const tsl::SelectedObject measured(measure.get(), font.get());
    size = TextSize(measure.get(), wide);
  }
  const int frames = static_cast<int>(wide.size());
  bool saved = false;
  // The product is taken in 64 bits so that a long text cannot overflow it before the comparison.
  // Text 16 high may have up to 1024 frames.
  if (DrawableSize(size.cx, size.cy) && static_cast<int64_t>(size.cy) * frames <= 16384) {
    // One frame a character, each a row of the strip.
    Canvas strip(size.cx, size.cy * frames);
    if (strip.ok()) {
      // The background is white, or black when the text itself is white, so that the text stays
      // visible.
      strip.Fill(0, 0, size.cx, size.cy * frames, colour == kWhite ? kBlack : kWhite);
      {
        const tsl::SelectedObject stripFont(strip.dc(), font.get());
        SetBkMode(strip.dc(), TRANSPARENT);
        SetTextColor(strip.dc(), colour);
        const bool reverse = flags & kTextReversed;
        for (int k = 0; k < frames; ++k) {
          // For "Hello" the frames show H, He, Hel and so on against the right edge, so the text
          // slides in from there. Reversed, they show o, lo, llo against the left edge.
          const std::wstring shown = reverse ? wide.substr(wide.size() - k - 1) : wide.substr(0, k + 1);
          RECT row{0, k * size.cy, size.cx, (k + 1) * size.cy};
          DrawTextW(strip.dc(), shown.c_str(), -1, &row, DT_SINGLELINE | DT_NOPREFIX | (reverse ? DT_LEFT : DT_RIGHT));
        }
      }
      saved = SaveAnimation(strip, target, frames, static_cast<int>(delay), 1);
    }
  }
  return saved ? target : "";
}

std::string IconPicture(const KytObjectBlock& block, const KytImageOptions& options) {
  const KytRecord* file = FileOf(block, 0);
  if (!file) return "";
  // The flags byte is read only when the block is long enough to hold it.
  const bool transparent = block.data.size() > 8 && (block.data[8] & kImageTransparent);
  std::string target = FolderOf(options, "Images") + BaseName(file->name) + Ending(transparent);
  if (MadeAlready(options, &target, file->name)) return target;
  const int side = GetSystemMetrics(SM_CXICON);
  const tsl::IconHandle icon(static_cast<HICON>(
      LoadImageW(nullptr, tsl::WidePath(file->name.c_str()).c_str(), IMAGE_ICON, side, side, LR_LOADFROMFILE)));
  if (!icon) return "";
  Canvas canvas(side, side);
  bool saved = false;
  if (canvas.ok()) {
    // The square is filled first because the icon's transparent parts leave the canvas as it is.
    canvas.Fill(0, 0, side, side, block.U32(10));
    DrawIconEx(canvas.dc(), 0, 0, icon.get(), side, side, 0, nullptr, DI_NORMAL);
    saved = SaveGif(canvas, target, transparent);
  }
  return saved ? target : "";
}

std::string SymbolPicture(int bank, int cell, int style, const KytImageOptions& options) {
  char name[64];
  // The masks hold each number to its digits, so names have a fixed length: bank 0x12, cell 5,
  // style 2 gives "KYT symbol 01252.gif", cut from sym01200.bmp.
  std::snprintf(name, sizeof name, "KYT symbol %03X%X%X.gif", bank & 0xFFF, cell & 0xF, style & 0xF);
  std::string target = FolderOf(options, "Images") + name;
  if (MadeAlready(options, &target)) return target;
  char bankFile[64];
  std::snprintf(bankFile, sizeof bankFile, "\\%s\\sym%03X00.bmp", kImportSymbolsFolder, bank & 0xFFF);
  ImageDescriptor grid{};
  if (options.programFolder.empty() || !Load24(options.programFolder + bankFile, &grid)) return "";
  // A 4 x 4 grid of cells on magenta.
  const int cw = grid.header.width / 4, ch = grid.header.height / 4;
  // The low two bits of the cell are its column and the next two its row: cell 6 is column 2, row
  // 1.
  const int sx = (cell & 3) * cw, sy = ((cell >> 2) & 3) * ch;
  std::string result;
  // A bank less than 4 pixels wide or high gives a cell size of zero and no picture. The 5 is what
  // the raised style adds, tested here for all styles.
  if (cw > 0 && ch > 0 && DrawableSize(cw + 5, ch + 5)) {
    int left = 0, top = 0, w = cw, h = ch;
    if (style == 3) {
      // Only the cell's pixels that are not magenta.
      int minX = cw, minY = ch, maxX = -1, maxY = -1;
      for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
          const uint8_t* p = imgkit::PixelAt(grid, sx + x, sy + y);
          if (RGB(p[2], p[1], p[0]) == kMagenta) continue;
          minX = std::min(minX, x);
          minY = std::min(minY, y);
          maxX = std::max(maxX, x);
          maxY = std::max(maxY, y);
        }
      }
      if (maxX >= 0) {
        left = minX;
        top = minY;
        w = maxX - minX + 1;
        h = maxY - minY + 1;
      }
    }
    const bool raised = style == 2;
    Canvas canvas(raised ? cw + 5 : w, raised ? ch + 5 : h);
    if (canvas.ok()) {
      if (raised) {
        const int W = cw + 5, H = ch + 5;
        canvas.Fill(0, 0, W, H, kLightGrey);
        Frame(canvas);
        canvas.Line(1, 1, W - 2, 1, kWhite);
        canvas.Line(1, 1, 1, H - 2, kWhite);
        canvas.Line(2, 2, W - 3, 2, kLightGrey);
        canvas.Line(2, 2, 2, H - 3, kLightGrey);
        canvas.Line(1, H - 2, W - 2, H - 2, kDarkGrey);
        canvas.Line(W - 2, 1, W - 2, H - 2, kDarkGrey);
        canvas.Blit(grid, sx, sy, cw, ch, 3, 3, true, kMagenta);
      } else {
        canvas.Fill(0, 0, w, h, kMagenta);
        canvas.Blit(grid, sx + left, sy + top, w, h, 0, 0, true, kMagenta);
      }
      // A cropped symbol may reach the top-left corner, so that pixel is made magenta after the
      // drawing; on a raised button Frame has already done it.
      canvas.Set(0, 0, kMagenta);
      if (SaveGif(canvas, target, true)) result = target;
    }
  }
  imgkit::FreeImage(&grid);
  return result;
}

}  // namespace kyt::parts

// DD_BITMAP: shows a bitmap, an enhanced metafile or an image file, steps
// GIF animations on a timer and scrolls pictures larger than the control.
#include "common/controls/bitmap_view.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include <shlwapi.h>

#include "common/controls/control_class.h"
#include "common/imaging/image_files.h"
#include "common/win/handles.h"
#include "common/text/text_compare.h"
#include "common/controls/drawn_text.h"
#include "common/text/text_encoding.h"
#include "common/dialogs/window_text.h"

namespace {

enum : UINT {
  // Separate bits, so they combine: a picture with both scroll bars has 2 + 4 + 8 = 14.
  kScrollHorizontal = 2,
  kScrollVertical = 4,
  kLaidOut = 8,
};

// Pixels moved by one click on a scroll bar's arrow.
constexpr int kLineStep = 8;

// The picture shown: a bitmap or an enhanced metafile, each closed its
// own way.
struct PictureTraits : tsl::handle_traits::NullIsNone<HGDIOBJ> {
  // The handle's type is asked of GDI, because DeleteObject does not delete an enhanced metafile.
  static bool Close(Type picture) {
    return GetObjectType(picture) == OBJ_ENHMETAFILE
               ? tsl::handle_traits::EnhMetaFile::Close(static_cast<HENHMETAFILE>(picture))
               : tsl::handle_traits::Gdi<HGDIOBJ>::Close(picture);
  }
};

// State of one control window, created in WM_NCCREATE and deleted in WM_NCDESTROY. Either
// `picture` holds a handle or `imageLoaded` is set, not both, since SetImage releases the old
// content before taking new.
struct BitmapView {
  tsl::UniqueHandle<PictureTraits> picture;  // HBITMAP, or HENHMETAFILE when `metafile`
  // Filled by DrawImageToDc while painting, and selected by Paint on 8-bit displays.
  tsl::GdiObject<HPALETTE> palette;
  UINT scrollFlags;
  COLORREF background;
  bool metafile;
  ImageDescriptor image;
  bool imageLoaded;
  bool hasKey;  // the image file has a transparent colour
  COLORREF key;
  bool animated;
  int frameCount;
  int currentFrame;
  // Freed with std::free in ReleasePicture.
  GifFrameRecord* frames;
  GifInfo gif;
  int pictureHeight;  // for centring and scrolling (an animation's screen height)
  int scrollX;
  int scrollY;
  // The file now shown, empty for a picture set by handle. SetImage compares against it to skip
  // loading the same file again.
  char path[MAX_PATH];
};

// Null until WM_NCCREATE has stored the state and again after WM_NCDESTROY, which is why the
// window procedure checks it.
BitmapView* ViewOf(HWND window) { return reinterpret_cast<BitmapView*>(GetWindowLongPtrA(window, 0)); }

// --- Picture ----------------------------------------------------------------

void ReleasePicture(HWND window, BitmapView* v) {
  // The timer goes first, as its handler works on the frames freed below.
  KillTimer(window, kBitmapAnimationTimer);
  if (v->imageLoaded) ReleaseImage(&v->image);
  std::free(v->frames);
  // The background belongs to the control and not to the picture, so it is carried over the reset.
  const COLORREF background = v->background;
  *v = BitmapView{};  // the picture and its palette closed with the old state
  v->background = background;
}

// Width and height of the bitmap or image shown; false for none.
bool PictureSize(const BitmapView* v, int* w, int* h) {
  // An animation's frames lie one below the other in a single image, so the size shown is that of
  // the GIF's screen and not of the whole strip.
  if (v->imageLoaded) {
    *w = v->animated ? v->gif.screenWidth : imgkit::ImageWidth(v->image);
    *h = v->pictureHeight;
    return true;
  }
  // A metafile is scaled to the client area, so it has no size to scroll by.
  if (v->picture && !v->metafile) {
    BITMAP b{};
    if (!GetObjectA(v->picture.get(), sizeof(b), &b)) return false;
    *w = b.bmWidth;
    *h = b.bmHeight;
    return true;
  }
  return false;
}

// Returns to the top left corner and works out which scroll bars are needed. `excessX` and
// `excessY` are the pixels that do not fit. The outer window size is used because, unlike the
// client size, it stays the same when bars come and go.
void Layout(HWND window, BitmapView* v) {
  v->scrollX = v->scrollY = 0;
  int pw = 0, ph = 0;
  int excessX = 0, excessY = 0;
  if (PictureSize(v, &pw, &ph)) {
    RECT outer;
    GetWindowRect(window, &outer);
    int ww = outer.right - outer.left, wh = outer.bottom - outer.top;
    excessX = std::max(0, pw - ww);
    excessY = std::max(0, ph - wh);
    // One bar takes room from the other direction. With 17-pixel bars, a 300 x 95 picture in a 200
    // x 100 window has excessX 100; the height left is 83, so excessY becomes 12, and the width
    // left is 183, so excessX grows to 117.
    if (excessX) {
      wh -= GetSystemMetrics(SM_CYHSCROLL);
      excessY = std::max(0, ph - wh);
    }
    if (excessY) {
      ww -= GetSystemMetrics(SM_CXVSCROLL);
      excessX = std::max(0, pw - ww);
    }
    // A plain assignment, so the bar bits of an earlier layout are dropped before the new ones are
    // added.
    v->scrollFlags = kLaidOut;
  }
  // Showing or hiding a bar can send WM_SIZE, which enters Layout again. The outer size has not
  // changed, so the inner call reaches the same result and the nesting ends.
  ShowScrollBar(window, SB_HORZ, excessX != 0);
  ShowScrollBar(window, SB_VERT, excessY != 0);
  if (excessX) {
    SetScrollRange(window, SB_HORZ, 0, excessX, FALSE);
    SetScrollPos(window, SB_HORZ, 0, TRUE);
    v->scrollFlags |= kScrollHorizontal;
  }
  if (excessY) {
    SetScrollRange(window, SB_VERT, 0, excessY, FALSE);
    SetScrollPos(window, SB_VERT, 0, TRUE);
    v->scrollFlags |= kScrollVertical;
  }
  InvalidateRect(window, nullptr, TRUE);
}

void StartFrameTimer(HWND window, const BitmapView* v) {
  // GIF delays count hundredths of a second and SetTimer takes milliseconds: 5 becomes 50. A delay
  // of 0 would run as fast as timers allow, so it becomes 100.
  const int delay = v->frames[v->currentFrame].delay;
  SetTimer(window, kBitmapAnimationTimer, delay > 0 ? static_cast<UINT>(delay) * 10 : 100, nullptr);
}

bool LoadFile(HWND window, BitmapView* v, const char* path) {
  // The extension picks the loader. The caller must have released the old picture, and must
  // release again on false.
  if (EqualNoCase(PathFindExtensionA(path), ".emf")) {
    HENHMETAFILE emf = GetEnhMetaFileA(path);
    if (!emf) return false;
    v->picture.reset(emf);
    v->metafile = true;
    return true;
  }
  if (ImageFormatOfPath(path) == kImageFileGif) {
    // Every GIF runs as an animation, one of a single frame included.
    if (!LoadGifFrames(path, &v->image, &v->frameCount, &v->frames, &v->gif)) return false;
    v->imageLoaded = v->animated = true;
    v->pictureHeight = v->gif.screenHeight;
    StartFrameTimer(window, v);
    return true;
  }
  if (!LoadImageByExtension(path, &v->image)) return false;
  v->imageLoaded = true;
  v->pictureHeight = imgkit::ImageHeight(v->image);
  // The key colour lets PaintImage leave those pixels out, so the background shows there.
  v->hasKey = GetImageTransparentColor(path, &v->image, &v->key) != 0;
  return true;
}

LRESULT SetImage(HWND window, BitmapView* v, WPARAM handle, LPARAM lParam) {
  // The message has three forms: -1 or two zeros empty the control, a non-zero handle is a picture
  // (a metafile when lParam is 1), and a zero handle makes lParam a file path. The result is 1
  // when something is shown and 0 when the control is empty.
  if (handle == static_cast<WPARAM>(-1) || (handle == 0 && lParam == 0)) {
    ReleasePicture(window, v);
    Layout(window, v);
    return 0;
  }
  if (handle) {
    // Setting the picture already held must stop here: ReleasePicture would delete the very handle
    // about to be stored.
    if (reinterpret_cast<HGDIOBJ>(handle) == v->picture.get()) return 1;
    ReleasePicture(window, v);
    // The control owns the picture from now on.
    v->picture.reset(reinterpret_cast<HGDIOBJ>(handle));
    v->metafile = lParam == 1;
  } else {
    const char* path = reinterpret_cast<const char*>(lParam);
    // Compared before the release, which clears the stored path. The same path is not read again,
    // even if the file has changed since.
    if (v->path[0] && EqualNoCase(path, v->path)) return 1;
    ReleasePicture(window, v);
    // The length check means the copy below cannot cut the path short, so later comparisons see
    // the full name.
    if (lstrlenA(path) < MAX_PATH && LoadFile(window, v, path)) {
      lstrcpynA(v->path, path, MAX_PATH);
    } else {
      ReleasePicture(window, v);  // a failed load leaves the control empty
    }
  }
  // A metafile is fitted to the client area when painted, so it needs no layout and no scroll
  // bars.
  if (v->metafile) {
    ShowScrollBar(window, SB_BOTH, FALSE);
    InvalidateRect(window, nullptr, TRUE);
  } else {
    Layout(window, v);
  }
  return v->picture || v->imageLoaded ? 1 : 0;
}

// --- Painting ---------------------------------------------------------------

void FillBackground(HDC dc, const RECT& rc, COLORREF color) {
  const tsl::BrushHandle brush(CreateSolidBrush(color));
  FillRect(dc, &rc, brush.get());
}

// A memory picture of the client size, filled with the background.
class Buffer : public MemoryPicture {
 public:
  // A client area of zero width or height still gets a picture of one pixel.
  Buffer(HDC dc, int w, int h, COLORREF background) : MemoryPicture(dc, std::max(w, 1), std::max(h, 1)) {
    FillBackground(this->dc(), RECT{0, 0, w, h}, background);
  }
};

void PaintText(HWND window, HDC dc, const RECT& client, COLORREF background) {
  FillBackground(dc, client, background);
  char text[80];
  tsl::CopyUtf8Into(tsl::WindowTextUtf8(window), text, sizeof(text));
  const tsl::FontHandle font(CreateFontA(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif"));
  const tsl::SelectedObject selected(dc, font.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  RECT rc = client;
  // DT_NOPREFIX draws an ampersand in the window text as it is, not as an underline.
  tsl::DrawTextUtf8(dc, text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void PaintMetafile(const BitmapView* v, HDC dc, const RECT& client) {
  FillBackground(dc, client, v->background);
  ENHMETAHEADER header{};
  if (!GetEnhMetaFileHeader(static_cast<HENHMETAFILE>(v->picture.get()), sizeof(header), &header)) return;
  // The 6 pixels are 3 on each side: a margin, the black frame line and a white gap.
  const int areaW = client.right - 6, areaH = client.bottom - 6;
  const double frameW = header.rclFrame.right - header.rclFrame.left;
  const double frameH = header.rclFrame.bottom - header.rclFrame.top;
  if (areaW <= 0 || areaH <= 0 || frameW <= 0 || frameH <= 0) return;
  // The larger of the two ratios fits the picture and keeps its
  // proportions; as a real number it also serves metafiles smaller than
  // the area.
  const double ratio = std::max(frameW / areaW, frameH / areaH);
  // A 10000 x 5000 frame in a 200 x 200 area has ratio 50 and is drawn 200 x 100. The lower limit
  // of 1 keeps a very flat or narrow picture visible.
  const int w = std::max(1, static_cast<int>(frameW / ratio)), h = std::max(1, static_cast<int>(frameH / ratio));
  const int left = (client.right - (w + 4)) / 2, top = (client.bottom - (h + 4)) / 2;
  RECT box{left, top, left + w + 4, top + h + 4};
  FillBackground(dc, box, RGB(255, 255, 255));
  FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT inner{left + 2, top + 2, left + 2 + w, top + 2 + h};
  PlayEnhMetaFile(dc, static_cast<HENHMETAFILE>(v->picture.get()), &inner);
}

void PaintBitmap(HWND window, const BitmapView* v, HDC dc, const RECT& client) {
  BITMAP b{};
  GetObjectA(v->picture.get(), sizeof(b), &b);
  // What remains of the bitmap past the scroll position, limited to the client area. A 300-pixel
  // bitmap scrolled by 100 fills a 200-pixel client; one of 120 pixels is centred with 40 on each
  // side.
  const int visW = std::min<int>(client.right, b.bmWidth - v->scrollX);
  const int visH = std::min<int>(client.bottom, b.bmHeight - v->scrollY);
  const int x = visW < client.right ? (client.right - visW) / 2 : 0;
  const int y = visH < client.bottom ? (client.bottom - visH) / 2 : 0;
  FillBackground(dc, client, v->background);
  if (visW <= 0 || visH <= 0) return;
  const tsl::MemoryDc sourceDc(CreateCompatibleDC(dc));
  const HDC source = sourceDc.get();
  const tsl::SelectedObject selected(source, v->picture.get());
  if (GetWindowLongA(window, GWL_STYLE) & BITMAP_STYLE_OPAQUE) {
    BitBlt(dc, x, y, visW, visH, source, v->scrollX, v->scrollY, SRCCOPY);
  } else {
    // Without the opaque style, the bitmap's top left pixel names the colour that is left out.
    DrawKeyedBitmap(dc, x, y, visW, visH, source, v->scrollX, v->scrollY, GetPixel(source, 0, 0));
  }
}

void PaintImage(HWND window, BitmapView* v, HDC dc, const RECT& client) {
  const int w = imgkit::ImageWidth(v->image), h = imgkit::ImageHeight(v->image);
  const int x = w < client.right ? (client.right - w) / 2 : 0;
  const int y = h < client.bottom ? (client.bottom - h) / 2 : 0;
  // A picture that cannot be drawn shows the window text, as one that
  // could not be loaded does.
  if (!v->hasKey) {
    FillBackground(dc, client, v->background);
    if (DrawImageToDc(window, dc, v->palette.out(), x, y, &v->image, v->scrollX, v->scrollY, 0) != kImageOk)
      PaintText(window, dc, client, v->background);
    return;
  }
  // The image is first drawn whole, then copied without its key colour onto a second background,
  // and reaches the window in one step, so no half-drawn state is seen.
  Buffer drawn(dc, client.right, client.bottom, v->background);
  if (DrawImageToDc(window, drawn.dc(), v->palette.out(), x, y, &v->image, v->scrollX, v->scrollY, 0) != kImageOk) {
    PaintText(window, dc, client, v->background);
    return;
  }
  Buffer keyed(dc, client.right, client.bottom, v->background);
  DrawKeyedBitmap(keyed.dc(), 0, 0, client.right, client.bottom, drawn.dc(), 0, 0, v->key);
  keyed.CopyTo(dc, 0, 0);
}

void PaintFrame(HWND window, BitmapView* v, HDC dc, const RECT& client) {
  const int sw = v->gif.screenWidth, sh = v->gif.screenHeight;
  const int x = sw < client.right ? (client.right - sw) / 2 : 0;
  const int y = sh < client.bottom ? (client.bottom - sh) / 2 : 0;
  const GifFrameRecord& f = v->frames[v->currentFrame];
  // The frame is put together off screen, so the window changes in one copy.
  Buffer composed(dc, client.right, client.bottom, v->background);
  if (f.disposal == 1) {
    // Not disposed: the frame is drawn over what the window shows now.
    const tsl::WindowDc windowDc(window);
    BitBlt(composed.dc(), x, y, sw, sh, windowDc.get(), x, y, SRCCOPY);
  }
  if (f.width > 0 && f.height > 0) {
    Buffer frame(dc, client.right, client.bottom, v->background);
    ImageDescriptor& image = v->image;
    image.startX = f.left;
    // Selects one frame from the strip: with a screen height of 50, frame 2 with top 5 starts at
    // row 105. The end coordinates below are inclusive, hence the -1.
    image.startY = v->currentFrame * sh + f.top;
    image.endX = f.left + f.width - 1;
    image.endY = image.startY + f.height - 1;
    const int fx = x + f.left - v->scrollX, fy = y + f.top - v->scrollY;
    const bool drawn = DrawImageToDc(window, frame.dc(), v->palette.out(), fx, fy, &image, 0, 0, 0) == kImageOk;
    // The selected area is part of the shared image, so it is set back to the whole picture after
    // each frame, drawn or not.
    image.startX = image.startY = 0;
    image.endX = image.header.width - 1;
    image.endY = image.header.height - 1;
    // A frame that cannot be drawn is left out: its area keeps what its
    // disposal left there.
    if (drawn && f.transparentIndex < 0) {
      BitBlt(composed.dc(), fx, fy, f.width, f.height, frame.dc(), fx, fy, SRCCOPY);
    } else if (drawn) {
      // The mask keeps the index within 0 to 255.
      const ImagePaletteEntry& e = image.palette[f.transparentIndex & 0xFF];
      DrawKeyedBitmap(composed.dc(), fx, fy, f.width, f.height, frame.dc(), fx, fy, RGB(e.red, e.green, e.blue));
    }
  }
  composed.CopyTo(dc, 0, 0);
}

void Paint(HWND window, BitmapView* v) {
  const tsl::PaintDc paint(window);
  const HDC dc = paint.get();
  RECT client;
  GetClientRect(window, &client);
  HPALETTE oldPalette = nullptr;
  // Palettes matter only where the display has 8 bits per pixel.
  const bool usePalette = v->palette && GetDeviceCaps(dc, BITSPIXEL) == 8 && !v->metafile;
  if (usePalette) {
    oldPalette = SelectPalette(dc, v->palette.get(), FALSE);
    RealizePalette(dc);
  }
  if (v->metafile && v->picture) {
    PaintMetafile(v, dc, client);
  } else if (v->picture) {
    PaintBitmap(window, v, dc, client);
  } else if (v->imageLoaded && v->animated) {
    PaintFrame(window, v, dc, client);
  } else if (v->imageLoaded) {
    PaintImage(window, v, dc, client);
  } else {
    PaintText(window, dc, client, v->background);
  }
  if (usePalette) SelectPalette(dc, oldPalette, FALSE);
  // The image's palette may have been made during this very paint, too late for the selection
  // above, so it is realized here once more.
  if (v->imageLoaded && v->palette && GetDeviceCaps(dc, BITSPIXEL) == 8) {
    HPALETTE previous = SelectPalette(dc, v->palette.get(), FALSE);
    RealizePalette(dc);
    SelectPalette(dc, previous, FALSE);
  }
}

// --- Scrolling and animation ------------------------------------------------

void Scroll(HWND window, BitmapView* v, int bar, int code, int thumb) {
  const bool horizontal = bar == SB_HORZ;
  // Without a bar in this direction the picture fits, and the position stays at 0.
  if (!(v->scrollFlags & (horizontal ? kScrollHorizontal : kScrollVertical))) return;
  if (code > SB_ENDSCROLL) return;
  int w = 0, h = 0;
  if (!PictureSize(v, &w, &h)) return;
  RECT client;
  GetClientRect(window, &client);
  const int picture = horizontal ? w : h;
  const int page = horizontal ? client.right : client.bottom;
  int& pos = horizontal ? v->scrollX : v->scrollY;
  int next = pos;
  // The horizontal codes have the same values as the vertical ones (SB_LINELEFT equals SB_LINEUP),
  // so one switch serves both bars.
  switch (code) {
    case SB_LINEUP: next -= kLineStep; break;
    case SB_LINEDOWN: next += kLineStep; break;
    case SB_PAGEUP: next -= page; break;
    case SB_PAGEDOWN: next += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = thumb; break;
    case SB_TOP: next = 0; break;
    // Deliberately too far; the clamp below brings it back to the last position.
    case SB_BOTTOM: next = picture; break;
    case SB_ENDSCROLL: InvalidateRect(window, nullptr, FALSE); return;
  }
  // A 300-pixel picture in a 200-pixel client scrolls from 0 to 100. The inner maximum keeps the
  // upper limit from falling below 0 when the client is larger than the picture, as std::clamp
  // needs ordered limits.
  next = std::clamp(next, 0, std::max(0, picture - page));
  if (next == pos) return;
  pos = next;
  SetScrollPos(window, bar, pos, TRUE);
  InvalidateRect(window, nullptr, FALSE);
}

void NextFrame(HWND window, BitmapView* v) {
  // Windows timers repeat, but each frame has its own delay, so the timer is stopped and set anew
  // for every step.
  KillTimer(window, kBitmapAnimationTimer);
  // Also keeps the remainder below from dividing by zero.
  if (!v->animated || v->frameCount < 1) return;
  v->currentFrame = (v->currentFrame + 1) % v->frameCount;
  StartFrameTimer(window, v);
  InvalidateRect(window, nullptr, FALSE);
}

LRESULT CALLBACK BitmapViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  BitmapView* v = ViewOf(window);
  switch (message) {
    case WM_NCCREATE: {
      // The state must exist before the later messages arrive. Returning FALSE when memory runs
      // out makes the window's creation fail. On success the message goes on to DefWindowProcA,
      // which stores the window text.
      v = new (std::nothrow) BitmapView{};
      if (!v) return FALSE;
      v->background = GetSysColor(COLOR_BTNFACE);
      SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(v));
      break;
    }
    case WM_CREATE:
      ShowScrollBar(window, SB_BOTH, FALSE);
      return 0;
    case WM_NCDESTROY:
      if (v) {
        // Stops the timer and closes the picture; the pointer is then cleared so that a late
        // message finds no state.
        ReleasePicture(window, v);
        delete v;
        SetWindowLongPtrA(window, 0, 0);
      }
      break;
    case BITMAPM_SETIMAGE:
      return v ? SetImage(window, v, wParam, lParam) : 0;
    case BITMAPM_SETATTRIBUTE:
      if (v && wParam == BITMAP_ATTR_BACKGROUND) v->background = static_cast<COLORREF>(lParam);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_SETTEXT: {
      // The default handler stores the text first, so the repaint shows the new one if the control
      // has no picture.
      const LRESULT r = DefWindowProcA(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return r;
    }
    case WM_SIZE:
      // A metafile needs no new layout, as it is scaled afresh at each paint.
      if (v && !v->metafile && (v->picture || v->imageLoaded)) Layout(window, v);
      return 0;
    case WM_ERASEBKGND:
      // Each paint path fills the background itself, so erasing would only flicker. PaintFrame
      // also reads the window's present content for frames that are not disposed, which an erase
      // would destroy.
      return 1;
    case WM_PAINT:
      if (v) {
        Paint(window, v);
        return 0;
      }
      break;
    case WM_TIMER:
      if (v && wParam == kBitmapAnimationTimer) {
        NextFrame(window, v);
        return 0;
      }
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The low word is the scroll code and the high word the thumb position, which counts only
      // for the two thumb codes.
      if (v) Scroll(window, v, message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam), HIWORD(wParam));
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

bool RegisterBitmapClass(HINSTANCE instance) {
  // CS_HREDRAW and CS_VREDRAW repaint the whole client area on a change of size, which centred
  // pictures and fitted metafiles need.
  return RegisterControlClass(instance, BITMAP_CLASS_NAME, BitmapViewProc, CS_PARENTDC | CS_HREDRAW | CS_VREDRAW,
                              LoadCursorA(nullptr, IDC_ARROW), nullptr);
}

// Windows refuses to unregister a class while windows of it exist, so the controls must be
// destroyed first.
void UnregisterBitmapClass(HINSTANCE instance) { UnregisterClassA(BITMAP_CLASS_NAME, instance); }

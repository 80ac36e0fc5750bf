/*
 * Draws the panes' picture buttons and colours their list boxes, and makes the fonts and text
 * reads both need. A BitmapButton watches the mouse through a window subclass to keep tracking_
 * and pressed_, which Draw reads when the owning pane passes on WM_DRAWITEM. A ColourList supplies
 * its brush and colours when the pane asks during WM_CTLCOLORLISTBOX, and keeps widest_ as the
 * measured width for horizontal scrolling. Both need Create before their other work, and each owns
 * the GDI object it paints with.
 */
#include "control/qrtoc/pane_widgets.h"

#include <commctrl.h>

#include <vector>

#include "control/qrtoc/qrtoc_module.h"
#include "common/controls/drawn_text.h"
#include "common/text/text_encoding.h"
#include "common/dialogs/list_text.h"
#include "common/dialogs/window_text.h"

namespace qrtoc {

namespace {

constexpr int kImageSize = 16;
constexpr size_t kLongestCaption = 4096;
// Pixels added to a measured text, so the longest item does not end right at the edge.
constexpr int kExtentMargin = 7;
constexpr int kStartExtent = 2000;

HBITMAP LoadButtonImage(int bitmap) {
  // LR_LOADMAP3DCOLORS maps the picture's greys to the current 3-D colours. The caller owns the
  // bitmap.
  return static_cast<HBITMAP>(LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(bitmap), IMAGE_BITMAP, kImageSize,
                                         kImageSize, LR_LOADMAP3DCOLORS));
}

// Repaints each pixel of the rectangle by its brightness in the three 3-D
// colours: dark parts in shadow, light parts in highlight, the rest in
// the face colour, so a disabled button looks embossed.
void Emboss(HDC dc, const RECT& rect) {
  const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
  const COLORREF highlight = GetSysColor(COLOR_3DHIGHLIGHT);
  const COLORREF face = GetSysColor(COLOR_3DFACE);
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      const COLORREF pixel = GetPixel(dc, x, y);
      // CLR_INVALID has all bits set and would otherwise count as white, giving a highlight pixel.
      if (pixel == CLR_INVALID) continue;
      // The mean of the three parts, 0 to 255. Black text gives 0 and turns to shadow, white gives
      // 255 and turns to highlight, and a grey of 192 becomes face colour. A button of 70 by 20
      // takes 1400 such steps.
      const int brightness = (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel)) / 3;
      SetPixel(dc, x, y, brightness <= 19 ? shadow : brightness > 225 ? highlight
                                                                      : face);
    }
  }
}

int TextWidth(HWND window, std::string_view text) {
  const tsl::WindowDc dc(window);
  // A fresh device context has the system font, so the window's own font is selected before
  // measuring. It is declared after dc and so is put back before dc is released.
  const tsl::SelectedObject font(dc.get(), reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
  SIZE size{};
  tsl::TextExtentUtf8(dc.get(), text, &size);
  return size.cx;
}

}  // namespace

HFONT MakeFont(std::string_view face, int tenths) {
  LOGFONTA font{};
  {
    const tsl::WindowDc screen(nullptr);
    // 720 is 72 points to the inch times ten. At 96 dots per inch 90 tenths give 96 * 90 / 720 =
    // 12, at 120 they give 15. The minus sign asks for character height without the internal
    // leading.
    font.lfHeight = -(GetDeviceCaps(screen.get(), LOGPIXELSY) * tenths / 720);
  }
  font.lfCharSet = DEFAULT_CHARSET;
  const size_t length = face.size() < LF_FACESIZE - 1 ? face.size() : LF_FACESIZE - 1;
  // copy adds no terminator; the zeroed structure supplies it, as at most LF_FACESIZE - 1
  // characters are written.
  face.copy(font.lfFaceName, length);
  return CreateFontIndirectA(&font);
}

HFONT MakeCaptionFont() { return MakeFont("Helvetica", 90); }

void SetWindowFont(HWND window, HFONT font) {
  if (window) SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

std::string WindowText(HWND window, size_t limit) {
  // One byte more than the limit leaves room for the terminator; the resize below then drops the
  // unused zeros.
  std::string text(limit + 1, '\0');
  const int length = tsl::CopyUtf8Into(tsl::WindowTextUtf8(window), text.data(), static_cast<int>(limit + 1));
  text.resize(length > 0 ? length : 0);
  return text;
}

// --- BitmapButton ---

BitmapButton::~BitmapButton() {
  // The subclass holds a bare pointer to this object, so it has to go before the object does.
  if (window_) RemoveWindowSubclass(window_, &BitmapButton::Subclass, 0);
}

bool BitmapButton::Create(HWND parent, int id, const std::string& caption, int bitmap, const RECT& place) {
  window_ = CreateWindowExW(0, L"BUTTON", tsl::WideText(caption.c_str()).c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | BS_BITMAP, place.left, place.top, place.right - place.left, place.bottom - place.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ModuleInstance(), nullptr);
  if (!window_) return false;
  // Set before SetFace, so that the mouse state is kept from the first message a user can cause.
  SetWindowSubclass(window_, &BitmapButton::Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
  SetFace(caption, bitmap);
  return true;
}

void BitmapButton::SetFace(const std::string& caption, int bitmap) {
  tsl::SetWindowTextUtf8(window_, caption.c_str());
  HBITMAP image = LoadButtonImage(bitmap);
  SendMessageA(window_, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
  // The button is given the new bitmap first; only then does image_ let go of the old one, so the
  // button never holds a deleted handle.
  image_.reset(image);
  InvalidateRect(window_, nullptr, TRUE);
}

void BitmapButton::Draw(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  RECT rect = item.rcItem;
  SIZE measure{};
  tsl::TextExtentUtf8(dc, std::string_view("Text", static_cast<size_t>(4)), &measure);
  const std::string caption = WindowText(item.hwndItem, kLongestCaption);
  // Centres one line of text: in a button 20 high, text 14 high starts at 10 - 7 = 3.
  const int y = (rect.bottom - rect.top) / 2 - measure.cy / 2;
  const bool enabled = !(item.itemState & ODS_DISABLED);
  // pressed_ comes from the mouse alone and turns false when the pointer is dragged off, which
  // lifts the button again while it is still held.
  const bool down = enabled && (item.itemState & ODS_SELECTED) && pressed_;
  DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
  const int offset = down ? 1 : 0;
  // The picture starts at 2 and is 16 wide, so text at 19 leaves one pixel between them. A pushed
  // button shifts both by one pixel.
  RECT text{rect.left + 19 + offset, y + offset, rect.right, y + offset + measure.cy};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  tsl::DrawTextUtf8(dc, caption, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (image_) {
    const tsl::MemoryDc memory(CreateCompatibleDC(dc));
    const tsl::SelectedObject selected(memory.get(), image_.get());
    BitBlt(dc, rect.left + 2 + offset, rect.top + 2 + offset, kImageSize, kImageSize, memory.get(), 0, 0, SRCCOPY);
  }
  // Has to come last, since it recolours the frame, text and picture already drawn.
  if (!enabled) Emboss(dc, rect);
}

// Turns the second press of a quick pair into an ordinary one, so fast clicking counts each time.
// It passes through Subclass and sets the mouse state too.
void BitmapButton::OnDoubleClick() { SendMessageA(window_, WM_LBUTTONDOWN, MK_LBUTTON, 0); }

LRESULT CALLBACK BitmapButton::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR data) {
  auto* self = reinterpret_cast<BitmapButton*>(data);
  if (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE || message == WM_LBUTTONUP) {
    // Runs before the button's own handling, which may repaint at once and so needs pressed_ up to
    // date. The message still goes on, as the button does the clicking itself.
    self->OnMouse(message, wParam, lParam);
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT BitmapButton::OnMouse(UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      tracking_ = pressed_ = true;
      break;
    case WM_MOUSEMOVE:
      if (tracking_) {
        RECT client{};
        GetClientRect(window_, &client);
        // While the button has the mouse captured, positions left of or above it are negative. The
        // cast keeps the sign: 0xFFFB is -5, not 65531.
        const int x = static_cast<short>(LOWORD(lParam));
        const int y = static_cast<short>(HIWORD(lParam));
        pressed_ = x >= 0 && y >= 0 && x < client.right && y < client.bottom;
        InvalidateRect(window_, nullptr, FALSE);
      }
      break;
    case WM_LBUTTONUP:
      tracking_ = pressed_ = false;
      break;
  }
  return 0;
}

// --- ColourList ---

ColourList::~ColourList() = default;

bool ColourList::Create(HWND parent, int id, DWORD style, const RECT& place, bool horizontalExtent) {
  extentOption_ = horizontalExtent;
  if (extentOption_) style |= WS_HSCROLL;
  window_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"", WS_CHILD | style, place.left, place.top, place.right - place.left, place.bottom - place.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ModuleInstance(), nullptr);
  if (!window_) return false;
  // A provisional width that lets the list scroll before any text has been measured.
  if (extentOption_) SendMessageA(window_, LB_SETHORIZONTALEXTENT, kStartExtent, 0);
  return true;
}

void ColourList::SetColours(COLORREF text, COLORREF background) {
  text_ = text;
  // Compares before background_ is overwritten. The brush thus belongs to the current colour or is
  // absent, and OnColour makes it when first needed.
  if (background != background_) brush_.reset();
  background_ = background;
  if (window_) InvalidateRect(window_, nullptr, TRUE);
}

HBRUSH ColourList::OnColour(HDC dc) {
  const bool hasBackground = !(background_ & kNoColor);
  if (!brush_ && hasBackground) brush_.reset(CreateSolidBrush(background_));
  if (hasBackground) SetBkColor(dc, background_);
  if (!(text_ & kNoColor)) SetTextColor(dc, text_);
  // Without a background of its own the list gets the system's window brush, which must not be
  // deleted.
  return brush_ ? brush_.get() : GetSysColorBrush(COLOR_WINDOW);
}

int ColourList::AddString(std::string_view text, LPARAM data) {
  const std::string item(text);
  const LRESULT at = tsl::AddListText(window_, item.c_str());
  // The position is where sorting placed the item and may shift with later additions, but the data
  // stays with its item.
  if (at >= 0) SendMessageA(window_, LB_SETITEMDATA, static_cast<WPARAM>(at), data);
  if (extentOption_) {
    const int width = TextWidth(window_, text) + kExtentMargin;
    // The width only grows, so a shorter text cannot cut off a longer one: 150 pixels of text give
    // 157, and a later 90 changes nothing.
    if (width > widest_) {
      widest_ = width;
      SendMessageA(window_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest_), 0);
    }
  }
  return static_cast<int>(at);
}

void ColourList::FitExtent() {
  if (!extentOption_) return;
  const LRESULT count = SendMessageA(window_, LB_GETCOUNT, 0, 0);
  // Measures each item again with the list's present font, for instance after a larger one was
  // set. A smaller font does not reduce widest_; only Reset does.
  for (LRESULT i = 0; i < count; ++i) {
    const std::string text = tsl::ListItemText(window_, static_cast<int>(i));
    if (text.empty()) continue;
    const int width = TextWidth(window_, text) + kExtentMargin;
    if (width > widest_) widest_ = width;
  }
  if (widest_ > 0) SendMessageA(window_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest_), 0);
}

void ColourList::Reset() {
  SendMessageA(window_, LB_RESETCONTENT, 0, 0);
  SendMessageA(window_, LB_SETHORIZONTALEXTENT, 0, 0);
  // Forgotten with the items, so the next text added sets the width afresh.
  widest_ = 0;
}

}  // namespace qrtoc

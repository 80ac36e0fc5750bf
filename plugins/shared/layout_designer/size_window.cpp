// The size window and its child. The child is clamped onto the screen
// whenever the author moves or sizes it, and whenever the page sets a
// rectangle; the page is told of every change the author makes.
#include "plugins/shared/layout_designer/size_window.h"

#include <cstring>
#include <new>

#include "common/controls/control_class.h"
#include "common/controls/control_paint.h"
#include "common/imaging/image_files.h"
#include "common/win/handles.h"
#include "plugins/shared/layout_designer/layout_geometry.h"
#include "plugins/shared/layout_designer/layout_internal.h"
#include "plugins/shared/layout_designer/viewer_drawing.h"
#include "common/controls/drawn_text.h"
#include "common/text/text_encoding.h"

namespace tsldesigner {

namespace {

// The child's hand-made frame. OnChildCalcSize, ChildHitTest and PaintChildCaption all build on
// these numbers, so the client area, the clicks and the drawing stay in step.
constexpr int kCaption = 8;
constexpr int kBorder = 3;
// How far a diagonal grip reaches along an edge. It is longer than the border is thick, which
// makes the corners easier to catch.
constexpr int kCorner = 5;
constexpr COLORREF kScreen = RGB(0, 128, 0);
constexpr COLORREF kBezel = RGB(128, 128, 0);

// Made in WM_NCCREATE and deleted in WM_NCDESTROY. The outer size is worked out in the first and
// applied in WM_CREATE.
struct SizeWindowState {
  HINSTANCE module;
  int outerWidth;
  int outerHeight;
};

struct ChildState {
  HINSTANCE module;
  // The last rectangle the child settled on while not maximized. GetRect answers with it while the
  // child fills the screen.
  ScreenRect accepted;
  // Set while SetRect moves the child, so that the page is not told of changes it made itself.
  bool settingFromOutside;
  // False until the size window has finished creating the child; moves during the creation are not
  // reported.
  bool ready;
  COLORREF background;
  int position;
  int repeat;
  char picture[260];
  char title[260];
  // The picture drawn at the child's colour, made at the first paint.
  tsl::BitmapHandle thumbnail;
};

template <typename T>
T* StateOf(HWND window) {
  // Null before WM_NCCREATE and after WM_NCDESTROY. Windows sends a sizing window WM_GETMINMAXINFO
  // even before WM_NCCREATE, so handlers that can run that early must do without the state.
  return reinterpret_cast<T*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

HWND ChildOf(HWND sizeWindow) { return GetWindow(sizeWindow, GW_CHILD); }

// The bezel is non-client area, so the client area is exactly the miniature screen, and its right
// and bottom are its width and height.
SIZE ScreenOf(HWND sizeWindow) {
  RECT client{};
  GetClientRect(sizeWindow, &client);
  return {client.right, client.bottom};
}

ScreenRect CurrentRect(HWND child) {
  RECT place{};
  GetWindowRect(child, &place);
  // The result is in the size window's client coordinates, the same ones ClampChildRect and
  // MoveWindow use.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&place), 2);
  return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

void Notify(HWND child) {
  HWND sizeWindow = GetParent(child);
  // The page hears this as a WM_COMMAND from the size window, with that window's id and handle.
  // The child itself stays hidden from the page.
  SendMessageA(GetParent(sizeWindow), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(sizeWindow), SIZEWN_CHANGED), reinterpret_cast<LPARAM>(sizeWindow));
}

// --- the child ---------------------------------------------------------

void PaintChildCaption(HWND child) {
  ChildState* state = StateOf<ChildState>(child);
  if (!state) return;
  const tsl::WindowDc whole(child, tsl::WindowDc::Area::Whole);
  HDC dc = whole.get();
  if (!dc) return;
  RECT window{};
  GetWindowRect(child, &window);
  OffsetRect(&window, -window.left, -window.top);
  const bool maximized = IsZoomed(child) != FALSE;
  if (!maximized) {
    RECT edge = window;
    FillSolid(dc, RECT{edge.left, edge.top, edge.right, edge.top + kBorder}, GetSysColor(COLOR_BTNFACE));
    FillSolid(dc, RECT{edge.left, edge.bottom - kBorder, edge.right, edge.bottom}, GetSysColor(COLOR_BTNFACE));
    FillSolid(dc, RECT{edge.left, edge.top, edge.left + kBorder, edge.bottom}, GetSysColor(COLOR_BTNFACE));
    FillSolid(dc, RECT{edge.right - kBorder, edge.top, edge.right, edge.bottom}, GetSysColor(COLOR_BTNFACE));
    DrawRaisedEdge(dc, &edge);
    // The caption is laid out inside the border. A maximized child skips this block, and its
    // caption starts at the window's very edge.
    InflateRect(&window, -kBorder, -kBorder);
  }
  const RECT caption{window.left, window.top, window.right, window.top + kCaption};
  FillSolid(dc, caption, GetSysColor(COLOR_ACTIVECAPTION));
  // Each call answers where its bitmap ends, and the title is then centred in the room left
  // between the two.
  const int left = DrawAlignedBitmap(dc, state->module, IDB_SIZE_SYSMENU, caption, false);
  const int right = DrawAlignedBitmap(dc, state->module,
                                      maximized ? IDB_SIZE_BUTTONS_MAXIMIZED : IDB_SIZE_BUTTONS,
                                      caption, true);
  {
    const tsl::FontHandle font(CreateFontA(7, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                           DEFAULT_PITCH, "Small Fonts"));
    // Declared after the font and so destroyed before it: the font is out of the DC by the time it
    // is deleted.
    const tsl::SelectedObject selected(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    RECT text{left, caption.top, right, caption.bottom};
    tsl::DrawTextUtf8(dc, state->title, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

LRESULT ChildHitTest(HWND child, LPARAM lParam) {
  // Hit tests come in screen coordinates, which are negative on a monitor to the left of or above
  // the primary one, so the sign must survive.
  POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  RECT window{};
  GetWindowRect(child, &window);
  if (!PtInRect(&window, point)) return HTNOWHERE;
  const bool maximized = IsZoomed(child) != FALSE;
  const int border = maximized ? 0 : kBorder;
  const int x = point.x - window.left, y = point.y - window.top;
  const int width = window.right - window.left, height = window.bottom - window.top;
  if (!maximized) {
    const bool left = x < border, right = x >= width - border;
    const bool top = y < border, bottom = y >= height - border;
    const bool nearLeft = x < kCorner, nearRight = x >= width - kCorner;
    const bool nearTop = y < kCorner, nearBottom = y >= height - kCorner;
    // Only points on the 3-pixel border count here; nearness to a corner merely turns an edge into
    // a diagonal. At x 1, y 4 the answer is top left, at x 1, y 6 it is left, and x 4, y 4 is
    // already inside the caption.
    if (left || right || top || bottom) {
      if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
      if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
      if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
      if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
      if (left) return HTLEFT;
      if (right) return HTRIGHT;
      return top ? HTTOP : HTBOTTOM;
    }
  }
  if (y < border + kCaption) {
    // Measured from the caption's right end. In a child 80 wide, x 70 leaves 7 and hits the
    // maximize button, x 60 leaves 17 and hits the minimize button, and x 50 leaves 27 and is
    // plain caption for dragging.
    const int fromRight = width - border - x;
    if (fromRight <= 12) return HTMAXBUTTON;
    if (fromRight <= 21) return HTMINBUTTON;
    // The system menu's picture is reported as client area, so a press there starts neither a drag
    // nor the window's menu.
    if (x - border < 8) return HTCLIENT;
    return HTCAPTION;
  }
  return HTCLIENT;
}

void PaintChild(HWND child) {
  ChildState* state = StateOf<ChildState>(child);
  const tsl::PaintDc paint(child);
  HDC dc = paint.get();
  RECT client{};
  GetClientRect(child, &client);
  FillSolid(dc, client, state ? state->background : GetSysColor(COLOR_WINDOW));
  if (state && state->picture[0]) {
    // Made once and kept until the colour or the picture changes. If making it fails, the next
    // paint tries again, and until then the child shows its plain colour.
    if (!state->thumbnail) state->thumbnail.reset(CreateImageThumbnail(child, state->picture, state->background));
    if (state->thumbnail)
      DrawBackgroundBitmap(dc, &client, state->thumbnail.get(), state->position, state->repeat);
  }
}

// The author moved or sized the child (step 6 of the size window's rules).
void ChildMoved(HWND child) {
  ChildState* state = StateOf<ChildState>(child);
  // WM_WINDOWPOSCHANGED arrives for every move, whoever caused it. Those from the creation, from
  // SetRect and from a minimized child, whose place means nothing to the page, stop here.
  if (!state || !state->ready || state->settingFromOutside || IsIconic(child)) return;
  // The accepted rectangle is left alone, so the one from before maximizing is still there for
  // GetRect.
  if (IsZoomed(child)) {
    Notify(child);
    return;
  }
  ScreenRect rect = CurrentRect(child);
  const SIZE screen = ScreenOf(GetParent(child));
  if (ClampChildRect(&rect, screen.cx, screen.cy)) {
    // MoveWindow brings WM_WINDOWPOSCHANGED straight back into this function. On a screen 210
    // wide, a child of 80 dragged to 150 is moved to 130; the inner call finds nothing left to
    // clamp and notifies, so the page hears of the corrected place and not of the one in between.
    MoveWindow(child, rect.x, rect.y, rect.width, rect.height, TRUE);
  } else {
    Notify(child);
  }
  state->accepted = rect;
}

// Either output may be null. The maximized flag is written even when no rectangle is wanted, but 1
// is answered only when the four values were filled in.
LRESULT GetRect(HWND child, int* maximizedOut, int* rect) {
  ChildState* state = StateOf<ChildState>(child);
  const bool maximized = IsZoomed(child) != FALSE;
  if (maximizedOut) *maximizedOut = maximized ? 1 : 0;
  if (!rect || !state) return 0;
  const ScreenRect r = maximized ? state->accepted : CurrentRect(child);
  rect[0] = r.x;
  rect[1] = r.y;
  rect[2] = r.width;
  rect[3] = r.height;
  return 1;
}

// The values go in and come out: the caller gets back the rectangle after clamping. On a screen of
// 210 x 158, {0, 0, 500, 20} becomes {0, 128, 210, 30}, as a child raised to the smallest height
// is set against the bottom edge.
LRESULT SetRect(HWND child, bool maximize, int* values) {
  ChildState* state = StateOf<ChildState>(child);
  if (!state || !values) return 0;
  ScreenRect rect{values[0], values[1], values[2], values[3]};
  const SIZE screen = ScreenOf(GetParent(child));
  ClampChildRect(&rect, screen.cx, screen.cy);
  values[0] = rect.x;
  values[1] = rect.y;
  values[2] = rect.width;
  values[3] = rect.height;
  // Raised before the first move and lowered after the last, since each call between sends
  // WM_WINDOWPOSCHANGED and would otherwise reach Notify.
  state->settingFromOutside = true;
  // The child goes back to its normal state first, so that the move below sets its normal place
  // and not the size of a maximized or minimized window.
  if (IsZoomed(child) || IsIconic(child)) ShowWindow(child, SW_RESTORE);
  if (maximize) {
    // The place is set before maximizing, because that is where the child returns when it is
    // restored. The move is spared if the rectangle is the accepted one.
    if (!(rect == state->accepted)) MoveWindow(child, rect.x, rect.y, rect.width, rect.height, TRUE);
    ShowWindow(child, SW_MAXIMIZE);
  } else {
    MoveWindow(child, rect.x, rect.y, rect.width, rect.height, TRUE);
  }
  // Kept even when the child was maximized, so that GetRect gives back the rectangle asked for
  // here.
  state->accepted = rect;
  state->settingFromOutside = false;
  return 1;
}

BOOL OnChildCreate(HWND child, const CREATESTRUCTA& create) {
  // The braces zero the state: title and picture start empty, there is no thumbnail, and ready is
  // false.
  auto* fresh = new (std::nothrow) ChildState{};
  // FALSE as the answer to WM_NCCREATE makes the creation fail, and the size window's own creation
  // fails with it.
  if (!fresh) return FALSE;
  fresh->module = create.hInstance;
  fresh->background = GetSysColor(COLOR_WINDOW);
  SetWindowLongPtrA(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(fresh));
  return TRUE;
}

void OnChildDestroy(HWND child, ChildState* state) {
  // WM_NCDESTROY is the last message a window gets, so nothing needs the state after this.
  // Deleting it also releases the thumbnail.
  delete state;
  SetWindowLongPtrA(child, GWLP_USERDATA, 0);
}

// A maximized child has no border: it fills the screen.
void OnChildCalcSize(HWND child, RECT* rect) {
  const int border = IsZoomed(child) ? 0 : kBorder;
  // A child of 80 x 120 keeps a client area of 74 x 106: 3 pixels go at the left, right and
  // bottom, 11 at the top.
  ApplyInsets(rect, {border, border + kCaption, border, border});
}

// Buttons of the caption: the child is maximized and minimized by hand,
// as it draws its caption itself. Answers whether the click was taken.
bool OnChildCaptionClick(HWND child, WPARAM hit) {
  // The hit codes are those ChildHitTest gave. A click taken here does not go on to
  // DefWindowProcA, which would track and draw the standard buttons over the small ones.
  if (hit == HTMAXBUTTON) {
    ShowWindow(child, IsZoomed(child) ? SW_RESTORE : SW_MAXIMIZE);
    return true;
  }
  if (hit == HTMINBUTTON) {
    ShowWindow(child, IsIconic(child) ? SW_RESTORE : SW_MINIMIZE);
    return true;
  }
  return false;
}

void OnSetTitle(HWND child, ChildState* state, const char* title) {
  // Null counts as an empty title. Longer titles are cut to 259 bytes and a terminator.
  lstrcpynA(state->title, title ? title : "", sizeof state->title);
  PaintChildCaption(child);
}

LRESULT OnGetTitle(const ChildState* state, char* out, int size) {
  // The size counts the terminator. The answer is the length really copied, without it.
  if (!state || !out || size <= 0) return 0;
  lstrcpynA(out, state->title, size);
  return lstrlenA(out);
}

void OnChildMinMaxInfo(HWND child, MINMAXINFO* info) {
  const SIZE screen = ScreenOf(GetParent(child));
  // Dragging by the mouse is limited up front to what ClampChildRect accepts in size; the place is
  // corrected afterwards in ChildMoved. Maximized, the child covers exactly the screen from its
  // corner.
  info->ptMinTrackSize = {kSmallestChild, kSmallestChild};
  info->ptMaxTrackSize = {screen.cx, screen.cy};
  info->ptMaxSize = {screen.cx, screen.cy};
  info->ptMaxPosition = {0, 0};
}

// A new colour or picture: the thumbnail is made anew at the next paint.
void OnSetColor(HWND child, ChildState* state, COLORREF color) {
  state->background = color;
  // The colour is drawn into the thumbnail, so a new colour makes the old one useless even though
  // the picture is the same.
  state->thumbnail.reset();
  InvalidateRect(child, nullptr, TRUE);
}

void OnSetPicture(HWND child, ChildState* state, int position, int repeat, const char* path) {
  state->position = position;
  state->repeat = repeat;
  lstrcpynA(state->picture, path ? path : "", sizeof state->picture);
  state->thumbnail.reset();
  InvalidateRect(child, nullptr, TRUE);
}

// The messages' parameters are cast here once; the handlers take them typed.
LRESULT CALLBACK ChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  ChildState* state = StateOf<ChildState>(child);
  switch (message) {
    case WM_NCCREATE:
      return OnChildCreate(child, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_NCDESTROY:
      OnChildDestroy(child, state);
      return 0;
    case WM_NCCALCSIZE:
      OnChildCalcSize(child, NonClientRect(wParam, lParam));
      return 0;
    case WM_NCPAINT:
      PaintChildCaption(child);
      return 0;
    case WM_NCACTIVATE:
      // DefWindowProcA would paint a standard caption here, so the child paints its own and
      // answers TRUE to let the change of activation go on.
      PaintChildCaption(child);
      return TRUE;
    case WM_NCHITTEST:
      return ChildHitTest(child, lParam);
    case WM_NCLBUTTONDOWN:
      if (OnChildCaptionClick(child, wParam)) return 0;
      return DefWindowProcA(child, message, wParam, lParam);
    case WM_SETTEXT:
      if (state) OnSetTitle(child, state, reinterpret_cast<const char*>(lParam));
      return TRUE;
    case WM_GETTEXT:
      return OnGetTitle(state, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return state ? lstrlenA(state->title) : 0;
    case WM_GETMINMAXINFO:
      OnChildMinMaxInfo(child, reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintChild(child);
      return 0;
    case WM_WINDOWPOSCHANGED:
      // The default handling comes first, as it sends WM_SIZE and WM_MOVE; ChildMoved then works
      // on the settled window and may move it again.
      DefWindowProcA(child, message, wParam, lParam);
      ChildMoved(child);
      return 0;
    case SIZEWM_SETCOLOR:
      if (state) OnSetColor(child, state, static_cast<COLORREF>(lParam));
      return 0;
    case SIZEWM_SETPICTURE:
      // Position and repeat share wParam, the position in the low word and the repeat in the high
      // one.
      if (state) OnSetPicture(child, state, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<const char*>(lParam));
      return 0;
    case SIZEWM_GETRECT:
      return GetRect(child, reinterpret_cast<int*>(wParam), reinterpret_cast<int*>(lParam));
    case SIZEWM_SETRECT:
      return SetRect(child, wParam != 0, reinterpret_cast<int*>(lParam));
    default:
      return DefWindowProcA(child, message, wParam, lParam);
  }
}

// --- the monitor -------------------------------------------------------

void PaintMonitor(HWND window) {
  SizeWindowState* state = StateOf<SizeWindowState>(window);
  if (!state) return;
  const tsl::WindowDc whole(window, tsl::WindowDc::Area::Whole);
  HDC dc = whole.get();
  if (!dc) return;
  RECT outer{};
  GetWindowRect(window, &outer);
  // The DC's origin is the window's corner, so everything below is measured from 0, 0.
  OffsetRect(&outer, -outer.left, -outer.top);
  const int width = outer.right, height = outer.bottom;
  // The first row below the screen: 169 for a height of 200.
  const int screenBottom = height - kBezelBottom;
  FillSolid(dc, outer, GetSysColor(COLOR_BTNFACE));
  // The body with its bezel, the screen's bevel, the stand and its foot.
  {
    const tsl::BrushHandle bezel(CreateSolidBrush(kBezel));
    const tsl::SelectedObject brush(dc, bezel.get());
    const tsl::SelectedObject pen(dc, GetStockObject(BLACK_PEN));
    RoundRect(dc, 0, 0, width, screenBottom + 8, 8, 8);
    // The GDI shapes leave out their right and bottom edge. The body's last row is therefore
    // screenBottom + 7, where the stand begins, and the stand's last row is height - 8, where the
    // foot begins, so the outlines share a row and leave no gap.
    Rectangle(dc, (width - 41) / 2, screenBottom + 7, (width + 41) / 2, height - 7);
    Rectangle(dc, 21, height - 8, width - 20, height - 1);
  }
  // The bevel lies two pixels outside the screen on each side, on the bezel, so it takes nothing
  // from the client area.
  RECT bevel{kBezelSide - 2, kBezelSide - 2, width - kBezelSide + 2, screenBottom + 2};
  DrawSunkenEdge(dc, &bevel);
  DrawLine(dc, bevel.left, bevel.top, bevel.right, bevel.top, RGB(0, 0, 0));
  // A small red light, 4 x 3, on the bezel below the screen's right end.
  FillSolid(dc, RECT{width - 18, screenBottom + 3, width - 14, screenBottom + 6}, RGB(255, 0, 0));
  const RECT foot{21, height - 8, width - 20, height - 1};
  // The rounded ends lie over the foot's two sides; pixels in the key colour let what is below
  // show through.
  DrawAlignedBitmap(dc, state->module, IDB_SIZE_FOOT_LEFT, foot, false, kMagentaKey);
  DrawAlignedBitmap(dc, state->module, IDB_SIZE_FOOT_RIGHT, foot, true, kMagentaKey);
}

BOOL OnSizeWindowCreate(HWND window, const CREATESTRUCTA& create) {
  auto* fresh = new (std::nothrow) SizeWindowState{};
  if (!fresh) return FALSE;
  // Worked out from the size asked for. The window still has that size here and takes the new one
  // in WM_CREATE.
  const SIZE outer = SizeWindowOuter(create.cx, create.cy);
  fresh->module = create.hInstance;
  fresh->outerWidth = outer.cx;
  fresh->outerHeight = outer.cy;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(fresh));
  return TRUE;
}

// The monitor takes its outer size centred on the place it was given, and
// gets its child at the size window's first rectangle.
LRESULT OnSizeWindowCreated(HWND window, const SizeWindowState& state, const CREATESTRUCTA& create) {
  // With 300 x 200 asked for, the outer size is 232 x 200 and the monitor moves 34 to the right,
  // leaving equal room at both sides.
  MoveWindow(window, create.x + (create.cx - state.outerWidth) / 2, create.y + (create.cy - state.outerHeight) / 2,
             state.outerWidth, state.outerHeight, FALSE);
  HWND child = CreateWindowExW(0, tsl::WideText(DD_SIZEWINDOWCHILD_CLASS).c_str(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 10, 10, 80, 120, window, nullptr, create.hInstance, nullptr);
  // An answer of -1 to WM_CREATE destroys the window, so a size window never lives on without its
  // child.
  if (!child) return -1;
  if (ChildState* childState = StateOf<ChildState>(child)) {
    // These are the numbers the child was created with. Only now does ready let its moves through
    // to the page.
    childState->accepted = {10, 10, 80, 120};
    childState->ready = true;
  }
  return 0;
}

void OnSizeWindowDestroy(HWND window, SizeWindowState* state) {
  // The child is destroyed before its parent's WM_NCDESTROY and has freed its own state by then.
  delete state;
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
}

void OnEraseScreen(HWND window, HDC dc) {
  RECT client{};
  GetClientRect(window, &client);
  FillSolid(dc, client, kScreen);
}

// The messages' parameters are cast here once; the handlers take them typed.
LRESULT CALLBACK SizeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SizeWindowState* state = StateOf<SizeWindowState>(window);
  switch (message) {
    case WM_NCCREATE:
      // Stopping here when there is no state is what lets WM_CREATE use the pointer unchecked.
      if (!OnSizeWindowCreate(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam))) return FALSE;
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_CREATE:
      return OnSizeWindowCreated(window, *state, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_NCDESTROY:
      OnSizeWindowDestroy(window, state);
      return 0;
    case WM_NCCALCSIZE:
      ApplyInsets(NonClientRect(wParam, lParam), {kBezelSide, kBezelSide, kBezelSide, kBezelBottom});
      return 0;
    case WM_NCPAINT:
      PaintMonitor(window);
      return 0;
    case WM_ERASEBKGND:
      OnEraseScreen(window, reinterpret_cast<HDC>(wParam));
      return 1;
    // The page talks to the size window alone; title, colour, picture and rectangle are passed
    // through to the child, and its answer is passed back. Without a child the answer is 0.
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case SIZEWM_SETCOLOR:
    case SIZEWM_SETPICTURE:
    case SIZEWM_GETRECT:
    case SIZEWM_SETRECT:
      // The child holds what these set and answer.
      if (HWND child = ChildOf(window)) {
        // Disabling a parent does not disable its child's own state, so the child is switched
        // along with it.
        if (message == WM_ENABLE) EnableWindow(child, static_cast<BOOL>(wParam));
        else return SendMessageA(child, message, wParam, lParam);
      }
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

bool RegisterSizeWindowClasses(HINSTANCE instance, BOOL global) {
  WNDCLASSEXA window{};
  window.cbSize = sizeof(window);
  // With the global flag, other modules in the process can create the window by its class name.
  window.style = CS_PARENTDC | CS_HREDRAW | CS_VREDRAW | (global ? CS_GLOBALCLASS : 0);
  window.lpfnWndProc = SizeWindowProc;
  window.hInstance = instance;
  window.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window.lpszClassName = DD_SIZEWINDOW_CLASS;
  // The result is kept for the end, so the child's class is registered even if this one failed.
  const bool outer = RegisterWindowClass(window) != 0;
  // Added after the first registration, so only the child's class gets double clicks. The other
  // fields are shared by both.
  window.style |= CS_DBLCLKS;
  window.lpfnWndProc = ChildProc;
  window.lpszClassName = DD_SIZEWINDOWCHILD_CLASS;
  return RegisterWindowClass(window) != 0 && outer;
}

void UnregisterSizeWindowClasses(HINSTANCE instance) {
  // Both windows must be gone by now, as a class in use is not unregistered.
  UnregisterClassA(DD_SIZEWINDOWCHILD_CLASS, instance);
  UnregisterClassA(DD_SIZEWINDOW_CLASS, instance);
}

}  // namespace tsldesigner

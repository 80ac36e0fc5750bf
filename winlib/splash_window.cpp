/*
 * Shows a bitmap as a window that closes itself. Creation loads the bitmap, stores it in the
 * window's extra bytes, sizes the window to it and starts a timer; painting reads it back from
 * there, and destruction frees it. The class must be registered before a window is made, because
 * its extra bytes are what holds the bitmap.
 */
#include "winlib/splash_window.h"

#include <string>

#include "common/controls/control_class.h"
#include "common/settings/module_version.h"
#include "common/win/handles.h"
#include "common/controls/drawn_text.h"

namespace winlib {

namespace {

constexpr UINT_PTR kCloseTimer = 100;
constexpr UINT kShowMs = 3000;

HBITMAP BitmapOf(HWND window) { return reinterpret_cast<HBITMAP>(GetWindowLongPtrA(window, 0)); }

void OnCreate(HWND window, const CREATESTRUCTA* create) {
  // The creation parameter is a number carried in a pointer, not an address, so it is converted
  // and never followed.
  const auto id = static_cast<WORD>(reinterpret_cast<UINT_PTR>(create->lpCreateParams));
  HBITMAP bitmap = LoadBitmapA(create->hInstance, MAKEINTRESOURCEA(id));
  SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(bitmap));
  BITMAP size{};
  // If the bitmap cannot be loaded the size stays zero: the window has no area, and the timer
  // still ends it.
  if (bitmap) GetObjectA(bitmap, sizeof(size), &size);
  RECT area;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  // Adding the work area's left and top keeps the window clear of a taskbar there. With an area
  // from 0 to 1920 and a 600 wide bitmap, left is (1920 - 600) / 2 = 660.
  SetWindowPos(window, HWND_TOPMOST, area.left + (area.right - area.left - size.bmWidth) / 2,
               area.top + (area.bottom - area.top - size.bmHeight) / 2, size.bmWidth, size.bmHeight,
               SWP_NOACTIVATE);
  SetTimer(window, kCloseTimer, kShowMs, nullptr);
}

void OnPaint(HWND window) {
  const tsl::PaintDc paint(window);
  const HDC dc = paint.get();
  RECT client;
  GetClientRect(window, &client);
  // Picture and text are put together in memory and copied once at the end, so the picture never
  // shows without its text.
  MemoryPicture canvas(dc, client.right, client.bottom);
  const HDC memory = canvas.dc();
  if (HBITMAP bitmap = BitmapOf(window)) {
    const tsl::MemoryDc source(CreateCompatibleDC(dc));
    const tsl::SelectedObject selected(source.get(), bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, source.get(), 0, 0, SRCCOPY);
  }
  char text[256] = "";
  ReadGeneratorText(reinterpret_cast<HMODULE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)), text, sizeof(text));
  if (*text) {
    const tsl::FontHandle font(CreateFontA(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                           "Arial"));
    // Declared after the font, so it is destroyed first, before the font goes.
    const tsl::SelectedObject selected(memory, font.get());
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(255, 156, 0));
    RECT place = {0, 0, client.right - kSplashTextInset, client.bottom - kSplashTextInset};
    // DT_BOTTOM takes effect only together with DT_SINGLELINE.
    tsl::DrawTextUtf8(memory, text, &place, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
  }
  canvas.CopyTo(dc, 0, 0);
}

}  // namespace

LRESULT CALLBACK SplashWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
      return 0;
    case WM_PAINT:
      OnPaint(window);
      return 0;
    case WM_TIMER:
      // Closing by timer or by click both go through WM_DESTROY, where the clean-up is.
      if (wParam == kCloseTimer) DestroyWindow(window);
      return 0;
    case WM_LBUTTONDOWN:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY: {
      KillTimer(window, kCloseTimer);
      // The bitmap the window kept in its extra bytes goes with it.
      const tsl::BitmapHandle bitmap(BitmapOf(window));
      // Clears the stored handle, so that a later BitmapOf finds null; the bitmap itself goes at
      // the end of this block.
      SetWindowLongPtrA(window, 0, 0);
      return 0;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool RegisterSplashClass(HINSTANCE module) {
  WNDCLASSEXA splash{};
  splash.cbSize = sizeof(splash);
  splash.style = CS_HREDRAW | CS_VREDRAW;
  splash.lpfnWndProc = SplashWindowProc;
  // Room for the one handle kept at offset 0; without it the bitmap could not be stored.
  splash.cbWndExtra = sizeof(LONG_PTR);
  splash.hInstance = module;
  splash.hCursor = LoadCursor(nullptr, IDC_ARROW);
  splash.lpszClassName = DD_SPLASH_CLASS;
  return RegisterWindowClass(splash) != 0;
}

// Windows refuses this while a window of the class still exists.
void UnregisterSplashClass(HINSTANCE module) { UnregisterClassA(DD_SPLASH_CLASS, module); }

}  // namespace winlib

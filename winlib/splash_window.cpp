#include "winlib/splash_window.h"

#include <string>

#include "common/controls/control_class.h"
#include "common/settings/module_version.h"

namespace winlib {

namespace {

constexpr UINT_PTR kCloseTimer = 100;
constexpr UINT kShowMs = 3000;

HBITMAP BitmapOf(HWND window) { return reinterpret_cast<HBITMAP>(GetWindowLongPtrA(window, 0)); }

void OnCreate(HWND window, const CREATESTRUCTA* create) {
  const auto id = static_cast<WORD>(reinterpret_cast<UINT_PTR>(create->lpCreateParams));
  HBITMAP bitmap = LoadBitmapA(create->hInstance, MAKEINTRESOURCEA(id));
  SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(bitmap));
  BITMAP size{};
  if (bitmap) GetObjectA(bitmap, sizeof(size), &size);
  RECT area;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  SetWindowPos(window, HWND_TOPMOST, area.left + (area.right - area.left - size.bmWidth) / 2,
               area.top + (area.bottom - area.top - size.bmHeight) / 2, size.bmWidth, size.bmHeight,
               SWP_NOACTIVATE);
  SetTimer(window, kCloseTimer, kShowMs, nullptr);
}

void OnPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP canvas = CreateCompatibleBitmap(dc, client.right, client.bottom);
  HGDIOBJ oldCanvas = SelectObject(memory, canvas);
  if (HBITMAP bitmap = BitmapOf(window)) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
  }
  char text[256] = "";
  ReadGeneratorText(reinterpret_cast<HMODULE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)), text, sizeof(text));
  if (*text) {
    HFONT font = CreateFontA(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    HGDIOBJ oldFont = SelectObject(memory, font);
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(255, 156, 0));
    RECT place = {0, 0, client.right - kSplashTextInset, client.bottom - kSplashTextInset};
    DrawTextA(memory, text, -1, &place, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    SelectObject(memory, oldFont);
    DeleteObject(font);
  }
  BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, oldCanvas);
  DeleteObject(canvas);
  DeleteDC(memory);
  EndPaint(window, &paint);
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
      if (wParam == kCloseTimer) DestroyWindow(window);
      return 0;
    case WM_LBUTTONDOWN:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      KillTimer(window, kCloseTimer);
      if (HBITMAP bitmap = BitmapOf(window)) DeleteObject(bitmap);
      SetWindowLongPtrA(window, 0, 0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool RegisterSplashClass(HINSTANCE module) {
  WNDCLASSEXA splash{};
  splash.cbSize = sizeof(splash);
  splash.style = CS_HREDRAW | CS_VREDRAW;
  splash.lpfnWndProc = SplashWindowProc;
  splash.cbWndExtra = sizeof(LONG_PTR);
  splash.hInstance = module;
  splash.hCursor = LoadCursor(nullptr, IDC_ARROW);
  splash.lpszClassName = DD_SPLASH_CLASS;
  return RegisterWindowClass(splash) != 0;
}

void UnregisterSplashClass(HINSTANCE module) { UnregisterClassA(DD_SPLASH_CLASS, module); }

}  // namespace winlib

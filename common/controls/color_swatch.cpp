// DD_COLOR256: a swatch that shows one colour and draws nothing else.
#include "common/controls/color_controls.h"
#include "common/controls/control_class.h"
#include "common/win/handles.h"

namespace {

constexpr char kClassName[] = "DD_COLOR256";
constexpr int kColorLong = 0;
// Second of the two LONGs that the registration reserves; another field needs a larger extra size
// there.
constexpr int kSetFlagLong = sizeof(LONG);

LRESULT CALLBACK Color256Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SetWindowLongA(window, kColorLong, static_cast<LONG>(GetSysColor(COLOR_WINDOW)));
      SetWindowLongA(window, kSetFlagLong, 0);
      return 0;
    case COLOR256M_SETCOLOR:
      // Zero in wParam makes the swatch show the system's window colour, although the colour in
      // lParam is stored all the same.
      SetWindowLongA(window, kSetFlagLong, static_cast<LONG>(wParam));
      SetWindowLongA(window, kColorLong, static_cast<LONG>(lParam));
      // The erase flag must be TRUE, as the colour is drawn only in WM_ERASEBKGND. UpdateWindow
      // then sends WM_PAINT at once, so the new colour shows before the sender continues.
      InvalidateRect(window, nullptr, TRUE);
      UpdateWindow(window);
      return 0;
    case COLOR256M_GETCOLOR:
      // Answers the stored value, which differs from the colour on screen while the flag is zero
      // or the value is kNoColor.
      return static_cast<COLORREF>(GetWindowLongA(window, kColorLong));
    case WM_ERASEBKGND: {
      COLORREF color = static_cast<COLORREF>(GetWindowLongA(window, kColorLong));
      // The substitute is read from the system at each erase, so an unset swatch follows a change
      // of the window colour instead of keeping the one stored at creation.
      if (GetWindowLongA(window, kSetFlagLong) == 0 || color == kNoColor)
        color = GetSysColor(COLOR_WINDOW);
      RECT client;
      GetClientRect(window, &client);
      const tsl::BrushHandle brush(CreateSolidBrush(color));
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush.get());
      return 1;
    }
    case WM_PAINT: {
      // The swatch is all ground: painting only validates.
      const tsl::PaintDc paint(window);
      return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

ATOM TSL_API RegisterColor256Class(HINSTANCE instance, BOOL global) {
  return RegisterControlClassAtom(instance, kClassName, Color256Proc, CS_PARENTDC | CS_HREDRAW | CS_VREDRAW | (global ? CS_GLOBALCLASS : 0), 2 * sizeof(LONG), nullptr);
}

void TSL_API UnregisterColor256Class(HINSTANCE instance) { UnregisterClassA(kClassName, instance); }

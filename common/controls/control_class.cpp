#include "common/controls/control_class.h"

#include <commctrl.h>

namespace {

ATOM RegisterWithExtra(HINSTANCE instance, const char* name, WNDPROC proc, UINT style, int extraBytes,
                       HCURSOR cursor, HBRUSH background) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSA wc{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extraBytes;
  wc.hInstance = instance;
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassA(&wc);
}

}  // namespace

bool RegisterControlClass(HINSTANCE instance, const char* name, WNDPROC proc, UINT style, HCURSOR cursor,
                          HBRUSH background) {
  return RegisterWithExtra(instance, name, proc, style, sizeof(void*), cursor, background) != 0;
}

ATOM RegisterControlClassAtom(HINSTANCE instance, const char* name, WNDPROC proc, UINT style, int extraBytes,
                              HBRUSH background) {
  return RegisterWithExtra(instance, name, proc, style, extraBytes,
                           LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)), background);
}

MemoryPicture::MemoryPicture(HDC target, int width, int height)
    : dc_(CreateCompatibleDC(target)),
      bitmap_(CreateCompatibleBitmap(target, width, height)),
      old_(SelectObject(dc_, bitmap_)),
      width_(width),
      height_(height) {}

MemoryPicture::~MemoryPicture() {
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void MemoryPicture::CopyTo(HDC target, int x, int y) const {
  BitBlt(target, x, y, width_, height_, dc_, 0, 0, SRCCOPY);
}

ATOM RegisterDialogClassCopy(HINSTANCE instance, const char* name, HICON icon, const char* menu) {
  WNDCLASSEXA dialogClass{};
  dialogClass.cbSize = sizeof(dialogClass);
  GetClassInfoExA(nullptr, "#32770", &dialogClass);
  dialogClass.cbSize = sizeof(dialogClass);
  dialogClass.hInstance = instance;
  dialogClass.lpszClassName = name;
  dialogClass.hIcon = icon;
  dialogClass.lpszMenuName = menu;
  return RegisterClassExA(&dialogClass);
}

// The author's hand on the hotspot editor (dialog 224) in Word's
// process: a picture with two fields where hotspots go, clicks and drawn
// rectangles on the editor's canvas through its own mouse messages, and
// the link kind chosen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "addins/tslauthor/links/link_resource.h"
#include "common/controls/hotspot_editor.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace authortest {

constexpr int kPictureWidth = 200, kPictureHeight = 120;

// A 24-bit picture with two coloured fields where the hotspots lie.
inline std::string HotspotBitmap() {
  const int row = (kPictureWidth * 3 + 3) & ~3;
  std::string bytes(54 + row * kPictureHeight, '\0');
  auto put32 = [&](size_t at, uint32_t value) { memcpy(&bytes[at], &value, 4); };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<uint32_t>(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, kPictureWidth);
  put32(22, kPictureHeight);
  bytes[26] = 1;
  bytes[28] = 24;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const int top = kPictureHeight - 1 - y;
      char* pixel = &bytes[54 + y * row + x * 3];
      const bool left = x >= 10 && x < 90 && top >= 10 && top < 60;
      const bool right = x >= 110 && x < 190 && top >= 10 && top < 60;
      pixel[0] = static_cast<char>(left ? 0x40 : 0xF0);
      pixel[1] = static_cast<char>(right ? 0x40 : 0xF0);
      pixel[2] = static_cast<char>(0xF0);
    }
  }
  return bytes;
}

// The canvas point of the picture's pixel.
inline LPARAM CanvasPoint(HWND canvas, int x, int y) {
  RECT client;
  GetClientRect(canvas, &client);
  const int left = client.right > kPictureWidth ? (client.right - kPictureWidth) / 2 : 0;
  const int top = client.bottom > kPictureHeight ? (client.bottom - kPictureHeight) / 2 : 0;
  return MAKELPARAM(left + x, top + y);
}

// A click on the picture's pixel, through the canvas's own mouse messages.
inline void ClickPicture(HWND dialog, int x, int y) {
  HWND canvas = GetDlgItem(GetDlgItem(dialog, IDC_HOTSPOT_EDITOR), kShedCanvasId);
  const LPARAM at = CanvasPoint(canvas, x, y);
  PostMessageA(canvas, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(canvas, WM_LBUTTONUP, 0, at);
}

// The canvas places the picture once it has painted: a click that came
// before is lost, so it is repeated until the dialog shows that one took
// effect.
template <typename Done>
bool ClickPictureUntil(HWND dialog, int x, int y, Done done) {
  return tsltest::WaitUntil([&] {
    ClickPicture(dialog, x, y);
    return tsltest::WaitUntil(done, 1000);
  });
}

inline void ChooseKind(HWND dialog, int kind) {
  HWND combo = GetDlgItem(dialog, IDC_HOTSPOT_KIND);
  SendMessageA(combo, CB_SETCURSEL, kind, 0);
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_HOTSPOT_KIND, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Draws a rectangle from pixel to pixel with the editor's rectangle tool,
// as the author drags it; the editor then selects it.
inline void DrawRectangle(HWND dialog, int left, int top, int right, int bottom) {
  HWND editor = GetDlgItem(dialog, IDC_HOTSPOT_EDITOR);
  HWND canvas = GetDlgItem(editor, kShedCanvasId);
  PostMessageA(editor, WM_COMMAND, SHED_CMD_RECT, 0);
  PostMessageA(canvas, WM_LBUTTONDOWN, MK_LBUTTON, CanvasPoint(canvas, left, top));
  PostMessageA(canvas, WM_MOUSEMOVE, MK_LBUTTON, CanvasPoint(canvas, (left + right) / 2, (top + bottom) / 2));
  PostMessageA(canvas, WM_MOUSEMOVE, MK_LBUTTON, CanvasPoint(canvas, right, bottom));
  PostMessageA(canvas, WM_LBUTTONUP, 0, CanvasPoint(canvas, right, bottom));
}

// Whether the canvas shows the picture where it places it (its grey lower
// part under the picture's point 100,100 on the screen): drawings made
// before it is placed would land elsewhere.
inline bool PictureShown(HWND dialog) {
  HWND canvas = GetDlgItem(GetDlgItem(dialog, IDC_HOTSPOT_EDITOR), kShedCanvasId);
  const LPARAM at = CanvasPoint(canvas, 100, 100);
  POINT point = {LOWORD(at), HIWORD(at)};
  ClientToScreen(canvas, &point);
  const tsl::WindowDc screen(nullptr);
  return GetPixel(screen.get(), point.x, point.y) == RGB(0xF0, 0xF0, 0xF0);
}

}  // namespace authortest

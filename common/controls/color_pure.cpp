// DD_PURE: the 16 standard colours as a 4 by 4 grid of swatches; a click
// posts the chosen colour to the parent.
#include "common/controls/color_controls.h"
#include "common/controls/control_class.h"
#include "common/win/handles.h"

#include <windowsx.h>

namespace {

constexpr char kClassName[] = "DD_PURE";

// The flag is the window's LONG at offset 0: WM_LBUTTONDOWN sets it, OnButtonUp clears it, and the
// registration reserves the bytes, which start at zero.
bool Tracking(HWND window) { return GetWindowLongA(window, 0) != 0; }

// Cell of a client point, or false when it lies outside the 4 by 4 cells.
bool CellAt(HWND window, POINT point, int* column, int* row) {
  RECT client;
  GetClientRect(window, &client);
  int cellWidth = client.right / 4, cellHeight = client.bottom / 4;
  // Rejects a client area under 4 pixels wide or high before the divisions below would divide by
  // zero.
  if (!PtInRect(&client, point) || cellWidth <= 0 || cellHeight <= 0) return false;
  *column = point.x / cellWidth;
  *row = point.y / cellHeight;
  // Integer division leaves a strip at the right and bottom: a width of 103 gives cells of 25, so
  // x = 101 lands in column 4 and counts as outside.
  return *column < 4 && *row < 4;
}

// Takes the live cursor position instead of a message's, so painting, focus changes and mouse
// moves can all share it. Without tracking, hotColumn and hotRow stay -1 and match no cell.
void DrawFrames(HWND window, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  int cellWidth = client.right / 4, cellHeight = client.bottom / 4;
  int hotColumn = -1, hotRow = -1;
  if (Tracking(window)) {
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    if (!CellAt(window, cursor, &hotColumn, &hotRow)) hotColumn = hotRow = -1;
  }
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  HBRUSH text = GetSysColorBrush(COLOR_BTNTEXT);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      RECT cell = {column * cellWidth, row * cellHeight, (column + 1) * cellWidth,
                   (row + 1) * cellHeight};
      // Every frame is drawn each time, because the face colour is what wipes out the frame of the
      // cell the cursor has just left.
      FrameRect(dc, &cell, column == hotColumn && row == hotRow ? text : face);
    }
  }
}

void RedrawFrames(HWND window) {
  const tsl::WindowDc dc(window);
  DrawFrames(window, dc.get());
}

void Paint(HWND window) {
  const tsl::PaintDc paint(window);
  const HDC dc = paint.get();
  RECT client;
  GetClientRect(window, &client);
  int cellWidth = client.right / 4, cellHeight = client.bottom / 4;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // The swatches use entries 1 to 16: row 2, column 3 gives 1 + 8 + 3 = 12. OnButtonUp must
      // use the same formula, or a click would post another colour than the one shown.
      COLORREF color = StandardColors[1 + 4 * row + column];
      const tsl::BrushHandle brush(CreateSolidBrush(color));
      const tsl::PenHandle pen(CreatePen(PS_SOLID, 1, color));
      // Declared after the brush and pen, so these are destroyed first and the two GDI objects are
      // no longer in use when they are deleted.
      const tsl::SelectedObject fill(dc, brush.get()), outline(dc, pen.get());
      Rectangle(dc, column * cellWidth + 2, row * cellHeight + 2, (column + 1) * cellWidth - 2,
                (row + 1) * cellHeight - 2);
    }
  }
  DrawFrames(window, dc);
}

void OnButtonUp(HWND window, LPARAM lParam) {
  // Cleared before the redraw, so that DrawFrames finds no tracking and paints the highlighted
  // cell back to the face colour.
  SetWindowLongA(window, 0, 0);
  ReleaseCapture();
  RedrawFrames(window);
  // The capture lets the button come up outside the window, where coordinates can be negative; the
  // signed macros keep them so, and CellAt then refuses the point. Such a release posts nothing.
  POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  int column, row;
  if (!CellAt(window, point, &column, &row)) return;
  // The colour travels in lParam, where WM_COMMAND from a control normally carries its window
  // handle, so the parent must recognise this control by its id in the low word of wParam.
  PostMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), 0),
               static_cast<LPARAM>(StandardColors[1 + 4 * row + column]));
}

LRESULT CALLBACK PureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      RedrawFrames(window);
      return 0;
    case WM_LBUTTONDOWN:
      // Set before SetFocus, whose WM_SETFOCUS already redraws the frames and needs the flag to
      // show the pressed cell.
      SetWindowLongA(window, 0, 1);
      SetFocus(window);
      SetCapture(window);
      RedrawFrames(window);
      return 0;
    case WM_MOUSEMOVE:
      if (Tracking(window)) RedrawFrames(window);
      return 0;
    case WM_LBUTTONUP:
      if (Tracking(window)) OnButtonUp(window, lParam);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

ATOM TSL_API RegisterPureClass(HINSTANCE instance, BOOL global) {
  return RegisterControlClassAtom(instance, kClassName, PureProc, CS_PARENTDC | CS_HREDRAW | CS_VREDRAW | (global ? CS_GLOBALCLASS : 0), sizeof(LONG), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

void TSL_API UnregisterPureClass(HINSTANCE instance) { UnregisterClassA(kClassName, instance); }

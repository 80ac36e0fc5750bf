/*
 * Draws the parts that input fields share and handles the mouse on their square button. The
 * functions keep no state of their own: the field passes in its tracking and pressed flags, its
 * font and the saved procedure of its inner edit. Mouse messages update the flags and invalidate
 * the field, whose painting can then pass the pressed state to the button drawing.
 */
#include "common/controls/control_paint.h"

#include <windowsx.h>

#include "common/win/handles.h"
#include "common/controls/drawn_text.h"

HFONT CreateInputFont(int weight, BYTE charset) {
  // A positive height is that of the character cell, internal leading included, whereas
  // CreateControlFont passes a negative one for the characters alone.
  return CreateFontA(14, 0, 0, 0, weight, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                     "MS Sans Serif");
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  COLORREF old = SetBkColor(dc, color);
  // With no text, ETO_OPAQUE just fills the rectangle with the background colour, so no brush has
  // to be made.
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  SetBkColor(dc, old);
}

void DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
  const tsl::PenHandle pen(CreatePen(PS_SOLID, 1, color));
  const tsl::SelectedObject selected(dc, pen.get());
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void DrawSquareEllipsisButton(HDC dc, const RECT& button, bool pressed, bool enabled, HFONT font) {
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const int left = button.left, top = button.top, right = button.right, bottom = button.bottom;
  DrawLine(dc, left, top, left, bottom, RGB(0, 0, 0));
  // Starts one pixel in, so that filling the face leaves the black separating line standing.
  RECT face = {left + 1, top, right, bottom};
  FillSolid(dc, face, GetSysColor(COLOR_BTNFACE));
  RECT caption = face;
  if (pressed) {
    DrawLine(dc, left + 1, top, left + 1, bottom, shadow);
    DrawLine(dc, left + 1, top, right, top, shadow);
    OffsetRect(&caption, 1, 1);
  } else {
    DrawLine(dc, left + 1, bottom - 1, right, bottom - 1, shadow);
    DrawLine(dc, left + 1, bottom - 2, right, bottom - 2, shadow);
    DrawLine(dc, right - 1, top, right - 1, bottom, shadow);
    DrawLine(dc, right - 2, top, right - 2, bottom, shadow);
    // The white lines stop two pixels short of the right and bottom edges, where the double shadow
    // lines already lie.
    DrawLine(dc, left + 1, top, right - 2, top, RGB(255, 255, 255));
    DrawLine(dc, left + 1, top, left + 1, bottom - 2, RGB(255, 255, 255));
  }
  const tsl::SelectedObject selected(dc, font);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldText = SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
  tsl::DrawTextUtf8(dc, std::string_view("...", static_cast<size_t>(3)), &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SetTextColor(dc, oldText);
  SetBkMode(dc, oldMode);
}

bool PointOnSquareButton(HWND window, POINT point) {
  RECT client;
  GetClientRect(window, &client);
  // The side equals the client height: a field of 200 by 21 has its button from x = 179 to 199.
  RECT button = {client.right - client.bottom, 0, client.right, client.bottom};
  return PtInRect(&button, point) != FALSE;
}

bool TrackSquareButton(HWND window, UINT message, LPARAM lParam, BOOL* tracking, BOOL* pressed) {
  POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const BOOL over = PointOnSquareButton(window, point);
  switch (message) {
    // A press beside the button starts tracking too, with *pressed false; dragging onto the button
    // then presses it.
    case WM_LBUTTONDOWN:
      SetFocus(window);
      SetCapture(window);
      *tracking = TRUE;
      *pressed = over;
      InvalidateRect(window, nullptr, FALSE);
      return false;
    case WM_MOUSEMOVE:
      // Repaints only when the cursor crosses the button's edge, not on each move.
      if (*tracking && over != *pressed) {
        *pressed = over;
        InvalidateRect(window, nullptr, FALSE);
      }
      return false;
    case WM_LBUTTONUP:
      // A release without a tracked press is ignored. Otherwise *pressed keeps its last value, and
      // only *tracking tells that the press has ended.
      if (!*tracking) return false;
      *tracking = FALSE;
      ReleaseCapture();
      InvalidateRect(window, nullptr, FALSE);
      return over != FALSE;
  }
  return false;
}

HWND CreateInnerEdit(HWND field, const RECT& place, WNDPROC proc, WNDPROC* saved) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(field, GWLP_HINSTANCE));
  HWND edit = CreateWindowExW(0, L"edit", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, place.left, place.top, place.right - place.left, place.bottom - place.top, field, nullptr, instance, nullptr);
  if (!edit) return nullptr;
  // Sent before the subclassing, so `proc` does not see this message. On failure above, *saved is
  // left unwritten.
  SendMessageA(edit, EM_LIMITTEXT, 260, 0);
  *saved = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
  return edit;
}

void DestroyInnerEdit(HWND edit, WNDPROC saved) {
  if (!edit) return;
  // Restored first, so the messages of the destruction go to the edit's own procedure and no
  // longer reach the field's.
  SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
  DestroyWindow(edit);
}

void SetFieldHeight(HWND field) {
  RECT frame;
  GetWindowRect(field, &frame);
  // SWP_NOMOVE makes the zero position ignored; only the width just measured and the fixed height
  // count.
  SetWindowPos(field, nullptr, 0, 0, frame.right - frame.left, 21, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

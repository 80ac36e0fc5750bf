#include "common/controls/splitter_bar.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "common/controls/control_class.h"
#include "common/resource_ids.h"
#include "common/win/handles.h"

namespace {

struct BarState {
  bool vertical;
  int16_t thickness;
  int16_t step;
  int16_t minimum;
  int16_t maximum;
  int16_t track;  // where the drag band is drawn, -1 for none
  int16_t start;  // the bar's position when the drag began
  // The module's cursor (LoadCursor): shared, so the system's to destroy.
  HCURSOR cursor;
  bool dragging;
};

BarState* GetState(HWND bar) { return reinterpret_cast<BarState*>(GetWindowLongPtrA(bar, 0)); }

bool IsLocked(HWND bar) { return (GetWindowLongA(bar, GWL_STYLE) & BARS_LOCKED) != 0; }

// The bar's rectangle in its parent's client coordinates.
RECT BarRectInParent(HWND bar) {
  RECT r;
  GetWindowRect(bar, &r);
  MapWindowPoints(nullptr, GetParent(bar), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void InvertBand(HWND bar, const BarState& s, int position) {
  RECT r = BarRectInParent(bar);
  if (s.vertical) {
    r.left = position;
    r.right = position + s.thickness;
  } else {
    r.top = position;
    r.bottom = position + s.thickness;
  }
  HWND parent = GetParent(bar);
  const tsl::WindowDc dc(parent);
  InvertRect(dc.get(), &r);
}

int DrawTrack(HWND bar, int position) {
  BarState* s = GetState(bar);
  if (!s) return -1;
  int previous = s->track;
  if (previous != -1) InvertBand(bar, *s, previous);
  if (position != -1) InvertBand(bar, *s, position);
  s->track = static_cast<int16_t>(position);
  return previous;
}

void PostMoved(HWND bar, const BarState& s, int position) {
  PostMessageA(GetParent(bar), s.vertical ? BARM_VERTMOVED : BARM_HORZMOVED,
               GetDlgCtrlID(bar), static_cast<LPARAM>(static_cast<WORD>(position)));
}

void SetParentClipChildren(HWND bar, bool on) {
  HWND parent = GetParent(bar);
  LONG style = GetWindowLongA(parent, GWL_STYLE);
  SetWindowLongA(parent, GWL_STYLE, on ? (style | WS_CLIPCHILDREN) : (style & ~WS_CLIPCHILDREN));
}

LRESULT OnCreate(HWND bar, const CREATESTRUCTA* cs, bool vertical) {
  auto* s = new (std::nothrow) BarState{};
  if (!s) return -1;
  RECT parent{};
  GetClientRect(cs->hwndParent, &parent);
  s->vertical = vertical;
  s->thickness = 4;
  s->step = 1;
  s->minimum = 0;
  s->maximum = static_cast<int16_t>((vertical ? parent.right : parent.bottom) - 4);
  s->track = -1;
  s->cursor = LoadCursorA(cs->hInstance, MAKEINTRESOURCEA(vertical ? IDC_VERTBAR : IDC_HORZBAR));
  SetWindowLongPtrA(bar, 0, reinterpret_cast<LONG_PTR>(s));
  if (vertical) SetWindowLongA(bar, GWL_STYLE, GetWindowLongA(bar, GWL_STYLE) | BARS_VERTICAL);
  return 0;
}

void OnPaint(HWND bar, const BarState& s) {
  const tsl::PaintDc paint(bar);
  const HDC dc = paint.get();
  RECT r;
  GetClientRect(bar, &r);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (s.vertical) {
    MoveToEx(dc, r.left, r.top, nullptr);
    LineTo(dc, r.left, r.bottom);
    MoveToEx(dc, r.right - 1, r.top, nullptr);
    LineTo(dc, r.right - 1, r.bottom);
  } else {
    MoveToEx(dc, r.left, r.top, nullptr);
    LineTo(dc, r.right, r.top);
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.right, r.bottom - 1);
  }
}

void OnLButtonDown(HWND bar, BarState& s) {
  if (IsLocked(bar) || s.dragging) return;
  s.dragging = true;
  SetCapture(bar);
  RECT r = BarRectInParent(bar);
  s.start = static_cast<int16_t>(s.vertical ? r.left : r.top);
  s.track = -1;
  if (s.vertical) SetParentClipChildren(bar, false);
  DrawTrack(bar, s.start);
}

void OnMouseMove(HWND bar, BarState& s, WPARAM keys, LPARAM lParam) {
  if (!s.dragging) {
    if (!IsLocked(bar)) {
      HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
      HCURSOR current = GetCursor();
      if (current == s.cursor)
        SetCursor(arrow);
      else if (current == arrow)
        SetCursor(s.cursor);
    }
    if (!(keys & MK_LBUTTON)) SendMessageA(GetParent(bar), BARM_HOVER, GetDlgCtrlID(bar), 1);
    return;
  }
  // Keep the bar cursor for the whole drag: the pointer leaves the bar,
  // and no WM_SETCURSOR restores the class arrow while the mouse is captured.
  SetCursor(s.cursor);
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  MapWindowPoints(bar, GetParent(bar), &p, 1);
  int position = std::max<int>(s.vertical ? p.x : p.y, s.minimum);
  int step = std::max<int>(s.step, 1);
  position = s.minimum + step * ((position - s.minimum) / step);
  position = std::min<int>(position, s.maximum);
  if (position != s.track) DrawTrack(bar, position);
}

// Ends a drag; reports the position only when asked and it changed.
void EndDrag(HWND bar, BarState& s, bool report) {
  s.dragging = false;
  if (GetCapture() == bar) ReleaseCapture();
  if (s.vertical) SetParentClipChildren(bar, true);
  int last = DrawTrack(bar, -1);
  if (report && last != -1 && last != s.start) PostMoved(bar, s, last);
}

void OnSetRange(BarState& s, WPARAM step, LPARAM range) {
  if (step) s.step = static_cast<int16_t>(step);
  if (LOWORD(range) != 0xFFFF) s.minimum = static_cast<int16_t>(LOWORD(range));
  if (HIWORD(range) != 0xFFFF) s.maximum = static_cast<int16_t>(HIWORD(range));
}

void OnSetPos(HWND bar, BarState& s, WPARAM wanted) {
  int position = std::clamp<int>(static_cast<int>(wanted), s.minimum, std::max(s.minimum, s.maximum));
  RECT r = BarRectInParent(bar);
  SetWindowPos(bar, nullptr, s.vertical ? position : r.left, s.vertical ? r.top : position, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  PostMoved(bar, s, position);
}

LRESULT BarProc(HWND bar, UINT msg, WPARAM wParam, LPARAM lParam, bool vertical) {
  if (msg == WM_CREATE) return OnCreate(bar, reinterpret_cast<CREATESTRUCTA*>(lParam), vertical);
  BarState* s = GetState(bar);
  if (!s) return DefWindowProcA(bar, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT:
      OnPaint(bar, *s);
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(bar, *s);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(bar, *s, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      if (s->dragging) EndDrag(bar, *s, true);
      return 0;
    case WM_CAPTURECHANGED:
      // Capture taken away mid-drag (another window, a menu): drop the drag.
      if (s->dragging && reinterpret_cast<HWND>(lParam) != bar) EndDrag(bar, *s, false);
      return 0;
    case BARM_SETRANGE:
      OnSetRange(*s, wParam, lParam);
      return 0;
    case BARM_SETPOS:
      OnSetPos(bar, *s, wParam);
      return 0;
    case WM_DESTROY:
      SetWindowLongPtrA(bar, 0, 0);
      delete s;
      return 0;
  }
  return DefWindowProcA(bar, msg, wParam, lParam);
}

LRESULT CALLBACK VertBarProc(HWND bar, UINT msg, WPARAM wParam, LPARAM lParam) {
  return BarProc(bar, msg, wParam, lParam, true);
}

LRESULT CALLBACK HorzBarProc(HWND bar, UINT msg, WPARAM wParam, LPARAM lParam) {
  return BarProc(bar, msg, wParam, lParam, false);
}

bool RegisterBar(HINSTANCE instance, BOOL global, const char* name, WNDPROC proc) {
  return RegisterControlClass(instance, name, proc, CS_PARENTDC | CS_HREDRAW | CS_VREDRAW | (global ? CS_GLOBALCLASS : 0),
                              LoadCursorA(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

}  // namespace

bool RegisterBarClasses(HINSTANCE instance, BOOL global) {
  bool vertical = RegisterBar(instance, global, DD_VERTBAR_CLASS, VertBarProc);
  bool horizontal = RegisterBar(instance, global, DD_HORZBAR_CLASS, HorzBarProc);
  return vertical && horizontal;
}

void UnregisterBarClasses(HINSTANCE instance) {
  UnregisterClassA(DD_VERTBAR_CLASS, instance);
  UnregisterClassA(DD_HORZBAR_CLASS, instance);
}

int DrawVertBarTrack(HWND bar, int position) { return DrawTrack(bar, position); }
int DrawHorzBarTrack(HWND bar, int position) { return DrawTrack(bar, position); }

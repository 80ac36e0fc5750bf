// DD_WATER: the picture-button grid. A change of the selection by mouse or
// keyboard posts WM_COMMAND (code 0) to the parent.
#include "common/dialogs/item_text.h"
#include "common/controls/water.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstdlib>
#include <new>

#include "common/controls/control_class.h"
#include "common/controls/control_paint.h"
#include "common/imaging/image_files.h"
#include "common/win/handles.h"
#include "common/text/text_encoding.h"
#include "common/dialogs/window_text.h"

namespace {

constexpr char kClassName[] = "DD_WATER";
constexpr int kDefaultBitmap = 10002;
constexpr int kCellMargin = 7;
constexpr COLORREF kTransparent = RGB(192, 192, 192);

// One per window: OnCreate allocates it and keeps the pointer in the window's extra bytes,
// OnDestroy frees it. Value initialisation leaves cell 0 selected and no press under way.
struct WaterState {
  tsl::BitmapHandle bitmap;
  int pictureWidth, pictureHeight;
  int32_t columns, rows;
  int cellWidth, cellHeight;
  int selected;
  // The cell the button went down on, or -1. It keeps its value after the release, so it means a
  // press only together with tracking.
  int hot;
  RECT hotRect;
  BOOL tracking;
  HWND tips;
  int under;  // the cell under the cursor while tracking
};

// Null until OnCreate has stored the state and again once OnDestroy has cleared it.
WaterState* State(HWND window) {
  return reinterpret_cast<WaterState*>(GetWindowLongPtrA(window, 0));
}

int CellCount(const WaterState* s) { return s->columns * s->rows; }

// The area of a cell: cells start one pixel in from the left and top.
RECT CellRect(const WaterState* s, int index) {
  // Cells are numbered row by row: with 4 columns, index 6 is column 2 of row 1, and with cells of
  // 39 by 39 its area starts at (79, 40).
  int column = index % s->columns, row = index / s->columns;
  RECT rect = {1 + column * s->cellWidth, 1 + row * s->cellHeight, 0, 0};
  rect.right = rect.left + s->cellWidth;
  rect.bottom = rect.top + s->cellHeight;
  return rect;
}

// "bitmap,columns,rows"; without any "," the defaults hold, with one only
// the bitmap id is taken.
void ParseWindowText(HWND window, int* bitmap, int32_t* columns, int32_t* rows) {
  char text[64] = "";
  tsl::CopyUtf8Into(tsl::WindowTextUtf8(window), text, sizeof(text));
  *bitmap = kDefaultBitmap;
  *columns = *rows = 4;
  char* comma = strchr(text, ',');
  if (!comma) return;
  *bitmap = atoi(text);
  char* second = strchr(comma + 1, ',');
  if (!second) return;
  // atoi stops at the first character that is not a digit, so "205,3,2" gives c = 3 and r = 2.
  int c = atoi(comma + 1), r = atoi(second + 1);
  // A zero, negative or unreadable count leaves 4 in place, which keeps the divisions by columns
  // and rows elsewhere from dividing by zero.
  if (c > 0) *columns = c;
  if (r > 0) *rows = r;
}

LRESULT OnCreate(HWND window) {
  auto* s = new (std::nothrow) WaterState{};
  // Answering WM_CREATE with -1 makes the creation of the window fail.
  if (!s) return -1;
  SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(s));
  int bitmapId;
  ParseWindowText(window, &bitmapId, &s->columns, &s->rows);
  // 0 would name the first cell.
  s->hot = -1;
  auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
  s->bitmap.reset(static_cast<HBITMAP>(
      LoadImageA(instance, MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
  BITMAP info = {};
  // Without a bitmap the sizes stay 0: the cells shrink to the margin of 7 pixels and are drawn
  // without pictures.
  if (s->bitmap) GetObjectA(s->bitmap.get(), sizeof(info), &info);
  // Pixels left over by the division are not shown: a bitmap 130 wide in 4 columns gives pictures
  // 32 wide.
  s->pictureWidth = info.bmWidth / s->columns;
  s->pictureHeight = info.bmHeight / s->rows;
  s->cellWidth = s->pictureWidth + kCellMargin;
  s->cellHeight = s->pictureHeight + kCellMargin;
  // The window takes its size from the grid, whatever size it was created with. The extra pixel is
  // the black line Paint draws at the left and top: 4 columns of 32-pixel pictures need 4 * 39 + 1
  // = 157.
  SetWindowPos(window, nullptr, 0, 0, s->columns * s->cellWidth + 1, s->rows * s->cellHeight + 1,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

// Asks for the cursor's position at the time of painting, so a pressed cell rises when the cursor
// leaves it and sinks again when it returns.
bool Pressed(HWND window, const WaterState* s, int index) {
  if (!s->tracking || index != s->hot) return false;
  POINT cursor;
  GetCursorPos(&cursor);
  ScreenToClient(window, &cursor);
  return PtInRect(&s->hotRect, cursor) != 0;
}

void DrawCell(HDC dc, HDC pictures, const WaterState* s, int index, bool sunken) {
  RECT cell = CellRect(s, index);
  FillSolid(dc, cell, GetSysColor(COLOR_BTNFACE));
  const COLORREF black = RGB(0, 0, 0), shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF white = RGB(255, 255, 255);
  // The black line along the right and bottom edges separates the cells.
  DrawLine(dc, cell.right - 1, cell.top, cell.right - 1, cell.bottom, black);
  DrawLine(dc, cell.left, cell.bottom - 1, cell.right, cell.bottom - 1, black);
  const int right = cell.right - 1, bottom = cell.bottom - 1;
  if (sunken) {
    DrawLine(dc, cell.left, cell.top, right, cell.top, shadow);
    DrawLine(dc, cell.left, cell.top, cell.left, bottom, shadow);
  } else {
    // The second turn lies one pixel further in, and its white lines end a pixel sooner. The
    // shadow is drawn after the white and so wins the pixels where both meet.
    for (int depth = 0; depth < 2; ++depth) {
      DrawLine(dc, cell.left, cell.top + depth, right - depth, cell.top + depth, white);
      DrawLine(dc, cell.left + depth, cell.top, cell.left + depth, bottom - depth, white);
      DrawLine(dc, cell.left + depth, bottom - 1 - depth, right, bottom - 1 - depth, shadow);
      DrawLine(dc, right - 1 - depth, cell.top + depth, right - 1 - depth, bottom, shadow);
    }
  }
  if (!pictures) return;
  // The picture sits in the middle of the cell's face, one pixel further
  // right and down when the cell is pressed in.
  const int offset = sunken ? 1 : 0;
  // The 1 taken off is the black separating line. For a 32-pixel picture in a 39-pixel cell this
  // leaves (39 - 1 - 32) / 2 = 3 pixels before it.
  int x = cell.left + (s->cellWidth - 1 - s->pictureWidth) / 2 + offset;
  int y = cell.top + (s->cellHeight - 1 - s->pictureHeight) / 2 + offset;
  int column = index % s->columns, row = index / s->columns;
  DrawKeyedBitmap(dc, x, y, s->pictureWidth, s->pictureHeight, pictures, column * s->pictureWidth,
                  row * s->pictureHeight, kTransparent);
}

// Composes the whole grid in memory and copies it to the window in one step, so the redrawing of
// the cells is not seen.
void Paint(HWND window) {
  WaterState* s = State(window);
  const tsl::PaintDc paint(window);
  const HDC target = paint.get();
  RECT client;
  GetClientRect(window, &client);
  {
    MemoryPicture picture(target, client.right, client.bottom);
    HDC dc = picture.dc();
    FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    DrawLine(dc, 0, 0, 0, client.bottom, RGB(0, 0, 0));
    DrawLine(dc, 0, 0, client.right, 0, RGB(0, 0, 0));
    int lastSunken = -1;
    {
      const tsl::MemoryDc pictures(s->bitmap ? CreateCompatibleDC(dc) : nullptr);
      // Declared after the picture DC and so destroyed before it: the bitmap leaves the DC before
      // the DC goes.
      const tsl::SelectedObject selected(pictures.get(), pictures ? s->bitmap.get() : nullptr);
      for (int index = 0; index < CellCount(s); ++index) {
        // The selected cell and a pressed one can be sunken together; the focus frame then goes to
        // the higher index. With 5 selected, pressing 9 moves the frame to 9, pressing 2 leaves it
        // on 5.
        bool sunken = index == s->selected || Pressed(window, s, index);
        if (sunken) lastSunken = index;
        DrawCell(dc, pictures.get(), s, index, sunken);
      }
    }
    if (GetFocus() == window && lastSunken >= 0) {
      RECT face = CellRect(s, lastSunken);
      // Leaves the black separating line out of the face before the frame is set 2 pixels in.
      face.right -= 1;
      face.bottom -= 1;
      InflateRect(&face, -2, -2);
      DrawFocusRect(dc, &face);
    }
    picture.CopyTo(target, 0, 0);
  }
}

// The cell under the cursor, whose rectangle becomes the hot cell
// rectangle; -1 when the window under the cursor is another one or no
// cell holds the cursor.
int HitTestWaterCell(HWND window, const WaterState* s, RECT* hotRect) {
  POINT cursor;
  GetCursorPos(&cursor);
  // While the mouse is captured, messages also arrive with the cursor over other windows, even
  // ones that cover this grid.
  if (WindowFromPoint(cursor) != window) return -1;
  ScreenToClient(window, &cursor);
  for (int index = 0; index < CellCount(s); ++index) {
    RECT cell = CellRect(s, index);
    if (PtInRect(&cell, cursor)) {
      *hotRect = cell;
      return index;
    }
  }
  // *hotRect is left untouched here, so callers must go by the index.
  return -1;
}

void InvalidateCell(HWND window, const WaterState* s, int index) {
  // Lets callers pass a hit test's -1 without checking it.
  if (index < 0 || index >= CellCount(s)) return;
  RECT cell = CellRect(s, index);
  InvalidateRect(window, &cell, FALSE);
}

void Notify(HWND window) {
  // Posted, not sent: the parent handles it after the control has finished with the present
  // message, and can then ask for the new cell with WATERM_GETSEL.
  PostMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), 0),
               reinterpret_cast<LPARAM>(window));
}

// Repaints but does not notify; OnKeyDown does that itself, while WATERM_SETSEL stays silent.
void Select(HWND window, WaterState* s, int index) {
  if (index == s->selected) return;
  s->selected = index;
  InvalidateRect(window, nullptr, FALSE);
}

void OnButtonDown(HWND window, WaterState* s) {
  SetFocus(window);
  s->hot = HitTestWaterCell(window, s, &s->hotRect);
  s->under = s->hot;
  s->tracking = TRUE;
  // With the capture the release reaches this window even when the cursor has left it, so a press
  // is ended in every case. Tracking also starts when no cell was hit; hot is then -1 and the
  // release selects nothing.
  SetCapture(window);
  InvalidateCell(window, s, s->hot);
}

void OnMouseMove(HWND window, WaterState* s) {
  if (!s->tracking) return;
  // hotRect must stay the rectangle of the cell first pressed, so this hit test writes to a
  // throwaway.
  RECT ignored;
  int under = HitTestWaterCell(window, s, &ignored);
  if (under == s->under) return;
  // Only the cells left and entered are repainted, and only when the cursor crosses from one to
  // another; Pressed then decides how each looks.
  InvalidateCell(window, s, s->under);
  InvalidateCell(window, s, under);
  s->under = under;
}

void OnButtonUp(HWND window, WaterState* s, LPARAM lParam) {
  if (!s->tracking) return;
  // This sends WM_CAPTURECHANGED before it returns, and that handler clears tracking; tracking
  // therefore has to be tested above, not below.
  ReleaseCapture();
  s->tracking = FALSE;
  // Under capture the coordinates can be negative, which these macros keep, unlike LOWORD and
  // HIWORD.
  POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // A release away from the pressed cell, or on the cell already selected, changes nothing and
  // tells the parent nothing.
  if (s->hot >= 0 && s->hot != s->selected && PtInRect(&s->hotRect, point)) {
    s->selected = s->hot;
    Notify(window);
  }
  InvalidateRect(window, nullptr, FALSE);
}

bool ClaimsKey(WPARAM key) {
  return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// Moves by column and row, not by index, so the selection stops at the edges: with 4 columns,
// Right on cell 3 would give column 4 and is ignored, not carried on to cell 4.
void OnKeyDown(HWND window, WaterState* s, WPARAM key) {
  int column = s->selected % s->columns, row = s->selected / s->columns;
  switch (key) {
    case VK_LEFT: --column; break;
    case VK_RIGHT: ++column; break;
    case VK_UP: --row; break;
    case VK_DOWN: ++row; break;
    default: return;
  }
  if (column < 0 || column >= s->columns || row < 0 || row >= s->rows) return;
  Select(window, s, column + row * s->columns);
  Notify(window);
}

void SetTips(HWND window, WaterState* s, UINT firstId, HINSTANCE instance) {
  // A second call replaces the earlier tooltip window with all its tools.
  if (s->tips) DestroyWindow(s->tips);
  s->tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);
  if (!s->tips) return;
  for (int index = 0; index < CellCount(s); ++index) {
    TTTOOLINFOW tool = {};
    // The tooltip subclasses the grid to see its mouse messages, so WaterProc need not relay them.
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = static_cast<UINT_PTR>(index);
    // Taken once; this holds because cell sizes are fixed in OnCreate.
    tool.rect = CellRect(s, index);
    tool.hinst = instance;
    // A resource id in place of a text pointer makes the tooltip load the string from hinst: with
    // first id 500, cell 3 shows string 503.
    tool.lpszText = MAKEINTRESOURCEW(firstId + index);
    tsl::AddTool(s->tips, tool);
  }
}

void OnDestroy(HWND window) {
  WaterState* s = State(window);
  if (!s) return;
  if (s->tips) DestroyWindow(s->tips);
  delete s;
  // Messages such as WM_NCDESTROY still follow; with the slot cleared they go to DefWindowProcA
  // and not to freed memory.
  SetWindowLongPtrA(window, 0, 0);
}

LRESULT CALLBACK WaterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handled ahead of the lookup because the state does not exist yet; earlier messages such as
  // WM_NCCREATE find none and get default handling.
  if (message == WM_CREATE) return OnCreate(window);
  WaterState* s = State(window);
  if (!s) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      // Paint covers the whole client area, so erasing first would only cause flicker.
      return 1;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(window, s);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(window, s);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(window, s, lParam);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window has taken the capture: the press is dropped without a selection.
      if (s->tracking && reinterpret_cast<HWND>(lParam) != window) {
        s->tracking = FALSE;
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_GETDLGCODE: {
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      // Only the arrow keys are claimed from the dialog manager, so Tab, Enter and Escape keep
      // their meaning in the dialog. lParam is null when the question is not about a particular
      // message.
      if (msg && msg->message == WM_KEYDOWN && ClaimsKey(msg->wParam)) return DLGC_WANTALLKEYS;
      return 0;
    }
    case WM_KEYDOWN:
      OnKeyDown(window, s, wParam);
      return 0;
    case WATERM_SETSEL:
      Select(window, s, static_cast<int>(wParam));
      return 0;
    case WATERM_GETSEL:
      return s->selected;
    case WATERM_SETTIPS:
      SetTips(window, s, static_cast<UINT>(wParam), reinterpret_cast<HINSTANCE>(lParam));
      return 0;
    case WM_DESTROY:
      OnDestroy(window);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// The extra window bytes hold the WaterState pointer that State reads at offset 0.
ATOM TSL_API RegisterWaterClass(HINSTANCE instance, BOOL global) {
  return RegisterControlClassAtom(
      instance, kClassName, WaterProc,
      CS_PARENTDC | CS_HREDRAW | CS_VREDRAW | (global ? CS_GLOBALCLASS : 0), sizeof(LONG_PTR),
      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

void TSL_API UnregisterWaterClass(HINSTANCE instance) { UnregisterClassA(kClassName, instance); }

// DD_PROPERTY window: rows, scrolling, mouse and keys, painting.
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "common/controls/control_class.h"
#include "common/controls/control_paint.h"
#include "common/controls/edit_fields.h"
#include "common/controls/property_grid_state.h"
#include "common/text/text_compare.h"
#include "common/controls/drawn_text.h"

namespace {

constexpr char kClassName[] = "DD_PROPERTY";
// Passed as pszText in text requests. It has room for the terminator alone, so a parent answers by
// pointing pszText at its own text, not by writing here.
char g_emptyText[1];

// The WS_EX_CONTEXTHELP bit serves as the switch for the check column. It is read from the window
// each time, so the layout follows a change of the style at the next paint.
bool CheckColumnShown(HWND grid) { return (GetWindowLongA(grid, GWL_EXSTYLE) & WS_EX_CONTEXTHELP) != 0; }
int CheckWidth(HWND grid) { return CheckColumnShown(grid) ? kGridCheckWidth : 0; }
bool HasStyle(HWND grid, LONG bit) { return (GetWindowLongA(grid, GWL_STYLE) & bit) != 0; }

// Compares the stored indexes, so it is right only after Renumber has run on the current order. A
// negative index or one past the end matches no row and gives nullptr.
PropertyRow* RowAt(PropertyGrid* state, int32_t index) {
  for (PropertyRow* row = state->rows; row; row = row->next)
    if (RowData(row)->index == index) return row;
  return nullptr;
}

PropertyRow* LastRow(PropertyGrid* state) {
  PropertyRow* row = state->rows;
  while (row && row->next) row = row->next;
  return row;
}

// Must follow each change to the list or its order: RowAt, the cell rectangles and the requests to
// the parent use the stored index, and scrolling uses the count set here.
void Renumber(PropertyGrid* state) {
  int32_t index = 0;
  for (PropertyRow* row = state->rows; row; row = row->next) RowData(row)->index = index++;
  state->count = index;
}

// The highest top row that still fills the view: 10 rows with 4 visible give 6, and 3 rows with 4
// visible give 0.
int32_t MaxTopRow(const PropertyGrid* state) {
  int32_t top = state->count - state->visibleRows;
  return top > 0 ? top : 0;
}

int32_t ClampTop(const PropertyGrid* state, int32_t top) {
  int32_t maximum = MaxTopRow(state);
  return top < 0 ? 0 : top > maximum ? maximum
                                     : top;
}

// The range is inclusive, so nMax is the last index. With 10 rows and a page of 4 the bar stops at
// 9 - 4 + 1 = 6, the same limit as MaxTopRow. A very low window can make visibleRows negative,
// which becomes a page of 0.
void UpdateScrollBar(PropertyGrid* state) {
  SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  info.nMax = state->count > 0 ? state->count - 1 : 0;
  info.nPage = static_cast<UINT>(state->visibleRows > 0 ? state->visibleRows : 0);
  info.nPos = state->topRow;
  SetScrollInfo(state->scrollBar, SB_CTL, &info, TRUE);
}

int TextWidth(HWND grid, HFONT font, const char* text) {
  const tsl::WindowDc dc(grid);
  // Declared after the DC, so it is destroyed first, while the DC still exists.
  const tsl::SelectedObject measured(dc.get(), font);
  SIZE size = {0, 0};
  tsl::TextExtentUtf8(dc.get(), std::string_view(text, static_cast<size_t>(static_cast<int>(strlen(text)))), &size);
  return size.cx;
}

// The text is requested before the flags are read, because the parent's answer can change PRF_BOLD
// and with it the font to measure in. The 4 extra pixels leave room for the 2 pixel indent of
// DrawText2.
int NameWidth(HWND grid, PropertyGrid* state, PropertyRow* row) {
  const char* name = GridCellText(grid, row, PGC_NAME);
  return TextWidth(grid, (row->flags & PRF_BOLD) ? state->boldFont.get() : state->font.get(), name) + 4;
}

// Widens and does not shrink, so adding a short name leaves the column as it is; MeasureAll is the
// one that can narrow it.
void WidenNameColumn(HWND grid, PropertyGrid* state, int width) {
  if (width <= state->nameWidth) return;
  state->nameWidth = width;
  InvalidateRect(grid, nullptr, TRUE);
}

// Starts again from the caption's width, so the column can also become narrower once a long name
// is gone.
void MeasureAll(HWND grid, PropertyGrid* state) {
  state->nameWidth = TextWidth(grid, state->font.get(), state->nameCaption) + 4;
  for (PropertyRow* row = state->rows; row; row = row->next)
    if (NameWidth(grid, state, row) > state->nameWidth) state->nameWidth = NameWidth(grid, state, row);
}

// Rows ordered by name, ignoring case: an out-of-order pair is exchanged and
// the walk steps back one row; equal names keep their order.
void SortRows(HWND grid, PropertyGrid* state) {
  // Each name is requested from the parent once and copied, since the pointer GridCellText returns
  // may not outlast the next request.
  std::vector<PropertyRow*> rows;
  std::vector<std::string> names;
  for (PropertyRow* row = state->rows; row; row = row->next) {
    rows.push_back(row);
    names.push_back(GridCellText(grid, row, PGC_NAME));
  }
  size_t pos = 0;
  // For b, c, a the walk passes b, swaps c with a, steps back and swaps b with a, giving a, b, c.
  // The test is strictly greater, so equal names are not exchanged and the loop ends.
  while (pos + 1 < rows.size()) {
    if (CompareAsciiNoCase(names[pos], names[pos + 1]) > 0) {
      std::swap(rows[pos], rows[pos + 1]);
      std::swap(names[pos], names[pos + 1]);
      if (pos > 0) --pos;
    } else {
      ++pos;
    }
  }
  // Rebuilds both links from the sorted order. Each next starts as nullptr and is set by the
  // following row, so the last one ends the list. The stored indexes are stale until the caller
  // runs Renumber.
  PropertyRow* prev = nullptr;
  for (PropertyRow* row : rows) {
    row->prev = prev;
    row->next = nullptr;
    if (prev) prev->next = row;
    prev = row;
  }
  state->rows = rows.empty() ? nullptr : rows.front();
}

// Reads next before the row is freed and clears current so that it can't point at freed memory.
// The top row is left alone; a caller that goes on using the grid resets it.
void FreeRows(PropertyGrid* state) {
  PropertyRow* row = state->rows;
  while (row) {
    PropertyRow* next = row->next;
    FreeMemory(row);
    row = next;
  }
  state->rows = nullptr;
  state->current = nullptr;
  state->count = 0;
}

// Cuts one copy of the window text at its first two bars: "Name|Value|File" yields three strings
// inside the same buffer. Text beyond kGridTextMax - 1 characters is dropped, and a further bar
// stays part of fileText.
void SplitCaptions(PropertyGrid* state, const char* text) {
  lstrcpynA(state->captions, text ? text : "", kGridTextMax);
  state->nameCaption = state->captions;
  char* bar = strchr(state->captions, '|');
  if (!bar) {
    // A missing part points at the terminator of the part before it, so the captions are empty
    // strings and not null, and can go to strlen unchecked.
    state->valueCaption = state->captions + strlen(state->captions);
    state->fileText = state->valueCaption;
    return;
  }
  *bar = '\0';
  state->valueCaption = bar + 1;
  char* second = strchr(state->valueCaption, '|');
  if (!second) {
    state->fileText = state->valueCaption + strlen(state->valueCaption);
    return;
  }
  *second = '\0';
  state->fileText = second + 1;
}

// Clamping comes before the comparison, so scrolling further at either end changes nothing and
// leaves an open edit alone. A real move ends the edit, since the cells shift under it.
void SetTopRow(HWND grid, PropertyGrid* state, int32_t top) {
  top = ClampTop(state, top);
  if (top == state->topRow) return;
  state->topRow = top;
  UpdateScrollBar(state);
  EndGridEdit(grid, true);
  InvalidateRect(grid, nullptr, FALSE);
}

// Works out a wished top row and leaves the limits to SetTopRow. With 3 rows and 10 visible,
// SB_BOTTOM asks for -7 and ends up at 0.
void OnScroll(HWND grid, PropertyGrid* state, int code) {
  int32_t top = state->topRow;
  switch (code) {
    case SB_LINEUP: top -= 1; break;
    case SB_LINEDOWN: top += 1; break;
    case SB_PAGEUP: top -= state->visibleRows; break;
    case SB_PAGEDOWN: top += state->visibleRows; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = state->count - state->visibleRows; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      // The position is read from the bar as a 32-bit value, because the one packed into
      // WM_VSCROLL has 16 bits and would wrap in a long list.
      SCROLLINFO info = {sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(state->scrollBar, SB_CTL, &info);
      top = info.nTrackPos;
      break;
    }
    case SB_ENDSCROLL:
      InvalidateRect(grid, nullptr, TRUE);
      return;
  }
  SetTopRow(grid, state, top);
}

// Hit test: the row under a client point and the part (-1 check, 0 name, 1 value).
PropertyRow* HitTest(HWND grid, PropertyGrid* state, POINT point, int* part) {
  RECT client;
  GetClientRect(grid, &client);
  // Starts at the top row, as the rows above it are not on screen. The cells leave out the header
  // and the grid lines, so a point on those hits no row, and *part is then left unwritten.
  PropertyRow* row = RowAt(state, state->topRow);
  for (int position = 0; row && kGridRowHeight + kGridRowHeight * position < client.bottom;
       ++position, row = row->next) {
    const int columns[] = {PGC_CHECK, PGC_NAME, PGC_VALUE};
    for (int column : columns) {
      if (column == PGC_CHECK && !CheckColumnShown(grid)) continue;
      RECT cell;
      GridCellRect(grid, row, column, &cell);
      if (PtInRect(&cell, point)) {
        *part = column;
        return row;
      }
    }
  }
  return nullptr;
}

// The row's flags change first and the parent hears of it afterwards, so a handler that asks for a
// repaint gets the new mark.
void ToggleCheck(HWND grid, PropertyRow* row) {
  uint32_t mask = PRF_CHECKED;
  if (HasStyle(grid, PGS_THREESTATE)) {
    mask = PRF_CHECKED | PRF_THIRDSTATE;
    uint32_t now = row->flags & mask;
    // Three states go round in a circle: unchecked, PRF_CHECKED, PRF_THIRDSTATE, unchecked. If
    // both bits are set, the next state is PRF_THIRDSTATE alone.
    uint32_t next = now == 0 ? uint32_t{PRF_CHECKED} : (now & PRF_CHECKED) ? uint32_t{PRF_THIRDSTATE}
                                                                           : 0u;
    row->flags = (row->flags & ~mask) | next;
  } else {
    row->flags ^= PRF_CHECKED;
  }
  // LVIF_STATE makes GridNotify keep the row's flags instead of taking them from the answer, so
  // the parent can't undo the toggle here. The state sent holds the check bits alone.
  GridNotify(grid, LVN_GETDISPINFOA, row, PGC_NAME, LVIF_STATE, row->flags & mask, nullptr);  // ansi: property grid
  RECT cell;
  if (GridCellRect(grid, row, PGC_CHECK, &cell)) InvalidateRect(grid, &cell, FALSE);
  if (HasStyle(grid, PGS_LIVEUPDATE)) GridNotify(grid, LVN_ENDLABELEDITA, row, PGC_CHECK, LVIF_TEXT, row->flags, nullptr);  // ansi: property grid
}

// A hit makes the row current, ends the open edit and starts a new one in the clicked part. The
// row is kept by pointer and not by index: SortRows relinks rows without moving them, so the
// pointer still fits after a new sort order.
void OnLeftButton(HWND grid, PropertyGrid* state, LPARAM lParam) {
  POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  int part = 0;
  PropertyRow* row = HitTest(grid, state, point, &part);
  if (!row) return;
  state->current = row;
  InvalidateRect(grid, nullptr, FALSE);
  EndGridEdit(grid, true);
  SetFocus(grid);
  if (part == PGC_CHECK) {
    ToggleCheck(grid, row);
  } else if (part == PGC_VALUE) {
    OpenGridEdit(grid, row, PGC_VALUE);
  } else if (!OpenGridEdit(grid, row, PGC_NAME)) {
    OpenGridEdit(grid, row, PGC_VALUE);
  }
  GridPostSelChange(grid);
}

// A click beside the rows keeps the current row but still ends the edit and tells the parent. The
// point sent is in the grid's client coordinates, so the parent must convert it before it places a
// menu there.
void OnRightButton(HWND grid, PropertyGrid* state, LPARAM lParam) {
  POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  int part = 0;
  if (PropertyRow* row = HitTest(grid, state, point, &part)) {
    state->current = row;
    InvalidateRect(grid, nullptr, FALSE);
  }
  EndGridEdit(grid, true);
  GridPostSelChange(grid);
  PostMessageA(GetParent(grid), WM_PARENTNOTIFY, WM_RBUTTONDOWN, MAKELPARAM(point.x, point.y));
}

// Keys the grid claims from the dialog manager: Enter, Up and Down.
LRESULT OnDialogCode(HWND grid, PropertyGrid* state, WPARAM wParam, LPARAM lParam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  // Without a key message the dialog manager is asking in general, and the editor's answer stands
  // for the grid.
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
    return SendMessageA(state->editor, WM_GETDLGCODE, wParam, lParam);
  if (msg->message != WM_KEYDOWN) return 0;
  switch (msg->wParam) {
    // Enter, Up and Down do their work while this query is answered. PropertyProc has no
    // WM_KEYDOWN case, so the key message that follows has no further effect in the grid.
    case VK_RETURN: {
      PropertyRow* row = state->current ? state->current : RowAt(state, state->topRow);
      if (row) {
        state->current = row;
        OpenGridEdit(grid, row, PGC_VALUE);
        GridPostSelChange(grid);
      }
      return DLGC_WANTALLKEYS;
    }
    case VK_UP:
    case VK_DOWN: {
      PropertyRow* row = state->current;
      if (!row)
        row = RowAt(state, state->topRow);
      else
        row = msg->wParam == VK_UP ? row->prev : row->next;
      // Up on the first row or Down on the last finds no neighbour and keeps the selection. The
      // key is claimed all the same, or the dialog would move the focus to another control.
      if (row) {
        GridSetCurrent(grid, row);
        GridPostSelChange(grid);
      }
      return DLGC_WANTALLKEYS;
    }
  }
  return 0;
}

// ETO_OPAQUE fills the whole cell with the background in the same call, so a shorter text leaves
// nothing of a longer one behind.
void DrawText2(HDC dc, const RECT& cell, const char* text, COLORREF background) {
  SetBkColor(dc, background);
  tsl::ExtTextOutUtf8(dc, cell.left + 2, cell.top + 1, ETO_CLIPPED | ETO_OPAQUE, &cell, std::string_view(text, static_cast<size_t>(static_cast<UINT>(strlen(text)))));
}

// Draws the header and the lines between cells. PaintRow fills the cells inside those lines and
// does not redraw them, so both must place rows and columns by the same sums.
void EraseBackground(HWND grid, PropertyGrid* state, HDC dc) {
  RECT client;
  GetClientRect(grid, &client);
  const int check = CheckWidth(grid);
  const int edge = check + state->nameWidth;
  RECT header = {0, 0, client.right, kGridRowHeight};
  FillSolid(dc, header, GetSysColor(COLOR_BTNFACE));
  {
    const tsl::SelectedObject font(dc, state->font.get());
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    RECT nameHeader = {check, 0, edge, kGridRowHeight - 1};
    tsl::ExtTextOutUtf8(dc, check + 2, 1, ETO_CLIPPED, &nameHeader, std::string_view(state->nameCaption, static_cast<size_t>(static_cast<UINT>(strlen(state->nameCaption)))));
    RECT valueHeader = {edge, 0, client.right, kGridRowHeight - 1};
    tsl::ExtTextOutUtf8(dc, edge + 2, 1, ETO_CLIPPED, &valueHeader, std::string_view(state->valueCaption, static_cast<size_t>(static_cast<UINT>(strlen(state->valueCaption)))));
  }
  // Undoes the transparent mode used for the captions, so the DC goes on with opaque text.
  SetBkMode(dc, OPAQUE);
  RECT body = {0, kGridRowHeight, client.right, client.bottom};
  FillSolid(dc, body, GetSysColor(COLOR_WINDOW));
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The first row starts at kGridRowHeight and its cells stop one pixel short of the next row;
  // that free pixel, at 2 * kGridRowHeight - 1, takes the line.
  for (int y = 2 * kGridRowHeight - 1; y < client.bottom; y += kGridRowHeight)
    DrawLine(dc, 0, y, client.right, y, face);
  std::vector<int> edges;
  if (check) edges.push_back(check);
  edges.push_back(edge);
  for (int x : edges) {
    DrawLine(dc, x, kGridRowHeight, x, client.bottom, face);
    DrawLine(dc, x + 1, 0, x + 1, 18, GetSysColor(COLOR_3DLIGHT));
    DrawLine(dc, x, 0, x, 17, GetSysColor(COLOR_BTNSHADOW));
  }
  DrawLine(dc, 0, 16, client.right, 16, GetSysColor(COLOR_BTNSHADOW));
}

// Paints one line of the view, counted from 0 below the header. A null row yields blank cells,
// which clears the space below the last row.
void PaintRow(HWND grid, PropertyGrid* state, HDC dc, PropertyRow* row, int position) {
  RECT client;
  GetClientRect(grid, &client);
  const int check = CheckWidth(grid);
  const int top = kGridRowHeight + kGridRowHeight * position;
  RECT checkCell = {0, top, check, top + kGridRowHeight - 1};
  RECT nameCell = {check + 1, top, check + state->nameWidth, top + kGridRowHeight - 1};
  RECT valueCell = {check + state->nameWidth + 1, top, client.right - state->scrollWidth,
                    top + kGridRowHeight - 1};
  // The test for a row matters: with no current row, a null row would equal it and the blank lines
  // would be highlighted.
  const bool current = row && row == state->current;
  const COLORREF background = GetSysColor(current ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  SetTextColor(dc, GetSysColor(current ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // Requested before the font is chosen, since the answer refreshes the flags and may change
  // PRF_BOLD.
  const char* name = row ? GridCellText(grid, row, PGC_NAME) : "";
  {
    // The name in its row's weight; the value in the grid's font again.
    const tsl::SelectedObject nameFont(dc, row && (row->flags & PRF_BOLD) ? state->boldFont.get() : state->font.get());
    DrawText2(dc, nameCell, name, background);
  }
  // Requested after the name has been drawn, so a parent that answers both from one buffer does
  // not overwrite a name still in use.
  const char* value = row ? GridCellText(grid, row, PGC_VALUE) : "";
  char shortened[MAX_PATH];
  if (row && (row->flags & PRF_FILE)) {
    // Measured while the grid's own font is selected, the one the value is then drawn in. The
    // buffer is declared outside the block because value points at it until the text is out.
    ShortenPathToWidth(dc, value, shortened, &valueCell);
    value = shortened;
  }
  DrawText2(dc, valueCell, value, background);
  if (check) {
    FillSolid(dc, checkCell, background);
    if (row && state->stateImages) {
      // PRF_ALTIMAGE wins over the check bits and PRF_THIRDSTATE over PRF_CHECKED. The state image
      // list therefore needs four images in this order: alternate, unchecked, checked, third
      // state.
      int image = (row->flags & PRF_ALTIMAGE) ? 0 : (row->flags & PRF_THIRDSTATE) ? 3
                                                : (row->flags & PRF_CHECKED)      ? 2
                                                                                  : 1;
      ImageList_Draw(state->stateImages, image, dc, checkCell.left, checkCell.top, ILD_TRANSPARENT);
    }
  }
}

void Paint(HWND grid, PropertyGrid* state) {
  const tsl::PaintDc paint(grid);
  const HDC dc = paint.get();
  RECT client;
  GetClientRect(grid, &client);
  const tsl::SelectedObject font(dc, state->font.get());
  PropertyRow* row = RowAt(state, state->topRow);
  int position = 0;
  // Goes by the top edge of each line, so a line cut off by the window's bottom is painted too.
  // After the last row the null row runs on as blank lines.
  for (; kGridRowHeight + kGridRowHeight * position < client.bottom; ++position) {
    PaintRow(grid, state, dc, row, position);
    if (row) row = row->next;
  }
  if (GetFocus() == grid) {
    PropertyRow* focus = state->current;
    int32_t index = focus ? RowData(focus)->index : -1;
    int visible = index - state->topRow;
    if (!focus || visible < 0 || visible >= state->visibleRows) visible = 0;
    const int check = CheckWidth(grid);
    const int top = kGridRowHeight + kGridRowHeight * visible;
    RECT nameCell = {check + 1, top, check + state->nameWidth, top + kGridRowHeight - 1};
    DrawFocusRect(dc, &nameCell);
  }
}

LRESULT OnCreate(HWND grid, const CREATESTRUCTA* create) {
  auto* state = new (std::nothrow) PropertyGrid{};
  // A result of -1 from WM_CREATE makes the window's creation fail, so there is no grid without
  // its state.
  if (!state) return -1;
  // Stored before child windows are made or the grid is resized, as messages sent meanwhile reach
  // PropertyProc and need the state.
  SetWindowLongPtrA(grid, 0, reinterpret_cast<LONG_PTR>(state));
  state->font.reset(CreateInputFont(FW_THIN, ANSI_CHARSET));
  state->boldFont.reset(CreateInputFont(FW_BOLD, ANSI_CHARSET));
  state->scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  SplitCaptions(state, create->lpszName);
  state->nameWidth = TextWidth(grid, state->font.get(), state->nameCaption) + 4;
  CreateGridEditors(grid, state);
  RECT client;
  GetClientRect(grid, &client);
  state->scrollBar = CreateWindowExW(0, L"scrollbar", L"", WS_CHILD | WS_VISIBLE | SBS_VERT, client.right - state->scrollWidth, kGridRowHeight, state->scrollWidth, client.bottom - kGridRowHeight, grid, nullptr, create->hInstance, nullptr);
  // One line goes to the header. If a row were 20 pixels high, a client height of 205 would give
  // 10 - 1 = 9 rows and 5 pixels over.
  state->visibleRows = client.bottom / kGridRowHeight - 1;
  if (client.bottom % kGridRowHeight != 0) {
    RECT frame;
    GetWindowRect(grid, &frame);
    // Takes the leftover pixels off the outer height so that the view ends on a whole row. This
    // sends WM_SIZE at once, which moves the scroll bar, so the bar has to exist by now.
    SetWindowPos(grid, nullptr, 0, 0, frame.right - frame.left,
                 frame.bottom - frame.top - client.bottom % kGridRowHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  UpdateScrollBar(state);
  return 0;
}

// The edit ends without acceptance while editors and rows still exist. The window's slot is
// cleared before the state is deleted, so later messages such as WM_NCDESTROY find no state and go
// to DefWindowProcA.
void OnDestroy(HWND grid, PropertyGrid* state) {
  EndGridEdit(grid, false);
  DestroyWindow(state->scrollBar);
  DestroyGridEditors(state);
  FreeRows(state);
  SetWindowLongPtrA(grid, 0, 0);
  delete state;
}

LRESULT AddRow(HWND grid, PropertyGrid* state, LPARAM item) {
  // Node and row data share one block, which a single FreeMemory releases. Neither next nor flags
  // is set here, so the block must come zeroed.
  auto* row = static_cast<PropertyRow*>(AllocateMemory(sizeof(RecordNode) + sizeof(PropertyRowData)));
  if (!row) return LB_ERRSPACE;
  row->type = -1;
  RowData(row)->item = item;
  if (PropertyRow* last = LastRow(state)) {
    last->next = row;
    row->prev = last;
  } else {
    state->rows = row;
  }
  // Numbered before the name is requested, because the request carries the index to the parent,
  // and again below since sorting may move the row.
  Renumber(state);
  int width = NameWidth(grid, state, row);  // also fetches the row's flags
  if (HasStyle(grid, PGS_SORTED)) SortRows(grid, state);
  Renumber(state);
  UpdateScrollBar(state);
  WidenNameColumn(grid, state, width);
  InvalidateRect(grid, nullptr, FALSE);
  // Success answers 0 and not the row's index, so a caller can't use the result to address the
  // row.
  return 0;
}

LRESULT CALLBACK PropertyProc(HWND grid, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) return OnCreate(grid, reinterpret_cast<CREATESTRUCTA*>(lParam));
  PropertyGrid* state = GridState(grid);
  // Messages that arrive before WM_CREATE or after WM_DESTROY have no state to work on.
  if (!state) return DefWindowProcA(grid, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      OnDestroy(grid, state);
      return 0;
    case WM_SIZE:
      // Rounds up, so a partly shown row counts as visible: with rows of 20, a height of 205 gives
      // 224 / 20 - 1 = 10. At whole multiples this agrees with OnCreate.
      state->visibleRows = (HIWORD(lParam) + kGridRowHeight - 1) / kGridRowHeight - 1;
      MoveWindow(state->scrollBar, LOWORD(lParam) - state->scrollWidth, kGridRowHeight, state->scrollWidth,
                 HIWORD(lParam) - kGridRowHeight, TRUE);
      Renumber(state);
      UpdateScrollBar(state);
      return 0;
    case WM_ERASEBKGND:
      EraseBackground(grid, state, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PAINT:
      Paint(grid, state);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Reported with list box codes, so the parent can treat the grid like a list box. The
      // repaint adds or removes the focus frame.
      PostMessageA(GetParent(grid), WM_COMMAND,
                   MAKEWPARAM(GetDlgCtrlID(grid), message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS),
                   reinterpret_cast<LPARAM>(grid));
      InvalidateRect(grid, nullptr, FALSE);
      return 0;
    case WM_ENABLE:
      // The edit is dropped before its editor is disabled. The child windows are then switched
      // along with the grid, or they would still take input over a disabled one.
      if (!wParam) EndGridEdit(grid, false);
      for (HWND editor : {state->plainEdit, state->fileEditor, state->comboEditor, state->colorEditor,
                          state->spinEditor, state->genericEditor, state->scrollBar})
        EnableWindow(editor, static_cast<BOOL>(wParam));
      InvalidateRect(grid, nullptr, TRUE);
      return 0;
    case WM_VSCROLL:
      OnScroll(grid, state, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      // One notch forward is 120, which moves the view up 3 rows; -240 moves it down 6.
      SetTopRow(grid, state, state->topRow - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
      return 0;
    case WM_LBUTTONDOWN:
      OnLeftButton(grid, state, lParam);
      return 0;
    case WM_RBUTTONDOWN:
      OnRightButton(grid, state, lParam);
      return 0;
    case WM_GETDLGCODE:
      return OnDialogCode(grid, state, wParam, lParam);
    case WM_COMMAND:
      OnGridEditorCommand(grid, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      auto* request = reinterpret_cast<NMTVDISPINFOA*>(lParam);                                      // ansi: record text request
      // The sender and code are checked before any other field is read, since the cast fits this
      // one notification and other children send WM_NOTIFY with other structures.
      if (request->hdr.hwndFrom == state->genericEditor && request->hdr.code == TVN_GETDISPINFOA) {  // ansi: record text request
        if (state->current && request->item.pszText && request->item.cchTextMax > 0)
          lstrcpynA(request->item.pszText, GridCellText(grid, state->current, PGC_VALUE), request->item.cchTextMax);
      }
      return 0;
    }
    case PROPERTYM_FILLLIST:
      if (wParam == kFillListChoices && state->current)
        GridNotify(grid, LVN_GETDISPINFOA, state->current, static_cast<int>(lParam), LVIF_TEXT,  // ansi: property grid
                   state->current->flags, g_emptyText);
      return 0;
    case PROPERTYM_BEGINEDIT:
      if (state->current) {
        // Scrolled into view first, because a cell's rectangle depends on the top row.
        GridBringIntoView(grid, state->current);
        OpenGridEdit(grid, state->current, static_cast<int>(wParam));
      }
      return 0;
    case PROPERTYM_ENDEDIT:
      EndGridEdit(grid, true);
      return 0;
    case LB_ADDSTRING:
      return AddRow(grid, state, lParam);
    case LB_RESETCONTENT:
      // The edit must end while its row still exists. The top row goes back to 0 before the bar is
      // updated, or the bar would be given the old position.
      EndGridEdit(grid, false);
      FreeRows(state);
      state->topRow = 0;
      UpdateScrollBar(state);
      InvalidateRect(grid, nullptr, TRUE);
      return 0;
    case LB_SETCURSEL: {
      EndGridEdit(grid, true);
      // Looked up after the edit has ended, as an accepted edit can sort and renumber the rows. An
      // index without a row, such as -1, clears the selection and answers LB_ERR.
      PropertyRow* row = RowAt(state, static_cast<int32_t>(wParam));
      state->current = row;
      if (row) GridBringIntoView(grid, row);
      InvalidateRect(grid, nullptr, FALSE);
      return row ? static_cast<LRESULT>(wParam) : LB_ERR;
    }
    case LB_GETCURSEL:
      return state->current ? RowData(state->current)->index : -1;
    case LB_GETCOUNT:
      return state->count;
    case LB_GETITEMDATA: {
      PropertyRow* row = RowAt(state, static_cast<int32_t>(wParam));
      // An unknown index and an item stored as 0 give the same answer; LB_GETCOUNT tells them
      // apart.
      return row ? RowData(row)->item : 0;
    }
    case LB_SETITEMDATA: {
      PropertyRow* row = RowAt(state, static_cast<int32_t>(wParam));
      if (!row) return 0;
      RowData(row)->item = lParam;
      return 1;
    }
    case LVM_SETIMAGELIST:
      if (wParam == LVSIL_STATE) {
        state->stateImages = reinterpret_cast<HIMAGELIST>(lParam);
        if (CheckColumnShown(grid)) InvalidateRect(grid, nullptr, FALSE);
      }
      return 0;
    case LVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(state->plainEdit);
  }
  return DefWindowProcA(grid, message, wParam, lParam);
}

}  // namespace

// Asks the parent for the text at each call; the grid keeps no copy. The result belongs to the
// parent or is the shared empty buffer, so use or copy it before the next request. The call also
// refreshes the row's flags, which callers rely on for weight and file display.
const char* GridCellText(HWND grid, PropertyRow* row, int column) {
  if (!row) return "";
  // Reset each time, so a parent that leaves pszText alone gives an empty string even if an
  // earlier handler wrote to the buffer.
  g_emptyText[0] = '\0';
  NMLVDISPINFOA info = {};  // ansi: property grid
  HWND parent = GetParent(grid);
  // The sender is the parent itself, as the pages of the suite expect.
  info.hdr.hwndFrom = parent;
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(grid));
  info.hdr.code = LVN_GETDISPINFOA;  // ansi: property grid
  info.item.mask = LVIF_TEXT;
  info.item.iItem = RowData(row)->index;
  info.item.iSubItem = column;
  info.item.state = row->flags;
  info.item.pszText = g_emptyText;
  info.item.lParam = RowData(row)->item;
  SendMessageA(parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  // The parent received the stored flags in state, so a handler that doesn't touch the field
  // leaves them as they were.
  row->flags = info.item.state;
  return info.item.pszText ? info.item.pszText : "";
}

// Sends synchronously, so text need only live for the call. The row must not be null, as its index
// and item are read.
LRESULT GridNotify(HWND grid, int code, PropertyRow* row, int subItem, UINT mask, uint32_t state, char* text) {
  NMLVDISPINFOA info = {};  // ansi: property grid
  HWND parent = GetParent(grid);
  info.hdr.hwndFrom = parent;
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(grid));
  info.hdr.code = static_cast<UINT>(code);
  info.item.mask = mask;
  info.item.iItem = RowData(row)->index;
  info.item.iSubItem = subItem;
  info.item.state = state;
  info.item.pszText = text;
  info.item.lParam = RowData(row)->item;
  LRESULT answer = SendMessageA(parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  // A display request without LVIF_STATE takes over the flags the parent left in state. With
  // LVIF_STATE, or with another code, the row keeps its own.
  if (code == static_cast<int>(LVN_GETDISPINFOA)) row->flags = (mask & LVIF_STATE) ? row->flags : info.item.state;  // ansi: property grid
  return answer;
}

// Posted and not sent, so the parent reacts after the grid has finished with the click or key, and
// reads the settled selection.
void GridPostSelChange(HWND grid) {
  PostMessageA(GetParent(grid), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(grid), LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(grid));
}

// Needs a row: GridBringIntoView reads its index, so null can't be used to clear the selection.
void GridSetCurrent(HWND grid, PropertyRow* row) {
  GridState(grid)->current = row;
  GridBringIntoView(grid, row);
  InvalidateRect(grid, nullptr, FALSE);
}

void GridBringIntoView(HWND grid, PropertyRow* row) {
  PropertyGrid* state = GridState(grid);
  int32_t index = RowData(row)->index;
  if (index >= state->topRow && index < state->topRow + state->visibleRows) return;
  // A row outside the view is brought to its middle: row 20 with 8 visible makes 16 the top row.
  // Near either end the clamp moves it off centre. Unlike SetTopRow, this does not end an open
  // edit.
  state->topRow = ClampTop(state, index - state->visibleRows / 2);
  UpdateScrollBar(state);
  InvalidateRect(grid, nullptr, FALSE);
}

// Fills the rectangle even when the row is out of view; the result tells whether it can be seen.
// Columns other than check and name get the value cell, which stops at the scroll bar.
bool GridCellRect(HWND grid, PropertyRow* row, int column, RECT* rect) {
  PropertyGrid* state = GridState(grid);
  int position = RowData(row)->index - state->topRow;
  RECT client;
  GetClientRect(grid, &client);
  const int check = CheckWidth(grid);
  const int top = kGridRowHeight + kGridRowHeight * position;
  rect->top = top;
  rect->bottom = top + kGridRowHeight - 1;
  switch (column) {
    case PGC_CHECK:
      rect->left = 0;
      rect->right = check;
      break;
    case PGC_NAME:
      rect->left = check + 1;
      rect->right = check + state->nameWidth;
      break;
    default:
      rect->left = check + state->nameWidth + 1;
      rect->right = client.right - state->scrollWidth;
      break;
  }
  // One row more than visibleRows counts, which covers a row cut off at the bottom.
  return position >= 0 && position < state->visibleRows + 1;
}

// An edit may have changed a name, hence the new order and width. Renumbering comes between the
// two, since MeasureAll sends each row's index to the parent.
void GridAfterAcceptedEdit(HWND grid) {
  PropertyGrid* state = GridState(grid);
  if (HasStyle(grid, PGS_SORTED)) SortRows(grid, state);
  Renumber(state);
  MeasureAll(grid, state);
  InvalidateRect(grid, nullptr, TRUE);
}

ATOM TSL_API RegisterPropertyClass(HINSTANCE instance) {
  // The extra window bytes hold the pointer that OnCreate stores at offset 0. The redraw styles
  // repaint the whole grid on a resize, as the value column reaches to the right edge.
  return RegisterControlClassAtom(instance, kClassName, PropertyProc, CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, sizeof(LONG_PTR), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

// Windows call: it fails while a window of the class still exists, so the grids must be destroyed
// first.
void TSL_API UnregisterPropertyClass(HINSTANCE instance) { UnregisterClassA(kClassName, instance); }

// DD_COLORDLG: a flat field showing a colour as text and swatch, with a
// square "..." button that runs the colour dialog (IDD_COLOR) below the
// field.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "common/controls/color_controls.h"
#include "common/controls/control_class.h"
#include "common/controls/control_paint.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/resource_ids.h"
#include "common/win/handles.h"
#include "common/controls/drawn_text.h"

namespace {

// Keeps one colour per window, shown as text and swatch; the window text is that colour, parsed
// when set and formatted when asked for. ColorDlgProc finds the window's ColorField through State
// and hands it to the functions that paint or change it. When TrackSquareButton reports true for a
// mouse message, COLORDLGM_OPENDIALOG is posted and runs the dialog, which reads its starting
// colour back from this window. The parent is told of a colour changed in the dialog, but not of
// one set by message or text.
constexpr char kClassName[] = "DD_COLORDLG";

// Allocated in WM_CREATE, freed in WM_DESTROY and owned by its window, whose extra bytes hold the
// pointer.
struct ColorField {
  COLORREF color;
  BOOL tracking;  // the left button went down on the field
  BOOL pressed;   // the cursor is over the button while tracking
};

ColorField* State(HWND window) {
  return reinterpret_cast<ColorField*>(GetWindowLongPtrA(window, 0));
}

void Paint(HWND window, ColorField* field) {
  const tsl::PaintDc paint(window);
  const HDC dc = paint.get();
  RECT client;
  GetClientRect(window, &client);
  const tsl::FontHandle font(CreateInputFont(FW_THIN, ANSI_CHARSET));
  // The button is as wide as the field is high: a client area of 100 by 20 puts it at 80 to 100
  // and leaves 0 to 80 for the text.
  RECT button = {client.right - client.bottom, 0, client.right, client.bottom};
  DrawSquareEllipsisButton(dc, button, field->tracking && field->pressed,
                           IsWindowEnabled(window) != FALSE, font.get());

  RECT text = {0, 0, button.left, client.bottom};
  char buffer[kColorTextSize];
  int length = FormatColorText(field->color, buffer);
  const tsl::SelectedObject textFont(dc, font.get());
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  tsl::ExtTextOutUtf8(dc, 2, 1, ETO_OPAQUE | ETO_CLIPPED, &text, std::string_view(buffer, static_cast<size_t>(length)));
  if (field->color != kNoColor) {
    SIZE sample;
    // Measuring a fixed, wide sample instead of the actual text keeps the swatch at the same place
    // whatever the colour.
    tsl::TextExtentUtf8(dc, std::string_view("#MMMMMM", static_cast<size_t>(7)), &sample);
    RECT swatch = {sample.cx + 4, 2, text.right - 2, text.bottom - 2};
    if (swatch.right > swatch.left) {
      const tsl::BrushHandle brush(CreateSolidBrush(field->color));
      const tsl::SelectedObject fill(dc, brush.get());
      const tsl::SelectedObject outline(dc, GetStockObject(BLACK_PEN));
      Rectangle(dc, swatch.left, swatch.top, swatch.right, swatch.bottom);
    }
  }
  if (GetFocus() == window) {
    InflateRect(&text, -1, -1);
    DrawFocusRect(dc, &text);
  }
}

void SetColor(HWND window, ColorField* field, COLORREF color) {
  field->color = color;
  InvalidateRect(window, nullptr, TRUE);
}

void OpenDialog(HWND window, ColorField* field) {
  // The template is looked for in the module that registered the class, which need not be the
  // program that created the window.
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetClassLongPtrA(window, GCLP_HMODULE));
  // A dialog that cannot be made has said why (the class it lacks, or the
  // system's reason); the field keeps its colour.
  const INT_PTR result =
      RunModalDialog(instance, MAKEINTRESOURCEA(IDD_COLOR), window, DoColorDialogMsgs, reinterpret_cast<LPARAM>(window));
  if (result == -1) return;
  COLORREF color = static_cast<COLORREF>(result);
  if (color == field->color) return;
  SetColor(window, field, color);
  HWND parent = GetParent(window);
  int id = GetDlgCtrlID(window);
  // Posted after the colour is stored, so a parent that responds with COLORDLGM_GETCOLOR gets the
  // new one.
  PostMessageA(parent, WM_COMMAND, MAKEWPARAM(id, COLORDLGN_COLORCHANGED),
               reinterpret_cast<LPARAM>(window));
  PostMessageA(parent, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(window));
}

LRESULT CALLBACK ColorDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ColorField* field = State(window);
  switch (message) {
    case WM_CREATE:
      field = static_cast<ColorField*>(calloc(1, sizeof(ColorField)));
      if (!field) return -1;
      SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(field));
      // A dialog template may give the field its colour as window text.
      field->color = ParseColorText(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpszName);
      return 0;
    case WM_DESTROY:
      // Cleared before the free, so that messages still to come, such as WM_NCDESTROY, find null
      // and go to DefWindowProcA.
      SetWindowLongPtrA(window, 0, 0);
      free(field);
      return 0;
  }
  if (!field) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case COLORDLGM_SETCOLOR:
      SetColor(window, field, static_cast<COLORREF>(lParam));
      return 0;
    case COLORDLGM_GETCOLOR:
      return field->color;
    case COLORDLGM_OPENDIALOG:
      OpenDialog(window, field);
      return 0;
    case WM_SETTEXT:
      SetColor(window, field, ParseColorText(reinterpret_cast<const char*>(lParam)));
      return TRUE;
    case WM_GETTEXT: {
      char buffer[kColorTextSize];
      int length = FormatColorText(field->color, buffer);
      // With size 0, copy would become -1, a huge count for memcpy. Otherwise a text of 7
      // characters and a size of 5 give 4 characters and the terminator.
      if (wParam == 0) return 0;
      int copy = length < static_cast<int>(wParam) - 1 ? length : static_cast<int>(wParam) - 1;
      memcpy(reinterpret_cast<char*>(lParam), buffer, copy);
      reinterpret_cast<char*>(lParam)[copy] = '\0';
      return copy;
    }
    case WM_GETTEXTLENGTH: {
      char buffer[kColorTextSize];
      return FormatColorText(field->color, buffer);
    }
    case WM_GETDLGCODE:
      return DLGC_BUTTON;
    case WM_PAINT:
      Paint(window, field);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      // Posting lets this mouse message finish before the modal dialog starts its own message
      // loop.
      if (TrackSquareButton(window, message, lParam, &field->tracking, &field->pressed))
        PostMessageA(window, COLORDLGM_OPENDIALOG, 0, 0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

ATOM TSL_API RegisterColorDlgClass(HINSTANCE instance, BOOL global) {
  // The 8 extra bytes have room for the ColorField pointer at offset 0, even where pointers are 64
  // bits wide.
  return RegisterControlClassAtom(instance, kClassName, ColorDlgProc, CS_PARENTDC | CS_HREDRAW | CS_VREDRAW | (global ? CS_GLOBALCLASS : 0), 8, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

void TSL_API UnregisterColorDlgClass(HINSTANCE instance) { UnregisterClassA(kClassName, instance); }

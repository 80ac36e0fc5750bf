// The style selection dialog (5050): the styles a document uses that are
// not mapped yet, one line each, chosen with OK or a double click. It
// opens at the cursor and can be resized.
#include <windows.h>

#include <algorithm>

#include "apps/tessapress/style_candidates.h"
#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/win/handles.h"
#include "common/dialogs/list_text.h"
#include "common/controls/drawn_text.h"

namespace press {

namespace {

// Runs a modal list of style candidates and hands back the one picked. The state lives on the
// stack of ChooseStyleCandidate and reaches the dialog procedure through the WM_INITDIALOG
// parameter, then the window's user data. List items carry pointers into the caller's candidates,
// so the result is borrowed and lasts only as long as that list keeps it.
constexpr int kMargin = 5;

struct StyleDialog {
  const StyleCandidates* candidates;
  StyleCandidate* chosen = nullptr;
  SIZE button{};
};

// Null until WM_INITDIALOG has stored the state; size messages can arrive earlier, so callers
// check.
StyleDialog* DialogOf(HWND dialog) { return reinterpret_cast<StyleDialog*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

SIZE WindowSize(HWND window) {
  RECT place;
  GetWindowRect(window, &place);
  return {place.right - place.left, place.bottom - place.top};
}

// OK and Cancel spread along the bottom; the list takes the rest.
void Layout(HWND dialog) {
  const StyleDialog* state = DialogOf(dialog);
  if (!state) return;
  RECT client;
  GetClientRect(dialog, &client);
  const int width = client.right, height = client.bottom;
  const SIZE button = state->button;
  // Three equal gaps: a width of 300 with buttons of 75 gives x = 50, so OK starts at 50 and
  // Cancel at 175.
  const int x = (width - 2 * button.cx) / 3;
  const int y = height - kMargin - button.cy;
  SetWindowPos(GetDlgItem(dialog, IDOK), nullptr, x, y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  SetWindowPos(GetDlgItem(dialog, IDCANCEL), nullptr, width - x - button.cx, y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  SetWindowPos(GetDlgItem(dialog, IDC_PRESS_STYLE_LIST), nullptr, kMargin, kMargin,
               std::max(0, width - 2 * kMargin), std::max(0, y - 2 * kMargin), SWP_NOZORDER);
  InvalidateRect(dialog, nullptr, TRUE);
}

void OnInitDialog(HWND dialog, StyleDialog* state) {
  // Stored before the dialog is resized below, because the WM_SIZE this sends reaches Layout,
  // which needs the state and button size.
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
  state->button = WindowSize(GetDlgItem(dialog, IDOK));
  HWND list = GetDlgItem(dialog, IDC_PRESS_STYLE_LIST);
  const tsl::WindowDc dc(list);
  // Measuring needs the list's own font, or the widths would not match the drawn lines.
  const tsl::SelectedObject font(dc.get(), reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
  int longest = 0;
  for (const auto& candidate : *state->candidates) {
    const std::string line = StyleCandidateLine(*candidate);
    const int index = static_cast<int>(tsl::AddListText(list, line.c_str()));
    // The pointer travels with the item, so the choice doesn't depend on line order.
    if (index >= 0) SendMessageA(list, LB_SETITEMDATA, index, reinterpret_cast<LPARAM>(candidate.get()));
    SIZE extent{};
    tsl::TextExtentUtf8(dc.get(), line, &extent);
    longest = std::max(longest, static_cast<int>(extent.cx));
  }
  SendMessageA(list, LB_SETCURSEL, 0, 0);

  // Wide enough for the longest line; at the cursor, inside the work area.
  SIZE size = WindowSize(dialog);
  RECT listPlace;
  GetClientRect(list, &listPlace);
  // Grows only: a longest line of 200 in a list 150 wide adds 80.
  if (longest + 10 > listPlace.right) size.cx += longest + 30 - listPlace.right;
  POINT cursor;
  GetCursorPos(&cursor);
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // The outer max wins, so a dialog wider than the work area keeps its left edge visible.
  const int x = std::max<int>(work.left, std::min<int>(cursor.x - kMargin, work.right - size.cx));
  const int y = std::max<int>(work.top, std::min<int>(cursor.y - kMargin, work.bottom - size.cy));
  SetWindowPos(dialog, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER);
  Layout(dialog);
}

void End(HWND dialog, bool chosen) {
  StyleDialog* state = DialogOf(dialog);
  if (state && chosen) {
    HWND list = GetDlgItem(dialog, IDC_PRESS_STYLE_LIST);
    const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    // Without a selection chosen stays null, even though the dialog ends with IDOK.
    if (index != LB_ERR)
      state->chosen = reinterpret_cast<StyleCandidate*>(SendMessageA(list, LB_GETITEMDATA, index, 0));
  }
  EndDialog(dialog, chosen ? IDOK : IDCANCEL);
}

INT_PTR CALLBACK StyleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog, reinterpret_cast<StyleDialog*>(lParam));
      return TRUE;
    case WM_SIZE:
      Layout(dialog);
      return TRUE;
    case WM_GETMINMAXINFO:
      if (const StyleDialog* state = DialogOf(dialog)) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        // Buttons of 75 by 23 give a minimum window of 165 by 130, frame included.
        limits->ptMinTrackSize = {2 * state->button.cx + 15, 5 * state->button.cy + 15};
      }
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          End(dialog, true);
          return TRUE;
        case IDCANCEL:
          End(dialog, false);
          return TRUE;
        case IDC_PRESS_STYLE_LIST:
          if (HIWORD(wParam) == LBN_DBLCLK) End(dialog, true);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

StyleCandidate* ChooseStyleCandidate(HWND owner, const StyleCandidates& candidates) {
  StyleDialog state{&candidates};
  if (RunModalDialog(Instance(), MAKEINTRESOURCEA(IDD_PRESS_STYLE), owner, StyleDialogProc,
                     reinterpret_cast<LPARAM>(&state)) != IDOK)
    return nullptr;
  return state.chosen;
}

}  // namespace press

// The list popup (IDD_DROPDOWN_LIST) of a DD_COMBOEX field: a borderless
// list under the field, filled by the field's parent. A selection is copied into the field
// at once; a click, Enter, Esc, a system key or focus loss closes the popup.
#include <windows.h>

#include "common/controls/dropdown.h"
#include "common/controls/dropdown_state.h"
#include "common/resource_ids.h"
#include "common/text/text_encoding.h"
#include "common/dialogs/list_text.h"
#include "common/dialogs/window_text.h"

namespace {

constexpr int kMaxText = 260;

// The owner of a popup is the field's top-level window, so the field itself
// is kept in the dialog's user data.
HWND FieldOf(HWND popup) { return reinterpret_cast<HWND>(GetWindowLongPtrA(popup, DWLP_USER)); }

void Close(HWND popup, ComboExField* field) {
  if (field->closing) return;
  field->closing = TRUE;
  DestroyWindow(popup);
}

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND popup = GetParent(list);
  ComboExField* field = ComboExState(FieldOf(popup));
  WNDPROC own = field->listProc;
  switch (message) {
    case WM_LBUTTONDOWN:
      field->clicked = TRUE;
      break;
    case WM_KEYDOWN:
      field->clicked = FALSE;
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        Close(popup, field);
        return 0;
      }
      break;
    case WM_GETDLGCODE:
      return CallWindowProcW(own, list, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_SYSKEYDOWN:
      Close(popup, field);
      return 0;
    case WM_KILLFOCUS:
      CallWindowProcW(own, list, message, wParam, lParam);
      Close(popup, field);
      return 0;
    case WM_DESTROY:
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
      break;
  }
  return CallWindowProcW(own, list, message, wParam, lParam);
}

void OnInit(HWND popup, HWND fieldWindow) {
  SetWindowLongPtrA(popup, DWLP_USER, reinterpret_cast<LONG_PTR>(fieldWindow));
  ComboExField* field = ComboExState(fieldWindow);
  field->closing = FALSE;
  field->clicked = FALSE;
  field->popup = popup;
  RECT fieldRect, popupRect;
  GetWindowRect(fieldWindow, &fieldRect);
  GetWindowRect(popup, &popupRect);
  SetWindowPos(popup, nullptr, fieldRect.right - (popupRect.right - popupRect.left),
               fieldRect.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  HWND list = GetDlgItem(popup, IDC_DROPDOWN_LIST);
  field->listProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListProc)));
  SendMessageA(GetParent(fieldWindow), COMBOEXM_FILLLIST, kFillListChoices, reinterpret_cast<LPARAM>(list));
  char text[kMaxText + 1];
  if (tsl::CopyUtf8Into(tsl::WindowTextUtf8(field->edit), text, sizeof text) > 0) {
    LRESULT index = tsl::FindListText(list, text, true, -1);
    if (index != LB_ERR) SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void OnSelectionChange(HWND popup, HWND list) {
  ComboExField* field = ComboExState(FieldOf(popup));
  LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return;
  LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR || length > kMaxText) return;
  tsl::SetWindowTextUtf8(field->edit, tsl::ListItemText(list, static_cast<int>(index)));
  // The list is still inside its mouse handling here: close afterwards.
  if (field->clicked) PostMessageA(popup, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

INT_PTR CALLBACK DoComboExPopupMsgs(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(popup, reinterpret_cast<HWND>(lParam));
      return TRUE;  // the list, first in tab order, takes the focus
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_DROPDOWN_LIST && HIWORD(wParam) == LBN_SELCHANGE)
        OnSelectionChange(popup, reinterpret_cast<HWND>(lParam));
      else if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)
        Close(popup, ComboExState(FieldOf(popup)));
      return TRUE;
    case WM_DESTROY: {
      HWND fieldWindow = FieldOf(popup);
      if (ComboExField* field = ComboExState(fieldWindow)) {
        if (field->popup == popup) field->popup = nullptr;
      }
      return FALSE;
    }
  }
  return FALSE;
}

// DD_COMBOEX field: inner edit plus the "..." button that opens the popup.
#include <windows.h>

#include <new>

#include "common/dialogs/window_text.h"
#include "common/controls/control_class.h"
#include "common/controls/control_paint.h"
#include "common/controls/dropdown.h"
#include "common/controls/dropdown_state.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/resource_ids.h"

namespace {

// The field draws only its square button and leaves the text to an inner edit: text, font and
// focus messages go down to the edit, and the edit's notifications go up to the parent. Its state
// is allocated in WM_CREATE, kept in the window's extra bytes and freed in WM_DESTROY. Enter in
// the edit and the tracked button both post COMBOEXM_OPENLIST, which creates the list popup. The
// popup works on the same state, writes the choice into the edit and clears the popup handle when
// it is destroyed.
constexpr char kClassName[] = "DD_COMBOEX";

LRESULT CALLBACK InnerEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = GetParent(edit);
  ComboExField* field = ComboExState(window);
  // The dialog manager sends this query with the pending message in lParam, or null for a general
  // question. Claiming Enter keeps it from the dialog's default button; posting lets the query
  // return before the popup opens.
  if (message == WM_GETDLGCODE && lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
      PostMessageA(window, COMBOEXM_OPENLIST, 0, 0);
      return DLGC_WANTALLKEYS;
    }
  }
  return CallWindowProcW(field->editProc, edit, message, wParam, lParam);
}

void Paint(HWND window, ComboExField* field) {
  const tsl::PaintDc paint(window);
  const HDC dc = paint.get();
  RECT client;
  GetClientRect(window, &client);
  RECT button = {client.right - client.bottom, 0, client.right, client.bottom};
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(field->edit, WM_GETFONT, 0, 0));
  DrawSquareEllipsisButton(dc, button, field->tracking && field->pressed,
                           IsWindowEnabled(window) != FALSE, font);
}

LRESULT OnCreate(HWND window) {
  auto* field = new (std::nothrow) ComboExField{};
  if (!field) return -1;
  SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(field));
  RECT client;
  GetClientRect(window, &client);
  RECT place = {1, 1, 1 + client.right - client.bottom, client.bottom};
  field->edit = CreateInnerEdit(window, place, InnerEditProc, &field->editProc);
  if (!field->edit) return -1;
  field->brush.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
  SetFieldHeight(window);
  return 0;
}

void OnDestroy(HWND window, ComboExField* field) {
  // The popup must go first: its WM_DESTROY handler and its list's procedure still read this
  // state.
  if (field->popup) DestroyWindow(field->popup);
  DestroyInnerEdit(field->edit, field->editProc);
  SetWindowLongPtrA(window, 0, 0);
  delete field;
}

void OpenList(HWND window, ComboExField* field) {
  // One popup at a time. The popup's WM_DESTROY sets the handle back to null, which lets the next
  // request open it again.
  if (field->popup) return;
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetClassLongPtrA(window, GCLP_HMODULE));
  field->popup = CreateModelessDialog(instance, MAKEINTRESOURCEA(IDD_DROPDOWN_LIST), window,
                                      DoComboExPopupMsgs, reinterpret_cast<LPARAM>(window));
}

LRESULT CALLBACK ComboExProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) return OnCreate(window);
  ComboExField* field = ComboExState(window);
  if (!field) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      OnDestroy(window, field);
      return 0;
    case WM_SIZE:
      // The button is as wide as the field is high: at 120 x 20 the edit starts at 1 and is 99
      // wide, so it ends at 100, where the button begins.
      MoveWindow(field->edit, 1, 1, LOWORD(lParam) - HIWORD(lParam) - 1, HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      SetFocus(field->edit);
      SendMessageA(field->edit, EM_SETSEL, 0, -1);
      return 0;
    case WM_ENABLE:
      EnableWindow(field->edit, static_cast<BOOL>(wParam));
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_SYSCOLORCHANGE:
      field->brush.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
      InvalidateRect(field->edit, nullptr, TRUE);
      return 0;
    // A disabled edit asks for its colours with this message; the brush keeps its background in
    // the window colour.
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(field->brush.get());
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return tsl::InnerTextMessage(field->edit, message, wParam, lParam);
    case WM_SETFONT:
    case WM_KILLFOCUS:
    case WM_GETDLGCODE:
      return SendMessageA(field->edit, message, wParam, lParam);
    case WM_COMMAND:
      // Sent again under the field's own id and handle, so the parent never has to know the inner
      // edit.
      if (reinterpret_cast<HWND>(lParam) == field->edit) {
        SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), HIWORD(wParam)), reinterpret_cast<LPARAM>(window));
        return 0;
      }
      break;
    case COMBOEXM_OPENLIST:
      OpenList(window, field);
      return 0;
    case WM_PAINT:
      Paint(window, field);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      if (TrackSquareButton(window, message, lParam, &field->tracking, &field->pressed))
        PostMessageA(window, COMBOEXM_OPENLIST, 0, 0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

ATOM TSL_API RegisterComboExClass(HINSTANCE instance, BOOL global) {
  // The extra bytes hold the state pointer at offset 0, where ComboExState reads it.
  return RegisterControlClassAtom(instance, kClassName, ComboExProc, CS_PARENTDC | CS_HREDRAW | CS_VREDRAW | (global ? CS_GLOBALCLASS : 0), sizeof(LONG_PTR), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

void TSL_API UnregisterComboExClass(HINSTANCE instance) { UnregisterClassA(kClassName, instance); }

// DD_EDITSPIN: a numeric edit with an up-down control. The window text
// "minimum,maximum,value" gives the range and the start value.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "common/controls/control_class.h"
#include "common/controls/control_paint.h"
#include "common/controls/edit_fields.h"
#include "common/win/handles.h"
#include "common/text/text_encoding.h"
#include "common/dialogs/window_text.h"

namespace {

constexpr char kClassName[] = "DD_EDITSPIN";
constexpr int kTextMax = 31;
constexpr int kUpDownWidth = 13;
constexpr int kEditInset = 11;

struct SpinField {
  WNDPROC editProc;
  HWND edit;
  HWND upDown;
  tsl::BrushHandle brush;
  int32_t minimum;
  int32_t maximum;
  int32_t value;
  BOOL busy;  // set while the field writes its own edit
};

SpinField* State(HWND window) {
  return reinterpret_cast<SpinField*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

int DigitCount(int32_t value) {
  char text[16];
  return std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
}

int32_t Clamp(const SpinField* spin, int32_t value) {
  return value < spin->minimum ? spin->minimum : value > spin->maximum ? spin->maximum
                                                                       : value;
}

void NotifyParent(HWND window, int code) {
  SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code), reinterpret_cast<LPARAM>(window));
}

// Writes the value into the up-down control and the edit without reporting
// the edit's own change.
void ShowValue(SpinField* spin, bool selectAll) {
  spin->busy = TRUE;
  SendMessageA(spin->upDown, UDM_SETPOS32, 0, spin->value);
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(spin->value));
  tsl::SetWindowTextUtf8(spin->edit, text);
  if (selectAll)
    SendMessageA(spin->edit, EM_SETSEL, 0, -1);
  else
    SendMessageA(spin->edit, EM_SETSEL, strlen(text), strlen(text));
  spin->busy = FALSE;
}

int32_t EditNumber(const SpinField* spin) {
  char text[kTextMax + 1];
  tsl::CopyUtf8Into(tsl::WindowTextUtf8(spin->edit), text, sizeof text);
  return static_cast<int32_t>(strtol(text, nullptr, 10));
}

LRESULT CALLBACK InnerEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  SpinField* spin = State(GetParent(edit));
  if (message == WM_CHAR && wParam >= 32 && !(wParam >= '0' && wParam <= '9')) {
    MessageBeep(MB_ICONWARNING);
    return 0;
  }
  return CallWindowProcW(spin->editProc, edit, message, wParam, lParam);
}

// "min,max,value": a first "," gives the minimum, a second the maximum and
// the value; a text with one "," changes only the minimum.
void ReadRange(SpinField* spin, const char* text) {
  spin->minimum = 0;
  spin->maximum = 100;
  spin->value = 50;
  char copy[kTextMax + 1];
  lstrcpynA(copy, text ? text : "", sizeof copy);
  char* first = strchr(copy, ',');
  if (!first) return;
  spin->minimum = static_cast<int32_t>(strtol(copy, nullptr, 10));
  char* second = strchr(first + 1, ',');
  if (!second) return;
  spin->maximum = static_cast<int32_t>(strtol(first + 1, nullptr, 10));
  spin->value = static_cast<int32_t>(strtol(second + 1, nullptr, 10));
}

LRESULT OnCreate(HWND window, const CREATESTRUCTA* create) {
  auto* spin = new (std::nothrow) SpinField{};
  if (!spin) return -1;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(spin));
  spin->busy = TRUE;
  const bool flat = (create->style & ESS_FLAT) != 0;
  RECT client;
  GetClientRect(window, &client);
  DWORD editStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
  if (create->style & ESS_READONLY) editStyle |= ES_READONLY;
  spin->edit = CreateWindowExW(flat ? 0 : WS_EX_CLIENTEDGE, L"edit", L"", editStyle, 0, 0, client.right - kEditInset, client.bottom, window, nullptr, create->hInstance, nullptr);
  if (!spin->edit) return -1;
  spin->editProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(spin->edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InnerEditProc)));
  DWORD upDownStyle = WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS;
  if (!flat) upDownStyle |= UDS_ALIGNRIGHT | UDS_SETBUDDYINT;
  spin->upDown = CreateWindowExW(0, UPDOWN_CLASSW, L"", upDownStyle, client.right - kUpDownWidth, 0, kUpDownWidth, client.bottom, window, nullptr, create->hInstance, nullptr);
  spin->brush.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
  ReadRange(spin, create->lpszName);
  SendMessageA(spin->upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(spin->edit), 0);
  SendMessageA(spin->upDown, UDM_SETRANGE32, spin->minimum, spin->maximum);
  ShowValue(spin, false);
  SendMessageA(spin->edit, EM_LIMITTEXT, DigitCount(spin->maximum), 0);
  SetFieldHeight(window);
  spin->busy = FALSE;
  return 0;
}

void OnDestroy(HWND window, SpinField* spin) {
  SetWindowLongPtrW(spin->edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(spin->editProc));
  DestroyWindow(spin->edit);
  if (spin->upDown) DestroyWindow(spin->upDown);
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  delete spin;
}

void OnEditKillFocus(HWND window, SpinField* spin) {
  if (GetWindowTextLengthW(spin->edit) == 0) {
    NotifyParent(window, EN_KILLFOCUS);
    return;
  }
  int32_t typed = EditNumber(spin);
  int32_t clamped = Clamp(spin, typed);
  if (clamped != typed) {
    spin->value = clamped;
    ShowValue(spin, false);
    NotifyParent(window, EN_CHANGE);
  }
  NotifyParent(window, EN_KILLFOCUS);
}

void OnEditCommand(HWND window, SpinField* spin, int code) {
  switch (code) {
    case EN_CHANGE:
      if (spin->busy) return;
      spin->value = EditNumber(spin);
      NotifyParent(window, EN_CHANGE);
      return;
    case EN_KILLFOCUS:
      OnEditKillFocus(window, spin);
      return;
    default:
      NotifyParent(window, code);
  }
}

// Flat fields step the value themselves.
LRESULT OnDeltaPos(HWND window, SpinField* spin, const NMUPDOWN* change) {
  if (!(GetWindowLongA(window, GWL_STYLE) & ESS_FLAT)) return 0;
  spin->value = Clamp(spin, spin->value + (change->iDelta > 0 ? 1 : -1));
  ShowValue(spin, true);
  NotifyParent(window, EN_CHANGE);
  return 1;  // the up-down control keeps its own position out of it
}

void SetValue(HWND window, SpinField* spin, WPARAM wParam, LPARAM lParam) {
  spin->value = static_cast<int32_t>(GetDlgItemInt(GetParent(window), GetDlgCtrlID(window), nullptr, FALSE));
  if (lParam) {
    spin->maximum = LOWORD(lParam);
    spin->minimum = HIWORD(lParam);
    SendMessageA(spin->upDown, UDM_SETRANGE32, spin->minimum, spin->maximum);
    SendMessageA(spin->edit, EM_LIMITTEXT, DigitCount(spin->maximum), 0);
  }
  if (static_cast<int>(wParam) != -1) spin->value = static_cast<int32_t>(wParam);
  spin->value = Clamp(spin, spin->value);
  ShowValue(spin, false);
}

LRESULT CALLBACK EditSpinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) return OnCreate(window, reinterpret_cast<CREATESTRUCTA*>(lParam));
  SpinField* spin = State(window);
  if (!spin) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      OnDestroy(window, spin);
      return 0;
    case WM_SIZE:
      MoveWindow(spin->edit, 0, 0, LOWORD(lParam) - kEditInset, HIWORD(lParam), TRUE);
      MoveWindow(spin->upDown, LOWORD(lParam) - kUpDownWidth, 0, kUpDownWidth, HIWORD(lParam), TRUE);
      return 0;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == spin->edit) {
        OnEditCommand(window, spin, HIWORD(wParam));
        return 0;
      }
      break;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom == spin->upDown && header->code == UDN_DELTAPOS)
        return OnDeltaPos(window, spin, reinterpret_cast<const NMUPDOWN*>(lParam));
      break;
    }
    case EDITSPINM_SETVALUE:
      SetValue(window, spin, wParam, lParam);
      return 0;
    case WM_SETFOCUS:
      SetFocus(spin->edit);
      return 0;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return tsl::InnerTextMessage(spin->edit, message, wParam, lParam);
    case WM_SETFONT:
    case WM_KILLFOCUS:
    case WM_GETDLGCODE:
      return SendMessageA(spin->edit, message, wParam, lParam);
    case WM_ENABLE:
      EnableWindow(spin->edit, static_cast<BOOL>(wParam));
      EnableWindow(spin->upDown, static_cast<BOOL>(wParam));
      return 0;
    case WM_SYSCOLORCHANGE:
      spin->brush.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
      return 0;
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(spin->brush.get());
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

ATOM TSL_API RegisterEditSpinClass(HINSTANCE instance) {
  return RegisterControlClassAtom(instance, kClassName, EditSpinProc, CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, sizeof(LONG), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

void TSL_API UnregisterEditSpinClass(HINSTANCE instance) { UnregisterClassA(kClassName, instance); }

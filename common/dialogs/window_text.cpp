// A window's text in UTF-8 through the wide calls.
#include "common/dialogs/window_text.h"

#include "common/text/text_encoding.h"

namespace tsl {

namespace {

// A child window of an ANSI class is one of the suite's own controls,
// whose char* messages carry UTF-8.
bool IsAnsiControl(HWND window) {
  return !IsWindowUnicode(window) && (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD);
}

}  // namespace

bool SetWindowTextUtf8(HWND window, std::string_view text) {
  if (IsAnsiControl(window)) {
    const std::string held(text);
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(held.c_str())) != 0;  // ansi: suite control
  }
  const std::wstring wide = WideText(text);
  if (IsWindowUnicode(window)) return SetWindowTextW(window, wide.c_str()) != 0;
  // A frame of an ANSI class would be handed the text in the system's
  // code page, which has no letters for most scripts; the system's own
  // handling keeps it whole where the system keeps the text (a frame's or
  // a dialog's caption).
  return DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str())) != 0;
}

std::string WindowTextUtf8(HWND window) {
  if (IsAnsiControl(window)) {
    const LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);  // ansi: suite control
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT read =
        SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));  // ansi: suite control
    text.resize(read > 0 && read <= length ? static_cast<size_t>(read) : 0);
    return text;
  }
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return std::string();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int read = GetWindowTextW(window, text.data(), length + 1);
  text.resize(read > 0 ? static_cast<size_t>(read) : 0);
  return WideToUtf8(text);
}

LRESULT InnerTextMessage(HWND inner, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
      return SetWindowTextUtf8(inner, lParam ? reinterpret_cast<const char*>(lParam) : "") ? TRUE : FALSE;
    case WM_GETTEXT:
      return static_cast<LRESULT>(CopyUtf8Into(WindowTextUtf8(inner), reinterpret_cast<char*>(lParam), wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(WindowTextUtf8(inner).size());
    default:
      return 0;
  }
}

bool SetItemTextUtf8(HWND dialog, int id, std::string_view text) {
  HWND control = GetDlgItem(dialog, id);
  return control && SetWindowTextUtf8(control, text);
}

std::string ItemTextUtf8(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control ? WindowTextUtf8(control) : std::string();
}

size_t ItemTextInto(HWND dialog, int id, char* out, size_t size) {
  return CopyUtf8Into(ItemTextUtf8(dialog, id), out, size);
}

}  // namespace tsl

// A window's text in UTF-8 through the wide calls.
#include "common/dialogs/window_text.h"

#include "common/text/text_encoding.h"

namespace tsl {

bool SetWindowTextUtf8(HWND window, std::string_view text) {
  const std::wstring wide = Utf8ToWide(text);
  if (IsWindowUnicode(window)) return SetWindowTextW(window, wide.c_str()) != 0;
  // A window of an ANSI class would be handed the text in the system's
  // code page, which has no letters for most scripts; the system's own
  // handling keeps it whole where the system keeps the text (a frame's or
  // a dialog's caption).
  return DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str())) != 0;
}

std::string WindowTextUtf8(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return std::string();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int read = GetWindowTextW(window, text.data(), length + 1);
  text.resize(read > 0 ? static_cast<size_t>(read) : 0);
  return WideToUtf8(text);
}

bool SetItemTextUtf8(HWND dialog, int id, std::string_view text) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return false;
  if (IsWindowUnicode(control)) return SetWindowTextUtf8(control, text);
  // One of the suite's own controls: its procedure keeps the text.
  const std::string held(text);
  return SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(held.c_str())) != 0;
}

std::string ItemTextUtf8(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return std::string();
  if (IsWindowUnicode(control)) return WindowTextUtf8(control);
  const LRESULT length = SendMessageA(control, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT read = SendMessageA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(read > 0 && read <= length ? static_cast<size_t>(read) : 0);
  return text;
}

size_t ItemTextInto(HWND dialog, int id, char* out, size_t size) {
  return CopyUtf8Into(ItemTextUtf8(dialog, id), out, size);
}

}  // namespace tsl

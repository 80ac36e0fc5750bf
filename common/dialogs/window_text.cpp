// A window's text in UTF-8 through the wide calls.
#include "common/dialogs/window_text.h"

#include "common/text/text_encoding.h"

namespace tsl {

bool SetWindowTextUtf8(HWND window, const std::string& text) {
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

}  // namespace tsl

#include "common/text/system_error_text.h"

#include "common/text/text_encoding.h"

namespace tsl {

std::string SystemErrorText(DWORD code) {
  wchar_t text[512] = L"";
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT), text, 512, nullptr);
  while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ' ||
                        text[length - 1] == L'.')) {
    --length;
  }
  if (length == 0) return "error " + std::to_string(code);
  return WideToUtf8(std::wstring_view(text, length));
}

}  // namespace tsl

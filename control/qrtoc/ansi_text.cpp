/*
 * Converts between the ANSI code page and UTF-16 by asking the system for the size first and then
 * filling a string of that size. Empty input returns early, because the system calls reject a
 * length of 0; a failed conversion also gives an empty string.
 */
#include "control/qrtoc/ansi_text.h"

namespace qrtoc {

std::string ToAnsi(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string result(bytes > 0 ? bytes : 0, '\0');
  if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, text.data(), length, result.data(), bytes, nullptr, nullptr);
  return result;
}

std::wstring ToWide(std::string_view ansi) {
  if (ansi.empty()) return {};
  const int length = static_cast<int>(ansi.size());
  const int chars = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0);
  std::wstring result(chars > 0 ? chars : 0, L'\0');
  if (chars > 0) MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, result.data(), chars);
  return result;
}

// The caller owns the result and frees it with SysFreeString.
BSTR ToBstr(std::string_view ansi) {
  const std::wstring wide = ToWide(ansi);
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace qrtoc

#include <cstring>

#include "common/paths/path_parts.h"

namespace tsl {
namespace {

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool EqualUpper(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (Upper(text[i]) != upper[i]) return false;
  return true;
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9 name devices in every folder, also
// with an extension ("nul.htm") and with blanks before it.
bool IsDeviceName(std::string_view name) {
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (EqualUpper(stem, device)) return true;
  if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9' &&
      (EqualUpper(stem.substr(0, 3), "COM") || EqualUpper(stem.substr(0, 3), "LPT")))
    return true;
  return false;
}

}  // namespace

bool IsSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 32 || std::strchr("\\/:*?\"<>|", c)) return false;
  }
  if (name.back() == '.' || name.back() == ' ') return false;
  return !IsDeviceName(name);
}

bool IsSafeExtension(std::string_view extension) {
  if (extension.size() < 2 || extension.size() > 17 || extension[0] != '.') return false;
  for (char c : extension.substr(1))
    if (!IsAsciiLetterOrDigit(c)) return false;
  return true;
}

}  // namespace tsl

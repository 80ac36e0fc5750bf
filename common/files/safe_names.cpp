/*
 * Judges by the text alone, without asking the disk, whether a name can stand as a Windows file
 * name or extension. IsSafeFileName refuses separators, wildcards and control characters first,
 * then has IsDeviceName compare the part before the first dot with the reserved names. Letter case
 * is folded for ASCII only, so bytes of UTF-8 text pass unchanged.
 */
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

}  // namespace

bool IsDeviceName(std::string_view name) {
  // Windows drops trailing blanks and dots before it compares: "NUL   ",
  // "Con ." and "com1 .htm" name devices as "NUL" does.
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.')) stem.remove_suffix(1);
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (EqualUpper(stem, device)) return true;
  if (stem.size() < 4 || !(EqualUpper(stem.substr(0, 3), "COM") || EqualUpper(stem.substr(0, 3), "LPT")))
    return false;
  // COM1-COM9 and LPT1-LPT9, also with the superscript digits 1, 2 and 3.
  const std::string_view number = stem.substr(3);
  if (number.size() == 1) return number[0] >= '1' && number[0] <= '9';
  return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

bool IsSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // The cast keeps UTF-8 bytes of 128 and up, negative in a signed char, from counting as
    // control characters.
    if (static_cast<unsigned char>(c) < 32 || std::strchr("\\/:*?\"<>|", c)) return false;
  }
  if (name.back() == '.' || name.back() == ' ') return false;
  return !IsDeviceName(name);
}

bool IsSafeExtension(std::string_view extension) {
  // The dot and 1 to 16 letters or digits: ".htm" has size 4 and passes, "." has size 1 and does
  // not.
  if (extension.size() < 2 || extension.size() > 17 || extension[0] != '.') return false;
  for (char c : extension.substr(1))
    if (!IsAsciiLetterOrDigit(c)) return false;
  return true;
}

}  // namespace tsl

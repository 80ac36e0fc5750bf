#include "convert/html_entities.h"

#include <cstring>

#include "common/text_compare.h"
#include "common/text_encoding.h"

namespace {

// Unicode characters of Windows-1252 bytes 0x80-0x9F (0 where the byte is
// unassigned).
constexpr uint16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0};

// The longest reference name looked at; Word's longest is far shorter.
constexpr size_t kReferenceNameChars = 31;

// The decimal number of "#N", or -1 (no digits, another character, or a
// number beyond Unicode).
long DecimalReference(std::string_view name) {
  if (name.size() < 2 || name[0] != '#') return -1;
  long code = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return -1;
    code = code * 10 + (c - '0');
    if (code > 0x10FFFF) return -1;
  }
  return code;
}

// A number an XML reader takes as a character: "#N" or "#xN".
bool IsXmlCharacterNumber(std::string_view name) {
  if (name.size() < 2 || name[0] != '#') return false;
  const bool hex = name[1] == 'x';
  std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return false;
  uint32_t code = 0;
  for (char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return false;
    code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    if (code > 0x10FFFF) return false;
  }
  return code == 9 || code == 10 || code == 13 || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || code >= 0x10000;
}

}  // namespace

unsigned char UnicodeToWindows1252(uint32_t code) {
  if (code == 0) return 0;
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<unsigned char>(code);
  // C1 controls written as references mean the Windows-1252 byte.
  if (code < 0xA0) return static_cast<unsigned char>(code);
  for (int i = 0; i < 32; ++i)
    if (kWindows1252High[i] == code) return static_cast<unsigned char>(0x80 + i);
  return 0;
}

int DecodeCharacterReference(std::string_view name) {
  if (name.size() > kReferenceNameChars) return -1;
  if (CompareAsciiNoCase(name, "amp") == 0) return '&';
  if (CompareAsciiNoCase(name, "lt") == 0) return '<';
  if (CompareAsciiNoCase(name, "gt") == 0) return '>';
  if (CompareAsciiNoCase(name, "quot") == 0) return '"';
  const long code = DecimalReference(name);
  if (code <= 0) return -1;
  const unsigned char byte = UnicodeToWindows1252(static_cast<uint32_t>(code));
  return byte ? byte : -1;
}

bool IsKeptCharacterReference(std::string_view text, size_t* length) {
  if (text.size() < 4 || text[0] != '&') return false;
  const size_t end = text.find(';', 1);
  if (end == std::string_view::npos || end - 1 > kReferenceNameChars) return false;
  const long code = DecimalReference(text.substr(1, end - 1));
  if (code <= 0 || UnicodeToWindows1252(static_cast<uint32_t>(code)) != 0) return false;
  if (length) *length = end + 1;
  return true;
}

void DecodeHtmlEntities(char* text) {
  if (!text) return;
  char* out = text;
  for (const char* in = text; *in;) {
    if (*in == '&') {
      const char* end = strchr(in + 1, ';');
      if (end && static_cast<size_t>(end - in - 1) <= kReferenceNameChars) {
        const int byte = DecodeCharacterReference(std::string_view(in + 1, end - in - 1));
        if (byte > 0) {
          *out++ = static_cast<char>(byte);
          in = end + 1;
          continue;
        }
      }
    }
    *out++ = *in++;
  }
  *out = 0;
}

std::string XmlCharacterReference(std::string_view name) {
  for (const char* own : {"amp", "lt", "gt", "quot", "apos"})
    if (name == own) return "&" + std::string(name) + ";";
  if (IsXmlCharacterNumber(name)) return "&" + std::string(name) + ";";
  const int32_t code = name.empty() || name[0] == '#' ? -1 : tsl::CharacterReferenceCode(name);
  if (code <= 0) return {};
  return "&#" + std::to_string(code) + ";";
}

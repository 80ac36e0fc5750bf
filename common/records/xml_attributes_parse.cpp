// Reading attribute values back through an attribute format.
#include "common/records/xml_attributes_parse.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/text/text_encoding.h"

#include "common/files/buffered_file.h"

namespace {

// Bytes of a conversion token or attribute name that matter; formats are
// written by the suite's developers and far shorter.
constexpr size_t kFormatTokenBytes = 64;

const char* FindValue(const char* values, const char* name) {
  if (!values) return "";
  for (const char* p = values; *p;) {
    const char* value = p + std::strlen(p) + 1;
    if (std::strcmp(p, name) == 0) return value;
    p = value + std::strlen(value) + 1;
  }
  return "";
}

// A character reference "&#N;" at text: the UTF-8 of character N (text is
// UTF-8) and the reference's length, which is never shorter.
bool ReadCharacterReference(const char* text, std::string& character, size_t& length) {
  if (text[0] != '&' || text[1] != '#') return false;
  uint32_t code = 0;
  size_t i = 2;
  for (; text[i] >= '0' && text[i] <= '9'; ++i) {
    code = code * 10 + static_cast<unsigned>(text[i] - '0');
    if (code > 0x10FFFF) code = 0x110000;  // too large either way; never overflows
  }
  if (i == 2 || text[i] != ';' || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return false;
  character.clear();
  tsl::AppendUtf8(character, code);
  length = i + 1;
  return true;
}

// Bytes of the UTF-8 character at text, so that a value cut to its field
// never ends in half a character; 1 for a byte that starts no whole
// sequence (text of an older project), which is copied alone.
size_t WholeCharacterLength(const char* text) {
  const size_t length = tsl::Utf8SequenceLength(static_cast<unsigned char>(text[0]));
  for (size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

int TSL_API DecodeXmlText(const char* value, char* out, size_t size) {
  if (size == 0) return false;
  size_t used = 0;
  std::string character;
  for (const char* p = value; *p;) {
    size_t length = 1;
    if (!ReadCharacterReference(p, character, length)) {
      length = WholeCharacterLength(p);
      character.assign(p, length);
    }
    if (used + character.size() >= size) {
      out[used] = '\0';
      return 0;
    }
    for (char byte : character) out[used++] = byte;
    p += length;
  }
  out[used] = '\0';
  return 1;
}

namespace {

// Whether TextToNumber reads the whole value as written: an empty value
// (0), or nothing but the radix's digits (upper-case letters) that fit 32
// bits. "0x10", "-1", "12px" or "ff" would be read as some other number.
bool IsWholeNumber(const char* value, unsigned radix) {
  uint64_t number = 0;
  for (const char* p = value; *p; ++p) {
    unsigned digit;
    if (*p >= '0' && *p <= '9')
      digit = static_cast<unsigned>(*p - '0');
    else if (*p >= 'A' && *p <= 'Z')
      digit = static_cast<unsigned>(*p - 'A' + 10);
    else
      return false;
    if (digit >= radix) return false;
    number = number * radix + digit;
    if (number > 0xFFFFFFFFu) return false;
  }
  return true;
}

int ParseAttributes(const char* values, const char* format, va_list args, NumberMisread* misread) {
  int whole = 1;
  const char* cursor = format ? format : "";
  for (;;) {
    char name[kFormatTokenBytes];
    char conversion[kFormatTokenBytes];
    if (ReadAttributeToken(&cursor, name, sizeof name, "=") != '=') break;
    ReadAttributeToken(&cursor, conversion, sizeof conversion, "");
    const char* kind = conversion;
    if (*kind == '#') ++kind;
    if (*kind == '%') ++kind;
    const char* value = FindValue(values, name);
    switch (*kind) {
      case 'X':
      case 'd': {
        const unsigned radix = *kind == 'X' ? 16 : 10;
        const char* digits = value;
        if (radix == 16 && *digits == '#') ++digits;
        const uint32_t number = TextToNumber(digits, radix);
        *va_arg(args, uint32_t*) = number;
        if (misread && !misread->found && !IsWholeNumber(digits, radix))
          *misread = NumberMisread{std::string(name) + "=\"" + value + "\"", number, true};
        break;
      }
      case 's': {
        char* out = va_arg(args, char*);
        const size_t size = va_arg(args, size_t);
        if (!DecodeXmlText(value, out, size)) whole = 0;
        break;
      }
      default:
        break;
    }
  }
  return whole;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int __cdecl ParseXmlAttributesBounded(const char* values, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int whole = ParseAttributes(values, format, args, nullptr);
  va_end(args);
  return whole;
}

int ParseXmlAttributesChecked(NumberMisread* misread, const char* values, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int whole = ParseAttributes(values, format, args, misread);
  va_end(args);
  return whole;
}

char TSL_API ReadAttributeToken(const char** cursor, char* out, size_t size, const char* stops) {
  const char* p = *cursor;
  size_t used = 0;
  auto put = [&](char c) {
    if (used + 1 < size) out[used++] = c;
  };
  char result = '\0';
  while (IsBlank(*p)) ++p;
  for (;;) {
    char c = *p;
    if (c == '\0') break;
    if (c == '"' || c == '\'') {
      for (++p; *p && *p != c; ++p) put(*p);
      if (*p) ++p;
      continue;
    }
    if (IsBlank(c)) {
      while (IsBlank(*p)) ++p;
      result = ' ';
      break;
    }
    ++p;
    if (stops && std::strchr(stops, c)) {
      result = c;
      break;
    }
    put(c);
  }
  if (size) out[used] = '\0';
  *cursor = p;
  return result;
}

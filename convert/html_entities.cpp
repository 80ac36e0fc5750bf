/*
 * Decodes character references in page text, and turns a single reference name into a form XML
 * accepts, where an empty result means there is none.
 */
#include "convert/html_entities.h"

#include <cstdint>

#include "common/text_encoding.h"

namespace {

// A number an XML reader takes as a character: "#N" or "#xN".
bool IsXmlCharacterNumber(std::string_view name) {
  if (name.size() < 2 || name[0] != '#') return false;
  // Only a small x marks hexadecimal: in "#X41" the X fails as a decimal digit.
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
    // Tested at each digit, so a long number is refused before code can overflow 32 bits.
    if (code > 0x10FFFF) return false;
  }
  // Leaves out the other control characters, the surrogates D800 to DFFF, and FFFE and FFFF.
  return code == 9 || code == 10 || code == 13 || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || code >= 0x10000;
}

}  // namespace

void DecodeHtmlEntities(char* text) { tsl::DecodeCharacterReferences(text); }

std::string XmlCharacterReference(std::string_view name) {
  for (const char* own : {"amp", "lt", "gt", "quot", "apos"})
    if (name == own) return "&" + std::string(name) + ";";
  if (IsXmlCharacterNumber(name)) return "&" + std::string(name) + ";";
  // A number refused above must not reach the name look-up; -1 makes the result empty.
  const int32_t code = name.empty() || name[0] == '#' ? -1 : tsl::CharacterReferenceCode(name);
  if (code <= 0) return {};
  return "&#" + std::to_string(code) + ";";
}

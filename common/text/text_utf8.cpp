// UTF-8 sequences, percent escapes of links, and the classes and cases of
// the characters that words are made of.
#include "common/text/text_encoding.h"

namespace tsl {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The -1 for a non-digit lets PercentDecode tell a real escape from a stray percent sign.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Decodes the character starting at a byte offset. A malformed sequence gives 0xFFFD with length
// 1, so a caller skips one byte and tries again at the next; length is never 0, which keeps the
// callers' loops moving. An offset past the end gives 0, the same as a zero byte in the text.
uint32_t DecodeUtf8At(std::string_view text, size_t at, size_t* length) {
  *length = 1;
  if (at >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return lead;
  size_t count;
  uint32_t code;
  uint32_t least;
  // Leads 0xC0 and 0xC1 are left out because they could only spell codes below 0x80, and those
  // from 0xF5 up because they would pass 0x10FFFF. A continuation byte in lead position is refused
  // too.
  if (lead >= 0xC2 && lead < 0xE0) {
    count = 2, code = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    count = 3, code = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    count = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return 0xFFFD;
  }
  if (at + count > text.size()) return 0xFFFD;
  for (size_t i = 1; i < count; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) return 0xFFFD;
    // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    code = (code << 6) | (byte & 0x3F);
  }
  // Refuses codes spelled longer than needed (E0 80 80 gives 0, below the least of 0x800), codes
  // beyond Unicode (F4 90 80 80 gives 0x110000) and surrogates, so a character has one accepted
  // spelling.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0xFFFD;
  *length = count;
  return code;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    size_t length;
    // A correctly written U+FFFD decodes to the same value as a failure, so its three bytes are
    // compared to tell them apart.
    if (DecodeUtf8At(text, at, &length) == 0xFFFD &&
        text.compare(at, 3, "\xEF\xBF\xBD") != 0)
      return false;
    at += length;
  }
  return true;
}

// Surrogates and codes above 0x10FFFF are written as U+FFFD, so the output always decodes again.
// For example, 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

size_t Utf8PrefixLength(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  // The text is longer than maxBytes here, so text[cut], the first byte left out, can be read.
  // With "a" followed by E2 82 AC and a limit of 3, cut goes from 3 back to 1 and only "a" is
  // kept.
  size_t cut = maxBytes;
  // Back over the continuation bytes of the character that would be cut.
  while (cut > 0 && IsContinuation(static_cast<unsigned char>(text[cut]))) --cut;
  return cut;
}

size_t CopyUtf8Into(std::string_view text, char* out, size_t size) {
  // Without this return, size - 1 would wrap to a huge limit. Otherwise one byte is reserved for
  // the zero, and a result shorter than the text tells the caller it was cut.
  if (size == 0) return 0;
  const size_t length = Utf8PrefixLength(text, size - 1);
  text.copy(out, length);
  out[length] = '\0';
  return length;
}

// Escapes spaces, control characters, double quotes and non-ASCII bytes. A percent sign passes
// through, so escapes already in the link are not escaped twice.
std::string PercentEncodeLink(std::string_view link) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(link.size());
  for (char c : link) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || byte <= 0x20 || c == '"' || byte == 0x7F) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

// Delimiters must be escaped first: "a #1" becomes "a %231" and then "a%20%231". In the other
// order the percent sign of "%20" would itself turn into "%25".
std::string FileNameLink(std::string_view name) { return PercentEncodeLink(EscapeNameDelimiters(name)); }

std::string EscapeNameDelimiters(std::string_view name) {
  std::string escaped;
  escaped.reserve(name.size());
  for (char c : name) {
    if (c == '%')
      escaped += "%25";
    else if (c == '#')
      escaped += "%23";
    else
      escaped += c;
  }
  return escaped;
}

std::string PercentDecode(std::string_view link) {
  std::string out;
  out.reserve(link.size());
  for (size_t i = 0; i < link.size(); ++i) {
    // Both digits must lie inside the link, so "%4" at its end stays as written, as does "%zz".
    // "%41" gives 4 * 16 + 1 = 65, the letter A. Decoded output is not scanned again: "%2541"
    // becomes "%41".
    if (link[i] == '%' && i + 2 < link.size()) {
      const int high = HexDigit(link[i + 1]);
      const int low = HexDigit(link[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += link[i];
  }
  return out;
}

bool IsUnspacedScriptCode(uint32_t code) {
  return (code >= 0x0E00 && code <= 0x0EFF) ||  // Thai, Lao
         (code >= 0x1780 && code <= 0x17FF) ||  // Khmer
         (code >= 0x1000 && code <= 0x109F) ||  // Myanmar
         (code >= 0x3040 && code <= 0x30FF) ||  // Hiragana, Katakana
         (code >= 0x31F0 && code <= 0x31FF) ||  // Katakana extensions
         (code >= 0x3400 && code <= 0x4DBF) ||  // Han extension A
         (code >= 0x4E00 && code <= 0x9FFF) ||  // Han
         (code >= 0xF900 && code <= 0xFAFF) ||  // Han compatibility
         (code >= 0xFF66 && code <= 0xFF9F) ||  // half-width Katakana
         (code >= 0x20000 && code <= 0x3FFFF);  // Han extensions B and on
}

bool IsLetterOrDigitCode(uint32_t code) {
  if (code < 0x80)
    return (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') ||
           (code >= 'A' && code <= 'Z');
  // GetStringTypeW takes 16-bit units and such a code needs two, so the range alone decides.
  if (code >= 0x10000) return code < 0x1F000 || code >= 0x20000;  // no emoji and symbols
  if (IsUnspacedScriptCode(code)) return true;
  const wchar_t wide = static_cast<wchar_t>(code);
  WORD type1 = 0;
  WORD type3 = 0;
  GetStringTypeW(CT_CTYPE1, &wide, 1, &type1);
  GetStringTypeW(CT_CTYPE3, &wide, 1, &type3);
  if (type1 & (C1_ALPHA | C1_DIGIT)) return true;
  // Vowel signs and other marks belong to the word they sit in.
  return (type3 & (C3_ALPHA | C3_NONSPACING)) != 0 && !(type1 & (C1_SPACE | C1_PUNCT | C1_CNTRL));
}

uint32_t BaseLetterCode(uint32_t code) {
  // Latin letters only: in other alphabets a letter with a mark is often a
  // letter of its own (Russian short I is not I).
  if (code < 0xC0 || code > 0x24F) return code;
  const wchar_t wide = static_cast<wchar_t>(code);
  wchar_t parts[8] = {};
  // Splits a precomposed letter into its base and marks, so that 0xE9 yields "e" and U+0301, and
  // the first unit is the base. If the call fails, length is 0 and the code comes back unchanged.
  const int length = FoldStringW(MAP_COMPOSITE, &wide, 1, parts, 8);
  return length >= 1 && parts[0] ? parts[0] : code;
}

uint32_t LowerCode(uint32_t code) {
  if (code < 0x80) return code >= 'A' && code <= 'Z' ? code + 32 : code;
  // A code this large does not fit the single wchar_t converted below, so it keeps its case.
  if (code >= 0x10000) return code;
  wchar_t wide = static_cast<wchar_t>(code);
  CharLowerBuffW(&wide, 1);
  return wide;
}

uint32_t UpperCode(uint32_t code) {
  if (code < 0x80) return code >= 'a' && code <= 'z' ? code - 32 : code;
  if (code >= 0x10000) return code;
  wchar_t wide = static_cast<wchar_t>(code);
  CharUpperBuffW(&wide, 1);
  return wide;
}

// Lowers one character at a time. The byte length may change, since the lower-case form can need a
// different number of bytes, so offsets into the text need not hold in the result.
std::string LowerUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    size_t length;
    const uint32_t code = DecodeUtf8At(text, at, &length);
    if (code < 0x80)
      out += static_cast<char>(LowerCode(code));
    else if (code == 0xFFFD && length == 1)
      out += text[at];  // a stray byte stays what it was
    else
      AppendUtf8(out, LowerCode(code));
    at += length;
  }
  return out;
}

std::string UpperUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    size_t length;
    const uint32_t code = DecodeUtf8At(text, at, &length);
    // Length 1 marks a malformed byte, which is copied as it is; a real U+FFFD has length 3 and is
    // encoded again.
    if (code == 0xFFFD && length == 1)
      out += text[at];
    else
      AppendUtf8(out, UpperCode(code));
    at += length;
  }
  return out;
}

}  // namespace tsl

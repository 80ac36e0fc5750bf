// Escapes and slash direction of links: blanks and the UTF-8 of non-ASCII
// names are written as "%XX" and read back.
#include <cstring>
#include <string>

#include "common/paths/path_parts.h"
#include "common/text/text_encoding.h"
#include "common/paths/url_path.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte of the escape "%XX" at text, or -1.
int EscapedByte(const char* text) {
  if (text[0] != '%') return -1;
  const int high = HexValue(text[1]);
  const int low = high < 0 ? -1 : HexValue(text[2]);
  return low < 0 ? -1 : high * 16 + low;
}

}  // namespace

int TSL_API DecodeUrlSpaces(char* text) {
  int changed = 0;
  char* to = text;
  for (const char* from = text; *from;) {
    const int byte = EscapedByte(from);
    if (byte == ' ') {
      *to++ = ' ';
      from += 3;
      changed = 1;
      continue;
    }
    if (byte >= 0xC2) {
      // A whole UTF-8 character written as escapes, as links to pages
      // with non-ASCII names are.
      std::string character(1, static_cast<char>(byte));
      const size_t length = tsl::Utf8SequenceLength(static_cast<unsigned char>(byte));
      for (size_t i = 1; i < length; ++i) {
        const int next = EscapedByte(from + 3 * i);
        if (next < 0x80 || next > 0xBF) break;
        character += static_cast<char>(next);
      }
      if (character.size() == length && tsl::IsValidUtf8(character)) {
        for (char c : character) *to++ = c;
        from += 3 * length;
        changed = 1;
        continue;
      }
    }
    *to++ = *from++;
  }
  *to = '\0';
  return changed;
}

int TSL_API EncodeUrlSpaces(char* text, size_t size) {
  const size_t length = tsl::BoundedLength(text, size);
  const std::string encoded = tsl::PercentEncodeLink(std::string_view(text, length));
  if (encoded.size() == length) return 0;
  return tsl::StoreIfFits(encoded, text, size) ? 1 : -1;
}

namespace {
int ReplaceChar(char* text, char from, char to) {
  int changed = 0;
  for (; *text; ++text) {
    if (*text == from) {
      *text = to;
      changed = 1;
    }
  }
  return changed;
}
}  // namespace

int TSL_API ConvertToSlashes(char* text) { return ReplaceChar(text, '\\', '/'); }
int TSL_API ConvertToBackslashes(char* text) { return ReplaceChar(text, '/', '\\'); }

char* TSL_API PathToFileUrl(const char* path, char* out, size_t size) {
  if (!out || size == 0) return out;
  std::string url = "file:///";
  for (const char* c = path ? path : ""; *c; ++c) url += *c == ':' ? '|' : *c == '\\' ? '/'
                                                                                      : *c;
  // Blanks and the UTF-8 of non-ASCII names as "%XX".
  url = tsl::PercentEncodeLink(url);
  // A URL cut short would name another file: nothing is given then.
  if (url.size() >= size) {
    out[0] = 0;
    return out;
  }
  memcpy(out, url.c_str(), url.size() + 1);
  return out + url.size();
}

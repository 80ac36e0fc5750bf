// "%20" escapes and slash direction of links.
#include <cstring>
#include <string>

#include "common/path_parts.h"
#include "common/url_path.h"

// Works in place: three characters shrink to one, so the write position never passes the read
// position. Returns 1 if something was decoded, 0 if not.
int TSL_API DecodeUrlSpaces(char* text) {
  char* found = std::strstr(text, "%20");
  if (!found) return 0;
  char* to = found;
  for (const char* from = found; *from;) {
    if (from[0] == '%' && from[1] == '2' && from[2] == '0') {
      *to++ = ' ';
      from += 3;
    } else {
      *to++ = *from++;
    }
  }
  *to = '\0';
  return 1;
}

// Here size is the buffer's whole capacity, as each space grows by two characters: "a b" becomes
// "a%20b". Returns 0 without a space, 1 once stored and -1 when StoreIfFits refuses the result.
int TSL_API EncodeUrlSpaces(char* text, size_t size) {
  size_t length = tsl::BoundedLength(text, size);
  if (!std::memchr(text, ' ', length)) return 0;
  std::string encoded;
  encoded.reserve(length + 16);
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == ' ')
      encoded += "%20";
    else
      encoded += text[i];
  }
  return tsl::StoreIfFits(encoded, text, size) ? 1 : -1;
}

namespace {
// Swaps characters one for one, so the length stays the same; returns 1 if at least one changed.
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

/*
 * Shortens a path by dropping whole folders from the middle, and cuts the text itself only when
 * that cannot fit. Lengths count bytes, so cuts go through Utf8PrefixLength to keep characters
 * whole.
 */
#include "addins/tslauthor/project/path_display.h"

#include "common/text/text_encoding.h"

namespace author {

std::string ShortenPathForDisplay(const std::string& text, size_t n) {
  if (text.size() <= n) return text;
  // Below four characters not even "...\" fits: the text is cut.
  if (n < 4) return text.substr(0, tsl::Utf8PrefixLength(text, n));
  // Searching from index 2 passes over the two leading backslashes of a network path, so its head
  // is "\\server\".
  const size_t headEnd = text.size() > 2 ? text.find('\\', 2) : std::string::npos;
  const size_t last = text.rfind('\\');
  if (headEnd == std::string::npos || last == std::string::npos) return text.substr(0, tsl::Utf8PrefixLength(text, n - 3)) + "...";
  const std::string head = text.substr(0, headEnd + 1);
  const std::string tail = text.substr(last);
  if (head.size() + tail.size() + 3 < n) {
    // Whole folders after the head go, from the left, until enough is gone.
    const size_t needed = text.size() - n + 4;
    // With n = 24, the 32 bytes of "C:\Projects\Alpha\Docs\Guide.doc" need 12 dropped, 4 of them
    // to pay for "...\". "Projects\" and "Alpha\" give 15, leaving "C:\...\Docs\Guide.doc", 21
    // bytes.
    size_t at = headEnd + 1;
    size_t dropped = 0;
    while (dropped < needed) {
      const size_t next = text.find('\\', at);
      if (next == std::string::npos || next > last) break;
      dropped += next + 1 - at;
      at = next + 1;
    }
    return head + "...\\" + text.substr(at);
  }
  // With a single separator, head and tail would both contain it and nothing lies between them to
  // drop.
  if (last == headEnd) return text.substr(0, tsl::Utf8PrefixLength(text, n - 3)) + "...";
  std::string shortened = head + "..." + tail;
  if (shortened.size() > n) shortened = shortened.substr(0, tsl::Utf8PrefixLength(shortened, n - 3)) + "...";
  return shortened;
}

}  // namespace author

#include "common/text/printf_text.h"

#include <cstdio>
#include <cstring>

namespace {

// A formatter that says it failed even in this much room fails for
// another reason (a character it cannot write): what it wrote is kept.
constexpr size_t kMostRoom = size_t{1} << 24;

}  // namespace

std::string WholePrintfText(const char* format, va_list args) {
  if (!format) return std::string();
  std::string text(256, '\0');
  for (;;) {
    // Made again in the room it says it needs (or in twice the room, from
    // a formatter that only says that it did not fit) until it fits.
    va_list pass;
    va_copy(pass, args);
    const int length = vsnprintf(text.data(), text.size() + 1, format, pass);
    va_end(pass);
    if (length >= 0 && static_cast<size_t>(length) <= text.size()) {
      text.resize(static_cast<size_t>(length));
      return text;
    }
    if (length < 0 && text.size() >= kMostRoom) {
      text.resize(strlen(text.c_str()));
      return text;
    }
    text.resize(length > 0 ? static_cast<size_t>(length) : text.size() * 2);
  }
}

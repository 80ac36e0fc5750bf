// JavaScript string literal bodies.
#include "common/text/script_string.h"

#include <cstdio>

std::string ScriptString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 letters, do not count as below 32 and pass
    // through unchanged.
    const auto byte = static_cast<unsigned char>(text[i]);
    switch (byte) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\'': out += "\\'"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default:
        // A slash is escaped only right after "<": "</b" becomes "<\x2Fb", which the script still
        // reads as "</b".
        if (byte < 32 || (byte == '/' && i > 0 && text[i - 1] == '<')) {
          char escaped[8];
          snprintf(escaped, sizeof escaped, "\\x%02X", byte);
          out += escaped;
        } else {
          out += static_cast<char>(byte);
        }
    }
  }
  return out;
}

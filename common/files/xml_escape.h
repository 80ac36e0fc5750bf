// Which bytes the suite writes as decimal character references ("&#N;") in
// XML text and attribute values: the control bytes and the markup
// characters. Text is UTF-8, so every byte from 128 up is part of a
// character and passes as it is; so does the apostrophe.
// EscapeXmlText is the one escaper of texts put into markup; WriteXmlText
// and FormatXmlAttributes' %s write the same references.
#pragma once

#include <string>
#include <string_view>

inline bool IsXmlReferencedByte(unsigned char byte) {
  return byte < 32 || byte == '"' || byte == '&' || byte == '<' || byte == '>';
}

// The text with every referenced byte as "&#N;".
inline std::string EscapeXmlText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsXmlReferencedByte(byte)) {
      escaped += "&#" + std::to_string(byte) + ";";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

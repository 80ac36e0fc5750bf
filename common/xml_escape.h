// Which bytes the suite writes as decimal character references ("&#N;") in
// XML text and attribute values: the control bytes, the markup characters
// and the Latin-1 bytes 160-255. The apostrophe and bytes 127-159 stay.
// EscapeXmlText is the one escaper of texts put into markup; WriteXmlText
// and FormatXmlAttributes' %s write the same references.
#pragma once

#include <string>
#include <string_view>

inline bool IsXmlReferencedByte(unsigned char byte) {
  return byte < 32 || byte == '"' || byte == '&' || byte == '<' || byte == '>' || byte >= 160;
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

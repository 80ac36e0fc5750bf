// Which bytes the suite writes as decimal character references ("&#N;") in
// XML text and attribute values: the control bytes, the markup characters
// and the Latin-1 bytes 160-255. The apostrophe and bytes 127-159 stay.
#pragma once

inline bool IsXmlReferencedByte(unsigned char byte) {
  return byte < 32 || byte == '"' || byte == '&' || byte == '<' || byte == '>' || byte >= 160;
}

// The predecessor's texts for the reader fuzzed natively, where no code
// page of the system is at hand: each byte read as the Latin-1 letter of
// its value, which, like every code page, gives one character per byte, and
// the same control bytes left out as kit/kyt/kyt_old_texts.cpp leaves out.
#include <string>
#include <string_view>

#include "kit/kyt/kyt_project.h"

namespace kyt {

std::string KytTexts::Decode(std::string_view saved) {
  std::string text;
  for (const char byte : saved) {
    const unsigned char c = static_cast<unsigned char>(byte);
    if (c < 32 && c != '\t' && c != '\r' && c != '\n') {
      if (leftOut_.find(byte) == std::string::npos) leftOut_ += byte;
      continue;
    }
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

}  // namespace kyt

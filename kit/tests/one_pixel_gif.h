// A picture small enough to write inline: a one-pixel GIF whose one
// colour has the given red, so that two pictures of one name can differ.
#pragma once

#include <string>

namespace kittest {

inline std::string OnePixelGif(unsigned char red) {
  const unsigned char bytes[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, red, 0, 0, 0xFF, 0xFF, 0xFF,
                                 ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

}  // namespace kittest

// Segmented hypergraphics pictures (.shg) that predecessor projects use for
// pictures with hotspots: the first picture of the file as an image and
// its hotspots. Plain C++ without Windows headers, so that the reader can
// be fuzzed natively; the file comes from anywhere, so every size, count
// and offset is checked against it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/imaging/image_kit.h"

namespace kyt {

struct ShgHotspot {
  uint8_t type = 0;
  uint16_t x = 0, y = 0, width = 0, height = 0;
  std::string name;
  std::string context;
  // A link hotspot: type bit 0x1 set and 0x8 clear, its context text "LNK"
  // and eight hex digits.
  bool NamesKytLink() const;
  uint32_t LinkId() const;
};

struct ShgPicture {
  ImageDescriptor image{};  // 8 bits with a palette, or 24 bits
  std::vector<ShgHotspot> hotspots;
};

enum class ShgError : int {
  kNone = 0,
  kNotShg,       // the first byte is not 0x6C
  kPictureType,  // a picture of a type other than 5 or 6
  kTruncated,    // a field or the pixels lie beyond the file
  kBadSize,      // no pixels, too many, or a depth that is not taken
};

// Reads the first picture. On success the caller frees picture->image with
// imgkit::FreeImage; on failure nothing is left allocated.
ShgError ReadShgPicture(const uint8_t* data, size_t size, ShgPicture* picture);

}  // namespace kyt

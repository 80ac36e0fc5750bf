// Writes segmented hypergraphics files (.shg) for the tests and the
// fuzzer's seeds: one picture of 1, 4, 8 or 24 bits, raw or run-length
// packed, with hotspots. Plain C++, no Windows headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shgfix {

// Turns a picture described in memory into the bytes of one .shg file. Make packs the rows if
// asked, writes the hotspot list into one Out buffer, then joins file head, picture header with
// colour table, pixels and hotspot list in that order. The header holds offsets that depend on its
// own length, so it is built twice. EightBit fills a Picture from a function of the pixel's place,
// and callers may change its fields before passing it to Make.
struct Hotspot {
  uint8_t type;
  uint16_t x, y, width, height;
  std::string name;
  std::string context;
};

struct Picture {
  int bits = 8;
  int width = 0, height = 0;
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  std::vector<uint8_t> rows;      // bottom row first, each padded to 4 bytes
  bool packed = false;
  bool shortNumbers = false;  // one- and two-byte header numbers where they fit
  std::vector<Hotspot> hotspots;
  std::vector<uint8_t> macros;
};

// Appends numbers to bytes, low byte first, whatever the byte order of the machine.
class Out {
 public:
  void U8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v);
    U16(v >> 16);
  }
  // The lowest bit tells a reader the length: 0 for one byte, 1 for two. So 8 becomes 0x10 when
  // small, and 0x11 0x00 otherwise. The long form has room for values below 0x8000.
  void Short(uint32_t v, bool small) {
    if (small && v < 0x80) U8(v << 1);
    else U16((v << 1) | 1);
  }
  // The same scheme with two or four bytes: 96 becomes 0xC0 0x00 when small, and 0xC1 0x00 0x00
  // 0x00 otherwise.
  void Long(uint32_t v, bool small) {
    if (small && v < 0x8000) U16(v << 1);
    else U32((v << 1) | 1);
  }
  std::vector<uint8_t> bytes;
};

// Packs runs of equal bytes as repeats and the rest as copies.
inline std::vector<uint8_t> Pack(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < data.size()) {
    size_t run = 1;
    while (i + run < data.size() && data[i + run] == data[i] && run < 0x7F) ++run;
    // A count byte below 0x80 means a repeat, one above it a copy, which is why both lengths stop
    // at 0x7F. The bytes 5 5 5 5 7 8 become 04 05 82 07 08.
    if (run >= 3) {
      out.push_back(static_cast<uint8_t>(run));
      out.push_back(data[i]);
      i += run;
      continue;
    }
    size_t copy = 0;
    // A copy ends where three equal bytes begin, so that the next pass can write them as a repeat.
    while (i + copy < data.size() && copy < 0x7F &&
           !(i + copy + 2 < data.size() && data[i + copy] == data[i + copy + 1] && data[i + copy] == data[i + copy + 2]))
      ++copy;
    if (copy == 0) copy = 1;
    out.push_back(static_cast<uint8_t>(0x80 + copy));
    out.insert(out.end(), data.begin() + i, data.begin() + i + copy);
    i += copy;
  }
  return out;
}

// Nothing here compares rows with width, height, bits or palette. The tests use that to write
// files whose header contradicts their data.
inline std::vector<uint8_t> Make(const Picture& p) {
  const std::vector<uint8_t> pixels = p.packed ? Pack(p.rows) : p.rows;
  Out spots;
  if (!p.hotspots.empty()) {
    spots.U8(1);
    spots.U16(static_cast<uint32_t>(p.hotspots.size()));
    spots.U32(static_cast<uint32_t>(p.macros.size()));
    for (const Hotspot& h : p.hotspots) {
      spots.U8(h.type);
      spots.U16(0);
      spots.U16(h.x);
      spots.U16(h.y);
      spots.U16(h.width);
      spots.U16(h.height);
      spots.U32(0);
    }
    spots.bytes.insert(spots.bytes.end(), p.macros.begin(), p.macros.end());
    // The strings follow the macro data in the order of the entries above, name then context, each
    // closed by a zero byte.
    for (const Hotspot& h : p.hotspots) {
      spots.bytes.insert(spots.bytes.end(), h.name.begin(), h.name.end());
      spots.U8(0);
      spots.bytes.insert(spots.bytes.end(), h.context.begin(), h.context.end());
      spots.U8(0);
    }
  }
  // The picture header, then its colour table; pixels and hotspots after.
  auto header = [&](uint32_t dataOffset, uint32_t hotspotOffset) {
    Out h;
    h.U8(6);
    h.U8(p.packed ? 1 : 0);
    h.Long(96, p.shortNumbers);
    h.Long(96, p.shortNumbers);
    h.Short(1, p.shortNumbers);
    h.Short(static_cast<uint32_t>(p.bits), p.shortNumbers);
    h.Long(static_cast<uint32_t>(p.width), p.shortNumbers);
    h.Long(static_cast<uint32_t>(p.height), p.shortNumbers);
    h.Long(static_cast<uint32_t>(p.palette.size()), p.shortNumbers);
    h.Long(0, p.shortNumbers);
    h.Long(static_cast<uint32_t>(pixels.size()), p.shortNumbers);
    h.Long(static_cast<uint32_t>(spots.bytes.size()), p.shortNumbers);
    h.U32(dataOffset);
    h.U32(hotspotOffset);
    for (uint32_t c : p.palette) {
      h.U8(c & 0xFF);
      h.U8((c >> 8) & 0xFF);
      h.U8((c >> 16) & 0xFF);
      h.U8(0);
    }
    return h.bytes;
  };
  // Both offsets take four bytes whatever their value, so a header built with zeros has the final
  // length.
  const size_t headerBytes = header(0, 0).size();
  const uint32_t dataOffset = static_cast<uint32_t>(headerBytes);
  // Offsets count from the picture's start at byte 8, not from the start of the file.
  const uint32_t hotspotOffset = static_cast<uint32_t>(headerBytes + pixels.size());
  Out file;
  file.U16(0x506C);
  file.U16(1);
  file.U32(8);
  const std::vector<uint8_t> head = header(dataOffset, hotspotOffset);
  file.bytes.insert(file.bytes.end(), head.begin(), head.end());
  file.bytes.insert(file.bytes.end(), pixels.begin(), pixels.end());
  file.bytes.insert(file.bytes.end(), spots.bytes.begin(), spots.bytes.end());
  return file.bytes;
}

// An 8-bit picture whose pixel (x, y) (top row 0) has index index(x, y).
template <typename Index>
Picture EightBit(int width, int height, const std::vector<uint32_t>& palette, Index index) {
  Picture p;
  p.bits = 8;
  p.width = width;
  p.height = height;
  p.palette = palette;
  // Rounds the row up to a multiple of four bytes: 13 pixels take 16.
  const int stride = (width + 3) & ~3;
  p.rows.assign(static_cast<size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.rows[static_cast<size_t>(height - 1 - y) * stride + x] = static_cast<uint8_t>(index(x, y));
  return p;
}

}  // namespace shgfix

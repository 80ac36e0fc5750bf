// Writes the seed inputs of shg_read_fuzz into a folder: hypergraphics
// pictures of each depth, raw and packed, with link hotspots.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/tests/kyt_shg_fixture.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  int n = 0;
  for (bool packed : {false, true}) {
    for (bool small : {false, true}) {
      shgfix::Picture p = shgfix::EightBit(24, 9, {0x000000, 0xFF00FF, 0xC0C0C0}, [](int x, int y) { return (x / 3 + y) % 3; });
      p.packed = packed;
      p.shortNumbers = small;
      p.hotspots = {{0x1, 2, 2, 8, 4, "one", "LNK0000002A"}, {0x9, 10, 2, 8, 4, "two", "topic_two"}};
      p.macros = {9, 9};
      const std::vector<uint8_t> bytes = shgfix::Make(p);
      FILE* out = fopen((std::string(argv[1]) + "/picture" + std::to_string(n++) + ".shg").c_str(), "wb");
      if (!out) return 1;
      fwrite(bytes.data(), 1, bytes.size(), out);
      fclose(out);
    }
  }
  return 0;
}

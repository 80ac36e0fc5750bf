// Writes the seed inputs of kyt_read_fuzz into a folder: small predecessor
// projects of every version the reader takes, laid out by the tests'
// fixture writer.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/tests/kyt_sample.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  for (int version = 37; version <= 63; ++version) {
    kytfix::Sample sample(version);
    const std::vector<uint8_t> bytes = sample.file.Make();
    const std::string path = std::string(argv[1]) + "/sample" + std::to_string(version) + ".kyt";
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) return 1;
    fwrite(bytes.data(), 1, bytes.size(), out);
    fclose(out);
  }
  return 0;
}

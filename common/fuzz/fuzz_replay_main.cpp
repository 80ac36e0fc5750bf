// The main of a libFuzzer target built without libFuzzer
// (cmake/NativeFuzz.cmake): each file named on the command line goes
// through the target once, as libFuzzer replays the files it is given.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  int unread = 0;
  for (int i = 1; i < argc; ++i) {
    FILE* file = std::fopen(argv[i], "rb");
    if (!file) {
      std::fprintf(stderr, "can't read %s\n", argv[i]);
      ++unread;
      continue;
    }
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) != 0;) data.insert(data.end(), chunk, chunk + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
      std::fprintf(stderr, "can't read %s to its end\n", argv[i]);
      ++unread;
      continue;
    }
    LLVMFuzzerTestOneInput(data.data(), data.size());
  }
  return unread ? 1 : 0;
}

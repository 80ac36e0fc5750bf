// Writes a few small, valid GIF, PNG and BMP files as the fuzzer's seeds.
#include <cstdio>
#include <string>

#include "common/imaging/image_kit.h"

using namespace imgkit;

// Takes the output folder as its only argument. Without one, or when a seed image cannot be
// allocated, the run ends at once with 1.
int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const std::string dir = argv[1];
  bool failed = false;
  auto save = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    // Plain stdio: the seeds are written natively, beside the kit's code
    // alone (the suite's whole-file writer takes Windows calls).
    FILE* file = std::fopen((dir + "/" + name).c_str(), "wb");
    // Buffered bytes may reach the disk only in fclose, so its result counts as well as fwrite's.
    // A file that did not open skips both calls and is reported as not written.
    bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file && std::fclose(file) != 0) written = false;
    if (!written) {
      std::fprintf(stderr, "can't write %s/%s\n", dir.c_str(), name.c_str());
      failed = true;
    }
  };
  uint32_t s = 1;
  // The generator starts from a fixed value, so each run gives the same pixels. The top byte is
  // taken because the low bits of such a sequence repeat soon.
  auto noise = [&] { return static_cast<uint8_t>((s = s * 1664525u + 1013904223u) >> 24); };
  for (int bits : {8, 24, 32}) {
    ImageDescriptor image{};
    if (AllocateImage(&image, 13, 7, bits) != kImageOk) {
      std::fprintf(stderr, "can't make the %d-bit seed image\n", bits);
      return 1;
    }
    // A row has 13 * bits / 8 bytes, 39 at 24 bits. At 8 bits the values stay below 16, to match
    // the colour count set below.
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 13 * bits / 8; ++x) PixelAt(image, 0, y)[x] = bits == 8 ? noise() % 16 : noise();
    image.colors = bits == 8 ? 16 : 0;
    std::vector<uint8_t> out;
    PngWriteOptions trns{bits == 8 ? kPngTransparentIndex : bits == 24 ? kPngTransparentRgb
                                                                       : 0,
                         3,
                         0,
                         {1, 2, 3},
                         -1};
    // An encoder that refuses this depth just leaves its seed out; only a failed write sets
    // `failed`.
    if (PngEncode(image, &trns, &out) == kImageOk) save("seed" + std::to_string(bits) + ".png", out);
    if (BmpEncode(image, &out) == kImageOk) save("seed" + std::to_string(bits) + ".bmp", out);
    if (GifEncodeImage(image, 2, &out) == kImageOk) save("seed" + std::to_string(bits) + ".gif", out);
    if (bits == 8) {
      GifFrameToWrite frames[2] = {{&image, 0, 0, 5, -1, 1}, {&image, 4, 2, 0, 3, 2}};
      if (GifEncode(frames, 2, GifWriteOptions{16, 9, 1, 0}, &out) == kImageOk) save("anim.gif", out);
    }
    FreeImage(&image);
  }
  return failed ? 1 : 0;
}

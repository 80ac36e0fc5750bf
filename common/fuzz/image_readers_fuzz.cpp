// libFuzzer target for the image readers (built natively, see run_fuzz.sh).
// Every input goes through every reader; whatever decodes is written again
// and must read back the same, so the writers are exercised too.
#include <cstdlib>
#include <cstring>

#include "common/imaging/image_kit.h"

using namespace imgkit;

namespace {

bool Same(const ImageDescriptor& a, const ImageDescriptor& b) {
  if (a.header.width != b.header.width || a.header.height != b.header.height ||
      a.header.bitCount != b.header.bitCount)
    return false;
  const size_t bytes = static_cast<size_t>(a.header.width) * (a.header.bitCount / 8);
  for (int y = 0; y < a.header.height; ++y) {
    if (std::memcmp(PixelAt(a, 0, y), PixelAt(b, 0, y), bytes) != 0) return false;
  }
  return true;
}

// Small images only: the round trip is about correctness, not speed.
bool Small(const ImageDescriptor& image) {
  return static_cast<int64_t>(image.header.width) * image.header.height <= 256 * 256;
}

void RoundTrip(const ImageDescriptor& image, int (*encode)(const ImageDescriptor&, std::vector<uint8_t>*),
               int (*decode)(const uint8_t*, size_t, ImageDescriptor*)) {
  if (!Small(image)) return;
  std::vector<uint8_t> out;
  if (encode(image, &out) != kImageOk) std::abort();
  ImageDescriptor back{};
  if (decode(out.data(), out.size(), &back) != kImageOk) std::abort();
  if (!Same(image, back)) std::abort();
  FreeImage(&back);
}

int EncodePng(const ImageDescriptor& image, std::vector<uint8_t>* out) { return PngEncode(image, nullptr, out); }
int EncodeGif(const ImageDescriptor& image, std::vector<uint8_t>* out) { return GifEncodeImage(image, -1, out); }

}  // namespace

// Every target starts the same way (common/fuzz/fuzz_replay_main.cpp);
// this one needs nothing set up.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The information readers must only not crash on any input; what they
  // answer is checked by the decoders' round trips.
  GifInfo gifInfo{};
  (void)GifReadInfo(data, size, &gifInfo);
  ImageDescriptor image{};
  if (GifDecode(data, size, &image) == kImageOk) {
    RoundTrip(image, EncodeGif, GifDecode);
    FreeImage(&image);
  }
  std::vector<GifFrameRecord> frames;
  if (GifDecodeAllFrames(data, size, &image, &frames, &gifInfo) == kImageOk) {
    if (image.header.height != gifInfo.screenHeight * static_cast<int>(frames.size())) std::abort();
    FreeImage(&image);
  }

  PngInfo pngInfo{};
  (void)PngReadInfo(data, size, &pngInfo);
  if (PngDecode(data, size, &image) == kImageOk) {
    RoundTrip(image, EncodePng, PngDecode);
    FreeImage(&image);
  }

  BmpInfo bmpInfo{};
  (void)BmpReadInfo(data, size, &bmpInfo);
  if (BmpDecode(data, size, &image) == kImageOk) {
    RoundTrip(image, BmpEncode, BmpDecode);
    ImageDescriptor half{};
    if (Small(image) && AllocateImage(&half, image.header.width / 2 + 1, image.header.height / 3 + 1,
                                      image.header.bitCount) == kImageOk) {
      // Two sound images of one depth always resize.
      if (ResizeImage(image, &half) != kImageOk) std::abort();
      FreeImage(&half);
    }
    FreeImage(&image);
  }
  return 0;
}

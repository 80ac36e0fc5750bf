// Decode and encode speed of each image format on one large picture
// (default 4000 x 3000): image_codec_bench [width height [rounds]].
// Prints one line per format and direction with the best time of the
// rounds and the megapixels per second.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/bench_clock.h"
#include "common/imaging/image_kit.h"

using namespace imgkit;

namespace {

// A photo-like picture: smooth gradients with some noise, so that neither
// the compressors nor the colour reduction have it too easy.
void Paint(ImageDescriptor* image) {
  // The seed is fixed, so each run paints the same noise and timings can be compared between runs.
  uint32_t s = 12345;
  const int w = image->header.width, h = image->header.height;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = PixelAt(*image, 0, y);
    for (int x = 0; x < w; ++x) {
      s = s * 1664525u + 1013904223u;
      // The top four bits give 0 to 15, so the noise runs from -8 to 7.
      const int n = static_cast<int>(s >> 28) - 8;
      // At width 4000, x = 2000 gives 127 before the noise. The clamp keeps values near the edges
      // from wrapping when cast to a byte.
      row[3 * x] = static_cast<uint8_t>(std::clamp(x * 255 / w + n, 0, 255));
      row[3 * x + 1] = static_cast<uint8_t>(std::clamp(y * 255 / h + n, 0, 255));
      row[3 * x + 2] = static_cast<uint8_t>(std::clamp(((x + y) / 16) % 256 + n, 0, 255));
    }
  }
}

// Runs `work` up to `rounds` times and returns the shortest time in seconds. The first failing
// round ends the run with -1, which Report prints as a failure.
double Best(int rounds, const std::function<bool()>& work) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    const double t0 = BenchSeconds();
    if (!work()) return -1;
    best = std::min(best, BenchSeconds() - t0);
  }
  return best;
}

void Report(const char* format, const char* what, double seconds, double megapixels, size_t bytes) {
  if (seconds < 0) {
    std::printf("%-5s %-7s failed\n", format, what);
    return;
  }
  // 12 megapixels in 0.05 seconds print as 50.0 ms and 240.0 Mpixel/s.
  std::printf("%-5s %-7s %9.1f ms %8.1f Mpixel/s %10zu bytes\n", format, what, seconds * 1000,
              megapixels / seconds, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  // Width and height count only as a pair: a single argument leaves both at their defaults.
  const int w = argc > 2 ? std::atoi(argv[1]) : 4000;
  const int h = argc > 2 ? std::atoi(argv[2]) : 3000;
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  ImageDescriptor colour{}, indexed{};
  if (AllocateImage(&colour, w, h, 24) != kImageOk) return 1;
  Paint(&colour);
  // The GIF row needs an indexed picture, so the 24-bit one is reduced once here, outside the
  // timings.
  if (ReduceColors(colour, &indexed, 256) != kImageOk) return 1;
  // The cast comes before the product, so a large picture is multiplied as a double and not as an
  // int.
  const double mp = static_cast<double>(w) * h / 1e6;
  std::printf("%d x %d, best of %d rounds\n", w, h, rounds);

  // One row per codec. The lambdas bring the encoders' differing extra arguments to one signature;
  // the decoders already share theirs and are plain pointers.
  struct Format {
    const char* name;
    const ImageDescriptor* image;
    std::function<int(const ImageDescriptor&, std::vector<uint8_t>*)> encode;
    int (*decode)(const uint8_t*, size_t, ImageDescriptor*);
  } formats[] = {
      {"BMP", &colour, [](const ImageDescriptor& i, std::vector<uint8_t>* o) { return BmpEncode(i, o); }, BmpDecode},
      {"PNG", &colour, [](const ImageDescriptor& i, std::vector<uint8_t>* o) { return PngEncode(i, nullptr, o); },
       PngDecode},
      {"GIF", &indexed, [](const ImageDescriptor& i, std::vector<uint8_t>* o) { return GifEncodeImage(i, -1, o); },
       GifDecode},
      {"JPEG", &colour, [](const ImageDescriptor& i, std::vector<uint8_t>* o) { return JpegEncode(i, 75, o); },
       JpegDecode},
  };
  for (const Format& f : formats) {
    std::vector<uint8_t> file;
    // `file` outlives the timed rounds, because the decoding below reads what the encoder left in
    // it.
    const double encode = Best(rounds, [&] { return f.encode(*f.image, &file) == kImageOk; });
    Report(f.name, "encode", encode, mp, file.size());
    const double decode = Best(rounds, [&] {
      ImageDescriptor back{};
      const bool ok = f.decode(file.data(), file.size(), &back) == kImageOk;
      // Freed inside the timed work, so the decode time includes releasing the picture.
      FreeImage(&back);
      return ok;
    });
    Report(f.name, "decode", decode, mp, file.size());
  }
  const double reduce = Best(rounds, [&] {
    ImageDescriptor r{};
    const bool ok = ReduceColors(colour, &r, 256) == kImageOk;
    FreeImage(&r);
    return ok;
  });
  // No file results from this step, so its byte count is given as 0.
  Report("24->8", "reduce", reduce, mp, 0);
  const double resize = Best(rounds, [&] {
    ImageDescriptor half{};
    // Allocating the half-size target is part of the measured time. The && skips the resize when
    // the allocation fails.
    const bool ok = AllocateImage(&half, w / 2, h / 2, 24) == kImageOk && ResizeImage(colour, &half) == kImageOk;
    FreeImage(&half);
    return ok;
  });
  Report("50%", "resize", resize, mp, 0);
  FreeImage(&colour);
  FreeImage(&indexed);
  return 0;
}

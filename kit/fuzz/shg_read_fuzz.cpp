// libFuzzer target for the hypergraphics picture reader (built natively,
// see run_kyt_fuzz.sh). Any input must be read or refused without a crash
// or a leak; what is read holds no more memory than packed pixels can
// stand for, has the size it claims, and every hotspot keeps its texts
// within the file's bytes.
#include <cstdio>
#include <cstdlib>

#include "common/fuzz/held_memory.h"
#include "kit/kyt/kyt_shg.h"

namespace {

// Packed pixels stand for up to 127 bytes per two bytes of the file, and
// a 1-bit pixel becomes a byte of the image.
constexpr size_t kFixedReadBytes = 1u << 20;
constexpr size_t kReadBytesPerByte = 64 * 8 * 3;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  heldmemory::StartCountingHeldMemory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  heldmemory::MarkHeldMemory();
  kyt::ShgPicture picture;
  const kyt::ShgError error = kyt::ReadShgPicture(data, size, &picture);
  if (heldmemory::PeakHeldSinceMark() > kFixedReadBytes + kReadBytesPerByte * size) {
    fprintf(stderr, "a file of %zu bytes held %zu bytes\n", size, heldmemory::PeakHeldSinceMark());
    std::abort();
  }
  if (error != kyt::ShgError::kNone) {
    if (picture.image.buffer) std::abort();
    return 0;
  }
  const ImageDescriptor& image = picture.image;
  if (!image.buffer || image.header.width <= 0 || image.header.height <= 0 || !imgkit::IsAreaValid(image)) std::abort();
  size_t texts = 0;
  for (const kyt::ShgHotspot& spot : picture.hotspots) {
    texts += spot.name.size() + spot.context.size();
    if (spot.NamesKytLink()) spot.LinkId();
  }
  if (texts > size) std::abort();
  imgkit::FreeImage(&picture.image);
  return 0;
}

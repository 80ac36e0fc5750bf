// Image files by extension over the imaging kit: information, transparent
// colour, GIF frames, load, save, rescale.
#include "common/imaging/image_files.h"

#include <shlwapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/files/temporary_file.h"
#include "common/text/text_encoding.h"
#include "common/files/utf8_files.h"
#include "common/win/handles.h"
#include "common/text/text_compare.h"

using namespace imgkit;

// Only the name decides, never the content, so PNG bytes in a file called .jpg go to the JPEG
// decoder. PathFindExtensionA returns a pointer to the terminating null when there is no
// extension, hence the test for an empty string. A null path gives kImageFileNone, which lets the
// other functions here test the format before they touch the path.
ImageFileFormat ImageFormatOfPath(const char* path) {
  if (!path) return kImageFileNone;
  const char* ext = PathFindExtensionA(path);
  if (!ext || !*ext) return kImageFileNone;
  if (EqualNoCase(ext, ".gif")) return kImageFileGif;
  if (EqualNoCase(ext, ".jpg") || EqualNoCase(ext, ".jpeg")) return kImageFileJpeg;
  if (EqualNoCase(ext, ".png")) return kImageFilePng;
  if (EqualNoCase(ext, ".bmp") || EqualNoCase(ext, ".dib")) return kImageFileBmp;
  return kImageFileNone;
}

namespace {

// Passes on the status of the decoder. GifDecode overwrites the descriptor without freeing what it
// held, so callers pass an empty one.
int DecodeByFormat(ImageFileFormat format, const std::vector<uint8_t>& data, ImageDescriptor* image) {
  switch (format) {
    case kImageFileGif: return GifDecode(data.data(), data.size(), image);
    case kImageFileJpeg: return JpegDecode(data.data(), data.size(), image);
    case kImageFilePng: return PngDecode(data.data(), data.size(), image);
    case kImageFileBmp: return BmpDecode(data.data(), data.size(), image);
    default: return kImageBadFormat;
  }
}

// Each encoder takes only the settings that concern it: the transparent index reaches GIF, the
// quality reaches JPEG and the PNG options reach PNG. BMP uses none of them, so callers can fill
// in all three whatever the format.
int EncodeByFormat(ImageFileFormat format, const ImageDescriptor& image, int transparentIndex, int quality,
                   const PngWriteOptions* png, std::vector<uint8_t>* out) {
  switch (format) {
    case kImageFileGif: return GifEncodeImage(image, transparentIndex, out);
    case kImageFileJpeg: return JpegEncode(image, quality, out);
    case kImageFilePng: return PngEncode(image, png, out);
    case kImageFileBmp: return BmpEncode(image, out);
    default: return kImageBadFormat;
  }
}

// Width, height and bits per pixel from a format's information call.
template <typename Info>
bool ReadSize(int (*read)(const uint8_t*, size_t, Info*), const std::vector<uint8_t>& data, int* w, int* h,
              int* bits) {
  // The outputs are written only after a successful read, so on failure they keep the values the
  // caller gave them.
  Info info{};
  if (read(data.data(), data.size(), &info) != kImageOk) return false;
  *w = info.width, *h = info.height, *bits = info.bitsPerPixel;
  return true;
}

// A PNG transparency sample on the 8-bit scale of the loaded image: 16-bit
// samples keep their high byte, smaller ones are stretched.
uint8_t SampleTo8(uint16_t value, int bitDepth) {
  if (bitDepth == 16) return static_cast<uint8_t>(value >> 8);
  // The largest sample of the depth maps to 255: a 4-bit 5 becomes 5 * 255 / 15 = 85, and a 1-bit
  // 1 becomes 255.
  if (bitDepth < 8) return static_cast<uint8_t>(value * 255 / ((1 << bitDepth) - 1));
  return static_cast<uint8_t>(value & 0xFF);
}

// The transparent entry of a PNG as the rescaled 8-bit image carries it.
PngWriteOptions PngOptionsFromInfo(const PngInfo& info, const ImageDescriptor& image) {
  // An entry is carried over only when its kind also fits the bit count of the decoded image: an
  // index or a grey needs 8 bits, an RGB key 24. In any other combination the transparency fields
  // keep their zero values.
  PngWriteOptions o{};
  o.compressionLevel = -1;
  auto to8 = [&](uint16_t v) { return static_cast<uint16_t>(SampleTo8(v, info.bitDepth)); };
  const int bits = image.header.bitCount;
  if (info.transparency == kPngTransparentIndex && info.colorType == 3 && bits == 8) {
    o.transparency = kPngTransparentIndex;
    // The index is copied as it stands, which relies on decoding and scaling keeping the order of
    // the palette.
    o.transparentIndex = info.transparentIndex;
  } else if (info.transparency == kPngTransparentGrey && bits == 8) {
    o.transparency = kPngTransparentGrey;
    o.transparentGrey = to8(info.transparentGrey);
  } else if (info.transparency == kPngTransparentRgb && bits == 24) {
    o.transparency = kPngTransparentRgb;
    for (int c = 0; c < 3; ++c) o.transparentRgb[c] = to8(info.transparentRgb[c]);
  }
  return o;
}

// The picture file rescaled, encoded in its own format; false when it
// cannot be read, rescaled or encoded.
bool RescaledImageBytes(const char* path, int widthPercent, int heightPercent, std::vector<uint8_t>* out) {
  // Transparency is read from the file's own bytes, since the encoders take it as separate
  // arguments and not from the descriptor. GifDecode yields the first frame only, so later frames
  // of an animated GIF do not reach the output, and the index in GifInfo is likewise the first
  // frame's.
  const ImageFileFormat format = ImageFormatOfPath(path);
  if (format == kImageFileNone) return false;
  std::vector<uint8_t> data;
  if (!ReadWholeFile(path, &data)) return false;
  int transparentIndex = -1;
  PngInfo pngInfo{};
  if (format == kImageFileGif) {
    GifInfo info{};
    if (GifReadInfo(data.data(), data.size(), &info) != kImageOk) return false;
    transparentIndex = info.transparentIndex;
  } else if (format == kImageFilePng && PngReadInfo(data.data(), data.size(), &pngInfo) != kImageOk) {
    return false;
  }
  ImageDescriptor image{};
  if (DecodeByFormat(format, data, &image) != kImageOk) return false;
  // A failed scaling leaves the decoded image as it was, so the single ReleaseImage below serves
  // both outcomes.
  bool ok = ScaleImagePercent(&image, widthPercent, heightPercent) != 0;
  if (ok) {
    // This runs for every format. For anything but PNG the info is still all zero, and
    // EncodeByFormat hands the result to the PNG encoder alone.
    const PngWriteOptions png = PngOptionsFromInfo(pngInfo, image);
    ok = EncodeByFormat(format, image, transparentIndex, 75, &png, out) == kImageOk;
  }
  ReleaseImage(&image);
  return ok;
}

}  // namespace

// The target is touched only after the source has been read, scaled and encoded in memory. The
// format comes from the source's extension; the target's is not looked at.
int RescaleImageIntoOutput(const char* source, const char* target, int widthPercent, int heightPercent) {
  std::vector<uint8_t> out;
  return RescaledImageBytes(source, widthPercent, heightPercent, &out) && WriteWholeOutputFile(target, out) == kImageOk;
}

// Encoding finishes in memory before the target is opened for writing, so an image that cannot be
// encoded costs no existing file. Apart from the function that does the writing, this matches
// SaveImageByExtension.
int SaveImageIntoOutput(const char* path, const ImageDescriptor* image, int transparentIndex, int quality,
                        const imgkit::PngWriteOptions* png) {
  const ImageFileFormat format = ImageFormatOfPath(path);
  if (!image || format == kImageFileNone) return 0;
  std::vector<uint8_t> data;
  if (EncodeByFormat(format, *image, transparentIndex, quality, png, &data) != kImageOk) return 0;
  return WriteWholeOutputFile(path, data) == kImageOk ? 1 : 0;
}

extern "C" {

// Nothing to set up or tear down: the functions of this file keep no state between calls.
void TSL_API StartImageKit() {}

void TSL_API StopImageKit() {}

// Reads the whole file but decodes no pixels. Each output may be null if the caller does not want
// it, and none is written unless the format's information call succeeded.
int TSL_API GetImageFileInfo(const char* path, int* width, int* height, int* bitsPerPixel) {
  const ImageFileFormat format = ImageFormatOfPath(path);
  if (format == kImageFileNone) return 0;
  std::vector<uint8_t> data;
  if (!ReadWholeFile(path, &data)) return 0;
  int w = 0, h = 0, bits = 0;
  bool ok = false;
  switch (format) {
    case kImageFileGif: ok = ReadSize<GifInfo>(GifReadInfo, data, &w, &h, &bits); break;
    case kImageFileJpeg: ok = ReadSize<JpegInfo>(JpegReadInfo, data, &w, &h, &bits); break;
    case kImageFilePng: ok = ReadSize<PngInfo>(PngReadInfo, data, &w, &h, &bits); break;
    case kImageFileBmp: ok = ReadSize<BmpInfo>(BmpReadInfo, data, &w, &h, &bits); break;
    default: break;
  }
  if (!ok) return 0;
  if (width) *width = w;
  if (height) *height = h;
  if (bitsPerPixel) *bitsPerPixel = bits;
  return 1;
}

// An index, from a GIF or a palette PNG, is looked up in the palette of `image`, so that must be
// the image loaded from this same path. Grey and RGB keys are stored in the PNG itself and work
// with a null image. For example, a grey sample of 5 at 4 bits gives RGB(85, 85, 85).
int TSL_API GetImageTransparentColor(const char* path, const ImageDescriptor* image, COLORREF* color) {
  const ImageFileFormat format = ImageFormatOfPath(path);
  if (!color || (format != kImageFileGif && format != kImageFilePng)) return 0;
  std::vector<uint8_t> data;
  if (!ReadWholeFile(path, &data)) return 0;
  if (format == kImageFileGif) {
    GifInfo info{};
    if (GifReadInfo(data.data(), data.size(), &info) != kImageOk || info.transparentIndex < 0 || !image) return 0;
    // The mask keeps the index within the 256 palette entries.
    const ImagePaletteEntry& e = image->palette[info.transparentIndex & 0xFF];
    *color = RGB(e.red, e.green, e.blue);
    return 1;
  }
  PngInfo info{};
  if (PngReadInfo(data.data(), data.size(), &info) != kImageOk) return 0;
  auto to8 = [&](uint16_t v) -> BYTE { return SampleTo8(v, info.bitDepth); };
  switch (info.transparency) {
    case kPngTransparentIndex: {
      if (!image) return 0;
      const ImagePaletteEntry& e = image->palette[info.transparentIndex & 0xFF];
      *color = RGB(e.red, e.green, e.blue);
      return 1;
    }
    case kPngTransparentGrey: {
      const BYTE g = to8(info.transparentGrey);
      *color = RGB(g, g, g);
      return 1;
    }
    case kPngTransparentRgb:
      *color = RGB(to8(info.transparentRgb[0]), to8(info.transparentRgb[1]), to8(info.transparentRgb[2]));
      return 1;
    default: return 0;
  }
}

// A file that cannot be read or parsed answers 0, the same as a GIF with a single frame.
int TSL_API IsAnimatedGif(const char* path) {
  if (ImageFormatOfPath(path) != kImageFileGif) return 0;
  std::vector<uint8_t> data;
  if (!ReadWholeFile(path, &data)) return 0;
  GifInfo info{};
  return GifReadInfo(data.data(), data.size(), &info) == kImageOk && info.frameCount > 1 ? 1 : 0;
}

// The outputs are set only after the decoding and the allocation, the two late steps that can
// fail, so a failed call leaves all of them alone.
int TSL_API LoadGifFrames(const char* path, ImageDescriptor* image, int* frameCount, GifFrameRecord** frames,
                          GifInfo* infoOut) {
  if (!image || !frameCount || !frames || ImageFormatOfPath(path) != kImageFileGif) return 0;
  std::vector<uint8_t> data;
  if (!ReadWholeFile(path, &data)) return 0;
  // The screen size comes from the file itself, not from the caller: the
  // bands of the tall image and the clipping of every frame depend on it.
  GifInfo info{};
  std::vector<GifFrameRecord> records;
  ImageDescriptor tall{};
  if (GifDecodeAllFrames(data.data(), data.size(), &tall, &records, &info) != kImageOk) return 0;
  const int count = static_cast<int>(records.size());
  // calloc and not new, because the caller releases the block with free(). The count is at least
  // 1, as the parser rejects a GIF without frames.
  auto* block = static_cast<GifFrameRecord*>(std::calloc(count, sizeof(GifFrameRecord)));
  if (!block) {
    FreeImage(&tall);
    return 0;
  }
  std::memcpy(block, records.data(), count * sizeof(GifFrameRecord));
  TakeOverImage(image, &tall);
  *frameCount = count;
  *frames = block;
  if (infoOut) *infoOut = info;
  return 1;
}

int TSL_API LoadImageByExtension(const char* path, ImageDescriptor* image) {
  const ImageFileFormat format = ImageFormatOfPath(path);
  if (!image || format == kImageFileNone) return 0;
  std::vector<uint8_t> data;
  if (!ReadWholeFile(path, &data)) return 0;
  // Decoding into a local keeps the caller's image intact on failure. On success the descriptor is
  // overwritten byte by byte and pixels it owned are not released, so a caller reusing one must
  // release it first.
  ImageDescriptor loaded{};
  if (DecodeByFormat(format, data, &loaded) != kImageOk) return 0;
  std::memcpy(image, &loaded, sizeof(loaded));
  return 1;
}

// The image is encoded in full before the file is written, so an encoding error leaves an existing
// file alone.
int TSL_API SaveImageByExtension(const char* path, const ImageDescriptor* image, int transparentIndex,
                                 int quality, const PngWriteOptions* png) {
  const ImageFileFormat format = ImageFormatOfPath(path);
  if (!image || format == kImageFileNone) return 0;
  std::vector<uint8_t> data;
  if (EncodeByFormat(format, *image, transparentIndex, quality, png, &data) != kImageOk) return 0;
  return WriteWholeFile(path, data) == kImageOk ? 1 : 0;
}

// Scales into a second image and swaps it in only when that succeeded; on failure the caller's
// image is unchanged. The sides are computed in 64 bits because a side of 30000 at 100000 percent
// already passes the int range. Division rounds down: 640 at 50 percent gives 320, while 3 at 10
// percent gives 0 and is raised to 1.
int TSL_API ScaleImagePercent(ImageDescriptor* image, int widthPercent, int heightPercent) {
  if (!image || !IsAreaValid(*image) || widthPercent <= 0 || heightPercent <= 0) return 0;
  // A scaled side never reaches 0 pixels.
  const int64_t w = std::max<int64_t>(1, static_cast<int64_t>(ImageWidth(*image)) * widthPercent / 100);
  const int64_t h = std::max<int64_t>(1, static_cast<int64_t>(ImageHeight(*image)) * heightPercent / 100);
  if (w > kMaxImageSide || h > kMaxImageSide) return 0;
  ImageDescriptor scaled{};
  if (AllocateImage(&scaled, static_cast<int>(w), static_cast<int>(h), image->header.bitCount) != kImageOk) return 0;
  if (ResizeImage(*image, &scaled) != kImageOk) {
    FreeImage(&scaled);
    return 0;
  }
  TakeOverImage(image, &scaled);
  return 1;
}

void TSL_API ReleaseImage(ImageDescriptor* image) { FreeImage(image); }

int TSL_API ResizeImageFile(const char* path, int widthPercent, int heightPercent) {
  std::vector<uint8_t> out;
  if (!RescaledImageBytes(path, widthPercent, heightPercent, &out)) return 0;
  // The rescaled file is written beside the original and moved over it in
  // one step, so a failed write never leaves a broken image behind.
  std::string temp;
  tsl::FileHandle file(tsl::CreateTemporaryBeside(path, &temp));
  if (!file) return 0;
  DWORD written = 0;
  // WriteFile takes its length as a DWORD, so larger data is refused rather than cut short. A
  // write of fewer bytes than asked also counts as failed.
  bool saved = out.size() <= MAXDWORD &&
               WriteFile(file.get(), out.data(), static_cast<DWORD>(out.size()), &written, nullptr) &&
               written == out.size();
  // The file is whole only once its close succeeded.
  saved = file.close() && saved;
  // The handle is closed by now even after a failed write, because close() stands first in the
  // condition above. The temporary file is therefore no longer held open by this function when it
  // is moved or deleted.
  if (!saved || !tsl::ReplaceWithTemporary(temp, path)) {
    (void)tsl::DeleteFileAt(temp.c_str());  // our unfinished file; the failure is answered
    return 0;
  }
  return 1;
}

}  // extern "C"

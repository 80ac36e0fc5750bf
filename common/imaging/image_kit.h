// The imaging kit: images in memory and the readers and writers of GIF,
// PNG, BMP (and JPEG through the platform's codecs). Everything here except
// the JPEG and drawing calls is plain C++ without Windows headers, so the
// readers can be fuzzed and benchmarked natively.
//
// Files are treated as hostile: every reader checks sizes and offsets
// against the data it has, refuses dimensions beyond kMaxImageSide or
// buffers beyond kMaxImageBytes, and releases what it allocated when it
// fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Same layout as BITMAPINFOHEADER, so a descriptor can be drawn by GDI.
struct ImageBitmapHeader {
  uint32_t size;
  int32_t width;
  int32_t height;
  uint16_t planes;
  uint16_t bitCount;
  uint32_t compression;
  uint32_t sizeImage;
  int32_t xPelsPerMeter;
  int32_t yPelsPerMeter;
  uint32_t clrUsed;
  uint32_t clrImportant;
};
static_assert(sizeof(ImageBitmapHeader) == 40);

// Same layout as RGBQUAD.
struct ImagePaletteEntry {
  uint8_t blue;
  uint8_t green;
  uint8_t red;
  uint8_t reserved;
};
static_assert(sizeof(ImagePaletteEntry) == 4);

// An image in memory. Pixels are 8 bits (an index into `palette`), 24 bits
// (blue, green, red) or 32 bits (blue, green, red, alpha); rows run top to
// bottom, each `rowBytes` long (a multiple of 4). The start and end columns
// and rows name the area that loads, saves and resizes work on; the whole
// buffer is `header.width` by `header.height`.
struct ImageDescriptor {
  uint8_t* buffer;
  int32_t startX;
  int32_t startY;
  int32_t endX;
  int32_t endY;
  uint32_t rowBytes;
  ImagePaletteEntry palette[256];
  int32_t colors;
  ImageBitmapHeader header;
};

// Results of the kit's calls: 0 is success.
enum ImageStatus : int {
  kImageOk = 0,
  kImageBadRange = -1,  // an argument or area outside the image
  kImageNoMemory = -2,
  kImageOpenFailed = -3,  // the file cannot be opened or read
  kImageWriteFailed = -4,
  kImageBadFormat = -5,     // not a file of this format, or a header that makes no sense
  kImageUnsupported = -6,   // a valid file of a kind the kit does not read
  kImageNoFrame = -7,       // frame index beyond the file's frames
  kImageBadBits = -8,       // an image of a pixel depth the call cannot take
  kImageDataDamaged = -62,  // frame or pixel data ends early or holds an invalid code
};

constexpr int32_t kMaxImageSide = 65535;
// The fuzzer builds with a smaller limit, so that inputs of a few bytes
// that ask for the largest images do not make every run slow.
#ifndef TSL_IMAGE_MAX_BYTES
#define TSL_IMAGE_MAX_BYTES (256ull << 20)
#endif
constexpr uint64_t kMaxImageBytes = TSL_IMAGE_MAX_BYTES;

// What a GIF file tells before its frames are decoded.
struct GifInfo {
  int width;  // the logical screen
  int height;
  int bitsPerPixel;  // always 8 once loaded
  int colorBits;     // bits of the global colour table (0 without one)
  int screenWidth;
  int screenHeight;
  int backgroundIndex;
  int transparentIndex;  // of the first frame, -1 when none
  int frameCount;
};

// One frame of a GIF, as the frame calls hand it out (64 bytes each). The
// rectangle is already clipped to the logical screen.
struct GifFrameRecord {
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
  int32_t delay;             // hundredths of a second
  int32_t transparentIndex;  // -1 when none
  int32_t disposal;          // 0 none, 1 keep, 2 background, 3 previous
  int32_t userInput;
  int32_t bitsPerPixel;  // of the frame once loaded (8)
  int32_t interlaced;
  int32_t localColors;  // entries of the frame's own colour table, 0 when none
  int32_t codedLeft;    // the frame's rectangle as stored, before clipping
  int32_t codedTop;
  int32_t codedWidth;
  int32_t codedHeight;
  uint32_t dataOffset;  // file offset of the frame's LZW code size byte
};
static_assert(sizeof(GifFrameRecord) == 64);

namespace imgkit {

// --- Images ---------------------------------------------------------------

// Allocates a zeroed image; bits per pixel 8, 24 or 32 (others: kImageBadBits).
// An 8-bit image starts with a grey-ramp palette of 256 colours.
[[nodiscard]] int AllocateImage(ImageDescriptor* image, int width, int height, int bitsPerPixel);
void FreeImage(ImageDescriptor* image);
// Releases `target`'s buffer and moves `source` into it; `source` is left empty.
void TakeOverImage(ImageDescriptor* target, ImageDescriptor* source);
inline int ImageWidth(const ImageDescriptor& image) { return image.endX - image.startX + 1; }
inline int ImageHeight(const ImageDescriptor& image) { return image.endY - image.startY + 1; }
inline int BytesPerPixel(const ImageDescriptor& image) { return image.header.bitCount / 8; }
inline uint8_t* PixelAt(const ImageDescriptor& image, int x, int y) {
  return image.buffer + static_cast<size_t>(y) * image.rowBytes +
         static_cast<size_t>(x) * BytesPerPixel(image);
}
// True when the start and end columns and rows lie inside the buffer.
bool IsAreaValid(const ImageDescriptor& image);
// True when an 8-bit image's palette is the 256-entry grey ramp.
bool IsGreyRamp(const ImageDescriptor& image);
// Fills the image's area with one palette index (8-bit images only).
[[nodiscard]] int FillImageIndex(ImageDescriptor* image, int index);
// Resizes the source area into the target area: bilinear for 24- and
// 32-bit images and grey ramps, nearest neighbour for other palette images
// (whose indices must not be blended). Both must have the same depth.
[[nodiscard]] int ResizeImage(const ImageDescriptor& source, ImageDescriptor* target);
// Makes an 8-bit copy of a 24- or 32-bit image: its exact colours when it
// has at most `maxColors`, else a 6x6x6 colour cube with nearest colours.
[[nodiscard]] int ReduceColors(const ImageDescriptor& source, ImageDescriptor* target, int maxColors);
// Makes a 24-bit copy of any image.
[[nodiscard]] int ConvertTo24Bits(const ImageDescriptor& source, ImageDescriptor* target);

// --- Files ----------------------------------------------------------------

[[nodiscard]] bool ReadWholeFile(const char* path, std::vector<uint8_t>* data);
// Writes the bytes as the whole file (tsl::SaveWholeFile): a file marked
// read-only is refused (kImageOpenFailed) and a failed write leaves the old
// file as it was; the system's error says why.
[[nodiscard]] int WriteWholeFile(const char* path, const std::vector<uint8_t>& data);
// The same for a file of a build's output: the new content is made in the
// staging folder of the file's folder, so that a build stopped half way
// leaves no unfinished file among the site's.
[[nodiscard]] int WriteWholeOutputFile(const char* path, const std::vector<uint8_t>& data);

// --- GIF ------------------------------------------------------------------
// The decoders fill their `image` out parameter only on success and never
// release what it held; the caller frees the result with FreeImage.

[[nodiscard]] int GifReadInfo(const uint8_t* data, size_t size, GifInfo* info);
// Every frame whose header is complete; records may be null to only count.
[[nodiscard]] int GifReadFrames(const uint8_t* data, size_t size, std::vector<GifFrameRecord>* frames);
// Loads the first frame over a background-filled screen into a new image.
[[nodiscard]] int GifDecode(const uint8_t* data, size_t size, ImageDescriptor* image);
// Writes frame `index` into `image` (8-bit) with its top-left at the image's
// start column and row, clipped to the image's area. The image's palette
// becomes the frame's colour table. kImageDataDamaged when the frame's data
// ends early or holds an invalid code (the pixels up to there are written).
[[nodiscard]] int GifDecodeFrame(const uint8_t* data, size_t size, int index, ImageDescriptor* image);

// Decodes every frame into one 8-bit image as wide as the screen and as
// high as the screen times the frame count, filled with the background
// index first; frame i lands in the band of rows i x screen height, at its
// (clipped) offsets. A damaged last frame keeps what it holds. On success
// `image` is filled (not released first) and `frames` holds the records.
[[nodiscard]] int GifDecodeAllFrames(const uint8_t* data, size_t size, ImageDescriptor* image,
                                     std::vector<GifFrameRecord>* frames, GifInfo* info);

// One frame to write: the image's area (8-bit) at (left, top) of the screen.
struct GifFrameToWrite {
  const ImageDescriptor* image;
  int left;
  int top;
  int delay;             // hundredths of a second
  int transparentIndex;  // -1 when none
  int disposal;
};
struct GifWriteOptions {
  int screenWidth;  // 0: the first frame's size
  int screenHeight;
  int backgroundIndex;
  int loopCount;  // NETSCAPE2.0 loop count (0 forever); -1 writes no loop block
  // An animation even of one frame: the loop block and a graphic control
  // block before every frame.
  bool animation = false;
  // No global colour table: every frame carries its own of 2, 16 or 256
  // entries, and a file that needs no 89a block says "GIF87a".
  bool localTablesOnly = false;
};
// Writes a GIF89a; the global colour table is the first frame's palette,
// other frames with a different palette carry their own table (unless the
// options ask for local tables only).
[[nodiscard]] int GifEncode(const GifFrameToWrite* frames, int count, const GifWriteOptions& options,
                            std::vector<uint8_t>* out);
// One image; 24- and 32-bit images are reduced to 256 colours first.
[[nodiscard]] int GifEncodeImage(const ImageDescriptor& image, int transparentIndex, std::vector<uint8_t>* out);

// --- PNG ------------------------------------------------------------------

enum PngTransparencyKind : int {
  kPngNoTransparency = 0,
  kPngTransparentIndex = 1,
  kPngTransparentGrey = 2,
  kPngTransparentRgb = 3,
};

struct PngInfo {
  int width;
  int height;
  int bitsPerPixel;  // of the loaded image: 8, 24 or 32
  int bitDepth;      // of the file's samples
  int colorType;
  int interlaced;
  int transparency;          // PngTransparencyKind
  int transparentIndex;      // palette: the first fully transparent entry
  uint16_t transparentGrey;  // as stored, in the file's bit depth
  uint16_t transparentRgb[3];
};

[[nodiscard]] int PngReadInfo(const uint8_t* data, size_t size, PngInfo* info);
// 8-bit for palette and grey images, 24-bit for colour, 32-bit with alpha.
[[nodiscard]] int PngDecode(const uint8_t* data, size_t size, ImageDescriptor* image);

struct PngWriteOptions {
  int transparency;  // PngTransparencyKind to write as a tRNS chunk
  int transparentIndex;
  uint16_t transparentGrey;
  uint16_t transparentRgb[3];
  int compressionLevel;  // zlib level; -1 default
};
// 8-bit images whose palette is the grey ramp are written as grey images,
// other 8-bit images with a palette, 24-bit as colour, 32-bit with alpha.
[[nodiscard]] int PngEncode(const ImageDescriptor& image, const PngWriteOptions* options, std::vector<uint8_t>* out);

// --- BMP ------------------------------------------------------------------

struct BmpInfo {
  int width;
  int height;
  int bitsPerPixel;  // of the loaded image: 8 or 24
  int fileBitsPerPixel;
  int compression;
};

[[nodiscard]] int BmpReadInfo(const uint8_t* data, size_t size, BmpInfo* info);
[[nodiscard]] int BmpDecode(const uint8_t* data, size_t size, ImageDescriptor* image);
// Uncompressed: 8-bit with its palette, 24-bit, 32-bit.
[[nodiscard]] int BmpEncode(const ImageDescriptor& image, std::vector<uint8_t>* out);

// --- JPEG (platform codecs; Windows only) ---------------------------------

struct JpegInfo {
  int width;
  int height;
  int bitsPerPixel;  // 8 for grey, else 24
};
[[nodiscard]] int JpegReadInfo(const uint8_t* data, size_t size, JpegInfo* info);
[[nodiscard]] int JpegDecode(const uint8_t* data, size_t size, ImageDescriptor* image);
[[nodiscard]] int JpegEncode(const ImageDescriptor& image, int quality, std::vector<uint8_t>* out);

}  // namespace imgkit

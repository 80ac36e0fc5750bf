// Image files chosen by extension (".gif", ".jpg", ".jpeg", ".png", ".bmp",
// ".dib", in any case) and the GDI drawing helpers for bitmaps. Every
// function fails (0, or no bitmap) for any other extension and never
// reports: callers decide what to show.
#pragma once

#include <windows.h>

#include "common/imaging/image_kit.h"
#include "interfaces/records.h"

enum ImageFileFormat {
  kImageFileNone = 0,
  kImageFileGif,
  kImageFileJpeg,
  kImageFilePng,
  kImageFileBmp,
};
// The format a path's extension selects.
ImageFileFormat ImageFormatOfPath(const char* path);

// Where a background bitmap lies along one side of its rectangle, and how
// it repeats: the values a watermark record keeps.
inline constexpr int kBackgroundGridSide = 3;
enum BackgroundPlace : int { kBackgroundStart = 0,
                             kBackgroundMiddle = 1,
                             kBackgroundEnd = 2 };
enum BackgroundRepeat : int { kBackgroundOnce = 0,
                              kBackgroundAcross = 1,
                              kBackgroundDown = 2,
                              kBackgroundBoth = 3 };

extern "C" {

void TSL_API StartImageKit();
void TSL_API StopImageKit();

[[nodiscard]] int TSL_API GetImageFileInfo(const char* path, int* width, int* height, int* bitsPerPixel);
// 1 with the colour of a GIF's transparent index or a PNG's transparent
// entry; 0 leaving `color` alone when there is none.
[[nodiscard]] int TSL_API GetImageTransparentColor(const char* path, const ImageDescriptor* image, COLORREF* color);
int TSL_API IsAnimatedGif(const char* path);
// Loads every frame into one image as tall as the screen times the frame
// count; frame i is the band of rows i x screen height. The frame records
// (one block, freed by the caller with free()) and the file's GIF
// information (when `info` is not null) are handed out.
[[nodiscard]] int TSL_API LoadGifFrames(const char* path, ImageDescriptor* image, int* frameCount, GifFrameRecord** frames,
                                        GifInfo* info);
[[nodiscard]] int TSL_API LoadImageByExtension(const char* path, ImageDescriptor* image);
// Saves the image's area in the format of the extension: GIF with the
// transparent index (-1 none), JPEG at `quality`, PNG with the transparent
// entry of `png` (may be null), BMP uncompressed. Writes the file directly.
[[nodiscard]] int TSL_API SaveImageByExtension(const char* path, const ImageDescriptor* image, int transparentIndex,
                                               int quality, const imgkit::PngWriteOptions* png);
// Draws the image at (x, y) from (scrollX, scrollY) of its area. On palette
// displays a logical palette is made and left in `paletteSlot` (the old one
// there is deleted first). Returns the kit's status: 0 when drawn.
[[nodiscard]] int TSL_API DrawImageToDc(HWND window, HDC dc, HPALETTE* paletteSlot, int x, int y, ImageDescriptor* image,
                                        int scrollX, int scrollY, int dither);
[[nodiscard]] int TSL_API ScaleImagePercent(ImageDescriptor* image, int widthPercent, int heightPercent);
void TSL_API ReleaseImage(ImageDescriptor* image);
// Rescales the file in its own format; the original is replaced only once
// the rescaled file has been written completely. 1 on success.
[[nodiscard]] int TSL_API ResizeImageFile(const char* path, int widthPercent, int heightPercent);

// Copies the source area onto the target, its pixels of the transparent
// colour letting the target through. 1 when copied; 0, the target
// untouched, when there is no memory for the copy and its mask.
[[nodiscard]] int TSL_API DrawTransparentBitmap(HDC target, int x, int y, int width, int height, HDC source,
                                                int sourceX, int sourceY, COLORREF transparent);
// Draws the bitmap on the rectangle as a page's background, keyed by its
// top left pixel's colour. `position` is a place in a three-by-three grid
// over the rectangle, row by row from the top left (column position %
// 3, row position / 3, each a BackgroundPlace); `repeat` a
// BackgroundRepeat.
void TSL_API DrawBackgroundBitmap(HDC dc, const RECT* rect, HBITMAP bitmap, int position, int repeat);
HBITMAP TSL_API CreateImageThumbnail(HWND window, const char* path, COLORREF background);

}  // extern "C"

// DrawTransparentBitmap, or, when that cannot be done, a plain copy: a
// picture short of memory for its mask still shows, with its key colour.
void DrawKeyedBitmap(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                     COLORREF transparent);
// For a build's output, whose files a build stopped half way must leave
// whole: the new file is made in the staging folder of the target's folder
// and takes its name only once it is complete. Writes `source` rescaled
// (in its own format, which `target`'s extension shares) as `target`; 1 on
// success, 0 when the source cannot be read or rescaled or the target not
// written (the target then as it was).
[[nodiscard]] int RescaleImageIntoOutput(const char* source, const char* target, int widthPercent, int heightPercent);
// Saves the image as SaveImageByExtension does, as a file of a build's
// output.
[[nodiscard]] int SaveImageIntoOutput(const char* path, const ImageDescriptor* image, int transparentIndex, int quality,
                                      const imgkit::PngWriteOptions* png);

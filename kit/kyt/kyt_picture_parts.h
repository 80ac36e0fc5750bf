// What the picture conversion's files share: the target folders and
// names, the block's references, and the drawn kinds of pictures.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "common/imaging/dib_canvas.h"
#include "common/imaging/image_kit.h"
#include "kit/kyt/kyt_pictures.h"

namespace kyt::parts {

constexpr COLORREF kLightGrey = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kMagenta = RGB(0xFF, 0x00, 0xFF);
// Drawn pictures are small; a size beyond this comes from a damaged file.
constexpr int kMaxDrawnSide = 2048;
// Labels and animated texts longer than this come from a damaged file.
constexpr size_t kMaxLabelChars = 512;

// The look bits of the drawn kinds' blocks: a bullet's, an animated text's,
// a picture's or icon's flag byte, and a push button's.
enum : uint32_t {
  kBulletTransparent = 0x2,
  kBulletBold = 0x8,
  kBulletItalic = 0x10,
  kTextBold = 0x1,
  kTextReversed = 0x4,  // the text runs in from the right
  kImageTransparent = 0x2,
  kPushButtonBold = 0x1000,
  kPushButtonBitmapTransparent = 0x2000,
};

// The folder below the project (created as needed), with a backslash.
std::string FolderOf(const KytImageOptions& options, const char* sub);
std::string BaseName(const std::string& path);
std::string Ending(bool transparent);
// Whether this import made *target of source already (it is then used as
// it is); otherwise *target becomes a name no file has yet, so that an
// author's file is never taken for the import's and two sources of one
// name make two files, and the caller makes it there. With `companion`
// (an ending such as ".htm"), the name is free with that ending too, for
// the file the caller writes beside it.
bool MadeAlready(const KytImageOptions& options, std::string* target, const std::string& source = "",
                 const char* companion = nullptr);
// A copy of source in folder (ending in a backslash): a file of its name
// holding the same bytes is the copy, any other stays and the copy takes a
// free name; a name this import gave another picture is never taken.
// Empty when no copy could be made.
std::string CopyInto(const std::string& source, const std::string& folder, const KytImageOptions& options);
// The file (type 9) of a value-list entry, unless it gives no image.
const KytRecord* FileOf(const KytObjectBlock& block, size_t entry);
// The face name of a value-list entry naming a font, or empty.
std::string FontName(const KytObjectBlock& block, size_t entry);
bool DrawableSize(int width, int height);
using Canvas = imgkit::DibCanvas;
// The canvas as a GIF through the kit's writer; `transparent` makes the
// colour of the top-left pixel transparent.
[[nodiscard]] bool SaveGif(const Canvas& canvas, const std::string& path, bool transparent);
// The canvas as a strip of `frames` cells, one below the other.
[[nodiscard]] bool SaveAnimation(const Canvas& canvas, const std::string& path, int frames, int delay, int loops);
// Any image file as 24 bits.
[[nodiscard]] bool Load24(const std::string& path, ImageDescriptor* image);

// kyt_button_pictures.cpp
struct PushButtonLook {
  std::string face;  // empty: "MS Sans Serif" at height 14
  int fontHeight = 0;
  bool bold = false;
  const KytRecord* bitmap = nullptr;
  bool bitmapTransparent = false;
  int textAlignment = 1;
  int bitmapPlacement = 0;
  COLORREF text = 0;
  COLORREF shadow = 0;
  int minWidth = 0, minHeight = 0;
  std::string label;
};
void PushButton(const PushButtonLook& look, uint32_t number, const KytImageOptions& options, KytImages* images);
std::string AnimatedText(const KytObjectBlock& block, uint32_t number, const KytImageOptions& options);
std::string IconPicture(const KytObjectBlock& block, const KytImageOptions& options);
std::string SymbolPicture(int bank, int cell, int style, const KytImageOptions& options);

}  // namespace kyt::parts

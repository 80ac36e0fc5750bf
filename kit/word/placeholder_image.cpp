// The stand-in picture Word shows for a picture field whose object it
// cannot show (a movie, an applet): a white box of the object's size with a
// black frame and the file's name, saved as "~temp.gif" beside the project.
#include <cstring>
#include <string>

#include "common/text/text_encoding.h"
#include "common/imaging/image_kit.h"
#include "common/win/handles.h"
#include "kit/records/field_records.h"
#include "common/files/utf8_files.h"

using namespace imgkit;

namespace kit {

namespace {

// Draws the box into a 24-bit image of the given size.
bool DrawPlaceholder(const char* name, int width, int height, ImageDescriptor* image) {
  if (AllocateImage(image, width, height, 24) != kImageOk) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first, as the image keeps it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  const tsl::MemoryDc memory(CreateCompatibleDC(nullptr));
  HDC dc = memory.get();
  const tsl::BitmapHandle bitmap(dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr);
  if (!bitmap || !bits) {
    FreeImage(image);
    return false;
  }
  const tsl::SelectedObject picture(dc, bitmap.get());
  RECT box = {0, 0, width, height};
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (*name) {
    const tsl::FontHandle font(CreateFontA(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif"));
    const tsl::SelectedObject nameFont(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT clip = {2, 2, width - 2, height - 2};
    if (clip.right > clip.left && clip.bottom > clip.top) {
      const std::wstring shown = tsl::WideText(name);
      ExtTextOutW(dc, 2, 2, ETO_CLIPPED, &clip, shown.c_str(), static_cast<UINT>(shown.size()), nullptr);
    }
  }
  GdiFlush();
  const int rowBytes = ((width * 24 + 31) / 32) * 4;
  for (int y = 0; y < height; ++y) {
    memcpy(PixelAt(*image, 0, y), static_cast<const uint8_t*>(bits) + y * rowBytes,
           static_cast<size_t>(width) * 3);
  }
  return true;
}

}  // namespace

int MakePlaceholderImage(const KitContext& context, RecordNode* picture, char* path, int size) {
  int width, height;
  if (!picture || !GetPictureSize(picture, &width, &height) || width <= 0 || height <= 0) return 0;
  std::string target(context.projectPath[0] ? context.projectPath : CurrentZepPath(context));
  const size_t slash = target.find_last_of("\\/");
  if (slash == std::string::npos) return 0;
  target.resize(slash + 1);
  target += "~temp.gif";
  if (target.size() + 1 > static_cast<size_t>(size)) return 0;
  // An earlier placeholder that cannot go cannot be written over either:
  // the write below then fails and nothing is answered.
  if (!tsl::RemoveFileIfPresent(target)) return 0;

  ImageDescriptor drawn{}, reduced{};
  if (!DrawPlaceholder(NameAndExtension(RecordData<ZepPictureData>(picture)->file), width, height, &drawn))
    return 0;
  std::vector<uint8_t> gif;
  int status = ReduceColors(drawn, &reduced, 250);
  if (status == kImageOk) status = GifEncodeImage(reduced, -1, &gif);
  if (status == kImageOk) status = WriteWholeFile(target.c_str(), gif);
  FreeImage(&drawn);
  FreeImage(&reduced);
  if (status != kImageOk) return 0;
  lstrcpynA(path, target.c_str(), size);
  return 1;
}

}  // namespace kit

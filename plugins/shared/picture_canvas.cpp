// Build-time pictures: drawn with GDI into a top-down 24-bit DIB section
// (whose rows are laid out as the imaging layer's), reduced to 250
// colours and saved as GIF.
#include "plugins/shared/picture_canvas.h"

#include <algorithm>
#include <vector>

#include "common/imaging/dib_canvas.h"
#include "common/imaging/image_files.h"
#include "common/imaging/image_kit.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace tslplugin {

namespace {

constexpr COLORREF kTransparent = RGB(255, 0, 255);

tsl::FontHandle CreatePictureFont(HDC dc, const PictureFont& font) {
  const int height = -MulDiv(font.points, GetDeviceCaps(dc, LOGPIXELSY), 72);
  const int weight = font.weight ? font.weight : font.bold ? FW_BOLD
                                                           : FW_NORMAL;
  return tsl::FontHandle(CreateFontA(height, 0, 0, 0, weight, font.italic ? TRUE : FALSE, FALSE, FALSE,
                                     font.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, font.quality,
                                     DEFAULT_PITCH, font.face.c_str()));
}

// Whether the font selected into dc has a glyph for every character of
// text (a font that cannot say is taken at its word).
bool HasGlyphs(HDC dc, const std::wstring& text) {
  if (text.empty()) return true;
  std::vector<WORD> glyphs(text.size());
  if (GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                       GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
    return true;
  for (WORD glyph : glyphs)
    if (glyph == 0xFFFF) return false;
  return true;
}

// The same for a font not selected yet: selected only while it is asked.
bool FontHasGlyphs(HDC dc, HFONT font, const std::wstring& text) {
  const tsl::SelectedObject selected(dc, font);
  return HasGlyphs(dc, text);
}

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
  auto* list = reinterpret_cast<std::vector<std::wstring>*>(faces);
  const std::wstring face = font->lfFaceName;
  // "@" faces are the vertical forms of East Asian fonts.
  if (!face.empty() && face[0] != L'@' && std::find(list->begin(), list->end(), face) == list->end())
    list->push_back(face);
  return 1;
}

// The faces of the system, those made for Korean, Chinese and Japanese
// text first: where a letter of those scripts is looked for.
const std::vector<std::wstring>& FallbackFaces(HDC dc) {
  static std::vector<std::wstring> faces;
  static bool listed = false;
  if (listed) return faces;
  listed = true;
  for (BYTE charset : {HANGUL_CHARSET, GB2312_CHARSET, SHIFTJIS_CHARSET, CHINESEBIG5_CHARSET, DEFAULT_CHARSET}) {
    LOGFONTW query{};
    query.lfCharSet = charset;
    EnumFontFamiliesExW(dc, &query, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
  }
  return faces;
}

// The font to draw text in: the picture's own, or, where it lacks a glyph
// of the text (a Hangul or Chinese letter in Tahoma), the first face of
// the system that has them all, at the same size and weight, so that no
// letter comes out as the box of a missing glyph. That face is drawn
// without smoothing: East Asian faces are often set up to be smoothed and
// not hinted, and at a button's 11 pixels a smoothed Hangul letter comes
// out as a few pale grey pixels, where plain pixels stay legible.
tsl::FontHandle CreateFontFor(HDC dc, const PictureFont& font, const std::wstring& text) {
  tsl::FontHandle own = CreatePictureFont(dc, font);
  if (FontHasGlyphs(dc, own.get(), text)) return own;
  LOGFONTW wanted{};
  GetObjectW(own.get(), sizeof wanted, &wanted);
  for (const std::wstring& face : FallbackFaces(dc)) {
    LOGFONTW candidate = wanted;
    candidate.lfCharSet = DEFAULT_CHARSET;
    candidate.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpynW(candidate.lfFaceName, face.c_str(), LF_FACESIZE);
    tsl::FontHandle linked(CreateFontIndirectW(&candidate));
    if (linked && FontHasGlyphs(dc, linked.get(), text)) return linked;
  }
  return own;
}

// The icon's pixels, magenta left out.
void DrawIcon(imgkit::DibCanvas& canvas, const std::string& path, int x, int y) {
  ImageDescriptor loaded{};
  if (!LoadImageByExtension(path.c_str(), &loaded)) return;
  ImageDescriptor color{};
  if (imgkit::ConvertTo24Bits(loaded, &color) == kImageOk) {
    canvas.Blit(color, color.startX, color.startY, imgkit::ImageWidth(color), imgkit::ImageHeight(color), x, y,
                true, kTransparent);
    imgkit::FreeImage(&color);
  }
  ReleaseImage(&loaded);
}

bool SaveGif(const imgkit::DibCanvas& canvas, const std::string& path) {
  ImageDescriptor image{};
  if (canvas.CopyToImage(&image) != kImageOk) return false;
  ImageDescriptor reduced{};
  // Reduced to 250 colours, as screen pictures are before they are saved.
  bool ok = imgkit::ReduceColors(image, &reduced, 250) == kImageOk;
  std::vector<uint8_t> bytes;
  ok = ok && imgkit::GifEncodeImage(reduced, -1, &bytes) == kImageOk;
  // Pictures drawn for a build's output.
  ok = ok && imgkit::WriteWholeOutputFile(path.c_str(), bytes) == kImageOk;
  imgkit::FreeImage(&reduced);
  imgkit::FreeImage(&image);
  return ok;
}

}  // namespace

SIZE MeasureText(const PictureFont& font, const std::string& text) {
  SIZE size = {0, 0};
  const tsl::MemoryDc memory(CreateCompatibleDC(nullptr));
  HDC dc = memory.get();
  const std::wstring wide = tsl::Utf8ToWide(text);
  const tsl::FontHandle handle = CreateFontFor(dc, font, wide);
  const tsl::SelectedObject selected(dc, handle.get());
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  size.cy = metrics.tmHeight;
  return size;
}

bool SaveButtonPicture(const ButtonPicture& picture, const std::string& path) {
  if (picture.width <= 0 || picture.height <= 0) return false;
  imgkit::DibCanvas canvas(picture.width, picture.height);
  if (!canvas.ok()) return false;
  canvas.FillAll(picture.face);
  if (picture.edge) {
    const int l = picture.edgeInset;
    const int t = picture.edgeInset;
    const int r = picture.width - 1 - picture.edgeInset;
    const int b = picture.height - 1 - picture.edgeInset;
    // Light top and left edges without the far corners, a dark bottom edge
    // that takes both and a dark right edge above it.
    canvas.Line(l, t, r - 1, t, picture.highlight);
    canvas.Line(l, t, l, b - 1, picture.highlight);
    canvas.Line(l, b, r, b, picture.shadow);
    canvas.Line(r, t, r, b - 1, picture.shadow);
  }
  if (!picture.iconPath.empty()) {
    int iconHeight = 16;
    int width = 0;
    int bits = 0;
    // An icon that cannot be read is placed as a 16-pixel one would be
    // (and draws nothing).
    if (!GetImageFileInfo(picture.iconPath.c_str(), &width, &iconHeight, &bits)) iconHeight = 16;
    const int y = picture.iconY < 0 ? (picture.height - iconHeight) / 2 : picture.iconY;
    DrawIcon(canvas, picture.iconPath, picture.iconX, y);
  }
  if (!picture.text.empty()) {
    // Texts are UTF-8: a Cyrillic letter or a button text in Japanese is
    // drawn as the characters it holds.
    const std::wstring text = tsl::Utf8ToWide(picture.text);
    const tsl::FontHandle font = CreateFontFor(canvas.dc(), picture.font, text);
    const tsl::SelectedObject selected(canvas.dc(), font.get());
    SIZE size = {0, 0};
    GetTextExtentPoint32W(canvas.dc(), text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICA metrics{};
    GetTextMetricsA(canvas.dc(), &metrics);
    const int x = picture.textX < 0 ? (picture.width - size.cx) / 2 : picture.textX;
    const int y = picture.textY < 0 ? (picture.height - metrics.tmHeight) / 2 : picture.textY;
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), picture.textColor);
    if (picture.textClipInset < 0) {
      TextOutW(canvas.dc(), x, y, text.c_str(), static_cast<int>(text.size()));
    } else {
      const int inset = picture.textClipInset;
      const RECT clip = {inset, inset, picture.width - inset, picture.height - inset};
      ExtTextOutW(canvas.dc(), x, y, ETO_CLIPPED, &clip, text.c_str(),
                  static_cast<int>(text.size()), nullptr);
    }
  }
  return SaveGif(canvas, path);
}

}  // namespace tslplugin

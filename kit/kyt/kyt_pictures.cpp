// Predecessor pictures and buttons made into image files: picture files
// converted or copied, hypergraphics pictures with their image maps,
// animations cut from a bitmap, bullets and mouse-over buttons drawn.
// Sizes, counts and references come from the project file: each is
// checked before anything is drawn.
#include "kit/kyt/kyt_pictures.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "common/text/text_compare.h"
#include "common/files/file_checks.h"
#include "common/files/free_name_copy.h"
#include "common/helpdata/image_map_page.h"
#include "common/imaging/hotspot.h"
#include "common/imaging/image_files.h"
#include "common/paths/path_parts.h"
#include "common/win/handles.h"
#include "common/text/text_encoding.h"
#include "interfaces/records.h"
#include "kit/kyt/kyt_gif_writer.h"
#include "kit/kyt/kyt_picture_parts.h"
#include "common/files/utf8_files.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"

namespace kyt {
namespace parts {

std::string FolderOf(const KytImageOptions& options, const char* sub) {
  const std::string folder = options.projectFolder + sub;
  const bool existed = tsl::FileAttributesOf(folder.c_str()) != INVALID_FILE_ATTRIBUTES;
  // The picture written into a folder that is not there fails in turn and
  // is left out; the folder's own reason is the one worth reading.
  if (!CreatePath(folder.c_str())) {
    const std::string problem = "\"" + folder + "\" (" + tsl::SystemErrorText(GetLastError()) + ")";
    std::vector<std::string>& problems = *options.problems;
    if (std::find(problems.begin(), problems.end(), problem) == problems.end()) problems.push_back(problem);
  } else if (!existed) {
    options.written->folders.push_back(folder);
  }
  return folder + "\\";
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Ending(bool transparent) { return transparent ? " transparent.gif" : ".gif"; }

const KytRecord* FileOf(const KytObjectBlock& block, size_t entry) {
  if (entry >= block.values.size()) return nullptr;
  const KytRecord* file = block.values[entry].to;
  return file && file->chain == 9 && !(file->flags & kFileUnusable) ? file : nullptr;
}

namespace {

// The page of a hypergraphics picture's hotspots, beside the picture.
constexpr const char* kShgPageEnding = ".htm";

// path with its ending replaced.
std::string CompanionOf(const std::string& path, const char* ending) { return tsl::WithoutExtension(path) + ending; }

// Whether this import already gave `path` to another picture.
bool GivenByThisImport(const KytImageOptions& options, const std::string& path) {
  for (const auto& [key, made] : *options.made)
    if (EqualNoCase(made.c_str(), path.c_str())) return true;
  return false;
}

}  // namespace

std::string CopyInto(const std::string& source, const std::string& folder, const KytImageOptions& options) {
  const std::string key = FoldedNoCase(folder + FileName(source) + "|" + source);
  auto& made = *options.made;
  if (const auto found = made.find(key); found != made.end())
    return tsl::IsExistingFile(found->second) ? found->second : "";
  // A file of the name with the same bytes is the copy already; any other
  // stays as it is, and the copy takes a free name.
  std::string where = folder;
  if (!where.empty() && where.back() == '\\') where.pop_back();
  bool written = false;
  const std::string target = tsl::CopyUnderFreeName(
      source, where, FileName(source), &written,
      [&options](const std::string& candidate) { return GivenByThisImport(options, candidate); });
  if (!target.empty()) made[key] = target;
  if (written) options.written->files.push_back(target);
  return target;
}

bool MadeAlready(const KytImageOptions& options, std::string* target, const std::string& source,
                 const char* companion) {
  const std::string key = FoldedNoCase(*target + "|" + source);
  auto& made = *options.made;
  if (const auto found = made.find(key); found != made.end()) {
    *target = found->second;
    return tsl::IsExistingFile(*target);
  }
  // Not this import's yet: a name no file has, so that an author's file of
  // that name is never taken for the picture. Without a free name the
  // target is empty, and the writer that follows fails on it.
  const size_t slash = target->find_last_of('\\') + 1;
  const std::string folder = target->substr(0, slash), name = target->substr(slash);
  std::string free;
  for (int number = 1; free.empty() && number < 1000; ++number) {
    const std::string candidate = folder + tsl::NumberedName(name, number);
    if (tsl::FileAttributesOf(candidate.c_str()) != INVALID_FILE_ATTRIBUTES || GivenByThisImport(options, candidate))
      continue;
    if (companion && tsl::FileAttributesOf(CompanionOf(candidate, companion).c_str()) != INVALID_FILE_ATTRIBUTES)
      continue;
    free = candidate;
  }
  made[key] = free;
  // The caller writes it there (and its companion, when it has one): they
  // are the import's from now on.
  if (!free.empty()) options.written->files.push_back(free);
  if (!free.empty() && companion) options.written->files.push_back(CompanionOf(free, companion));
  *target = free;
  return false;
}

// Loads any image file as 24 bits.
bool Load24(const std::string& path, ImageDescriptor* image) {
  ImageDescriptor loaded{};
  if (LoadImageByExtension(path.c_str(), &loaded) != 1) return false;
  const int status = imgkit::ConvertTo24Bits(loaded, image);
  imgkit::FreeImage(&loaded);
  return status == kImageOk;
}

// A picture file converted as it is: at most 8 bits (250 colours when it
// had more), the top-left pixel's index transparent when asked.
std::string BitmapToGif(const std::string& source, bool transparent, const KytImageOptions& options) {
  // A ".sym" name stands for a symbol: bank, cell and style in its name.
  if (source.size() > 4 && EqualNoCase(source.c_str() + source.size() - 4, ".sym")) {
    std::string base = BaseName(source);
    for (char& c : base) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (base.size() < 8 || !isxdigit(static_cast<unsigned char>(base[3])) || !isxdigit(static_cast<unsigned char>(base[4])) ||
        !isxdigit(static_cast<unsigned char>(base[5])) || !isxdigit(static_cast<unsigned char>(base[6])) ||
        !isxdigit(static_cast<unsigned char>(base[7])))
      return "";
    return SymbolPicture(std::stoi(base.substr(3, 3), nullptr, 16), std::stoi(base.substr(6, 1), nullptr, 16),
                         std::stoi(base.substr(7, 1), nullptr, 16), options);
  }
  std::string target = FolderOf(options, "Images") + BaseName(source) + Ending(transparent);
  if (MadeAlready(options, &target, source)) return target;
  ImageDescriptor loaded{};
  if (LoadImageByExtension(source.c_str(), &loaded) != 1) return "";
  ImageDescriptor image{};
  int status = kImageOk;
  if (loaded.header.bitCount > 8) {
    status = imgkit::ReduceColors(loaded, &image, 250);
    imgkit::FreeImage(&loaded);
  } else {
    imgkit::TakeOverImage(&image, &loaded);
  }
  std::vector<uint8_t> bytes;
  if (status == kImageOk) {
    const int index = transparent ? *imgkit::PixelAt(image, image.startX, image.startY) : -1;
    status = imgkit::GifEncodeImage(image, index, &bytes);
  }
  imgkit::FreeImage(&image);
  return status == kImageOk && WriteImageBytes(target.c_str(), bytes) ? target : "";
}

bool DrawableSize(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxDrawnSide && height <= kMaxDrawnSide;
}

bool SaveGif(const Canvas& canvas, const std::string& path, bool transparent) {
  GdiFlush();
  GifRequest request{path.c_str(), canvas.bitmap(), transparent ? 1 : 0, 0, 0, 0, 0, 0, 0};
  return canvas.ok() && WriteGifFromBitmap(request) == 1;
}

bool SaveAnimation(const Canvas& canvas, const std::string& path, int frames, int delay, int loops) {
  GdiFlush();
  GifRequest request{path.c_str(), canvas.bitmap(), 0, 1, 1, frames, frames, delay, loops};
  return canvas.ok() && WriteGifFromBitmap(request) == 1;
}

std::string FontName(const KytObjectBlock& block, size_t entry) {
  if (entry >= block.values.size() || !block.values[entry].to || block.values[entry].to->chain != 10) return "";
  return block.values[entry].to->name;
}

// An old project's bullet is a byte in the code page of its font's
// character set (a symbol font's byte stands for its letter at U+F000 up):
// the character the ANSI drawing call would read it as.
wchar_t BulletCharacter(HDC dc, char byte) {
  const int charset = GetTextCharset(dc);
  const auto code = static_cast<unsigned char>(byte);
  if (charset == SYMBOL_CHARSET && code >= 0x20) return static_cast<wchar_t>(0xF000 | code);
  CHARSETINFO info{};
  const UINT codePage =
      TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<uintptr_t>(charset)), &info, TCI_SRCCHARSET)
          ? info.ciACP
          : CP_ACP;
  wchar_t wide = static_cast<wchar_t>(code);
  if (MultiByteToWideChar(codePage, 0, &byte, 1, &wide, 1) != 1) wide = static_cast<wchar_t>(code);
  return wide;
}

std::string Bullet(const KytObjectBlock& block, uint32_t number, const KytImageOptions& options) {
  const uint16_t flags = block.U16(8);
  const COLORREF background = block.U32(10), text = block.U32(14);
  const int fontHeight = block.I16(18), width = block.I16(20), height = block.I16(22);
  const bool transparent = flags & kBulletTransparent;
  const int imageW = flags ? width : width - 2, imageH = flags ? height : height - 2;
  if (!DrawableSize(imageW, imageH) || !DrawableSize(width, height) || fontHeight < 0 || fontHeight > kMaxDrawnSide)
    return "";
  std::string target =
      FolderOf(options, "Images") + "KYT bullet " + std::to_string(number) + Ending(transparent);
  if (MadeAlready(options, &target)) return target;
  const char character = static_cast<char>(block.data.size() > 24 ? block.data[24] : ' ');
  const std::wstring face = tsl::WidePath(FontName(block, 0).c_str());
  const tsl::FontHandle font(CreateFontW(-fontHeight, 0, 0, 0, (flags & kBulletBold) ? FW_BOLD : FW_NORMAL,
                                         (flags & kBulletItalic) ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                         NONANTIALIASED_QUALITY, 0, face.c_str()));
  // Where the character's ink lies, drawn once on white.
  Canvas scratch(imageW + fontHeight * 2 + 8, imageH + fontHeight * 2 + 8);
  Canvas canvas(imageW, imageH);
  bool saved = false;
  if (scratch.ok() && canvas.ok()) {
    scratch.Fill(0, 0, imageW + fontHeight * 2 + 8, imageH + fontHeight * 2 + 8, RGB(255, 255, 255));
    {
      const tsl::SelectedObject inkFont(scratch.dc(), font.get());
      SetBkMode(scratch.dc(), TRANSPARENT);
      SetTextColor(scratch.dc(), RGB(0, 0, 0));
      const wchar_t drawn = BulletCharacter(scratch.dc(), character);
      TextOutW(scratch.dc(), 4, 4, &drawn, 1);
    }
    const RECT ink = scratch.Ink(RGB(255, 255, 255));
    canvas.Fill(0, 0, imageW, imageH, kLightGrey);
    canvas.Fill((imageW - width) / 2, (imageH - height) / 2, (imageW - width) / 2 + width, (imageH - height) / 2 + height,
                background);
    if (ink.right >= ink.left) {
      const int inkW = ink.right - ink.left + 1, inkH = ink.bottom - ink.top + 1;
      const tsl::SelectedObject bulletFont(canvas.dc(), font.get());
      SetBkMode(canvas.dc(), TRANSPARENT);
      SetTextColor(canvas.dc(), text);
      const wchar_t drawn = BulletCharacter(canvas.dc(), character);
      TextOutW(canvas.dc(), (imageW - inkW) / 2 - (ink.left - 4), (imageH - inkH) / 2 - (ink.top - 4), &drawn, 1);
    }
    saved = SaveGif(canvas, target, transparent);
  }
  return saved ? target : "";
}

// Drawn faces of a mouse-over button: up white; over light grey with
// white top and left and shadow bottom and right edges; down light grey
// with a shadow top and left edge; over and down keep a light grey corner.
std::string DrawnFace(const char* face, int width, int height, bool transparent, uint32_t number,
                      const KytImageOptions& options) {
  std::string target = FolderOf(options, "Images") + "KYT mouse button " + face + " " +
                       std::to_string(number) + Ending(transparent);
  if (MadeAlready(options, &target)) return target;
  Canvas canvas(width, height);
  if (!canvas.ok()) return "";
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const std::string which = face;
  if (which == "up") {
    canvas.Fill(0, 0, width, height, RGB(255, 255, 255));
  } else {
    canvas.Fill(0, 0, width, height, kLightGrey);
    if (which == "over") {
      canvas.Line(0, 0, width - 1, 0, RGB(255, 255, 255));
      canvas.Line(0, 0, 0, height - 1, RGB(255, 255, 255));
      canvas.Line(0, height - 1, width - 1, height - 1, shadow);
      canvas.Line(width - 1, 0, width - 1, height - 1, shadow);
    } else {
      canvas.Line(0, 0, width - 1, 0, shadow);
      canvas.Line(0, 0, 0, height - 1, shadow);
    }
    SetPixel(canvas.dc(), 0, 0, kLightGrey);
  }
  return SaveGif(canvas, target, transparent) ? target : "";
}

void MouseOverButton(const KytObjectBlock& block, uint32_t number, const KytImageOptions& options, KytImages* images) {
  const int width = block.I16(20), height = block.I16(22);
  const bool fromFiles = block.data.size() > 24 && block.data[24] != 0;
  const uint8_t clear = block.data.size() > 25 ? block.data[25] : 0;
  std::string* slots[3] = {&images->up, &images->over, &images->down};
  const char* faces[3] = {"up", "over", "down"};
  for (int i = 0; i < 3; ++i) {
    const bool transparent = clear & (1 << i);
    if (fromFiles) {
      if (const KytRecord* file = FileOf(block, static_cast<size_t>(i))) *slots[i] = BitmapToGif(file->name, transparent, options);
    } else if (DrawableSize(width, height)) {
      *slots[i] = DrawnFace(faces[i], width, height, transparent, number, options);
    }
  }
}

std::string Animation(const KytObjectBlock& block, const KytImageOptions& options) {
  const KytRecord* file = FileOf(block, 0);
  if (!file) return "";
  const bool transparent = block.data.size() > 18 && (block.data[18] & kImageTransparent);
  std::string target = FolderOf(options, "Images") + BaseName(file->name) + Ending(transparent);
  if (MadeAlready(options, &target, file->name)) return target;
  ImageDescriptor pixels{};
  if (!Load24(file->name, &pixels)) return CopyInto(file->name, FolderOf(options, "Images"), options);
  GifRequest request{target.c_str(), nullptr, transparent ? 1 : 0, 1, block.I16(10), block.I16(8), block.I16(12),
                     static_cast<int>(std::min<uint32_t>(block.U32(14), 655350u)), 0};
  const int written = WriteGifFromImage(pixels, request);
  imgkit::FreeImage(&pixels);
  return written ? target : "";
}

std::string PictureFile(const KytObjectBlock& block, const KytImageOptions& options) {
  const KytRecord* file = FileOf(block, 0);
  if (!file) return "";
  const bool transparent = block.data.size() > 8 && (block.data[8] & kImageTransparent);
  if (file->subkind == 35) {
    std::string target = FolderOf(options, "Images") + BaseName(file->name) + Ending(transparent);
    // The page of its hotspots goes beside it under the picture's name:
    // the name is one that neither file has yet, so that an author's page
    // of the picture's name is never written over.
    if (MadeAlready(options, &target, file->name, kShgPageEnding)) return target;
    const int made = ConvertShgPicture(file->name.c_str(), target.c_str(), options.areaHref, options.pageFault.get());
    return made ? target : "";
  }
  if (file->subkind == 34) return BitmapToGif(file->name, transparent, options);
  return CopyInto(file->name, FolderOf(options, "Images"), options);
}

}  // namespace parts

using namespace parts;

std::string WatermarkPicture(const KytRecord& file, bool transparent, const KytImageOptions& options) {
  if (file.name.empty()) return "";
  if (file.subkind == 34) return BitmapToGif(file.name, transparent, options);
  return CopyInto(file.name, FolderOf(options, "Images"), options);
}

void MakeKytImage(const KytObjectBlock& block, uint32_t number, const KytImageOptions& options, KytImages* images) {
  *images = KytImages();
  if (block.classHash == kClassEmbed) {
    switch (block.kind) {
      case 1:
      case 10:
        images->up = PictureFile(block, options);
        break;
      case 2:
      case 11:
        images->up = IconPicture(block, options);
        break;
      case 3:
      case 12:
        images->up = Bullet(block, number, options);
        break;
      case 6:
      case 15:
        images->up = AnimatedText(block, number, options);
        break;
      case 8:
      case 17: {
        // A labelled button: drawn as a push button, bold black centred text.
        PushButtonLook look;
        look.bold = true;
        look.shadow = kLightGrey;
        look.label = block.Text(8, kMaxLabelChars);
        PushButton(look, number, options, images);
        if (!block.values.empty() && block.values[0].to && block.values[0].to->chain == 16)
          images->macroList = block.values[0].to;
        break;
      }
      case 5:
      case 14:
        images->up = Animation(block, options);
        break;
      case 7:
      case 16:
        if (const KytRecord* file = FileOf(block, 0)) {
          images->up = CopyInto(file->name, FolderOf(options, "Multimedia"), options);
          images->multimedia = !images->up.empty();
        }
        break;
      default:
        break;
    }
  } else if (block.classHash == kClassExtension && block.kind == 14) {
    MouseOverButton(block, number, options, images);
  } else if (block.classHash == kClassExtension && block.kind == 11) {
    PushButtonLook look;
    look.face = FontName(block, 0);
    look.bitmap = FileOf(block, 1);
    look.fontHeight = block.I16(14);
    look.textAlignment = block.I16(16);
    look.text = block.U32(18);
    look.shadow = block.U32(22);
    const uint16_t flags = block.U16(26);
    look.bold = flags & kPushButtonBold;
    look.bitmapTransparent = flags & kPushButtonBitmapTransparent;
    look.minWidth = block.I16(28);
    look.minHeight = block.I16(30);
    look.bitmapPlacement = block.I16(32);
    look.label = block.Text(34, kMaxLabelChars);
    PushButton(look, number, options, images);
  } else if (block.classHash == kClassExtension && block.kind == 1) {
    images->up = SymbolPicture(block.U16(2), block.U16(4), block.U16(6), options);
  }
}

int ConvertShgPicture(const char* source, const char* gifPath, const ShgAreaHref& areaHref, std::string* pageFault) {
  std::vector<uint8_t> data;
  if (!imgkit::ReadWholeFile(source, &data)) return 0;
  ShgPicture picture;
  if (ReadShgPicture(data.data(), data.size(), &picture) != ShgError::kNone) return 0;
  ImageDescriptor image{};
  int status = kImageOk;
  if (picture.image.header.bitCount > 8) {
    status = imgkit::ReduceColors(picture.image, &image, 250);
    imgkit::FreeImage(&picture.image);
  } else {
    imgkit::TakeOverImage(&image, &picture.image);
  }
  std::vector<uint8_t> bytes;
  if (status == kImageOk) status = imgkit::GifEncodeImage(image, -1, &bytes);
  imgkit::FreeImage(&image);
  if (status != kImageOk || !WriteImageBytes(gifPath, bytes)) return 0;

  // Areas for the hotspots that name something, in the file's order.
  RecordNode* first = nullptr;
  RecordNode** tail = &first;
  for (const ShgHotspot& spot : picture.hotspots) {
    const std::string href = areaHref ? areaHref(spot) : std::string();
    if (href.empty()) continue;
    RecordNode* area = NewHotspot(kShapeRect);
    if (!area) break;
    HotspotData* h = HotspotOf(area);
    h->pointCount = 2;
    h->points[0] = {spot.x, spot.y};
    h->points[1] = {static_cast<int32_t>(spot.x) + spot.width, static_cast<int32_t>(spot.y) + spot.height};
    lstrcpynA(h->href, href.c_str(), kHotspotHrefBytes);
    *tail = area;
    tail = &area->next;
  }
  if (first) {
    const std::string page = CompanionOf(gifPath, kShgPageEnding);
    // A page there is not one this conversion made: it stays, and the
    // picture is not made, as when its page cannot be written.
    const bool pageIsFree = tsl::FileAttributesOf(page.c_str()) == INVALID_FILE_ATTRIBUTES;
    const int mapped = pageIsFree && WriteImageMapFile(page.c_str(), gifPath, first);
    const DWORD error = GetLastError();
    DeleteAllFromLinkedList(&first);
    // A picture without its hotspots' page would lose its links: it is
    // not made (the picture just written, under a name no file had, goes
    // again), and the caller hears why.
    if (!mapped) {
      if (pageFault)
        *pageFault = "can't write the page of the hotspots of \"" + std::string(source) + "\" as \"" + page + "\": " +
                     (pageIsFree ? tsl::SystemErrorText(error) : std::string("a file of that name is there"));
      (void)tsl::DeleteFileAt(gifPath);  // ours; one left is litter of a failure the import reports
      return 0;
    }
  }
  return 1;
}

}  // namespace kyt

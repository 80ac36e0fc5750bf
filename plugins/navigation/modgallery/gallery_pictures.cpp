// The gallery's pictures: each JPEG of the folder as a thumbnail GIF and a
// JPEG of bounded size in the output's gallery folder.
#include "plugins/navigation/modgallery/gallery_pictures.h"

#include <cctype>

#include "common/files/buffered_file.h"
#include "common/imaging/image_files.h"
#include "common/imaging/image_kit.h"
#include "plugins/navigation/modgallery/modgallery_string_ids.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"

namespace modgallery {

namespace {

// A GIF palette holds at most 256 colours, so a thumbnail has to be reduced to no more than that.
constexpr int kThumbnailColors = 250;
constexpr int kPictureQuality = 100;

// Owns a kit image for the length of a scope.
struct KitImage {
  // Starts out empty because the destructor releases it on every path, including those where
  // nothing was loaded or reduced.
  ImageDescriptor image{};
  ~KitImage() { ReleaseImage(&image); }
};

}  // namespace

// Shrinks to fit with the proportions kept and never enlarges. For 1000x2000 within 800x600,
// fitting the width gives 800x1600, still too high, so the height decides: 1000 * 600 / 2000 gives
// 300x600.
PictureSize FitPicture(PictureSize picture, PictureSize limit) {
  const int w = picture.width, h = picture.height, W = limit.width, H = limit.height;
  PictureSize fit = picture;
  if (w <= W && h <= H) return fit;
  if (w > W) {
    fit = {W, h * W / w};
    if (fit.height > H) fit = {w * H / h, H};
  } else {
    fit = {w * H / h, H};
    if (fit.width > W) fit = {W, h * W / w};
  }
  // Integer division can reach zero for very long shapes: 2000x1 within 100x100 gives a height of
  // 100 / 2000 = 0, raised to 1.
  if (fit.width < 1) fit.width = 1;
  if (fit.height < 1) fit.height = 1;
  return fit;
}

// Drops the extension and a leading number with its spaces: "012 Harbour.jpg" gives "Harbour". A
// name with nothing after the number keeps it, so "2005.jpg" gives "2005".
std::string GalleryName(const std::string& fileName) {
  std::string name = fileName;
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  size_t at = 0;
  while (at < name.size() && isdigit(static_cast<unsigned char>(name[at]))) ++at;
  if (at == 0) return name;
  while (at < name.size() && name[at] == ' ') ++at;
  return at < name.size() ? name.substr(at) : name;
}

bool MakeGalleryPicture(const std::string& source, const std::string& target, PictureSize limit, bool thumbnail,
                        bool remake) {
  // The limit plays no part in this check, so a changed size reaches existing targets only with
  // remake on.
  if (!remake && tsl::FileAttributesOf(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
      !IsFileOutOfDate(source.c_str(), target.c_str())) {
    return true;
  }
  KitImage loaded;
  if (!LoadImageByExtension(source.c_str(), &loaded.image)) {
    Report(REPORT_WARNING, IDS_MODGALLERY_CANT_OPEN, source.c_str());
    return false;
  }
  const PictureSize size =
      FitPicture({imgkit::ImageWidth(loaded.image), imgkit::ImageHeight(loaded.image)}, limit);
  KitImage sized;
  if (imgkit::AllocateImage(&sized.image, size.width, size.height, loaded.image.header.bitCount) != kImageOk ||
      imgkit::ResizeImage(loaded.image, &sized.image) != kImageOk) {
    Report(REPORT_WARNING, IDS_MODGALLERY_CANT_RESIZE, source.c_str());
    return false;
  }
  // Points into sized or reduced, so both must live until the save; that is why reduced is
  // declared outside the condition. If the reduction fails, the unreduced image is saved.
  const ImageDescriptor* save = &sized.image;
  KitImage reduced;
  if (thumbnail && sized.image.header.bitCount > 8 &&
      imgkit::ReduceColors(sized.image, &reduced.image, kThumbnailColors) == kImageOk) {
    save = &reduced.image;
  }
  // Clears any code left by an earlier call, which would otherwise be reported as the reason for a
  // failed save.
  SetLastError(ERROR_SUCCESS);
  if (!SaveImageIntoOutput(target.c_str(), save, -1, kPictureQuality, nullptr)) {
    // A picture that could not be encoded leaves no system error: the
    // data is what failed.
    const DWORD error = GetLastError();
    Report(REPORT_WARNING, IDS_MODGALLERY_CANT_CREATE, target.c_str(),
           tsl::SystemErrorText(error == ERROR_SUCCESS ? ERROR_INVALID_DATA : error).c_str());
    return false;
  }
  return true;
}

}  // namespace modgallery

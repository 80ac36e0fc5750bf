// The gallery's thumbnails and pictures made from the folder's JPEG files.
#pragma once

#include <string>

#include "plugins/navigation/modgallery/modgallery.h"

namespace modgallery {

// Makes target (".gif" thumbnail or ".jpg" picture) from source within the
// limit, unless remake is off and target is not older than source. Reports
// a picture that cannot be opened, resized or saved; false then.
[[nodiscard]] bool MakeGalleryPicture(const std::string& source, const std::string& target, PictureSize limit, bool thumbnail,
                                      bool remake);

}  // namespace modgallery

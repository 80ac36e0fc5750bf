// Pictures a gallery item brings into a project: copied into the
// project's "Images" folder, with the image map beside a picture when
// asked. A picture already there under the same name is reused only when
// its bytes are the same; a different one keeps its name and the copy
// takes a free one (free for its map too, when it brings one), so no
// picture or page of the project is overwritten.
#pragma once

#include <string>

namespace kit {

// The new href of an image-map area that names a link ("LNK" and 8 hex
// digits); the old one when the link has no new id.
using MapImageMapLink = std::string (*)(const std::string& href, void* context);

// Copies the picture at source into imagesFolder (created when missing)
// and answers the copy's path; empty when the source is missing or the
// copy (or the folder) could not be made, with the system's error kept.
// With mapLinks, an image map beside the source (same name, ".htm") is
// written beside the copy with its link areas mapped.
[[nodiscard]] std::string CopyGalleryImage(const std::string& source, const std::string& imagesFolder,
                                           MapImageMapLink mapLinks, void* context);

}  // namespace kit

// The kit fields inside a gallery item's Rich Text: Word MACROBUTTON
// fields whose code is "MACROBUTTON ZepField" or "MACROBUTTON ZepCollapse"
// followed by a reference, three letters and 8 upper-case hex digits
// ("TOP0000002A"). Pasting an item into another project gives each
// reference that project's id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

struct GalleryReference {
  char letters[4];  // "TOP", "LNK", "PIC", "BTN", "TAB", "COL", "ADD"
  uint32_t id;
  bool collapse;  // in a "Collapse" field
};

// The id the reference takes in the open project.
using MapGalleryReference = uint32_t (*)(const GalleryReference& reference, void* context);

// The results the replace dialog ends with: the content is on the
// clipboard; a topic field comes before the first paragraph mark.
constexpr int kGalleryPasted = 17;
constexpr int kGalleryPastedTopic = 18;

// Copies the item's Rich Text with every reference rewritten in place by
// map; the result tells whether a topic field preceded the first
// paragraph mark.
int RewriteGalleryFields(std::string_view rtf, MapGalleryReference map, void* context, std::string* rewritten);

// The Rich Text of one field showing a picture: the kit's field macro with
// the reference, and an INCLUDEPICTURE of the image path with its
// backslashes turned into slashes (the format is the kit's string 4526).
std::string GalleryFieldRtf(const char* format, const char* macro, const char* letters, uint32_t id,
                            const std::string& imagePath);

}  // namespace kit

// Pasting a gallery item as a whole: its Rich Text and its project are
// read from the gallery folder and merged into the open project, ready
// for the clipboard.
#pragma once

#include <windows.h>

#include <string>

#include "kit/gallery/gallery_merge.h"

namespace kit {

// What a paste made: the item's Rich Text with the open project's ids, and
// kGalleryPasted or kGalleryPastedTopic.
struct GalleryPaste {
  std::string rtf;
  int result = 0;
};

// Reads the item's ".rtf" and ".zep" from the gallery and merges them into
// the target. 0 on success; otherwise the string id of what failed, with
// the item's file it names in failedFile, and nothing merged; a project
// file the reader refused (damaged, cut short, newer) also puts the
// reader's words, its whole path and its fault, into *refusal when asked.
// The item's files are only read.
[[nodiscard]] UINT PasteGalleryItem(KitContext& kit, const std::string& gallery, const std::string& name,
                                    const GalleryMergeTarget& target, GalleryPaste* paste,
                                    std::string* failedFile, std::string* refusal = nullptr);

}  // namespace kit

// The two files of a gallery item taken from Word's clipboard (its rich
// text and its picture), as TslAuthor's hand-off and the designer both
// write them: the cases of what stands under their names before, and the
// check of what a writer left.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "common/tests/support/writer_targets.h"

namespace tsltest {

struct GalleryContentCase {
  const char* name;
  TargetKind rtf;  // what stands under the rich text's name before
  TargetKind emf;  // and under the picture's
  bool written;
  bool emfFailed;  // the file named as failed is the picture's
};

inline constexpr GalleryContentCase kGalleryContentCases[] = {
    {"both new", TargetKind::kMissing, TargetKind::kMissing, true, false},
    {"both there", TargetKind::kNormal, TargetKind::kNormal, true, false},
    {"rich text read-only", TargetKind::kReadOnly, TargetKind::kMissing, false, false},
    {"picture read-only", TargetKind::kMissing, TargetKind::kReadOnly, false, true},
    {"picture read-only beside an earlier rich text", TargetKind::kNormal, TargetKind::kReadOnly, false, true},
};

// Puts `rtf` (as "Rich Text Format") and a small enhanced metafile on the
// clipboard, as Word does. False when the clipboard could not be filled.
bool PutRichTextAndPicture(std::string_view rtf);

// Checks what a writer left in the folder of the two files: both written
// whole, or the file it names as failed (with the error it kept) as it was
// and no file of the item it made; nothing beside them either way.
void ExpectGalleryContent(const GalleryContentCase& c, bool written, DWORD error, const std::string& folder,
                          const std::string& rtfPath, const std::string& emfPath, const std::string& failed,
                          std::string_view rtf);

}  // namespace tsltest

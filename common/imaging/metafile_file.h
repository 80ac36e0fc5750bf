// An enhanced metafile (the picture Word puts on the clipboard beside its
// rich text) saved as a file, and the two files of content taken from the
// clipboard.
#pragma once

#include <windows.h>

#include <string>

namespace tsl {

// Saves the picture whole as `path` (tsl::SaveWholeFile: a file marked
// read-only is refused, a failed save leaves the old file). False, with
// the system's error kept, when the file was not written.
[[nodiscard]] bool SaveEnhancedMetafile(HENHMETAFILE picture, const std::string& path);

// Saves rich text as `rtfPath` and, when there is a picture, the picture
// as *emfPath (emptied when there is none), each whole. Both names are
// looked at before anything is written, so a file marked read-only under
// either leaves both as they were. False, with the system's error kept and
// *failed naming the file, when the content was not saved; a rich text
// file this call made for it is then taken away again.
[[nodiscard]] bool SaveRichTextAndPicture(const void* rtf, size_t size, HENHMETAFILE picture,
                                          const std::string& rtfPath, std::string* emfPath, std::string* failed);

}  // namespace tsl

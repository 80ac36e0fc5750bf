// An enhanced metafile (the picture Word puts on the clipboard beside its
// rich text) saved as a file.
#pragma once

#include <windows.h>

#include <string>

namespace tsl {

// Saves the picture whole as `path` (tsl::SaveWholeFile: a file marked
// read-only is refused, a failed save leaves the old file). False, with
// the system's error kept, when the file was not written.
[[nodiscard]] bool SaveEnhancedMetafile(HENHMETAFILE picture, const std::string& path);

}  // namespace tsl

// Folders a plug-in makes in the output for what it writes there.
#pragma once

#include <string>

namespace tslplugin {

// Makes a folder of the output (and the folders above it) unless it is
// there. One that cannot be made is reported as an error with the folder
// and the system's reason: what the build was to write into it is
// missing. Whether the folder is there.
[[nodiscard]] bool MakeOutputFolder(const std::string& folder);

}  // namespace tslplugin

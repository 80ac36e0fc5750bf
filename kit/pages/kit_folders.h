// Folders the kit makes inside a project for the author: a folder that
// cannot be made is shown with the folder and the system's reason.
#pragma once

#include <windows.h>

#include <string>

namespace kit {

// Makes the folder (and the folders above it) unless it is there; one that
// cannot be made is shown in a box owned by owner. Whether the folder is
// there.
[[nodiscard]] bool MakeKitFolder(HWND owner, const std::string& folder);

}  // namespace kit

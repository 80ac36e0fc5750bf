// The one report of a picture the kit could not copy into the project's
// Images folder (a new link's pictures, a gallery item's, an imported
// page's): the field or record then names the picture where it is, and the
// author is told which file and why.
#pragma once

#include <windows.h>

#include <string>

namespace kit {

// A warning in the kit's messages naming the picture and the system's
// reason `error`.
void ReportPictureNotCopied(const std::string& picture, DWORD error);

}  // namespace kit

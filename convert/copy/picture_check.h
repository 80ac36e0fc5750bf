// Pictures that are there but cannot be shown: a broken or hostile file
// copied without a word leaves a hole in the page its reader sees.
#pragma once

#include "convert/copy/copy_source.h"
#include "convert/shared/conversion.h"
#include "interfaces/modbase.h"

// Whether the file can be read as the picture its extension names; files
// of other kinds are not judged (true).
bool IsReadablePicture(const char* path);

// Reports (a warning naming the picture and the page) when the picture a
// page's link names exists but cannot be read. When known names the path
// the link resolves to, the disk is not asked again whether it is there.
void CheckPictureReadable(BuildContext* context, Conversion& conversion, const char* link,
                          const LookedUpFile* known = nullptr);

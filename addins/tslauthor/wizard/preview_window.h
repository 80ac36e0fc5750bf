// The preview window of the gallery and content pages (dialog 212): one
// at a time, opened and closed by the pages' Preview buttons and destroyed
// with the page that opened it.
#pragma once

#include <windows.h>

namespace author {

bool IsPreviewOpen();
// Opens the window with the picture, or closes it when it is open.
void TogglePreview(HWND owner, const char* picture);
// The picture of the chosen item, when the window is open.
void ShowPreviewPicture(const char* picture);
void ClosePreview();

}  // namespace author

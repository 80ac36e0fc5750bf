/*
 * Fits a path into a rectangle's width by putting "...\" in place of folders after the first
 * backslash, measured with the device context's text extents; a path that fits or has no backslash
 * is copied as it is.
 */
#include <windows.h>

#include <cstring>
#include <string>

#include "common/controls/edit_fields.h"
#include "common/controls/drawn_text.h"

namespace {

int TextWidth(HDC dc, const char* text, int length) {
  SIZE size = {0, 0};
  tsl::TextExtentUtf8(dc, std::string_view(text, static_cast<size_t>(length)), &size);
  return size.cx;
}

// out needs room for MAX_PATH bytes even for a short text, since strncpy fills the rest with
// zeros.
void CopyTruncated(char* out, const char* text) {
  strncpy(out, text, MAX_PATH - 1);
  out[MAX_PATH - 1] = '\0';
}

}  // namespace

void TSL_API ShortenPathToWidth(HDC dc, const char* path, char* out, const RECT* rect) {
  const int available = rect->right - rect->left;
  const int length = static_cast<int>(strlen(path));
  const int width = TextWidth(dc, path, length);
  const char* firstSlash = strchr(path, '\\');
  if (width <= available || !firstSlash) {
    CopyTruncated(out, path);
    return;
  }
  // The marker's own width counts too: width 300, marker 20 and 250 available give 70, so folders
  // of 40 and 50 both go, as 40 alone is too little.
  const int excess = width + TextWidth(dc, "...\\", 4) - available;
  // Skip whole folders after the first "\" while they are narrower than the
  // excess together and another "\" follows, so the file name stays whole.
  const char* rest = firstSlash + 1;
  int skipped = 0;
  while (const char* next = strchr(rest, '\\')) {
    int folder = TextWidth(dc, rest, static_cast<int>(next + 1 - rest));
    if (skipped >= excess) break;
    skipped += folder;
    rest = next + 1;
  }
  std::string shortened(path, firstSlash + 1);
  shortened += "...\\";
  shortened += rest;
  CopyTruncated(out, shortened.c_str());
}

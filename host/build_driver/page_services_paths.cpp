// The sound files the pages play rather than open.
#include <cstring>
#include <string>
#include <string_view>

#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "host/build_driver/page_services.h"

// Compares the path's extension, dot included and letter case ignored, with each entry of a
// semicolon-separated list from the user's settings.
int TSL_API IsSoundFile(const char* path) {
  if (!path) return 0;
  const std::string_view name(path);
  const size_t dot = name.rfind('.');
  // The last dot may belong to a folder: "C:\a.b\tune" has no extension.
  if (dot == std::string_view::npos || name.find_first_of("\\/", dot) != std::string_view::npos) return 0;
  const std::string_view extension = name.substr(dot);
  char list[512] = "";
  // Not set: the two kinds every installation plays.
  std::string_view items =
      ReadUserString(TSL_OPTIONS_KEY, "SoundExtensions", list, sizeof(list)) ? list : ".wav;.mid";
  while (!items.empty()) {
    const size_t end = items.find(';');
    // Entries must match whole: "wav" without its dot, or " .mid" with a blank, matches nothing.
    if (EqualNoCase(items.substr(0, end), extension)) return 1;
    items = end == std::string_view::npos ? std::string_view() : items.substr(end + 1);
  }
  return 0;
}

// The predecessor product's 32-bit hash of block identifiers.
#include <cstring>
#include <string_view>

#include "common/paths/url_path.h"

namespace {

DWORD HashBytes(std::string_view name) {
  DWORD hash = 0;
  for (char c : name) {
    // Bytes count as signed 8-bit values, as the predecessor hashed them.
    int code = static_cast<signed char>(c);
    int add;
    switch (code) {
      case '0': add = 10; break;
      case '!': add = 11; break;
      case '.': add = 12; break;
      case '_': add = 13; break;
      default: add = code <= 'Z' ? code - 48 : code - 80; break;
    }
    hash = hash * 43 + static_cast<DWORD>(add);
  }
  return hash ? hash : 1;
}

}  // namespace

DWORD TSL_API HashContextName(const char* name) { return HashBytes(name ? name : ""); }

DWORD TSL_API HashFileName(const char* path) {
  std::string_view name(path ? path : "");
  size_t folderEnd = name.find_last_of("\\/:");
  if (folderEnd != std::string_view::npos) name.remove_prefix(folderEnd + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return HashBytes(name);
}

/*
 * Cuts the folder off a document path and carries text into and out of fixed-size buffers, with
 * lengths checked against the buffer's size.
 */
#include "common/path_parts.h"

#include <cstring>

namespace tsl {

std::string DocumentFolder(const char* documentPath) {
  if (!documentPath) return {};
  std::string_view path(documentPath);
  size_t slash = path.find_last_of("\\/");
  if (slash != std::string_view::npos) return std::string(path.substr(0, slash));
  if (path.size() >= 2 && path[1] == ':') return std::string(path.substr(0, 2));
  return {};
}

bool StoreIfFits(std::string_view text, char* out, size_t size) {
  // Strictly smaller, so the zero has room: four characters need a size of 5.
  if (!out || text.size() >= size) return false;
  std::memmove(out, text.data(), text.size());
  out[text.size()] = '\0';
  return true;
}

size_t BoundedLength(const char* text, size_t size) {
  const void* end = std::memchr(text, '\0', size);
  return end ? static_cast<size_t>(static_cast<const char*>(end) - text) : size;
}

}  // namespace tsl

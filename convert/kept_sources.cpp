/*
 * Moves decoded text blocks between open files and a map by path, without copying the text. Keep
 * takes the block over from the file, Take hands it to another file and forgets it, and the
 * destructor frees what was never taken. A block stays locked while it is held, which keeps its
 * text pointer valid.
 */
#include "convert/kept_sources.h"

#include <cstring>

KeptSources::~KeptSources() {
  for (auto& [path, kept] : kept_) {
    GlobalUnlock(kept.memory);
    GlobalFree(kept.memory);
  }
}

bool KeptSources::Keep(const char* path, BufferedFile* file, const SourceFileFacts& facts) {
  if (!file->memory || file->memoryCapacity <= 0) return false;
  const auto size = static_cast<size_t>(file->memoryCapacity);
  // Subtracting from the bound cannot wrap, as bytes_ never passes it: with 60 MiB held, 4 more
  // fit and 5 are refused.
  if (size > kKeptBytes - bytes_ || kept_.count(path)) return false;
  // The reader has moved on through the text: its start is where the
  // block lies (locked once by the open, as it stays).
  char* text = static_cast<char*>(GlobalLock(file->memory));
  if (!text) return false;
  GlobalUnlock(file->memory);
  kept_.emplace(path, Kept{file->memory, text, file->memoryCapacity, file->wideText, facts});
  bytes_ += size;
  file->memory = nullptr;
  file->memoryPointer = nullptr;
  return true;
}

bool KeptSources::Take(const char* path, BufferedFile* file, SourceFileFacts* facts) {
  const auto found = kept_.find(path);
  if (found == kept_.end()) return false;
  // Copied out because erasing destroys the map's element.
  const Kept kept = found->second;
  kept_.erase(found);
  bytes_ -= static_cast<size_t>(kept.capacity);
  memset(file, 0, sizeof *file);
  const size_t length = strnlen(path, sizeof file->path - 1);
  memcpy(file->path, path, length);
  file->mode = GENERIC_READ;
  file->memory = kept.memory;
  file->memoryPointer = kept.text;
  file->memoryCapacity = kept.capacity;
  file->wideText = kept.wideText;
  *facts = kept.facts;
  return true;
}

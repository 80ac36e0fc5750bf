#include "convert/kept_style_sheets.h"

#include <cstring>

KeptStyleSheets::Start KeptStyleSheets::StartOf(const BufferedFile* file) {
  Start start;
  start.position = file->position;
  if (file->memory && file->memoryPointer && !file->pushedBack && !file->done) start.from = file->memoryPointer;
  return start;
}

std::string KeptStyleSheets::KeyOf(const char* page, uint32_t position) {
  return std::to_string(position) + '|' + page;
}

void KeptStyleSheets::Keep(const char* page, const Start& start, const BufferedFile* file,
                           const StyleSheetFacts& facts) {
  if (!start.from || !file->memory || file->pushedBack || file->done) return;
  // Every byte read came from the text in memory, one after another.
  if (file->memoryPointer < start.from) return;
  const auto length = static_cast<size_t>(file->memoryPointer - start.from);
  if (length != file->position - start.position || length > kKeptBytes - bytes_) return;
  // The text ends at its first zero, which the comparison in Skip relies
  // on to stop at the end of a shorter page.
  if (memchr(start.from, 0, length)) return;
  const auto [at, made] = kept_.try_emplace(KeyOf(page, start.position));
  if (!made) {
    // A page read twice in one pass keeps what its last reading saw.
    bytes_ -= at->second.bytes.size();
  }
  at->second.bytes.assign(start.from, length);
  at->second.facts = facts;
  bytes_ += length;
}

bool KeptStyleSheets::Skip(const char* page, BufferedFile* file, StyleSheetFacts* facts) const {
  const Start start = StartOf(file);
  if (!start.from) return false;
  const auto found = kept_.find(KeyOf(page, start.position));
  if (found == kept_.end()) return false;
  const std::string& bytes = found->second.bytes;
  // The kept bytes hold no zero: the comparison stops at the page's end.
  if (strncmp(start.from, bytes.data(), bytes.size()) != 0) return false;
  file->memoryPointer += bytes.size();
  file->position += static_cast<uint32_t>(bytes.size());
  *facts = found->second.facts;
  return true;
}

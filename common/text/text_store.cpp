/*
 * Copies each text into the last block until one does not fit, then starts another block and
 * leaves the old one's remainder unused.
 */
#include "common/text/text_store.h"

#include <cstring>

namespace tsl {

std::string_view TextStore::Keep(std::string_view text) {
  // The extra byte is the closing zero, so even an empty text takes one.
  const size_t bytes = text.size() + 1;
  if (blocks_.empty() || size_ - used_ < bytes) {
    // Left unzeroed: every byte handed out is written first.
    const size_t size = bytes > kBlockBytes ? bytes : kBlockBytes;
    blocks_.push_back(std::unique_ptr<char[]>(new char[size]));
    used_ = 0;
    size_ = size;
  }
  char* at = blocks_.back().get() + used_;
  if (!text.empty()) memcpy(at, text.data(), text.size());
  at[text.size()] = 0;
  used_ += bytes;
  return {at, text.size()};
}

void TextStore::Clear() {
  blocks_.clear();
  used_ = size_ = 0;
}

}  // namespace tsl

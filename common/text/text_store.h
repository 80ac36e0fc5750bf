// Texts kept for as long as their owner keeps them: each is copied,
// zero-ended, into blocks that never move, so a view of it stays valid
// until the store is emptied. A table keyed by such views costs no heap
// block per key; the store frees its blocks whole.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace tsl {

class TextStore {
 public:
  // The text's copy (zero-ended beyond its view), valid until Clear.
  std::string_view Keep(std::string_view text);
  // Forgets every text kept and frees their blocks.
  void Clear();

 private:
  // Many short texts share a block; a longer one has a block of its own.
  static constexpr size_t kBlockBytes = 16 * 1024;
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t used_ = 0;  // bytes used of the last block
  size_t size_ = 0;  // the last block's bytes
};

}  // namespace tsl

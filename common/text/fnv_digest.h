// 64-bit FNV-1a: tells texts and files apart cheaply (the programs ask
// whether a file still holds what they read); it guards against no forger.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tsl {

inline constexpr uint64_t kFnvDigestStart = 14695981039346656037ull;

// Goes on from `digest` (kFnvDigestStart for the first piece), so a file
// read in pieces digests as its whole text would.
inline uint64_t FnvDigest(const void* data, size_t size, uint64_t digest = kFnvDigestStart) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) digest = (digest ^ bytes[i]) * 1099511628211ull;
  return digest;
}

}  // namespace tsl

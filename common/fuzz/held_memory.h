// Heap bytes a natively fuzzed reader holds, followed through the
// sanitizer's allocation hooks: fuzz targets fail a read that holds memory
// out of proportion to its input. Call StartCountingHeldMemory() from
// LLVMFuzzerInitialize, reset the peak with MarkHeldMemory() before a read
// and ask PeakHeldSinceMark() after it.
#pragma once

#include <cstddef>

// Built without the sanitizer (the suite's own build links the fuzzers
// alone, cmake/NativeFuzz.cmake), nothing is counted and every read holds
// nothing.
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#define TSL_COUNT_HELD_MEMORY 1
#endif

namespace heldmemory {

inline size_t g_heldBytes = 0;
inline size_t g_peakBytes = 0;
inline size_t g_markBytes = 0;

#ifdef TSL_COUNT_HELD_MEMORY
inline void CountMalloc(const volatile void* block, size_t size) {
  if (!block) return;
  g_heldBytes += size;
  if (g_heldBytes > g_peakBytes) g_peakBytes = g_heldBytes;
}

inline void CountFree(const volatile void* block) {
  if (!block) return;
  const size_t size = __sanitizer_get_allocated_size(const_cast<const void*>(block));
  g_heldBytes -= size < g_heldBytes ? size : g_heldBytes;
}

inline void StartCountingHeldMemory() { __sanitizer_install_malloc_and_free_hooks(CountMalloc, CountFree); }
#else
inline void StartCountingHeldMemory() {}
#endif

inline void MarkHeldMemory() {
  g_markBytes = g_heldBytes;
  g_peakBytes = g_heldBytes;
}

inline size_t PeakHeldSinceMark() { return g_peakBytes - g_markBytes; }

}  // namespace heldmemory

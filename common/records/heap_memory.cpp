// The module's general-purpose heap: texts and buffers that are not records.
// Blocks come zero-filled, so a buffer that is only partly written still
// reads as an empty text.
#include "interfaces/records.h"

void* TSL_API AllocateHeapMemory(unsigned size) {
  return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
}

void TSL_API FreeHeapMemory(void* block) {
  if (block) HeapFree(GetProcessHeap(), 0, block);
}

void* TSL_API ReallocateHeapMemory(void* block, unsigned size) {
  if (!block) return AllocateHeapMemory(size);
  return HeapReAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, block, size);
}

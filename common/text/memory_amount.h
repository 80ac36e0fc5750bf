// How the About boxes show the memory a pool holds: whole megabytes or
// kilobytes rounded up, or bytes without a unit below one kilobyte.
#pragma once

#include <cstdint>

struct MemoryAmount {
  uint32_t value;
  const char* unit;  // "M", "K" or ""
};

inline MemoryAmount DescribeMemoryAmount(uint32_t bytes) {
  if (bytes >= 1048576) return {(bytes >> 20) + 1, "M"};
  if (bytes >= 1024) return {(bytes >> 10) + 1, "K"};
  return {bytes, ""};
}

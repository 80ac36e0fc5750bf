// The page coding a project's global properties (and a kit's compilers
// record) keep in their `coding` field: its place in the coding lists.
#pragma once

#include <cstdint>

enum : int32_t {
  PAGE_CODING_XHTML10 = 0,
  PAGE_CODING_HTML32 = 1,
  PAGE_CODING_HTML32_NOSCRIPT = 2,  // HTML 3.2 pages without JavaScript
  PAGE_CODING_COUNT = 3,
};

// Where the node pool's pages come from. AllocateMemory returns null with
// ERROR_NOT_ENOUGH_MEMORY when no page can be had, for its caller to report
// (the pool shows nothing), and FreeMemory refuses an item already freed
// (see node_pool.cpp).
#pragma once

#include "interfaces/records.h"

// The page source (null: this module's heap); returns the one before.
// Tests put a source here that runs out.
typedef void*(TSL_API* NodePoolPageSource)(unsigned bytes);
NodePoolPageSource SetNodePoolPageSource(NodePoolPageSource source);

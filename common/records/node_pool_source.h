// Where the node pool's pages come from. AllocateMemory returns null with
// ERROR_NOT_ENOUGH_MEMORY when no page can be had, for its caller to report
// (the pool shows nothing), and FreeMemory refuses an item already freed
// (see node_pool.cpp).
#pragma once

#include "interfaces/records.h"

// The page source (null: this module's heap) and where the pages it gives
// go back to (null: this module's heap); returns the source before. A page
// goes back where it came from, whatever is set when it does. Tests put a
// source here that runs out, or one whose pages they own.
typedef void*(TSL_API* NodePoolPageSource)(unsigned bytes);
typedef void(TSL_API* NodePoolPageSink)(void* page);
NodePoolPageSource SetNodePoolPageSource(NodePoolPageSource source, NodePoolPageSink sink = nullptr);

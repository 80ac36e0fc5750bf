// When a record changes engine, the property records the old engine gave
// it go; those whose page the record keeps (RECORD_KEEPPAGE) stay. The
// properties form one chain through `properties`, so each is cut out of
// the chain before it is freed: freeing one as a list would take the rest
// of the chain with it.
#pragma once

#include "interfaces/modbase.h"

namespace tsl {

// Frees every property of `record` that is not kept; returns the last kept
// one (the new engine's properties follow it), or nullptr.
RecordNode* FreeSwitchedProperties(const CallbackTable& table, RecordNode* record);

}  // namespace tsl

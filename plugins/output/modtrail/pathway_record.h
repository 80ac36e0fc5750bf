// The pathway record (1401): its registration, and the records the footer
// keeps beside it on the footer placement.
#pragma once

#include "plugins/output/modtrail/modtrail.h"

namespace modtrail {

constexpr int32_t kPathwayOrder = 507;

// Registers the pathway record's handler with the table of EXTM_INIT.
void RegisterPathwayRecord();

// The placement's property of the type, or null.
RecordNode* FindPropertyOf(RecordNode* owner, int16_t type);
// The type's RECM_CREATE under the owner through its registered handler.
RecordNode* CreateRecordUnder(RecordNode* owner, int16_t type);
// Creates the property when missing, else lets its handler verify it.
void EnsureRecordUnder(RecordNode* owner, int16_t type);

}  // namespace modtrail

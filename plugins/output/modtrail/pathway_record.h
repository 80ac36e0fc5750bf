// The pathway record (REC_PATHWAY): its registration, and the records the footer
// keeps beside it on the footer placement.
#pragma once

#include "plugins/output/modtrail/modtrail.h"
#include "plugins/shared/plugin_records.h"

namespace modtrail {

constexpr int32_t kPathwayOrder = 507;

// Registers the pathway record's handler with the table of EXTM_INIT.
void RegisterPathwayRecord();

// Property records of the placement found, created and verified through
// their handlers.
using tslplugin::CreateRecordUnder;
using tslplugin::EnsureRecordUnder;
using tslplugin::FindPropertyOf;

}  // namespace modtrail

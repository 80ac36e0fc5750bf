// The one answer of every plug-in's ExtInitialize: modbase's loader asks
// for row `index` of the module's proc table and calls again with the index
// returned until it gets 0.
#pragma once

#include "interfaces/modbase.h"

namespace tslplugin {

// Fills `entry` from row `index` of `rows` (ended by a row with proc id 0)
// and answers the index of the next row, or 0 after the last one. An index
// outside the table or a null entry fills nothing and answers 0, so a
// loader that asks once too often reads no row past the table's end.
int FillModuleEntry(const ModuleTableRow* rows, int32_t moduleNumber, int index, ModuleEntry* entry);

}  // namespace tslplugin

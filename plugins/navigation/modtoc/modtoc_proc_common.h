// Answers that every proc of the module gives the same way.
#pragma once

#include "plugins/navigation/modtoc/modtoc.h"

namespace modtoc {

// EXTM_GETNAME: the proc's name from the string table into the buffer p2
// of p1 bytes (nothing without a buffer).
void LoadProcName(UINT stringId, WPARAM size, LPARAM buffer);
// EXTM_SUPPORTSMASTERSLAVE of a proc that cannot take part: a warning that
// names the proc.
void ReportNoMasterSlave(UINT nameId);

}  // namespace modtoc

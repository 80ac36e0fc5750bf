// The module table of modtoc, ended by a row with proc id 0.
#pragma once

#include "interfaces/modbase.h"

namespace modtoc {
extern const ModuleTableRow kModuleTable[];
}

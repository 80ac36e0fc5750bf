// The module table of modtocplus, ended by a row with proc id 0.
#pragma once

#include "interfaces/modbase.h"

extern "C" {
LRESULT TSL_API TocTessalineActiveXProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
LRESULT TSL_API TocTessalineJavaProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
LRESULT TSL_API TocTessalineDHTMLProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
}

namespace modtocplus {
extern const ModuleTableRow kModuleTable[];
}

// modbase's resolution of a link block (LinkFields) at build time: callback
// table slot 32, replaced by the kit's own when the kit binds.
#pragma once

#include "interfaces/modbase.h"

// out url and target need 261 and 33 bytes. 1 when a link results.
int TSL_API ResolveLinkTarget(BuildContext* context, LinkFields* link, LPARAM unused, char* url,
                              char* target);

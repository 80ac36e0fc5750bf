// The suite's script every page of a build links, copied from the program
// folder into the output: the kit's for a kit project, else the suite's
// own. The converter and the plug-ins that write pages of their own name it
// here, so both link the same file.
#pragma once

#include "interfaces/modbase.h"

inline const char* PageScriptName(const BuildContext* context) {
  return context->kitProject ? "ZEP.js" : "Tessaline.js";
}

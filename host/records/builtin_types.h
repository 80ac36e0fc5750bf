// Header flags and values of modbase's record types that only modbase
// interprets; the type numbers and type data are in common/record_types.h.
#pragma once

#include "common/helpdata/color_text.h"  // kNoColor
#include "interfaces/modbase.h"

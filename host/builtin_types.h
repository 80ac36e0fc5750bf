// Header flags and values of modbase's record types that only modbase
// interprets; the type numbers and type data are in common/record_types.h.
#pragma once

#include "common/helpdata/color_text.h"  // kNoColor
#include "interfaces/modbase.h"

// Colour records (28, 29): a colour is set.
constexpr uint32_t RECORD_COLORSET = 0x10000;
// A footer choice whose proc is not installed.
constexpr uint32_t RECORD_MISSINGPROC = 0x1000;
// A parameter entry whose value is a file path.
constexpr uint32_t RECORD_FILEVALUE = 0x2000;

// The input readers take their place in the module table from the start,
// so that projects choosing them find them; until each does its work it
// answers nothing.
#include "host/standard_procs.h"

extern "C" {

LRESULT TSL_API InputDirProc(LPARAM, UINT, WPARAM, LPARAM) { return 0; }
LRESULT TSL_API InputHtmlProc(LPARAM, UINT, WPARAM, LPARAM) { return 0; }
LRESULT TSL_API InputTslProc(LPARAM, UINT, WPARAM, LPARAM) { return 0; }
LRESULT TSL_API InputWordProc(LPARAM, UINT, WPARAM, LPARAM) { return 0; }

}  // extern "C"

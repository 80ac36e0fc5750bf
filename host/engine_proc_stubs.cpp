// The standard footers take their place in the module table from the
// start, so that projects choosing them find them; until each does its
// work it answers nothing.
#include "host/standard_procs.h"

extern "C" {

LRESULT TSL_API FooterRelatedProc(LPARAM, UINT, WPARAM, LPARAM) { return 0; }
LRESULT TSL_API FooterCitationProc(LPARAM, UINT, WPARAM, LPARAM) { return 0; }
LRESULT TSL_API FooterFootFileProc(LPARAM, UINT, WPARAM, LPARAM) { return 0; }
LRESULT TSL_API FooterBreadCrumbProc(LPARAM, UINT, WPARAM, LPARAM) { return 0; }

}  // extern "C"

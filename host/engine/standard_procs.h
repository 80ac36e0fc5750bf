// modbase's own procs besides the internal one: the standard browser
// engine, the frame contents, the input readers and the standard footers.
#pragma once

#include "interfaces/modbase.h"

extern "C" {

LRESULT TSL_API EngineBrowserProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
LRESULT TSL_API TocContentProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
LRESULT TSL_API TocHtmlProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
LRESULT TSL_API InputDirProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
LRESULT TSL_API InputHtmlProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
LRESULT TSL_API InputTslProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
LRESULT TSL_API InputDocProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
LRESULT TSL_API FooterRelatedProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
LRESULT TSL_API FooterCitationProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
LRESULT TSL_API FooterFootFileProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
LRESULT TSL_API FooterBreadCrumbProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);

}  // extern "C"

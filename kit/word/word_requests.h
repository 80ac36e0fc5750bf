// The request the kit leaves for Word's macros and the way they take it
// (ZepCommand kind 2) and report back once Word did the work (kind 1).
#pragma once

#include <windows.h>

#include "kit/kit_internal.h"

namespace kit {

// Kind 2: hands the waiting request to the macros (nothing waiting docks
// the panel into the active window); returns what the macros are to do.
int FetchWordRequest(KitContext& context, HWND active);
// Kind 1: continues whatever waited for Word's work; returns the next step.
int ReportWordResult(KitContext& context);

}  // namespace kit

// Wizard page 207: the build of the document with its log and, below the
// log, a status bar that shows the build's progress. The log lines and the
// progress come through the host services of the session's table.
#pragma once

#include <windows.h>

#include "interfaces/records.h"

namespace trovix {

INT_PTR CALLBACK BuildPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// ShowProgress: the status bar's text and progress stack.
void TSL_API ShowBuildProgress(LPCSTR text, int total, int position, HINSTANCE module, UINT stringId);
// Frees the progress stack (the page closes).
void ClearBuildProgress();

}  // namespace trovix

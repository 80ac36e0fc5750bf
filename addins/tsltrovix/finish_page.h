// Wizard page 208: opens the built help system and returns to Word.
#pragma once

#include <windows.h>

namespace trovix {

INT_PTR CALLBACK FinishPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace trovix

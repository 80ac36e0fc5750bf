// The message loop of a modeless wizard that runs inside a call of Word's
// macros: it pumps every message of the thread (Word's included) until the
// wizard sets its end code or disappears.
#pragma once

#include <windows.h>

// Runs while *code equals running and *wizard is a window. The wizard's
// accelerators (may be null) and dialog keys go to it first. A quit
// message is put back for Word's own loop.
void RunWizardLoop(HWND* wizard, HACCEL accelerators, const int* code, int running);

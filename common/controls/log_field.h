// A run's log field (a multi-line edit): lines are added at its end and
// kept whole. An edit holds 30000 characters unless told otherwise, and a
// line added past that is cut or dropped without a word: a long build's
// last lines, with its errors, would be the ones missing.
#pragma once

#include <windows.h>

// Adds the text (its line ends included) at the end of the field, lifts
// the field's limit first, and fits its scroll bar (log_scroll.h).
void AppendLogText(HWND edit, const char* text);
void AppendLogText(HWND edit, const wchar_t* text);

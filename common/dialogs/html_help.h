// The HTML Help viewer, called without linking against it: the registered
// HTML Help control (or hhctrl.ocx by name) is loaded on first use, once
// per process; when it cannot be loaded every call returns 0.
#pragma once

#include <windows.h>

#include "interfaces/records.h"

// The viewer's command that opens a topic by its context number.
constexpr UINT kHtmlHelpContext = 0x000F;

typedef HWND(WINAPI* HtmlHelpFunction)(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);

// Reads the registered file of the HTML Help control into path (260
// characters); returns 1 when it was read.
int TSL_API FindHtmlHelpControl(char* path);

// HtmlHelpA of the control with the four arguments; its result, or 0 when
// the control is not available.
HWND TSL_API CallHtmlHelp(HWND window, const char* file, UINT command, DWORD_PTR data);

// Puts another viewer in the control's place (tests record the calls);
// null returns to the control.
void SetHtmlHelpFunction(HtmlHelpFunction function);

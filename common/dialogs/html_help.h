// The HTML Help viewer, called without linking against it: the registered
// HTML Help control (or hhctrl.ocx by name) is loaded on first use, once
// per process; when it cannot be loaded every call returns 0.
#pragma once

#include <windows.h>

#include "interfaces/records.h"

// The viewer's commands the suite uses.
constexpr UINT kHtmlHelpContents = 0x0001;
constexpr UINT kHtmlHelpIndex = 0x0002;
constexpr UINT kHtmlHelpKeywordLookup = 0x000D;     // data: the keywords to look up
constexpr UINT kHtmlHelpDisplayTextPopup = 0x000E;  // data: the popup's text and place
constexpr UINT kHtmlHelpContext = 0x000F;           // data: a topic's context number
constexpr UINT kHtmlHelpCloseAll = 0x0012;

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

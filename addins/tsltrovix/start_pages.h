// The first two pages of the Trovix wizard: page 201 (what to do with the
// document) and page 202 (the online-style template and colours, and the
// conversion of the document, and of the documents it references, to HTML
// through Word), with the wait dialog shown while Word converts.
#pragma once

#include <windows.h>

namespace trovix {

INT_PTR CALLBACK StartPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK OnlineStylesPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ConversionWaitProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// "Accept the defaults": fills the build options, the style map and the
// window layout the settings lack. A templates folder that could not be
// listed to a template is named in a box (owner's).
void FillDefaultSettings(HWND owner);

}  // namespace trovix

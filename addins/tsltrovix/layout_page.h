// Wizard page 204: the window layout template of the document's help
// system, chosen from the templates folder and previewed; dialog 212 makes
// a new template for an engine.
#pragma once

#include <windows.h>

#include <string>

namespace trovix {

INT_PTR CALLBACK LayoutPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK NewLayoutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The path of the template selected in the combo box; false without one.
bool GetSelectedLayoutTemplate(HWND combo, std::string* path);

}  // namespace trovix

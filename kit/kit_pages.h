// The property pages of the kit's records. A record type's handler is also
// the dialog procedure of its page: the record messages go to the record
// code, the window messages below WM_USER come here.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/record_pages.h"
#include "host/modbase.h"

namespace kit {

// True for the dialog messages a page answers.
inline bool IsPageMessage(UINT message) { return message < WM_USER; }

// ---- The pages ----

INT_PTR CompilersPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TopicFilePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TargetPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TopicStylePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR LinkStylePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CssRulesPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR HeaderFilesPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR BaggageFilePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TopicTextPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The layout page also takes the focus message it posts itself.
bool IsLayoutPageMessage(UINT message);
INT_PTR CompilerLayoutPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kit

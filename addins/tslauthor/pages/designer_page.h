// The designer-properties page (218) of the wizard frame.
#pragma once

#include <windows.h>

namespace author {

INT_PTR CALLBACK DesignerPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace author

// The link wizard's pages: 215 chooses the kind of link, its text, address
// or file and target frame; 216 chooses a topic of the project and keeps
// the topic lists current. Both gather the choices into the state; the
// macro inserts the link after request 9.
#pragma once

#include <windows.h>

namespace author {

INT_PTR CALLBACK LinkIntroPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK LinkTopicPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
// The expand/collapse block (221); request 13.
INT_PTR CALLBACK BlockPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace author

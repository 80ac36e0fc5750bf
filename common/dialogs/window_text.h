// A window's text as the suite holds text inside, in UTF-8: set and read
// through the wide calls, so that a name in any script (a project file
// named Обзор.tsl in a caption) shows as itself. The ANSI calls would read
// UTF-8 bytes as letters of the system's code page.
#pragma once

#include <windows.h>

#include <string>

namespace tsl {

// False where the system refused the text (the window is gone). A window
// of an ANSI class gets the text as the system keeps it, past its
// procedure: for frames and dialogs, whose captions the system holds.
bool SetWindowTextUtf8(HWND window, const std::string& text);

// Empty for a window with no text, or none at all. A window of an ANSI
// class in this process answers in the system's code page.
std::string WindowTextUtf8(HWND window);

}  // namespace tsl

// The kit's About dialog (1301): the product and its version, the user and
// company it is registered to, and the memory the open projects take.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace kit {

// "%d %sbytes in %d handles", the count rounded up to whole K or M from
// 1024 bytes and from 1 MB on.
std::string FormatMemoryLine(uint32_t bytes, uint32_t handles);

INT_PTR CALLBACK DoAboutMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR ShowAbout(HWND owner);

}  // namespace kit

// The system's words for an error code, for messages that say why a file
// could not be written or read.
#pragma once

#include <windows.h>

#include <string>

namespace tsl {

// The system's text for the code as UTF-8, without its line end; the code
// in figures when the system has no text for it.
std::string SystemErrorText(DWORD code);

}  // namespace tsl

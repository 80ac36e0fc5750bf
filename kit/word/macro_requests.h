// What the kit has asked of Word's macros and they have yet to fetch or
// report: the request (command, state, text), the output buffer of the
// call in progress, and the window told to go on once the macros finished.
// The requests code (word_requests.cpp) keeps it in the kit's context.
#pragma once

#include <windows.h>

namespace kit {

struct MacroRequests {
  char* output;  // the caller's buffer while a ZepCommand call runs
  int nextCommand;
  int nextResult;
  char nextOutput[MAX_PATH + 4];
  HWND continuationWindow;
  UINT continuationMessage;
};

}  // namespace kit

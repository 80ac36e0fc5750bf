// The one road to a message box. Every box the common library (and every
// module built on it) shows goes through DisplayMessageBox, so a test can
// answer boxes without a window by installing a hook.
#pragma once

#include <windows.h>

#include "interfaces/records.h"

extern "C" {

// Receives the box's text and caption (UTF-8) and its type, as MessageBox
// would, and returns the button chosen (IDOK...).
typedef int(CALLBACK* MessageBoxHook)(HWND owner, const char* text, const char* caption,
                                      UINT type);

// Installs hook (null restores the platform's box); returns the
// hook that was installed before.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// Shows a message box through the installed hook.
int TSL_API DisplayMessageBox(HWND owner, const char* text, const char* caption, UINT type);

}  // extern "C"

/*
 * Pumps the thread's messages, offering each to the wizard's accelerators, then to its dialog
 * keys, and rereads the end code and window handle before each wait.
 */
#include "winlib/wizard_loop.h"

void RunWizardLoop(HWND* wizard, HACCEL accelerators, const int* code, int running) {
  MSG message;
  while (*code == running && *wizard && IsWindow(*wizard)) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // GetMessageW answers 0 for WM_QUIT but -1 for an error, which a plain truth test would take
    // for a message.
    if (got <= 0) {
      // Word is closing: the quit goes back to its own loop.
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (accelerators && TranslateAcceleratorW(*wizard, accelerators, &message)) continue;
    if (IsDialogMessageW(*wizard, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

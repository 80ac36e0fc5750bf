// The message pump that long operations call between their steps.
#include "common/text/text_format.h"

int TSL_API PumpMessages(HWND dialog) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The quit belongs to the caller's own message loop: put it back and
      // stop, so the loop that asked for it still ends.
      PostQuitMessage(static_cast<int>(message.wParam));
      return 1;
    }
    if (dialog && IsDialogMessageW(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

// The progress windows' animation (see progress_animation.h).
#include "kit/panel/progress_animation.h"

#include <commctrl.h>

#include "kit/kit_internal.h"

namespace kit {

void AnimateProgress(HWND window, UINT message, int control, int resource) {
  HWND animation = GetDlgItem(window, control);
  // A window without the control is left alone.
  if (!animation) return;
  if (message == WM_INITDIALOG) {
    Animate_OpenEx(animation, g_instance, MAKEINTRESOURCEA(resource));
    // Plays from frame 0 to the last one (-1) and repeats without end (the second -1).
    Animate_Play(animation, 0, -1, -1);
  } else if (message == WM_DESTROY) {
    Animate_Close(animation);
  }
}

}  // namespace kit

// The key chord that wakes the kit's template macros in Word: Ctrl, Shift
// and a letter, which the kit's global template binds to the macro that
// loads the kit or fetches its request (X, or Y in the Author personality).
// The desktop entry zep and the kit inside Word both replay it into Word
// as six journal events, so its steps are one definition here.
#pragma once

#include <windows.h>

// The events in the order they are played: the keys go down in turn and
// come up in the reverse order.
enum WakeKeyStep : int {
  kWakeCtrlDown,
  kWakeShiftDown,
  kWakeLetterDown,
  kWakeLetterUp,
  kWakeShiftUp,
  kWakeCtrlUp,
  kWakeKeyEvents,
};

constexpr UINT kWakeLetterKit = 'X';
constexpr UINT kWakeLetterAuthor = 'Y';

// The key a step presses or lets go of.
constexpr UINT WakeKeyOfStep(int step, UINT letter) {
  switch (step) {
    case kWakeCtrlDown:
    case kWakeCtrlUp: return VK_CONTROL;
    case kWakeShiftDown:
    case kWakeShiftUp: return VK_SHIFT;
    default: return letter;
  }
}

// The journal event of a step, as a playback hook hands it to the system.
inline void FillWakeKeyEvent(int step, UINT letter, EVENTMSG* event) {
  const UINT key = WakeKeyOfStep(step, letter);
  event->message = step < kWakeLetterUp ? WM_KEYDOWN : WM_KEYUP;
  event->paramL = (MapVirtualKeyA(key, MAPVK_VK_TO_VSC) << 8) | key;
  event->paramH = 1;
  event->time = GetTickCount();
  event->hwnd = nullptr;
}

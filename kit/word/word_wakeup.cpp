// Waking the template macros. The library cannot call them; it leaves its
// request in the context's macroRequests and plays the keys of the shortcut Word has
// bound to the macro that fetches it: Ctrl down, Shift down, X down, X up,
// Shift up, Ctrl up (Y in the Author personality).
#include <cstdio>
#include <string>

#include "common/settings/settings.h"
#include "kit/records/field_records.h"
#include "kit/word/word_bridge.h"
#include "kit/project/kit_options.h"
#include "kit/panel/panel_windows.h"
#include "kit/word/macro_requests.h"
#include "interfaces/wake_keys.h"
#include "common/win/handles.h"

namespace kit {

namespace {

// Plays a fixed key sequence to Word so that a macro comes to fetch the waiting request.
// JournalHook stores the request, brings Word's document to the front, resets the step and starts
// either the configured player or this journal playback hook. JournalPlaybackProc then supplies
// one event per step and releases the hook after the last. PostWakeKeys runs the same procedure in
// a loop and posts the events as messages, with no hook installed.
void InstallJournalHook(KitContext& context) {
  context.wakeKeys.hook.reset(SetWindowsHookExA(WH_JOURNALPLAYBACK, JournalPlaybackProc, g_instance, 0));
}

void FillEvent(KitContext& context, int step, EVENTMSG* event) {
  FillWakeKeyEvent(step, context.personality == PERSONALITY_AUTHOR ? kWakeLetterAuthor : kWakeLetterKit, event);
}

}  // namespace

int JournalStep(const KitContext& context) { return context.wakeKeys.step; }
bool JournalHookInstalled(const KitContext& context) { return context.wakeKeys.hook.valid(); }

void SetWakeKeyPlayer(KitContext& context, WakeKeyPlayer player) { context.wakeKeys.player = player; }

LRESULT CALLBACK JournalPlaybackProc(int code, WPARAM wParam, LPARAM lParam) {
  KitContext& context = Kit();
  switch (code) {
    case HC_GETNEXT:
      // The system may ask for the same event more than once, so the step does not advance here
      // but in HC_SKIP. Returning 0 asks for no delay.
      if (lParam) FillEvent(context, context.wakeKeys.step, reinterpret_cast<EVENTMSG*>(lParam));
      return 0;
    case HC_SKIP:
      if (++context.wakeKeys.step >= kWakeKeyEvents) context.wakeKeys.hook.reset();
      return 0;
    default:
      CallNextHookEx(context.wakeKeys.hook.get(), code, wParam, lParam);
      return 0;
  }
}

void PostWakeKeys(KitContext& context) {
  HWND target = GetFocus();
  // Starts from the current step, so step must be 0 on entry; JournalHook resets it before it
  // calls a player.
  while (context.wakeKeys.step < kWakeKeyEvents) {
    EVENTMSG event{};
    JournalPlaybackProc(HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&event));
    // paramL holds the virtual key in its low byte and the scan code in the next. For X, 0x2D58
    // splits into key 0x58 and scan code 0x2D, giving keyData 0x002D0001, or 0xC02D0001 for the
    // release.
    const UINT key = event.paramL & 0xFF;
    const UINT scan = (event.paramL >> 8) & 0xFF;
    LPARAM keyData = 1 | (static_cast<LPARAM>(scan) << 16);
    if (event.message == WM_KEYUP) keyData |= static_cast<LPARAM>(0xC0000000u);
    if (target) PostMessageA(target, event.message, key, keyData);
    JournalPlaybackProc(HC_SKIP, 0, 0);
  }
}

void JournalHook(KitContext& context, int command, int state, const char* text) {
  // The request is stored before any key is played, because the macro those keys start reads it.
  context.macroRequests.nextCommand = command;
  context.macroRequests.nextResult = state;
  lstrcpynA(context.macroRequests.nextOutput, text ? text : "", sizeof(context.macroRequests.nextOutput));
  if (context.options.debug) {
    const std::string line = "JournalHook - nextCommand = " + std::to_string(command) +
                             ", nextResult = " + std::to_string(state) + ", nextOutput = \"" +
                             context.macroRequests.nextOutput + "\"";
    DebugTraceLine(line.c_str(), nullptr, nullptr);
  }
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  HWND frame = context.panelWindows.panel ? GetParent(context.panelWindows.panel) : nullptr;
  HWND main = frame ? GetParent(frame) : nullptr;
  // The keys go to whatever has the focus, so Word's main window and then its document are brought
  // forward first.
  if (main) SetForegroundWindow(main);
  FocusWordDocument(context);
  context.wakeKeys.step = 0;
  if (context.wakeKeys.player) {
    context.wakeKeys.player(context);
  } else {
    InstallJournalHook(context);
  }
  SetCursor(previous);
}

}  // namespace kit

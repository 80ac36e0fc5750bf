// Waking the template macros. The library cannot call them; it leaves its
// request in Kit().macroRequests and plays the keys of the shortcut Word has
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

namespace kit {

namespace {

void InstallJournalHook() {
  Kit().wakeKeys.hook = SetWindowsHookExA(WH_JOURNALPLAYBACK, JournalPlaybackProc, g_instance, 0);
}

void FillEvent(int step, EVENTMSG* event) {
  FillWakeKeyEvent(step, Kit().personality == PERSONALITY_AUTHOR ? kWakeLetterAuthor : kWakeLetterKit, event);
}

}  // namespace

int JournalStep() { return Kit().wakeKeys.step; }
bool JournalHookInstalled() { return Kit().wakeKeys.hook != nullptr; }

void SetWakeKeyPlayer(WakeKeyPlayer player) { Kit().wakeKeys.player = player; }

LRESULT CALLBACK JournalPlaybackProc(int code, WPARAM wParam, LPARAM lParam) {
  switch (code) {
    case HC_GETNEXT:
      if (lParam) FillEvent(Kit().wakeKeys.step, reinterpret_cast<EVENTMSG*>(lParam));
      return 0;
    case HC_SKIP:
      if (++Kit().wakeKeys.step >= kWakeKeyEvents) {
        if (Kit().wakeKeys.hook) UnhookWindowsHookEx(Kit().wakeKeys.hook);
        Kit().wakeKeys.hook = nullptr;
      }
      return 0;
    default:
      CallNextHookEx(Kit().wakeKeys.hook, code, wParam, lParam);
      return 0;
  }
}

void PostWakeKeys() {
  HWND target = GetFocus();
  while (Kit().wakeKeys.step < kWakeKeyEvents) {
    EVENTMSG event{};
    JournalPlaybackProc(HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&event));
    const UINT key = event.paramL & 0xFF;
    const UINT scan = (event.paramL >> 8) & 0xFF;
    LPARAM keyData = 1 | (static_cast<LPARAM>(scan) << 16);
    if (event.message == WM_KEYUP) keyData |= static_cast<LPARAM>(0xC0000000u);
    if (target) PostMessageA(target, event.message, key, keyData);
    JournalPlaybackProc(HC_SKIP, 0, 0);
  }
}

void JournalHook(int command, int state, const char* text) {
  Kit().macroRequests.nextCommand = command;
  Kit().macroRequests.nextResult = state;
  lstrcpynA(Kit().macroRequests.nextOutput, text ? text : "", sizeof(Kit().macroRequests.nextOutput));
  if (Kit().options.debug) {
    const std::string line = "JournalHook - nextCommand = " + std::to_string(command) +
                             ", nextResult = " + std::to_string(state) + ", nextOutput = \"" +
                             Kit().macroRequests.nextOutput + "\"";
    DebugTraceLine(line.c_str(), nullptr, nullptr);
  }
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  HWND frame = Kit().panelWindows.panel ? GetParent(Kit().panelWindows.panel) : nullptr;
  HWND main = frame ? GetParent(frame) : nullptr;
  if (main) SetForegroundWindow(main);
  FocusWordDocument();
  Kit().wakeKeys.step = 0;
  if (Kit().wakeKeys.player) {
    Kit().wakeKeys.player();
  } else {
    InstallJournalHook();
  }
  SetCursor(previous);
}

}  // namespace kit

// Waking the template macros. The library cannot call them; it leaves its
// request in g_macroRequests and plays the keys of the shortcut Word has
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

struct Journal {
  int step = 0;
  tsl::HookHandle hook;
  WakeKeyPlayer player = nullptr;
} g_journal;

void InstallJournalHook() {
  g_journal.hook.reset(SetWindowsHookExA(WH_JOURNALPLAYBACK, JournalPlaybackProc, g_instance, 0));
}

void FillEvent(int step, EVENTMSG* event) {
  FillWakeKeyEvent(step, Kit().personality == PERSONALITY_AUTHOR ? kWakeLetterAuthor : kWakeLetterKit, event);
}

}  // namespace

int JournalStep() { return g_journal.step; }
bool JournalHookInstalled() { return g_journal.hook.valid(); }

void SetWakeKeyPlayer(WakeKeyPlayer player) { g_journal.player = player; }

LRESULT CALLBACK JournalPlaybackProc(int code, WPARAM wParam, LPARAM lParam) {
  switch (code) {
    case HC_GETNEXT:
      if (lParam) FillEvent(g_journal.step, reinterpret_cast<EVENTMSG*>(lParam));
      return 0;
    case HC_SKIP:
      if (++g_journal.step >= kWakeKeyEvents) {
        g_journal.hook.reset();
      }
      return 0;
    default:
      CallNextHookEx(g_journal.hook.get(), code, wParam, lParam);
      return 0;
  }
}

void PostWakeKeys() {
  HWND target = GetFocus();
  while (g_journal.step < kWakeKeyEvents) {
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
  g_macroRequests.wNextCmd = command;
  g_macroRequests.wNextResult = state;
  lstrcpynA(g_macroRequests.sNextOutput, text ? text : "", sizeof(g_macroRequests.sNextOutput));
  if (g_options.debug) {
    const std::string line = "JournalHook - wNextCmd = " + std::to_string(command) +
                             ", wNextResult = " + std::to_string(state) + ", sNextOutput = \"" +
                             g_macroRequests.sNextOutput + "\"";
    DebugTraceLine(line.c_str(), nullptr, nullptr);
  }
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  HWND frame = g_panelWindows.panel ? GetParent(g_panelWindows.panel) : nullptr;
  HWND main = frame ? GetParent(frame) : nullptr;
  if (main) SetForegroundWindow(main);
  FocusWordDocument();
  g_journal.step = 0;
  if (g_journal.player) {
    g_journal.player();
  } else {
    InstallJournalHook();
  }
  SetCursor(previous);
}

}  // namespace kit

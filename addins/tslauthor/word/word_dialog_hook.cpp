// Commands 76 and 77: when Word opens one of its own dialogs, Alt+L is
// replayed into it. The watch covers Word's thread only, so no other
// program's window ever gets the keystrokes.
#include <cstring>

#include "addins/tslauthor/author_command.h"
#include "common/text/text_compare.h"

namespace author {

namespace {

LRESULT CALLBACK PlaybackProc(int code, WPARAM wParam, LPARAM lParam) {
  AuthorState& state = State();
  if (code == HC_GETNEXT) {
    auto* event = reinterpret_cast<EVENTMSG*>(lParam);
    if (WordDialogKeystroke(state.playbackStep, event)) return 0;
  } else if (code == HC_SKIP) {
    // The last key played: the hook removes itself.
    if (++state.playbackStep > 3) state.playbackHook.reset();
    return 0;
  }
  return CallNextHookEx(state.playbackHook.get(), code, wParam, lParam);
}

LRESULT CALLBACK WatchProc(int code, WPARAM wParam, LPARAM lParam) {
  AuthorState& state = State();
  const LRESULT next = CallNextHookEx(state.cbtHook.get(), code, wParam, lParam);
  if (code == HCBT_CREATEWND) {
    char name[64] = "";
    GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof(name));
    if (IsWordDialogClass(name) && state.cbtHook) {
      state.cbtHook.reset();
      state.playbackStep = 0;
      state.playbackHook.reset(SetWindowsHookExA(WH_JOURNALPLAYBACK, PlaybackProc, Instance(), 0));
    }
  }
  return next;
}

}  // namespace

bool IsWordDialogClass(const char* name) { return name && StartsWithNoCase(name, "bosa_sdm"); }

bool WordDialogKeystroke(int step, EVENTMSG* event) {
  if (step < 0 || step > 3) return false;
  const UINT key = (step == 0 || step == 3) ? VK_MENU : 'L';
  event->message = step < 2 ? WM_KEYDOWN : WM_KEYUP;
  event->paramL = MapVirtualKeyA(key, MAPVK_VK_TO_VSC) * 256 + key;
  event->paramH = 1;
  event->time = GetTickCount();
  event->hwnd = nullptr;
  return true;
}

void HookWordDialog(AuthorState& state) {
  if (state.cbtHook) return;
  state.hookThread = GetCurrentThreadId();
  state.cbtHook.reset(SetWindowsHookExA(WH_CBT, WatchProc, nullptr, state.hookThread));
}

void UnhookWordDialog(AuthorState& state) {
  state.cbtHook.reset();
  state.playbackHook.reset();
}

}  // namespace author

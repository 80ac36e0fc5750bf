// Replaying Ctrl+Shift+X into Word, which the kit's global template binds
// to the macro that loads the kit.
#include <windows.h>

#include "apps/zeploader/zep_loader.h"
#include "common/win/handles.h"
#include "interfaces/wake_keys.h"

namespace zep {

namespace {

struct Playback {
  int count = 0;
  tsl::HookHandle hook;
} g_playback;

}  // namespace

int PlaybackCount() { return g_playback.count; }
bool PlaybackHookInstalled() { return g_playback.hook.valid(); }

LRESULT CALLBACK LoaderPlaybackHook(int code, WPARAM wParam, LPARAM lParam) {
  switch (code) {
    case HC_GETNEXT: {
      auto* event = reinterpret_cast<EVENTMSG*>(lParam);
      if (!event) return 0;
      // zep only loads the kit: the letter is always the kit's.
      FillWakeKeyEvent(g_playback.count, kWakeLetterKit, event);
      return 0;
    }
    case HC_SKIP:
      // The last key played: the hook removes itself.
      if (++g_playback.count >= kWakeKeyEvents) g_playback.hook.reset();
      return 0;
    default:
      return CallNextHookEx(g_playback.hook.get(), code, wParam, lParam);
  }
}

void StartPlayback() { g_playback.count = 0; }

void InstallPlaybackHook(HINSTANCE loader) {
  StartPlayback();
  g_playback.hook.reset(SetWindowsHookExA(WH_JOURNALPLAYBACK, LoaderPlaybackHook, loader, 0));
}

void PostPlaybackKeys(HWND target) {
  StartPlayback();
  while (g_playback.count < kWakeKeyEvents) {
    EVENTMSG event{};
    LoaderPlaybackHook(HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&event));
    const UINT key = event.paramL & 0xFF;
    LPARAM keyData = 1 | (static_cast<LPARAM>((event.paramL >> 8) & 0xFF) << 16);
    if (event.message == WM_KEYUP) keyData |= static_cast<LPARAM>(0xC0000000u);
    if (target) PostMessageA(target, event.message, key, keyData);
    LoaderPlaybackHook(HC_SKIP, 0, 0);
  }
}

}  // namespace zep

// zep: the desktop entry to the kit. It finds Word, checks the kit's
// files, registers the kit project type, starts Word (or brings a running
// one to the front), shows its splash and waits until the kit's panel has
// appeared in Word, replaying the kit's shortcut Ctrl+Shift+X into Word
// while it is missing. The program is this library and a WinMain.
#pragma once

#include <windows.h>

#include <string>

#include "apps/zeploader/zeploader_ids.h"

namespace zep {

// What the loader takes from its surroundings; the program passes the
// system's, tests their own.
struct LoaderEnvironment {
  std::string windowsFolder;  // where the kit's library is installed
  std::string loaderPath;     // the program registered to open kit projects
  // Replays the shortcut into Word; null installs the journal-playback
  // hook, as for a user.
  void (*replayKeys)() = nullptr;
  // How long to wait for the panel while Word runs (INFINITE for a user).
  DWORD panelWaitMs = INFINITE;
};

// The environment of the running program.
LoaderEnvironment SystemEnvironment();

// The kit's library and global template are installed, and the kit
// project type is registered. False after the failure's message.
bool CheckKitInstallation(HINSTANCE loader, const char* wordPath, const LoaderEnvironment& environment);

// The whole run; the result says how it ended.
enum class LoaderEnd { kCheckFailed,
                       kWordNotStarted,
                       kPanelFound,
                       kWordGone,
                       kTimedOut };
LoaderEnd RunZepLoader(HINSTANCE loader, const char* commandLine, const LoaderEnvironment& environment);

// The journal-playback hook: six events, Ctrl down, Shift down, X down,
// X up, Shift up, Ctrl up; after the sixth it removes itself.
LRESULT CALLBACK LoaderPlaybackHook(int code, WPARAM wParam, LPARAM lParam);
// Its state: the next event (0 to 5) and the installed hook.
int PlaybackCount();
bool PlaybackHookInstalled();
// Starts a replay: the counter back to 0 (and, installing, the hook in
// place).
void StartPlayback();
void InstallPlaybackHook(HINSTANCE loader);
// Plays the six events the hook hands out by posting them to the window,
// through the hook procedure itself.
void PostPlaybackKeys(HWND target);

}  // namespace zep

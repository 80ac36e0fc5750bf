// The loader's run: checks, Word, the splash and the wait for the panel.
#include <windows.h>

#include <string>

#include "apps/word_locator/word_locator.h"
#include "apps/zeploader/zep_loader.h"
#include "common/files/file_checks.h"
#include "common/settings/program_folder.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/text_format.h"
#include "common/win/handles.h"
#include "winlib/splash_window.h"
#include "common/text/text_encoding.h"

namespace zep {

namespace {

constexpr DWORD kReplayEveryMs = 1000;

// Returns only once the splash window is gone. If it could not be created, IsWindow sees null and
// the loop never runs.
void ShowSplash(HINSTANCE loader) {
  HWND splash = CreateWindowExW(WS_EX_TOPMOST, tsl::WideText(DD_SPLASH_CLASS).c_str(), L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, loader, reinterpret_cast<void*>(static_cast<UINT_PTR>(IDB_ZEP_SPLASH)));
  while (IsWindow(splash)) {
    PumpMessages(nullptr);
    // Pumping may just have destroyed the splash, so it is looked at again before sleeping; the 50
    // ms limit rechecks it even when no message comes.
    if (IsWindow(splash)) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
}

// The environment's own replay goes first. Otherwise a hook still in place is left to finish its
// six events.
void Replay(HINSTANCE loader, const LoaderEnvironment& environment) {
  if (environment.replayKeys) {
    environment.replayKeys();
  } else if (!PlaybackHookInstalled()) {
    InstallPlaybackHook(loader);
  }
}

// Waits while Word runs without the panel, replaying the shortcut each
// second. Word closed before the panel came is the end of the wait too.
LoaderEnd WaitForPanel(HINSTANCE loader, const LoaderEnvironment& environment) {
  const DWORD start = GetTickCount();
  // Already due, so the first replay does not wait a second.
  DWORD deadline = GetTickCount();
  while (!loader::FindKitPanel()) {
    // The signed difference survives the tick counter's wrap: with a deadline of 0x100 and a tick
    // of 0xFFFFFF00 it is -512, still waiting.
    while (!loader::FindKitPanel() && static_cast<LONG>(GetTickCount() - deadline) < 0) {
      PumpMessages(nullptr);
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    if (loader::FindKitPanel()) break;
    if (!loader::FindWordWindow()) return LoaderEnd::kWordGone;
    // Looked at once per round: a limit of 2500 ms ends the wait at about 3000, and a limit of 0
    // ends it before any replay.
    if (environment.panelWaitMs != INFINITE && GetTickCount() - start >= environment.panelWaitMs)
      return LoaderEnd::kTimedOut;
    Replay(loader, environment);
    deadline = GetTickCount() + kReplayEveryMs;
  }
  return LoaderEnd::kPanelFound;
}

}  // namespace

LoaderEnvironment SystemEnvironment() {
  LoaderEnvironment environment;
  environment.windowsFolder = loader::WindowsFolder();
  environment.loaderPath = tsl::RunningProgramPath();
  return environment;
}

LoaderEnd RunZepLoader(HINSTANCE loader, const char* commandLine, const LoaderEnvironment& environment) {
  // The splash only covers Word's start: without its class the loader
  // starts Word all the same, with nothing shown meanwhile.
  (void)winlib::RegisterSplashClass(loader);
  LoaderEnd end = LoaderEnd::kCheckFailed;
  char word[MAX_PATH] = "";
  if (loader::LocateWord(loader, word) && CheckKitInstallation(loader, word, environment)) {
    const std::string project = loader::CommandLineFile(commandLine);
    if (tsl::IsExistingFile(project) && !WriteOption(project.c_str(), "ZepAutoOpen"))
      loader::ShowLoaderMessage(loader, IDS_LOADER_CANT_PASS_PROJECT,
                                ("\"" + project + "\" (" + tsl::SystemErrorText(GetLastError()) + ")").c_str());
    end = LoaderEnd::kWordNotStarted;
    // Stays true when Word already runs, which goes straight to the splash and the wait.
    bool ready = true;
    if (!loader::FindWordWindow()) {
      const DWORD delay = ReadOptionDword(nullptr, "ZepAutoDelay", 20000);
      PROCESS_INFORMATION process{};
      ready = loader::StartWord(word, "", &process);
      if (ready) {
        const tsl::KernelHandle thread(process.hThread), running(process.hProcess);
        // Zero means Word is idle; a timeout or a failed wait both leave the result at
        // kWordNotStarted.
        ready = WaitForInputIdle(running.get(), delay) == 0;
      }
    }
    if (ready) {
      ShowSplash(loader);
      end = WaitForPanel(loader, environment);
    }
  }
  // Every path comes through here, after the splash is gone: a class with a window still open
  // cannot be unregistered.
  winlib::UnregisterSplashClass(loader);
  return end;
}

}  // namespace zep

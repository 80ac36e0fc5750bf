// Test opens the built output with the program the system registers for
// it. A program that cannot be started, or that starts and ends at once
// with an error (a browser that refuses to run as the user it was started
// by), would otherwise leave the author with nothing on the screen: each
// is said in a box that names the page to open by hand.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/text/text_encoding.h"

namespace press {

namespace {

// How often, and for how long, the started program is looked at: a browser
// that stays is left alone once the time is up; one that could not run
// ends long before.
constexpr UINT_PTR kOpenerTimer = 0x5E57;
constexpr UINT kOpenerPollMs = 250;
constexpr DWORD kOpenerWatchMs = 20000;

void StopWatching(HWND main) {
  KillTimer(main, kOpenerTimer);
  State().opener.reset();
  State().openerPage.clear();
}

void CALLBACK LookAtOpener(HWND main, UINT, UINT_PTR, DWORD) {
  PressState& state = State();
  DWORD code = STILL_ACTIVE;
  if (!state.opener || !GetExitCodeProcess(state.opener.get(), &code)) {
    StopWatching(main);
    return;
  }
  if (code == STILL_ACTIVE) {
    if (GetTickCount() - state.openerStarted >= kOpenerWatchMs) StopWatching(main);
    return;
  }
  const std::string page = state.openerPage;
  StopWatching(main);
  if (code == 0) return;
  ShowBox(main, FormatText(IDS_OPENER_ENDED, page.c_str(), static_cast<int>(code)) + "\r\n" + FormatText(IDS_OPEN_BY_HAND, page.c_str()),
          "", MB_OK | MB_ICONERROR);
}

UINT ShellFailureText(INT_PTR result) {
  if (result == 8) return IDS_OUT_OF_MEMORY_EXEC;
  if (result == 26) return IDS_SHARE_VIOLATION;
  if (result == 27 || result == 31) return IDS_NO_PROGRAM;
  return IDS_CANT_EXECUTE;
}

}  // namespace

void OpenBuiltOutput(HWND main, const std::string& output) {
  StopWatching(main);
  // A launcher may hand the page on and end well while the browser it
  // starts fails where Tessapress cannot see it: the log names the page.
  AppendBuildLog(REPORT_PLAIN, Instance(), MAKEINTRESOURCEA(IDS_LOG_OPENING), output.c_str());
  std::string folder = output;
  folder.resize(folder.find_last_of('\\') == std::string::npos ? 0 : folder.find_last_of('\\'));
  // Wide: the output's folder may be named in any script.
  const std::wstring file = tsl::Utf8ToWide(output);
  const std::wstring directory = tsl::Utf8ToWide(folder);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.hwnd = main;
  info.lpVerb = L"open";
  info.lpFile = file.c_str();
  info.lpDirectory = directory.empty() ? nullptr : directory.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info)) {
    const auto result = reinterpret_cast<INT_PTR>(info.hInstApp);
    ShowBox(main,
            FormatText(ShellFailureText(result > 32 ? 0 : result), output.c_str()) + "\r\n" +
                FormatText(IDS_OPEN_BY_HAND, output.c_str()),
            "", MB_OK | MB_ICONERROR);
    return;
  }
  // A program already running may take the page over (no process is
  // given then): nothing is left to look at.
  if (!info.hProcess) return;
  PressState& state = State();
  state.opener.reset(info.hProcess);
  state.openerPage = output;
  state.openerStarted = GetTickCount();
  if (!SetTimer(main, kOpenerTimer, kOpenerPollMs, LookAtOpener)) StopWatching(main);
}

}  // namespace press

// The wizard's own message loop inside the macro's call, the requests that
// end it and command 1, which resumes a wizard kept alive over a request.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/text/system_error_text.h"
#include "common/text/text_format.h"
#include "winlib/wizard_loop.h"
#include "common/files/utf8_files.h"
#include "common/text/string_resource.h"

namespace author {

int RunAuthorWizard(HWND owner, AuthorState& state, int resumed) {
  if (owner) EnableWindow(owner, FALSE);
  state.resumed = resumed;
  state.request = -1;
  if (state.wizard && IsWindow(state.wizard)) {
    if (!resumed) EnableWindow(state.wizard, TRUE);
    SetForegroundWindow(state.wizard);
    PumpMessages(state.wizard);
    if (state.continuation) {
      const int continuation = state.continuation;
      state.continuation = ACONT_NONE;
      PostMessageA(state.wizard, WM_COMMAND, MAKEWPARAM(kWakeCommand, continuation), 0);
    }
  } else {
    state.wizard = nullptr;
    state.keepAlive = 0;
    const int dialog = state.mode == AMODE_HOTSPOT ? IDD_AUTHOR_HOTSPOT : IDD_AUTHOR_WIZARD;
    // Without its window the user has learnt why (the class it could not
    // be made without); Word gets its window back and the macro its answer.
    state.wizard = CreateModelessDialog(Instance(), MAKEINTRESOURCEA(dialog), owner,
                                        state.mode == AMODE_HOTSPOT ? HotspotDialogProc : AuthorFrameProc,
                                        reinterpret_cast<LPARAM>(&state));
    if (!state.wizard) {
      state.request = AREQ_DONE;
    }
  }
  RunWizardLoop(&state.wizard, state.accelerators.get(), &state.request, -1);
  if (owner) EnableWindow(owner, TRUE);
  if (!state.keepAlive && state.wizard && IsWindow(state.wizard)) DestroyWindow(state.wizard);
  if (!state.keepAlive) state.wizard = nullptr;
  if (owner) SetFocus(owner);
  return state.request == -1 ? AREQ_DONE : state.request;
}

void EndAuthorWizard(AuthorState& state, int request) {
  state.request = request;
  if (state.wizard) PostMessageA(state.wizard, WM_COMMAND, MAKEWPARAM(kWakeCommand, 0), 0);
}

int ResumeAuthorWizard(AuthorState& state) {
  const int keepAlive = state.keepAlive;
  state.keepAlive = 0;
  if (keepAlive != kKeepAlive || !state.wizard || !IsWindow(state.wizard)) return keepAlive;
  // The frame stays alive while a request of the page is pending; the page
  // keeps it by setting keep-alive again.
  state.keepAlive = 0;
  return RunAuthorWizard(GetParent(state.wizard) ? GetParent(state.wizard) : GetWindow(state.wizard, GW_OWNER),
                         state, 1);
}

namespace {

void CALLBACK OpenTimerProc(HWND, UINT, UINT_PTR timer, DWORD) {
  AuthorState& state = State();
  KillTimer(nullptr, timer);
  state.timer = 0;
  const HINSTANCE result = tsl::ShellExecuteAt(GetActiveWindow(), "open", state.filePath, nullptr, nullptr, SW_SHOW);
  const INT_PTR code = reinterpret_cast<INT_PTR>(result);
  if (code <= 32) {
    char format[512] = "";
    LoadStringUtf8(Instance(), IDS_AUTHOR_CANT_VIEW, format, sizeof(format));
    // The number alone tells a user nothing: it comes with what it means.
    std::string meaning = std::to_string(code) + ": ";
    for (char c : tsl::ShellOpenErrorText(code, state.filePath)) meaning += c == '%' ? std::string("%%") : std::string(1, c);
    std::string shown = format;
    const size_t at = shown.find("%d");
    if (at != std::string::npos) shown.replace(at, 2, meaning);
    DisplayMessageBox(GetActiveWindow(), WholeResourceText(Instance(), shown.c_str(), state.filePath).c_str(), nullptr,
                      MB_OK | MB_ICONERROR);
  }
}

}  // namespace

void OpenFileLater(AuthorState& state, const char* path) {
  lstrcpynA(state.filePath, path, sizeof(state.filePath));
  if (state.timer) KillTimer(nullptr, state.timer);
  state.timer = SetTimer(nullptr, 0, 250, OpenTimerProc);
}

}  // namespace author

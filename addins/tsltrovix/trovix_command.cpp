#include "addins/tsltrovix/trovix_command.h"

#include <string>

#include "addins/tsltrovix/document_paths.h"
#include "addins/tsltrovix/small_dialogs.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_session.h"
#include "addins/tsltrovix/wizard_frame.h"
#include "common/controls/control_class.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/settings/settings.h"
#include "interfaces/record_flags.h"
#include "winlib/wizard_loop.h"

namespace trovix {

namespace {

int ResumeCommand() {
  TrovixState& state = State();
  const int continuation = state.continuation;
  state.continuation = 0;
  if (continuation != kContinuation || !state.wizard || !IsWindow(state.wizard)) return 0;
  HWND owner = GetWindow(state.wizard, GW_OWNER);
  return RunTrovixWizard(owner, true);
}

int WizardCommand() {
  TrovixState& state = State();
  // The wizard that is open keeps its document, whatever document this
  // call names: its settings, project and page are that document's, and
  // it asks Word to convert that one. It comes forward instead.
  if (state.wizard && IsWindow(state.wizard)) return RunTrovixWizard(GetActiveWindow(), false);
  // Without a document there are no files to keep its settings and
  // project in.
  if (!state.argument[0]) return kWizardRunning;
  // Cut to fit, the path would name another file, which the wizard would
  // then read, write and build as this document's.
  if (!DocumentFilesFit(state.argument)) {
    TrovixBox(GetActiveWindow(), IDS_TROVIX_DOCUMENT_PATH_TOO_LONG, MB_OK | MB_ICONERROR, state.argument,
              std::to_string(MAX_PATH).c_str());
    return kWizardRunning;
  }
  lstrcpynA(state.documentPath, state.argument, sizeof(state.documentPath));
  return RunTrovixWizard(GetActiveWindow(), false);
}

int SupportCommand() {
  TrovixState& state = State();
  const bool own = !SessionRunning();
  if (!StartTrovixSession()) return 0;
  StartTrovixSupportRequest(state.wizard ? state.wizard : GetActiveWindow(), state.argument);
  // A wizard's session stays for the wizard.
  if (own) EndTrovixSession();
  return 0;
}

int QueryCommand(UINT command) {
  const CatalogueTree* settings = State().settings;
  switch (command) {
    case TCMD_STYLETEMPLATE:
      // The answer is the length given; a path that does not fit is not
      // given at all.
      return settings && PutOutput(settings->templatePath) ? lstrlenA(settings->templatePath) : 0;
    case TCMD_PRINTONLYCOLOR:
      return settings ? static_cast<int>(settings->print) : kNoColour;
    case TCMD_ONLINEONLYCOLOR:
      return settings ? static_cast<int>(settings->online) : kNoColour;
    case TCMD_FORCESTYLES:
      return settings && (settings->flags & TROVIX_FORCE_STYLES) ? 1 : 0;
    default:
      return 0;
  }
}

void TraceCall(UINT command, const char* argument) {
  DebugTrace("TrovixCommand(", nullptr, nullptr);
  DebugTraceNumber(nullptr, command, 10, 0);
  DebugTrace(",\"", argument, "\",sOutput)");
  DebugTraceLine(nullptr, nullptr, nullptr);
}

}  // namespace

int RunTrovixCommand(UINT command, const char* argument, char* output) {
  static char scratch[kOutputBytes];
  TrovixState& state = State();
  if (!argument) argument = "";
  TraceCall(command, argument);
  if (output) output[0] = 0;
  state.output = output ? output : scratch;
  state.argument = argument;
  switch (command) {
    case TCMD_RESUME:
      return ResumeCommand();
    case TCMD_WIZARD:
      return WizardCommand();
    case TCMD_ABOUT:
      ShowTrovixAbout(GetActiveWindow());
      return 0;
    case TCMD_MANUAL:
      OpenTrovixManual(GetActiveWindow());
      return 0;
    case TCMD_SUPPORT:
      return SupportCommand();
    case TCMD_WEBSITE:
      OpenProductSite(GetActiveWindow());
      return 0;
    case TCMD_STYLETEMPLATE:
    case TCMD_PRINTONLYCOLOR:
    case TCMD_ONLINEONLYCOLOR:
    case TCMD_FORCESTYLES:
      return QueryCommand(command);
    default:
      return 0;
  }
}

int RunTrovixWizard(HWND owner, bool resume) {
  TrovixState& state = State();
  if (!owner) owner = GetActiveWindow();
  if (owner) EnableWindow(owner, FALSE);
  state.endCode = kWizardRunning;
  if (state.wizard && IsWindow(state.wizard)) {
    // A resumed wizard stays disabled until its conversion step enables it;
    // asked for again, it comes to the front of the window Word called from.
    if (!resume) {
      EnableWindow(state.wizard, TRUE);
      SetForegroundWindow(state.wizard);
    }
    if (state.pendingStep) {
      const int step = state.pendingStep;
      state.pendingStep = 0;
      PostMessageA(state.wizard, WM_COMMAND, MAKEWPARAM(kStepCommand, step), 0);
    }
  } else if (const bool own = !SessionRunning(); StartTrovixSession()) {
    SetLastError(ERROR_SUCCESS);
    state.wizard = CreateDialogParamW(Instance(), MAKEINTRESOURCEW(IDD_TROVIX_WIZARD), owner, TrovixWizardFrameProc, 0);
    const DWORD error = GetLastError();
    state.continuation = 0;
    if (!state.wizard) {
      // A session started here has said already which class is missing;
      // it goes again with the wizard it was started for.
      if (!(own && UnregisteredControlClass(nullptr)))
        ReportDialogNotMade(owner, Instance(), MAKEINTRESOURCEA(IDD_TROVIX_WIZARD), error);
      if (own) EndTrovixSession();
    }
    // The splash may have covered the place where the frame first drew.
    if (state.wizard) RedrawWindow(state.wizard, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  }
  RunWizardLoop(&state.wizard, state.accelerators.get(), &state.endCode, kWizardRunning);
  if (owner) EnableWindow(owner, TRUE);
  if (state.continuation != kContinuation && state.wizard && IsWindow(state.wizard)) DestroyWindow(state.wizard);
  if (owner) SetFocus(owner);
  return state.endCode;
}

void EndWizardRequest(int endCode) {
  TrovixState& state = State();
  state.endCode = endCode;
  if (state.wizard) PostMessageA(state.wizard, WM_COMMAND, MAKEWPARAM(kStepCommand, 0), 0);
}

}  // namespace trovix

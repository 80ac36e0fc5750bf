// Page 5082, "Organizing catalog": after every save the organizer runs here
// (SaveCatalog switches to the page and waits), logging its lines in the
// page and in a log file beside the catalogue, with its progress in a
// status bar under the log. Its end reads the organized catalogue back.
// The log file replaces only a log of the organizer's: an author's file of
// that name stays, and the user is told why no log was written.
#include <windows.h>
#include <commctrl.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "common/dialogs/item_text.h"
#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "apps/designer/modbase_binding.h"
#include "apps/designer/organizer.h"
#include "common/controls/log_field.h"
#include "common/controls/log_scroll.h"
#include "common/controls/wizard_diagrams.h"
#include "common/dialogs/message_box.h"
#include "common/files/run_log_file.h"
#include "common/paths/path_parts.h"
#include "common/resource_ids.h"
#include "common/settings/program_folder.h"
#include "common/text/report_line.h"
#include "common/text/string_resource.h"
#include "common/text/text_format.h"
#include "winlib/catalogue/catalogue_file.h"
#include "common/dialogs/window_text.h"

namespace designer {

namespace {

constexpr UINT kRunMessage = 2040;

struct RunLog {
  HWND edit = nullptr;
  HWND status = nullptr;
  tsl::RunLogFile file;
  int errors = 0;
  // The progress shown: its label and total.
  std::string label;
  int total = 0;
};
RunLog* g_log = nullptr;

// The run's report service: the line without a level prefix, in the page's
// log and the log file; errors are counted.
int __cdecl OrganizerReportMessage(int level, HINSTANCE module, LPCSTR text, ...) {
  if (!g_log) return 0;
  if (level == REPORT_ERROR) ++g_log->errors;
  if (!module && !text) return g_log->errors > 0;
  va_list args;
  va_start(args, text);
  ReportTally tally;
  const std::string line = FormatReportLine(tally, nullptr, 1, module, text, args);
  va_end(args);
  if (g_log->edit) AppendLogText(g_log->edit, line.c_str());
  g_log->file.Append(line);
  PumpMessages(nullptr);
  return g_log->errors > 0;
}

void ShowStatus() {
  if (!g_log || !g_log->status) return;
  tsl::SetStatusText(g_log->status, 0, g_log->label);
}

// The run's progress: a total starts a step, a position moves it, nothing
// at all ends it.
void TSL_API OrganizerShowProgress(LPCSTR text, int total, int position, HINSTANCE module, UINT stringId) {
  if (!g_log) return;
  if (total > 0) {
    char label[256] = "";
    if (module && stringId) LoadStringUtf8(module, stringId, label, sizeof label);
    else if (text) lstrcpynA(label, text, sizeof label);
    g_log->label = label;
    g_log->total = total;
  } else if (total == 0 && position == 0 && !text && !module) {
    char ready[64] = "";
    LoadStringUtf8(State().instance, 11093, ready, sizeof ready);
    g_log->label = ready;
    g_log->total = 0;
  } else if (g_log->total > 0) {
    const int percent = position < 0 ? 100 : position * 100 / g_log->total;
    const size_t cut = g_log->label.find("  (");
    if (cut != std::string::npos) g_log->label.resize(cut);
    g_log->label += "  (" + std::to_string(percent > 100 ? 100 : percent) + "%)";
  }
  ShowStatus();
  PumpMessages(nullptr);
}

// The lines a log of the organizer begins with: the catalogue being read,
// or why the run could not start (modbase, or the program folder it lies
// in, in the program folder's own words).
std::vector<std::string> LogFirstLines() {
  std::vector<std::string> lines = tsl::ProgramFolderProblemFormats();
  for (UINT id : {IDS_ORGANIZER_READING, IDS_MODBASE_NOT_FOUND, IDS_WRONG_MODBASE, IDS_NO_MODBASE})
    lines.push_back(LoadStringResource(State().instance, id));
  return lines;
}

void EnableButtons(HWND window, bool enable) {
  for (int id : {IDC_FINISH, IDC_NEXT, IDC_BACK}) EnableWindow(GetDlgItem(window, id), enable);
}

// The working tree becomes what the organizer wrote. A file that cannot be
// read back is closed: the tree before the run names files the run may
// have moved, and shown or saved again it would stand for a catalogue the
// file no longer is. The user hears which file and what is wrong with it.
void TakeOrganizedCatalogue(HWND window, const std::string& path) {
  DesignerState& state = State();
  CatalogueTree* organized = nullptr;
  CatalogueReadProblem problem;
  state.galleryLevels.Clear();
  if (ReadCatalogueFileChecked(window, state.instance, &organized, path.c_str(), &problem)) {
    FreeCatalogueTree(&state.tree);
    state.tree = organized;
    EnsureCatalogueDefaults();
    return;
  }
  FreeCatalogueTree(&organized);
  CreateCatalogueTree(&state.tree);
  state.open = nullptr;
  state.modified = false;
  const std::string fault = CatalogueReadProblemText(state.instance, path.c_str(), problem);
  const std::string text = WholeResourceText(state.instance, MAKEINTRESOURCEA(IDS_ORGANIZER_NOT_READ_BACK), fault.c_str());
  (void)DisplayMessageBox(window, text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}

void Run(HWND window) {
  DesignerState& state = State();
  PumpMessages(nullptr);
  RunLog log;
  log.edit = GetDlgItem(window, IDC_ORGANIZER_LOG);
  RECT edit;
  GetWindowRect(log.edit, &edit);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&edit), 2);
  log.status = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE, 0, 0, 0, 0, window, reinterpret_cast<HMENU>(IDC_ORGANIZER_STATUS), state.instance, nullptr);
  RECT bar{};
  if (log.status) GetWindowRect(log.status, &bar);
  const int barHeight = log.status ? std::max<int>(bar.bottom - bar.top, 18) : 0;
  MoveWindow(log.edit, edit.left, edit.top, edit.right - edit.left, edit.bottom - edit.top - barHeight, TRUE);
  if (log.status) MoveWindow(log.status, edit.left, edit.bottom - barHeight, edit.right - edit.left, barHeight, TRUE);
  tsl::SetWindowTextUtf8(log.edit, "");
  FitLogScrollBar(log.edit);

  const std::string path = state.open ? RecordData<CatalogueEntryData>(state.open)->path : "";
  const std::string name = state.open ? RecordData<CatalogueEntryData>(state.open)->name : "";
  // Whether the log can be written is known before the run; the user hears
  // of it once the run is over, which it does not stop.
  const std::string logPath = path.empty() ? std::string() : tsl::WithoutExtension(path) + ".log";
  tsl::RunLogWrite logWritten = tsl::RunLogWrite::kDone;
  std::string logReason;
  if (!logPath.empty()) logWritten = log.file.Begin(logPath, LogFirstLines());
  if (logWritten != tsl::RunLogWrite::kDone) logReason = tsl::RunLogReason(state.instance, logWritten);
  g_log = &log;
  OrganizerShowProgress(nullptr, 0, 0, nullptr, 0);

  UINT failure = 0;
  OrganizerRun run;
  run.instance = state.instance;
  run.report = OrganizerReportMessage;
  run.progress = OrganizerShowProgress;
  run.table = AcquireModbase(&failure);
  if (!run.table) {
    // Without modbase nothing was looked at, so nothing can be missing:
    // the log says why the run stopped and where modbase was looked for.
    OrganizerReportMessage(REPORT_ERROR, nullptr, "%s", ModbaseFailureText(failure).c_str());
    OrganizerReportMessage(REPORT_PLAIN, state.instance, MAKEINTRESOURCEA(IDS_ORGANIZER_NOT_RUN), name.c_str());
  } else {
    SetRunServices(OrganizerShowProgress, OrganizerReportMessage);
    if (!path.empty()) OrganizeCatalogue(run, path.c_str(), name.c_str());
    ClearRunServices();
    ReleaseModbase();
    OrganizerReportMessage(REPORT_PLAIN, state.instance, MAKEINTRESOURCEA(log.errors ? IDS_ORGANIZER_MISSING_FILES : IDS_ORGANIZER_UPDATED), name.c_str());
  }

  if (logWritten == tsl::RunLogWrite::kDone) {
    logWritten = log.file.Finish();
    if (logWritten != tsl::RunLogWrite::kDone) logReason = tsl::RunLogReason(state.instance, logWritten);
  }
  g_log = nullptr;
  if (log.status) DestroyWindow(log.status);
  MoveWindow(log.edit, edit.left, edit.top, edit.right - edit.left, edit.bottom - edit.top, TRUE);
  FitLogScrollBar(log.edit);
  EnableButtons(window, true);
  if (logWritten != tsl::RunLogWrite::kDone) {
    const std::string text = WholeResourceText(state.instance, MAKEINTRESOURCEA(IDS_ORGANIZER_LOG_NOT_WRITTEN),
                                               logPath.c_str(), logReason.c_str());
    (void)DisplayMessageBox(window, text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
  }

  if (!path.empty()) TakeOrganizedCatalogue(window, path);
  state.organizerRunning = false;
}

}  // namespace

INT_PTR CALLBACK OrganizerPageProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_SHOWWINDOW:
      if (!wParam) return 0;
      SetPageHelp(1008, 2008);
      SetWizardDiagram(window, kWizardDiagramDeveloper, kWizardDiagramEditor);
      SetWizardStep(window, IDS_STEP_DEVELOPER_DONE, IDS_STEP_EDITOR_DONE);
      EnableButtons(window, false);
      FitLogScrollBar(GetDlgItem(window, IDC_ORGANIZER_LOG));
      PostMessageA(window, kRunMessage, 0, 0);
      return 0;
    case kRunMessage:
      if (State().page == IDD_PAGE_ORGANIZER) Run(window);
      return 1;
    case PAGEM_SKIP:
    case PAGEM_PROMPTFORCONTROL:
      return 0;
    default:
      return 0;
  }
}

}  // namespace designer

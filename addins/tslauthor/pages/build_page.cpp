// Page 207 of the project wizard: the build. Word first reports the field
// codes of each document (request 17, for the bookmarks links point to),
// then saves each as a Word page (request 6); then the project is built
// here, every line of it in the log on the page and in the log file (which
// replaces only the log of an earlier build).
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/text/text_encoding.h"
#include "common/dialogs/window_text.h"
#include "addins/tslauthor/project/author_build.h"
#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/project/build_log_file.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/resource_ids.h"
#include "common/text/text_format.h"

namespace author {

namespace {

// The document the walk over the project stands at.
RecordNode* g_walk = nullptr;

CatalogueTree* TreeOf(AuthorState& state) {
  return state.selectedProject ? EntryOf(state.selectedProject)->catalogue : nullptr;
}

void AppendLog(HWND frame, const char* text) {
  HWND log = GetDlgItem(frame, IDC_PROJECT_LOG);
  if (log) {
    const int end = GetWindowTextLengthW(log);
    SendMessageW(log, EM_SETSEL, end, end);
    SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(tsl::Utf8ToWide(text).c_str()));
  }
  PumpMessages(frame);
  AddToBuildLogFile(text);
}

void LogLine(HWND frame, UINT id, const char* a = nullptr, const char* b = nullptr) {
  AppendLog(frame, (AuthorText(id, a, b) + "\r\n").c_str());
}

// The log pane keeps every line; a log file that does not take them is
// said there, with the file and the reason.
void SayLogFileFailure(HWND frame, const std::string& line) {
  if (!line.empty()) AppendLog(frame, line.c_str());
}

void Open(HWND frame, AuthorState& state) {
  state.helpContext = 3100;
  SetStep(frame, IDS_STEP_PROJECT_COMPILE);
  TheBuildLog().window = frame;
  CatalogueTree* tree = TreeOf(state);
  if (!state.needsBuild || !tree) {
    tsl::SetItemTextUtf8(frame, IDC_PROJECT_LOG, state.savedLog ? state.savedLog : "");
    EnableFrameButton(frame, IDC_AUTHOR_NEXT, tree && tree->exefile[0]);
    return;
  }
  if (state.savedLog) FreeHeapMemory(state.savedLog);
  state.savedLog = nullptr;
  tsl::SetItemTextUtf8(frame, IDC_PROJECT_LOG, "");
  EnableFrameButton(frame, IDC_AUTHOR_NEXT, false);
  EnableFrameButton(frame, IDC_AUTHOR_BACK, false);
  // A log still open is one whose build was left: what it holds is
  // written, with no pane left of that build to say a failure in.
  (void)EndBuildLogFile();
  SayLogFileFailure(frame, StartBuildLogFile(std::string(tree->directory) + "\\" + NameOf(state.selectedProject) + ".log"));
  g_walk = state.selectedProject->child;
  DeleteAllFromLinkedList(&state.bookmarkReferences);
  PostMessageA(frame, WM_COMMAND, MAKEWPARAM(kWakeCommand, ACONT_SCANNEXT), 0);
}

// Hands the document the walk stands at to Word with the request.
void AskWord(AuthorState& state, int request, int continuation) {
  PutText(state.output, kOutputBytes, DocumentPathOf(g_walk));
  g_walk = g_walk->next;
  state.keepAlive = kKeepAlive;
  state.continuation = continuation;
  EndAuthorWizard(state, request);
}

void Build(HWND frame, AuthorState& state) {
  CatalogueTree* tree = TreeOf(state);
  RecordNode* project = state.selectedProject;
  DeleteAllFromLinkedList(&state.bookmarkReferences);
  const std::string name = NameOf(project);
  LogLine(frame, IDS_PROJECT_BUILDING, name.c_str());
  const std::string projectFile = std::string(tree->directory) + "\\" + name + ".tsl";
  state.buildRunning = 1;
  TheBuildLog().window = frame;
  const int built = BuildAuthorProject(state, project, projectFile.c_str());
  const BuildLog& log = TheBuildLog();
  if (built && !log.failed) {
    char warnings[16], information[16];
    snprintf(warnings, sizeof(warnings), "%d", log.warnings);
    snprintf(information, sizeof(information), "%d", log.information);
    LogLine(frame, IDS_PROJECT_COUNTS, warnings, information);
    LogLine(frame, IDS_PROJECT_BUILT, name.c_str());
  } else {
    LogLine(frame, IDS_PROJECT_BUILD_FAILED);
    tree->exefile[0] = 0;
  }
  // A project file that could not take the build's result (said so) asks
  // for the build again.
  state.needsBuild = SaveCatalogueProject(frame, project) ? 0 : 1;
  state.buildRunning = 0;
  MessageBeep(MB_OK);
  SayLogFileFailure(frame, EndBuildLogFile());
  const std::string logged = tsl::ItemTextUtf8(frame, IDC_PROJECT_LOG);
  if (auto* text = static_cast<char*>(AllocateHeapMemory(static_cast<unsigned>(logged.size()) + 1))) {
    memcpy(text, logged.c_str(), logged.size() + 1);
    state.savedLog = text;
  }
  EnableWindow(GetDlgItem(frame, IDCANCEL), TRUE);
  EnableFrameButton(frame, IDC_AUTHOR_NEXT, tree->exefile[0] != 0);
  EnableFrameButton(frame, IDC_AUTHOR_BACK, true);
  if (!log.failed && tree->exefile[0]) PressFrameButton(frame, IDC_AUTHOR_NEXT);
}

void Continue(HWND frame, AuthorState& state, int continuation) {
  if (!state.selectedProject) return;
  if (continuation == ACONT_SCANNEXT) {
    if (g_walk) {
      LogLine(frame, IDS_PROJECT_SCANNING, NameOf(g_walk).c_str());
      AskWord(state, AREQ_SCANBOOKMARKS, ACONT_SCANNEXT);
      return;
    }
    g_walk = state.selectedProject->child;
    PostMessageA(frame, WM_COMMAND, MAKEWPARAM(kWakeCommand, ACONT_CONVERTNEXT), 0);
    return;
  }
  if (continuation == ACONT_CONVERTNEXT) {
    if (g_walk) {
      LogLine(frame, IDS_PROJECT_CONVERTING, NameOf(g_walk).c_str());
      AskWord(state, AREQ_CONVERTDOCUMENT, ACONT_CONVERTNEXT);
      return;
    }
    Build(frame, state);
  }
}

void GoOn(HWND frame, AuthorState& state) {
  UnlockProject(state, state.selectedProject);
  LeadToFinish(frame, state, 3105, IDS_PROJECT_FINISH_VIEW, NameOf(state.selectedProject), IDD_PROJECT_BUILD,
               IDS_STEP_PROJECT_DONE);
}

void Back(HWND frame, AuthorState&) { ShowAuthorPage(frame, IDD_PROJECT_OPTIONS); }

// A wizard cancelled while Word worked for the build leaves no log file
// open.
void Close(HWND frame, AuthorState& state) {
  // The page is going: there is no pane left to say a failure in.
  if (!state.buildRunning) (void)EndBuildLogFile();
  if (TheBuildLog().window == frame) TheBuildLog().window = nullptr;
}

// The log lines of the running build.
INT_PTR LogMessage(HWND frame, AuthorState&, UINT message, WPARAM, LPARAM lParam) {
  if (message != kBuildLogMessage) return FALSE;
  AppendLog(frame, reinterpret_cast<const char*>(lParam));
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK BuildPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {
      .open = Open, .close = Close, .next = GoOn, .back = Back, .wake = Continue, .other = LogMessage};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author

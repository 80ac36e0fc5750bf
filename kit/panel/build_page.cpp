// The Build page (dialog 1314): a toolbar over the message list, and the
// build that runs from it. Every step that needs Word is a request the
// template macros fetch; when Word has done it, the kit posts the next
// step to this page, so nothing here waits and Word keeps running.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/text/text_encoding.h"
#include "common/dialogs/window_text.h"
#include "common/controls/error_list.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/message_box.h"
#include "common/files/buffered_file.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "common/text/text_format.h"
#include "winlib/project_folder.h"
#include "kit/pages/kit_folders.h"
#include "kit/records/field_records.h"
#include "kit/kit_call.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/pages/tree_pages.h"
#include "kit/word/word_bridge.h"
#include "kit/word/zep_command.h"
#include "kit/project/kit_options.h"
#include "kit/panel/build_conversion.h"
#include "kit/panel/panel_windows.h"
#include "kit/word/macro_requests.h"
#include "kit/records/command_records.h"
#include "common/win/handles.h"

namespace kit {

namespace {

constexpr int kToolbarHeight = 25;
constexpr int kJumpTextBytes = 512;

const PanelButton kBuildToolbar[] = {
    {2, CMD_OPEN_PROJECT, TBSTATE_ENABLED, BTNS_BUTTON},
    {3, CMD_SAVE_PROJECT, TBSTATE_ENABLED, BTNS_BUTTON},
    {0, 0, 0, BTNS_SEP},
    {18, CMD_BUILD, TBSTATE_ENABLED, BTNS_DROPDOWN},
    {19, CMD_VIEW_OUTPUT, TBSTATE_ENABLED, BTNS_BUTTON},
    {20, CMD_PUBLISH, TBSTATE_ENABLED, BTNS_BUTTON},
    {-1, 0, 0, 0},
};

// Looked up afresh at each call and null while the page does not exist, so callers test the result
// before they use it.
HWND MessageList(KitContext& context) { return context.buildPage.page ? GetDlgItem(context.buildPage.page, IDC_BUILD_MESSAGES) : nullptr; }

void Report(int level, UINT id, const char* a1 = nullptr) {
  const std::string format = PanelText(id);
  ReportMessage(level, nullptr, format.c_str(), a1, nullptr, nullptr);
}

// A project's file named relative to another project's folder.
std::string ResolveBeside(const char* base, const char* path) {
  if (!path || !*path) return "";
  if (strchr(path, ':') || (path[0] == '\\' && path[1] == '\\')) return path;
  return FolderOfPath(base) + path;
}

// True only for a file: a folder of that name does not count, nor does a path whose attributes
// cannot be read.
bool Exists(const std::string& path) {
  const DWORD attributes = tsl::FileAttributesOf(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Null when no project is open, when it has no document list or when the list is empty, so the
// loops that start here simply do nothing.
RecordNode* FirstDocument(const KitContext& context) {
  ZepProjectData* project = OpenProjectData(context);
  return project && project->documents ? project->documents->child : nullptr;
}

int CountDocuments(const KitContext& context) {
  int count = 0;
  for (RecordNode* document = FirstDocument(context); document; document = document->next) ++count;
  return count;
}

// Steps are posted, not called, so each one returns to the message loop before the next begins.
// Once the page is destroyed its handle is null and a step still to come is dropped.
void Post(KitContext& context, UINT message, WPARAM wParam = 0) {
  if (context.buildPage.page) PostMessageA(context.buildPage.page, message, wParam, 0);
}

// Word closes the open project's documents, then the page gets `next`.
void StartDocumentWalk(KitContext& context, HWND continuation, UINT next) {
  // The continuation and the first document are stored before the request goes out, since the
  // macros' answers depend on them. The panel stays disabled from here on: the chain of steps that
  // `next` starts has to enable it again, on its failing paths too.
  context.macroRequests.continuationWindow = continuation;
  context.macroRequests.continuationMessage = next;
  context.commandRecords.currentDocument = FirstDocument(context);
  EnablePanel(context, false);
  JournalHook(context, MACRO_BUILDDOCUMENT, 0, "");
}

// ---- The progress window ----

}  // namespace

INT_PTR CALLBACK DoProgressMsgs(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(window, GWL_EXSTYLE, GetWindowLongPtrA(window, GWL_EXSTYLE) | WS_EX_TOPMOST);
      CenterWindow(window);
      SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      HWND animation = GetDlgItem(window, IDC_PROGRESS_ANIMATION);
      // lParam is the animation's resource id, handed over by CreateProgressWindow. The resource
      // is looked for first, so a module without it shows the window with no animation.
      if (animation && FindResourceA(g_instance, MAKEINTRESOURCEA(lParam), "AVI")) {
        SendMessageA(animation, ACM_OPENA, reinterpret_cast<WPARAM>(g_instance), lParam);
        // The -1 repeats the clip without end, and the range runs from frame 0 to the last frame.
        SendMessageA(animation, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, -1));
      }
      tsl::SetItemTextUtf8(window, IDC_PROGRESS_PROJECT, NameAndExtension(Kit().buildPage.progressProject.c_str()));
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == IDC_PROGRESS_ANIMATION) {
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<INT_PTR>(GetStockObject(HOLLOW_BRUSH));
      }
      return FALSE;
    default:
      return FALSE;
  }
}

namespace {

void CreateProgressWindow(KitContext& context, HWND owner, int dialogId) {
  // A progress window left from an earlier build is destroyed first, so the context holds no more
  // than one. IsWindow is asked because Windows destroys an owned window along with its owner,
  // which leaves the stored handle stale.
  if (context.buildPage.progress && IsWindow(context.buildPage.progress)) DestroyWindow(context.buildPage.progress);
  context.buildPage.progress = CreateModelessDialog(g_instance, MAKEINTRESOURCEA(dialogId), owner, AsKitCall<DoProgressMsgs>,
                                                    IDR_BUILD_AVI);
  // Shown without being activated, so the keyboard focus stays where the user is working.
  if (context.buildPage.progress) ShowWindow(context.buildPage.progress, SW_SHOWNOACTIVATE);
}

void DestroyProgressWindow(KitContext& context) {
  if (context.buildPage.progress && IsWindow(context.buildPage.progress)) DestroyWindow(context.buildPage.progress);
  // Cleared in every case: the steps test this handle to decide whether there is progress to show.
  context.buildPage.progress = nullptr;
}

// Runs for each project of the build, since every queued project has its own name and number of
// documents. The counters are set even when there is no window, because ConvertNextDocument goes
// on counting with them.
void ResetProgress(KitContext& context) {
  context.buildPage.progressProject = OpenProjectPath(context);
  context.buildPage.documentIndex = 0;
  context.buildPage.documentTotal = CountDocuments(context);
  if (!context.buildPage.progress) return;
  SendDlgItemMessageA(context.buildPage.progress, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, context.buildPage.documentTotal);
  SendDlgItemMessageA(context.buildPage.progress, IDC_PROGRESS_BAR, PBM_SETPOS, 0, 0);
  tsl::SetItemTextUtf8(context.buildPage.progress, IDC_PROGRESS_PROJECT, NameAndExtension(context.buildPage.progressProject.c_str()));
}

// ---- The steps ----

// "[ Building "<project>" ]" and "Closing documents ...".
void ReportProjectStart(const char* path) {
  Report(REPORT_PLAIN, IDS_BUILDING_PROJECT, path);
  Report(REPORT_PLAIN, IDS_CLOSING_DOCUMENTS);
}

// Decides which projects are built and sets the chain of steps going. The queue stays empty when
// only the open project is to be built. Otherwise it holds the slaves in list order and then the
// open project itself, so that the master is built last and is the project left open at the end.
void OnStart(KitContext& context, HWND page) {
  SetBuildErrorFlag(context, 0);
  context.buildPage.queue.clear();
  ZepProjectData* project = OpenProjectData(context);
  RecordNode* masterSlave = project ? project->masterSlave : nullptr;
  // The question is asked only for a record that has children and an empty href.
  if (masterSlave && !RecordData<ZepMasterSlaveData>(masterSlave)->href[0] && masterSlave->child) {
    const INT_PTR answer = RunModalDialog(g_instance, MAKEINTRESOURCEA(IDD_BUILD_SLAVES), context.panelWindows.panel,
                                          DoQuestionMsgs, 0);
    // Cancelling, or a dialog that could not be run (0 or -1), ends the build before the messages
    // are cleared or the panel disabled, so there is nothing to undo but the flag. Any answer
    // other than Yes goes on with the open project alone.
    if (answer == IDCANCEL || answer <= 0) {
      SetBuildErrorFlag(context, 1);
      return;
    }
    if (answer == IDYES) {
      for (RecordNode* slave = masterSlave->child; slave; slave = slave->next) {
        if (slave->type != REC_ZEP_SLAVEFILE) continue;
        const std::string path = ResolveBeside(OpenProjectPath(context), RecordData<ZepSlaveFileData>(slave)->href);
        // A slave whose file is missing is left out without a message.
        if (Exists(path)) context.buildPage.queue.push_back(path);
      }
      // With no slave found the queue stays empty, and the open project is built without being
      // closed and read again.
      if (!context.buildPage.queue.empty()) context.buildPage.queue.push_back(OpenProjectPath(context));
    }
  }
  ClearBuildMessages(context);
  // Set before the window is created, because DoProgressMsgs reads the name while it handles
  // WM_INITDIALOG.
  context.buildPage.progressProject = OpenProjectPath(context);
  CreateProgressWindow(context, context.panelWindows.panel, IDD_BUILD_PROGRESS);
  ResetProgress(context);
  EnablePanel(context, false);
  context.buildConversion.building = 1;
  ResetBuildCounters(context);
  Post(context, BUILDM_NEXTPROJECT);
  (void)page;
}

// Starts one project of the build. With an empty queue the project already open is the one to
// build, and the 0 tells OnPrepare that its documents are still open in Word. Otherwise the
// documents of the open project are closed first, and BUILDM_LOADPROJECT then puts the queue's
// first project in its place.
void OnNextProject(KitContext& context, HWND page) {
  if (context.buildPage.queue.empty()) {
    Post(context, BUILDM_PREPARE, 0);
    return;
  }
  ReportProjectStart(context.buildPage.queue.front().c_str());
  StartDocumentWalk(context, page, BUILDM_LOADPROJECT);
}

// Takes the project's lock; one that cannot be written is said among the
// build's messages, and the build goes on without it.
void TakeLockWhileBuilding(const std::string& path) {
  std::string why;
  if (WriteUserLockFile(path.c_str(), &why)) return;
  const std::string what = "\"" + UserLockPath(path.c_str()) + "\" (" + why + ")";
  ReportMessage(REPORT_WARNING, nullptr, PanelText(IDS_LOCK_NOT_WRITTEN).c_str(), what.c_str(), nullptr, nullptr);
}

// Reads the project at path in place of the open one. A file that cannot
// be read leaves the open project open, and its lock is taken again.
bool SwitchToProject(KitContext& context, const std::string& path, std::string* refusal = nullptr) {
  const std::string previous = OpenProjectPath(context);
  const bool hadFile = !context.untitled && !previous.empty();
  // The old lock goes before the new one is taken. In the other order, switching to the path that
  // is already open would delete the lock just written. An untitled project has no file and so no
  // lock to remove or restore.
  if (hadFile) DeleteUserLockFile(previous.c_str());
  if (ReadZepProjectFile(context, nullptr, path.c_str(), &context.project, 0, refusal) != 1) {
    if (hadFile) TakeLockWhileBuilding(previous);
    return false;
  }
  // The project counts as current only after it was read in full. Unsaved changes of the previous
  // project are not stored here, which is why OnMessageChosen saves before it asks for a switch.
  MakeProjectCurrent(context, path.c_str());
  UpdatePanelCaption(context);
  TakeLockWhileBuilding(path);
  context.untitled = 0;
  context.modified = 0;
  return true;
}

void OnLoadProject(KitContext& context) {
  if (context.buildPage.queue.empty()) {
    Post(context, BUILDM_PREPARE, 0);
    return;
  }
  // A copy, since the erase below would leave a reference to the front element dangling. The entry
  // leaves the queue only once its project is open.
  const std::string path = context.buildPage.queue.front();
  if (SwitchToProject(context, path)) {
    context.buildPage.queue.erase(context.buildPage.queue.begin());
    // The 1 says that the documents were closed already, by the walk that led to this step, so
    // OnPrepare does not close them again.
    Post(context, BUILDM_PREPARE, 1);
    return;
  }
  // Named whole: slaves of one master may share a name in other folders.
  const std::string format = PanelText(IDS_CANT_READ_QUEUED);
  ReportMessage(REPORT_ERROR, nullptr, format.c_str(), path.c_str(), nullptr, nullptr);
  // With the flag set OnBuild skips the building itself and goes straight to its ending, where
  // Finish enables the panel and removes the progress window.
  SetBuildErrorFlag(context, 1);
  Post(context, BUILDM_BUILD);
}

// Both ways into a project meet here. For a queued one only the counters are reset and the
// conversion follows at once. For the project that was open from the start the documents are
// closed first, and the conversion is the message that walk ends with.
void OnPrepare(KitContext& context, HWND page, WPARAM alreadyClosed) {
  ResetProgress(context);
  if (alreadyClosed) {
    Post(context, BUILDM_CONVERT);
    return;
  }
  ReportProjectStart(OpenProjectPath(context));
  StartDocumentWalk(context, page, BUILDM_CONVERT);
}

void OnConvert(KitContext& context) {
  Report(REPORT_PLAIN, IDS_CONVERTING_DOCUMENTS);
  // The progress window stays over Word while the documents change.
  HWND frame = context.panelWindows.panel ? GetParent(context.panelWindows.panel) : nullptr;
  // The panel's parent is its frame, and the frame's parent is taken for Word's window. As the new
  // owner, Word keeps the progress window above itself.
  HWND word = frame ? GetParent(frame) : nullptr;
  if (context.buildPage.progress && word) SetWindowLongPtrA(context.buildPage.progress, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(word));
  context.buildConversion.building = 0;
  // The walk that closed the documents used this same position, so it goes back to the first
  // document before ConvertNextDocument starts to move it on.
  context.commandRecords.currentDocument = FirstDocument(context);
  ModuleEntry* module = ProjectOutputModule(context.project);
  if (!module) {
    // Without an engine there is no page format to convert to. OnBuild finds the same engine
    // missing and reports it.
    Post(context, BUILDM_BUILD);
    return;
  }
  // These values stand if the engine leaves them untouched: format 8 with ".htm", the pair that
  // OnBuild passes to the internal builder. The last byte is set to 0 after the call, so an engine
  // that fills all eight bytes still leaves a terminated string of at most seven characters.
  int32_t format = 8;
  char extension[8] = ".htm";
  module->proc(0, EXTM_GETSAVEFORMAT, reinterpret_cast<WPARAM>(&format), reinterpret_cast<LPARAM>(extension));
  extension[sizeof(extension) - 1] = 0;
  context.buildConversion.saveFormat = format;
  lstrcpynA(context.buildConversion.pageExtension, extension, sizeof(context.buildConversion.pageExtension));
  JournalHook(context, MACRO_CONVERTTOHTML, 0, "");
}

// The one ending of a build that got past its start, failed or not. It must undo what OnStart set
// up: the disabled panel, the progress window, the building flag and any projects still queued,
// which would otherwise be taken up by a later step.
void Finish(KitContext& context) {
  context.buildPage.queue.clear();
  MessageBeep(MB_OK);
  context.buildConversion.building = 0;
  const BuildCounts counts = CurrentBuildCounts(context);
  if (counts.errors) {
    Report(REPORT_PLAIN, IDS_BUILD_FAILED);
  } else {
    const std::string warnings = std::to_string(counts.warnings), infos = std::to_string(counts.infos);
    const std::string format = PanelText(IDS_BUILD_COUNTS);
    ReportMessage(REPORT_PLAIN, nullptr, format.c_str(), warnings.c_str(), infos.c_str(), nullptr);
    Report(REPORT_PLAIN, IDS_BUILD_COMPLETED, NameAndExtension(OpenProjectPath(context)));
  }
  EnablePanel(context, true);
  DestroyProgressWindow(context);
  FillProjectTree(context);
  if (HWND list = MessageList(context)) SetFocus(list);
}

// An engine that takes pages of another format builds by itself, and says
// by its answer whether it did: an engine that did not, or whose output is
// not there afterwards, made a build that failed, whatever else it said.
void BuildThroughEngine(KitContext& context, ModuleEntry* module, const char* name, const std::string& path) {
  // The count before the call shows whether the engine reported an error itself. With 2 errors
  // before and 2 after, the general line is added; with 3 after, the engine's own message is
  // enough.
  const int errorsBefore = CurrentBuildCounts(context).errors;
  const LRESULT built =
      module->proc(0, EXTM_BUILD, reinterpret_cast<WPARAM>(context.project), reinterpret_cast<LPARAM>(path.c_str()));
  if (!built) {
    // An engine that told why needs no second line.
    if (CurrentBuildCounts(context).errors == errorsBefore) Report(REPORT_ERROR, IDS_ENGINE_DID_NOT_BUILD, name);
    return;
  }
  const std::string output = EngineOutputFile(module, context.project, path.c_str());
  if (output.empty() || !Exists(output)) {
    const std::string format = PanelText(IDS_ENGINE_WROTE_NOTHING);
    ReportMessage(REPORT_ERROR, nullptr, format.c_str(), name, output.c_str(), nullptr);
  }
}

// Builds the current project, then goes on to the next queued one or ends the build. The error
// flag skips only the building, never the ending, so every path through here reaches
// BUILDM_NEXTPROJECT or Finish.
void OnBuild(KitContext& context) {
  context.buildConversion.building = 1;
  if (!CurrentBuildCounts(context).errorFlag) {
    if (context.buildPage.progress) {
      const std::string building = PanelText(IDS_BUILDING);
      tsl::SetItemTextUtf8(context.buildPage.progress, IDC_PROGRESS_LABEL, building.c_str());
      tsl::SetWindowTextUtf8(context.buildPage.progress, (building + NameAndExtension(OpenProjectPath(context))).c_str());
    }
    context.buildPage.documentIndex = 0;
    ModuleEntry* module = ProjectOutputModule(context.project);
    if (!module) {
      Report(REPORT_ERROR, IDS_NO_COMPILER);
    } else {
      char name[260] = "";
      module->proc(0, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name));
      name[sizeof(name) - 1] = 0;
      Report(REPORT_PLAIN, IDS_TARGET_SYSTEM, name);
      ZepProjectData* project = OpenProjectData(context);
      // The contexts of the header files are read before either way of building starts, and
      // records of another type in that list are passed over.
      if (project && project->headerFiles) {
        for (RecordNode* file = project->headerFiles->child; file; file = file->next) {
          if (file->type == REC_ZEP_HEADERFILE) ReadHeaderFileContexts(context, file);
        }
      }
      const std::string path = OpenProjectPath(context);
      // Chooses who builds. Format 8, or no extension stored, goes to the internal builder, after
      // which the context header files are written. With any other format, say 17 with ".pdf", the
      // project's engine builds by itself.
      if (context.buildConversion.saveFormat == 8 || !context.buildConversion.pageExtension[0]) {
        if (ModuleEntry* internal = g_table.GetModulePntr(MODULE_MODBASE, 1))
          internal->proc(0, EXTM_BUILD, reinterpret_cast<WPARAM>(context.project), reinterpret_cast<LPARAM>(path.c_str()));
        WriteContextHeaderFiles(context.project, path.c_str());
      } else {
        BuildThroughEngine(context, module, name, path);
      }
    }
  }
  // One error ends the whole run: with three projects queued and an error in the first, the other
  // two are not built. Warnings do not stop it.
  if (CurrentBuildCounts(context).errors == 0 && !context.buildPage.queue.empty()) {
    Post(context, BUILDM_NEXTPROJECT);
    return;
  }
  Finish(context);
}

// ---- The message jump ----

void OnMessageChosen(KitContext& context, HWND page) {
  std::string line;
  if (HWND list = MessageList(context)) line = tsl::WindowTextUtf8(list);
  // Cut to at most 511 bytes, at a character boundary, so no UTF-8 sequence is left half.
  line.resize(tsl::Utf8PrefixLength(line, kJumpTextBytes - 1));
  if (line.empty()) return;
  // Windows allows no bar in a file name, so the first one must be the separator. Without a bar
  // the project is empty, which means the open one.
  const size_t bar = line.find('|');
  context.buildPage.jumpProject = bar == std::string::npos ? "" : line.substr(bar + 1);
  if (bar != std::string::npos) line.resize(bar);
  if (line.size() < static_cast<size_t>(kReferenceChars)) return;
  lstrcpynA(context.buildPage.reference, line.c_str(), sizeof(context.buildPage.reference));
  std::string document = NameAndExtension(line.c_str() + kReferenceChars);
  const size_t dot = document.rfind('.');
  // The extension goes because OnOpenDocument compares bare names: a message about "Guide.htm"
  // then still finds "Guide.doc".
  if (dot != std::string::npos) document.resize(dot);
  context.buildPage.jumpDocument = document;
  if (context.buildPage.jumpProject.empty() || EqualNoCase(context.buildPage.jumpProject, OpenProjectPath(context))) {
    Post(context, BUILDM_OPENDOCUMENT, 0);
    return;
  }
  // A save that fails or is refused ends the jump here, before any document is closed, and leaves
  // the project open and marked modified.
  if (context.modified && !SaveProject(context, page)) return;
  context.modified = 0;
  StartDocumentWalk(context, page, BUILDM_LOADOTHERPROJECT);
}

// Follows the walk that OnMessageChosen started, which left the panel disabled. On success the 1
// lets OnOpenDocument enable it; on failure it is enabled here, before the message box appears.
void OnLoadOtherProject(KitContext& context) {
  std::string refusal;
  if (SwitchToProject(context, context.buildPage.jumpProject, &refusal)) {
    Post(context, BUILDM_OPENDOCUMENT, 1);
    return;
  }
  EnablePanel(context, true);
  // The reader's own words name the whole path and the fault (damaged, cut
  // short, newer, not a project): the author can find the file and knows
  // what to do about it.
  if (refusal.empty()) {
    KitMessageBox(context.panelWindows.panel, IDS_CANT_READ_PROJECT, context.buildPage.jumpProject.c_str(), MB_OK | MB_ICONERROR);
  } else {
    (void)DisplayMessageBox(context.panelWindows.panel, refusal.c_str(), nullptr, MB_OK | MB_ICONERROR);
  }
}

void OnOpenDocument(KitContext& context, WPARAM enable) {
  // Enabled before the search, so the panel does not stay disabled when no document matches.
  if (enable) EnablePanel(context, true);
  RecordNode* found = nullptr;
  // Names are compared without folder, extension or case, and the first match wins: of two
  // documents called "Guide" in different folders, the earlier in the list is opened.
  for (RecordNode* document = FirstDocument(context); document && !found; document = document->next) {
    std::string name = NameAndExtension(RecordData<ZepDocumentData>(document)->href);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    if (EqualNoCase(name, context.buildPage.jumpDocument)) found = document;
  }
  if (!found) return;
  SetFieldText(context, context.buildPage.reference);
  // Remembered so that MessageJumpReference hands the reference out for this document and no
  // other.
  context.buildPage.jumpedDocument = found;
  context.commandRecords.currentField = found;
  context.commandRecords.currentDocument = found;
  if (context.options.autoClose && !context.tutorial) UndockPanel(context, 0);
  MarkKitActiveForWord(context, context.panelWindows.panel);
  JournalHook(context, MACRO_TAKEPATH, WORD_OPEN_DOCUMENT, RecordData<ZepDocumentData>(found)->href);
}

}  // namespace

const char* MessageJumpReference(const KitContext& context, const RecordNode* document) {
  // Compares addresses only and does not read the record. The first test keeps a null document
  // from matching when no jump was made. The text belongs to the context and changes with the next
  // jump.
  return document && document == context.buildPage.jumpedDocument && context.buildPage.reference[0] ? context.buildPage.reference : nullptr;
}

namespace {

// ---- The page ----

void OnInitPage(KitContext& context, HWND page) {
  // Stored first, because MessageList and Post work through this handle.
  context.buildPage.page = page;
  context.buildPage.toolbar = CreateToolbarControl(context, page, CCS_NODIVIDER | CCS_NORESIZE | TBSTYLE_FLAT, IDC_PAGE_TOOLBAR,
                                                   kBuildToolbar);
  context.buildPage.brush.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
  if (HWND list = MessageList(context)) SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(PanelFont(context, 2)), FALSE);
  // OnSizePage measures the page itself and needs no sizes in the message. Being posted, it lays
  // the controls out after the dialog has been set up.
  PostMessageA(page, WM_SIZE, 0, 0);
}

void OnSizePage(KitContext& context, HWND page) {
  RECT client;
  GetClientRect(page, &client);
  HDWP batch = BeginDeferWindowPos(2);
  if (batch && context.buildPage.toolbar)
    batch = DeferWindowPos(batch, context.buildPage.toolbar, nullptr, 0, 0, client.right, kToolbarHeight, SWP_NOZORDER);
  if (batch && MessageList(context))
    batch = DeferWindowPos(batch, MessageList(context), nullptr, 0, kToolbarHeight, client.right,
                           client.bottom - kToolbarHeight, SWP_NOZORDER);
  if (batch) EndDeferWindowPos(batch);
}

void Trace(KitContext& context, UINT message, WPARAM wParam) {
  // Called as each step begins, before it changes anything, with the message and wParam it was
  // started by.
  if (context.buildPage.trace) context.buildPage.trace(message, wParam);
}

}  // namespace

INT_PTR CALLBACK DoBuildPageMsgs(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& context = Kit();
  switch (message) {
    case WM_INITDIALOG:
      OnInitPage(context, page);
      return FALSE;
    case WM_SIZE:
      OnSizePage(context, page);
      return TRUE;
    case WM_NOTIFY:
      // A dialog procedure returns only whether it handled the message, so the result for the
      // toolbar has to be stored in DWLP_MSGRESULT.
      SetWindowLongPtrA(page, DWLP_MSGRESULT,
                        HandleToolbarNotify(context, page, context.buildPage.toolbar, reinterpret_cast<const NMHDR*>(lParam)));
      return TRUE;
    case WM_SYSCOLORCHANGE:
      context.buildPage.brush.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
      return FALSE;
    case WM_CTLCOLORSTATIC:
      // The page keeps ownership of this brush. It is replaced when the system colours change and
      // freed at WM_DESTROY.
      return reinterpret_cast<INT_PTR>(context.buildPage.brush.get());
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_BUILD_MESSAGES && HIWORD(wParam) == ERRORLIST_LINKCLICKED) {
        OnMessageChosen(context, page);
      } else if (HIWORD(wParam) == 0 && context.panelWindows.panel) {
        PostMessageA(context.panelWindows.panel, WM_COMMAND, wParam, lParam);
      }
      return TRUE;
    case PAGEM_ACTIVATED:
      if (HWND list = MessageList(context)) SetFocus(list);
      return TRUE;
    case BUILDM_START:
      Trace(context, message, wParam);
      OnStart(context, page);
      return TRUE;
    case BUILDM_NEXTPROJECT:
      Trace(context, message, wParam);
      OnNextProject(context, page);
      return TRUE;
    case BUILDM_LOADPROJECT:
      Trace(context, message, wParam);
      OnLoadProject(context);
      return TRUE;
    case BUILDM_PREPARE:
      Trace(context, message, wParam);
      OnPrepare(context, page, wParam);
      return TRUE;
    case BUILDM_CONVERT:
      Trace(context, message, wParam);
      OnConvert(context);
      return TRUE;
    case BUILDM_BUILD:
      Trace(context, message, wParam);
      OnBuild(context);
      return TRUE;
    case BUILDM_LOADOTHERPROJECT:
      Trace(context, message, wParam);
      OnLoadOtherProject(context);
      return TRUE;
    case BUILDM_OPENDOCUMENT:
      Trace(context, message, wParam);
      OnOpenDocument(context, wParam);
      return TRUE;
    case WM_DESTROY:
      DestroyProgressWindow(context);
      context.buildPage.brush.reset();
      if (context.buildPage.toolbar) DestroyWindow(context.buildPage.toolbar);
      context.buildPage.toolbar = nullptr;
      // Cleared last, since from here on MessageList gives null and Post drops its messages.
      context.buildPage.page = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

void ClearBuildMessages(KitContext& context) {
  if (HWND list = MessageList(context)) SendMessageW(list, WM_SETTEXT, 0, 0);
}

void SetBuildStepTrace(KitContext& context, BuildStepTrace trace) { context.buildPage.trace = trace; }

// Null when the record is no project, when it names no compilers or when the module table is not
// there. Callers treat each of these as a project without an engine.
ModuleEntry* ProjectOutputModule(RecordNode* project) {
  if (!project || project->type != REC_ZEP_PROJECT || !g_table.GetModulePntr) return nullptr;
  RecordNode* compilers = RecordData<ZepProjectData>(project)->compilers;
  if (!compilers) return nullptr;
  const auto* data = RecordData<ZepCompilersData>(compilers);
  return g_table.GetModulePntr(data->module, data->item);
}

// Each call hands out at most one document. It skips those that are missing or whose page is up to
// date, stores the next one for Word and returns WORD_SAVE_AS_PAGE. At the end of the list, or
// once the error flag is set, it returns 0 and posts BUILDM_BUILD.
int ConvertNextDocument(KitContext& context) {
  if (context.buildPage.progress) SetWindowPos(context.buildPage.progress, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  int result = 0;
  const char* extension = context.buildConversion.pageExtension[0] ? context.buildConversion.pageExtension : ".htm";
  while (!result && !CurrentBuildCounts(context).errorFlag) {
    RecordNode* document = context.commandRecords.currentDocument;
    if (!document) break;
    // Moved on before the document is handled, so the next call continues behind it even though
    // this one returns early.
    context.commandRecords.currentDocument = document->next;
    const char* path = RecordData<ZepDocumentData>(document)->href;
    if (context.buildPage.progress) {
      // The bar shows the documents already dealt with, while the text counts the current one: for
      // the first of 5 the bar stands at 0 and the text has 1 and 5.
      SendDlgItemMessageA(context.buildPage.progress, IDC_PROGRESS_BAR, PBM_SETPOS, context.buildPage.documentIndex, 0);
      const std::string line = std::string(NameAndExtension(path)) + PanelText(IDS_FROM) +
                               NameAndExtension(context.buildPage.progressProject.c_str());
      tsl::SetItemTextUtf8(context.buildPage.progress, IDC_PROGRESS_PROJECT, line.c_str());
    }
    ++context.buildPage.documentIndex;
    if (context.buildPage.progress) {
      const std::string count = std::to_string(context.buildPage.documentIndex) + PanelText(IDS_OF) +
                                std::to_string(context.buildPage.documentTotal);
      tsl::SetItemTextUtf8(context.buildPage.progress, IDC_PROGRESS_COUNT, count.c_str());
    }
    // Lets the progress window repaint while a long run of documents is being skipped.
    PumpMessages(nullptr);
    std::string page = path;
    const size_t dot = page.rfind('.');
    // A dot counts only in the file's own name. "C:\Docs\Guide.doc" becomes "C:\Docs\Guide.htm",
    // but for "C:\v1.2\Guide" the last dot is in a folder, so the extension is added to the whole
    // path.
    if (dot != std::string::npos && page.find('\\', dot) == std::string::npos) page.resize(dot);
    page += extension;
    if (Exists(path) && IsFileOutOfDate(path, page.c_str())) {
      Report(REPORT_PLAIN, IDS_CONVERTING_DOCUMENT, NameAndExtension(path));
      // Asked again because messages were handled since the loop tested the flag.
      if (!CurrentBuildCounts(context).errorFlag) {
        SetCommandOutput(context, path);
        context.macroRequests.nextResult = WORD_SAVE_AS_PAGE;
        result = WORD_SAVE_AS_PAGE;
      }
    }
  }
  if (!result) Post(context, BUILDM_BUILD);
  return result;
}

std::string TestPagePath(const KitContext& context) {
  const std::string folder = FolderOfPath(OpenProjectPath(context)) + "_test_page";
  const std::string page = folder + "\\_test_page.htm";
  // The page is the test build's document: cut, its path would name
  // another file, which Word would save and the build convert.
  if (page.size() >= sizeof(ZepDocumentData::href)) {
    const std::string what = "\"" + page + "\" (" + tsl::SystemErrorText(ERROR_FILENAME_EXCED_RANGE) + ")";
    KitMessageBox(nullptr, IDS_CANT_CREATE, what.c_str(), MB_OK | MB_ICONERROR);
    return "";
  }
  return MakeKitFolder(nullptr, folder) ? page : "";
}

// Builds a single topic by lending the open project a reduced shape: lists, output folder and the
// topic's document are swapped, the internal builder runs, and all of them are put back. From the
// first swap to the end there must be no early return, or the project would lose its records.
void BuildTestPage(KitContext& context, const char* input) {
  ZepProjectData* project = OpenProjectData(context);
  // The input is "TOP" and the topic's id; anything shorter names none.
  if (!project || !input || lstrlenA(input) <= 3 || !project->topics) return;
  // The id is hexadecimal: "TOP1F" gives 31. An id that no topic has ends the call before anything
  // is changed.
  const int32_t id = static_cast<int32_t>(TextToNumber(input + 3, 16));
  RecordNode* topic = FindFieldRecordById(context, REC_ZEP_TOPIC, id);
  if (!topic) return;
  project->previewTopic = topic;
  int topics = 0;
  struct Counter {
    static int TSL_API Visit(RecordNode* record, LPARAM count, LPARAM) {
      if (record->type == REC_ZEP_TOPIC || record->type == REC_ZEP_TOPICTAB) ++*reinterpret_cast<int*>(count);
      return 1;
    }
  };
  g_table.EnumLinkedList(project->topics->child, Counter::Visit, reinterpret_cast<LPARAM>(&topics), 0);
  context.buildPage.documentIndex = topics;
  context.buildPage.documentTotal = 0;
  context.buildPage.progressProject = OpenProjectPath(context);
  CreateProgressWindow(context, GetActiveWindow(), IDD_BUILD_PROGRESS);
  EnablePanel(context, false);
  PumpMessages(nullptr);

  // Only the topic's page is built: the slaves, header files and other
  // documents stay out of this build and come back afterwards.
  auto* masterData = project->masterSlave ? RecordData<ZepMasterSlaveData>(project->masterSlave) : nullptr;
  RecordNode* slaves = project->masterSlave ? project->masterSlave->child : nullptr;
  RecordNode* headers = project->headerFiles ? project->headerFiles->child : nullptr;
  RecordNode* documents = project->documents ? project->documents->child : nullptr;
  // The records are only unhooked, not deleted. Until the end these local pointers are the only
  // hold on them.
  if (project->masterSlave) project->masterSlave->child = nullptr;
  if (project->headerFiles) project->headerFiles->child = nullptr;
  if (project->documents) project->documents->child = nullptr;
  std::string master;
  if (masterData) {
    // Copied, not pointed to, because the field itself is emptied on the next line.
    master = masterData->href;
    masterData->href[0] = 0;
  }
  auto* compilers = project->compilers ? RecordData<ZepCompilersData>(project->compilers) : nullptr;
  const std::string outputFolder = compilers ? compilers->src : "";
  auto* topicData = RecordData<ZepTopicData>(topic);
  RecordNode* topicDocument = topicData->document;

  RecordNode* testDocument = NewKitRecord(context, REC_ZEP_DOCUMENT);
  // Without its folder the test page has nowhere to go (the author was
  // told why): nothing is built.
  bool placed = true;
  if (testDocument && project->documents) {
    const std::string page = TestPagePath(context);
    ZepDocumentData* data = RecordData<ZepDocumentData>(testDocument);
    placed = !page.empty() && tsl::StoreIfFits(page, data->href, sizeof(data->href));
    // Appended even when its path could not be stored, so that the list holds the record and the
    // clean-up below removes it.
    AppendChild(project->documents, testDocument);
    topicData->document = testDocument;
  }
  const std::string folder = FolderOfPath(OpenProjectPath(context));
  if (compilers) SetField(compilers->src, sizeof(compilers->src), (folder + "_test_page\\Output files").c_str());
  const std::string buildPath = folder + "_test_page\\_test_page.zep";
  SetBuildErrorFlag(context, 0);
  // Quiet reporting covers the build alone and must be turned off again below, or later reports
  // would be affected too.
  SetQuietReports(context, true);
  context.buildConversion.building = 1;
  if (ModuleEntry* internal = placed ? g_table.GetModulePntr(MODULE_MODBASE, 1) : nullptr)
    internal->proc(0, EXTM_BUILD, reinterpret_cast<WPARAM>(context.project), reinterpret_cast<LPARAM>(buildPath.c_str()));
  context.buildConversion.building = 0;
  EnablePanel(context, true);
  DestroyProgressWindow(context);
  SetQuietReports(context, false);
  PumpMessages(nullptr);
  // Runs while the project still has its reduced shape, so the topic still points to the test
  // document and the output folder is the test one.
  if (placed) TestContextString(context, context.panelWindows.panel, KitProjectTree(context), topic, context.project, buildPath.c_str(), false);

  if (project->masterSlave) {
    // Whatever the list holds now belongs to the test build. It is deleted before the saved
    // records return; the other way round, the project's own records would be deleted.
    g_table.DeleteAllFromLinkedList(&project->masterSlave->child);
    project->masterSlave->child = slaves;
  }
  if (project->headerFiles) {
    g_table.DeleteAllFromLinkedList(&project->headerFiles->child);
    project->headerFiles->child = headers;
  }
  if (project->documents) {
    g_table.DeleteAllFromLinkedList(&project->documents->child);
    project->documents->child = documents;
  }
  if (masterData) SetField(masterData->href, sizeof(masterData->href), master.c_str());
  if (compilers) SetField(compilers->src, sizeof(compilers->src), outputFolder.c_str());
  topicData->document = topicDocument;
  project->previewTopic = nullptr;
}

}  // namespace kit

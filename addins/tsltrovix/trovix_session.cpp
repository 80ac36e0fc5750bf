/*
 * Brings up and takes down what a wizard or support request needs: modbase bound to the state's
 * callback table, record handlers, control classes, images and accelerators. StartTrovixSession
 * must succeed before project summaries are read, and EndTrovixSession undoes it; a non-null
 * state.modbase marks a running session. In between, modbase and the plug-ins reach this host
 * through the functions InstallHostCallbacks puts in the table. The remaining code opens files
 * through the shell, finds the module that accepts an input file, and collects a project's engine
 * and contents names for the helpdesk program.
 */
#include "addins/tsltrovix/trovix_session.h"

#include <commctrl.h>

#include <string>

#include "addins/tsltrovix/build_document.h"
#include "addins/tsltrovix/build_page.h"
#include "addins/tsltrovix/document_paths.h"
#include "addins/tsltrovix/layout_preview.h"
#include "addins/tsltrovix/small_dialogs.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "common/settings/program_folder.h"
#include "common/controls/bitmap_view.h"
#include "common/controls/color16.h"
#include "common/controls/color_controls.h"
#include "common/controls/control_class.h"
#include "common/controls/dropdown.h"
#include "common/controls/edit_fields.h"
#include "common/controls/help_pane.h"
#include "common/controls/property_grid.h"
#include "common/controls/splitter_bar.h"
#include "common/controls/wizard_chart.h"
#include "common/dialogs/message_box.h"
#include "common/files/utf8_files.h"
#include "common/imaging/image_files.h"
#include "common/settings/modbase_binding.h"
#include "common/settings/module_version.h"
#include "common/settings/runtime_files.h"
#include "common/settings/settings.h"
#include "common/text/text_format.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/report_line.h"
#include "winlib/record_tree.h"
#include "winlib/splash_window.h"
#include "interfaces/layout_messages.h"

namespace trovix {

namespace {

constexpr char kTrovixDialogClass[] = "DD_TROVIXDIALOG";
constexpr DWORD kSplashMs = 4000;

// Stands in for services of the table that this host does not offer: Stub("SetHelpId") shows
// "SetHelpId called in builder" as an error.
int Stub(const char* service) {
  const std::string text = std::string(service) + " called in builder";
  return DisplayMessageBox(nullptr, text.c_str(), nullptr, MB_OK | MB_ICONERROR);
}

INT_PTR TSL_API ShowGenericPropertiesSlot(RecordNode* record, LPCSTR title) {
  return ShowTrovixProperties(record, title);
}
void TSL_API GetDefaultOutputDirectoryStub(char*) { Stub("GetDefaultOutputDirectory"); }
// The page is notified first, named as its own sender, and the preview redraws second, so what the
// page changes in answer is there to be drawn. SendMessage finishes each step before the next.
// Without a preview window the answer is 0.
LRESULT TSL_API UpdateFrameWindowSlot(HWND page) {
  if (page) {
    NMHDR apply = {page, static_cast<UINT_PTR>(GetDlgCtrlID(page)), static_cast<UINT>(-202)};
    SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&apply));
  }
  HWND preview = State().preview;
  return preview && IsWindow(preview) ? SendMessageA(preview, LAYOUTWM_REDRAW, 0, 0) : 0;
}
void TSL_API UpdateTocWindowStub() { Stub("UpdateTocWindow"); }
void TSL_API SetHelpIdStub(int) { Stub("SetHelpId"); }
int TSL_API IsTocEditorHostNo() { return 0; }
// The buffer must hold 128 characters, the size passed on below. Answers the text's length, or 0
// for a null buffer.
int TSL_API GetTrovixVersionText(char* text) {
  if (!text) return 0;
  ReadGeneratorText(Instance(), text, 128);
  return lstrlenA(text);
}

// False when one of the library's control classes could not be registered
// (UnregisteredControlClass names it); every class is tried.
[[nodiscard]] bool RegisterClasses(HINSTANCE instance) {
  // As arguments of one call, all the registrations run even after one fails; a chain of && would
  // stop at the first failure.
  const bool all = AllClassesRegistered(RegisterFileClass(instance, FALSE),
                                        RegisterColorDlgClass(instance, FALSE),
                                        RegisterColor16Class(instance, FALSE),
                                        RegisterColor256Class(instance, FALSE),
                                        RegisterPureClass(instance, FALSE),
                                        RegisterEditSpinClass(instance),
                                        RegisterBitmapClass(instance),
                                        RegisterComboExClass(instance, FALSE),
                                        RegisterBarClasses(instance, FALSE),
                                        RegisterPropertyClass(instance),
                                        RegisterHelpClass(instance, FALSE),
                                        RegisterWizardClass(instance),
                                        RegisterLayoutClass(instance),
                                        winlib::RegisterSplashClass(instance),
                                        RegisterDialogClassCopy(instance, kTrovixDialogClass,
                                                                LoadIconA(instance, MAKEINTRESOURCEA(IDI_TROVIX)), nullptr));
  return all;
}

// Goes through the classes in the reverse order of RegisterClasses. Windows does not drop a DLL's
// classes when the DLL unloads, so a class added there needs its line here too.
void UnregisterClasses(HINSTANCE instance) {
  UnregisterClassA(kTrovixDialogClass, instance);
  winlib::UnregisterSplashClass(instance);
  UnregisterLayoutClass(instance);
  UnregisterWizardClass(instance);
  UnregisterHelpClass(instance);
  UnregisterPropertyClass(instance);
  UnregisterBarClasses(instance);
  UnregisterComboExClass(instance);
  UnregisterBitmapClass(instance);
  UnregisterEditSpinClass(instance);
  UnregisterPureClass(instance);
  UnregisterColor256Class(instance);
  UnregisterColor16Class(instance);
  UnregisterColorDlgClass(instance);
  UnregisterFileClass(instance);
}

void ShowSplash() {
  // The create parameter carries the bitmap's resource number itself, not a pointer to anything.
  HWND splash = CreateWindowExW(WS_EX_TOPMOST, L"" DD_SPLASH_CLASS, L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                nullptr, Instance(), reinterpret_cast<LPVOID>(static_cast<INT_PTR>(IDB_TROVIX_SPLASH)));
  const DWORD start = GetTickCount();
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
  // it gives 0x200, or 512 ms. Comparing against start + kSplashMs would fail there.
  while (GetTickCount() - start < kSplashMs) {
    // Pumping lets the splash paint while this thread waits; the short sleep keeps the loop from
    // using a whole processor.
    PumpMessages(nullptr);
    Sleep(20);
  }
  // Messages pumped above may have destroyed the window already, hence the second test.
  if (splash && IsWindow(splash)) DestroyWindow(splash);
}

}  // namespace

// Follows only the next links, so it searches one level of a list; null for an empty list or when
// no record matches.
RecordNode* FirstOfType(RecordNode* first, int16_t type) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == type) return record;
  }
  return nullptr;
}

// The type's handler makes the record, in answer to RECM_CREATE sent without a record. The answer
// is null when the table has no lookup, as outside a session, or when the handler is missing or
// has no pageProc.
RecordNode* CreateProjectRecord(CallbackTable& table, int16_t type, WPARAM wParam, RecordNode* parent) {
  RecordHandler* handler = table.GetRecordHandlerPntr ? table.GetRecordHandlerPntr(type) : nullptr;
  if (!handler || !handler->pageProc) return nullptr;
  return reinterpret_cast<RecordNode*>(
      SendRecordMessage(handler, nullptr, RECM_CREATE, wParam, reinterpret_cast<LPARAM>(parent)));
}

// modbase is set as soon as the binding succeeds and cleared near the end of EndTrovixSession, so
// this is already true while modules load and still true while they unload.
bool SessionRunning() { return State().modbase != nullptr; }

// Has to run after BindModbase, so that these entries replace whatever the binding left in the
// slots, and before LoadExternalModules, so that modules find them in place.
void InstallHostCallbacks(CallbackTable& table) {
  table.ShowGenericProperties = ShowGenericPropertiesSlot;
  table.SwitchProperties = SwitchTrovixProperties;
  table.GetDefaultOutputDirectory = GetDefaultOutputDirectoryStub;
  table.UpdateFrameWindow = UpdateFrameWindowSlot;
  table.UpdateTocWindow = UpdateTocWindowStub;
  table.SetDirtyFlag = SetTrovixDirtyFlag;
  table.SetHelpId = SetHelpIdStub;
  table.ShowProgress = ShowBuildProgress;
  table.IsTocEditorHost = IsTocEditorHostNo;
  table.ReportMessage = BuildLogMessage;
  table.GetVersionText = GetTrovixVersionText;
}

// The state's flag is set whether or not a preview is open, so a change is remembered without one.
void TSL_API SetTrovixDirtyFlag() {
  MarkLayoutPreviewModified(State().preview);
  State().modified = true;
}

// Answers 1 for a new session and for one already running, so a caller that must end only its own
// session asks SessionRunning first, as SupportCommand does. On 0 the table is empty again and
// there is nothing to end.
int StartTrovixSession() {
  TrovixState& state = State();
  // A wizard's session serves a support request too: a second one would
  // tear down the wizard's modbase, handlers and classes when it ends.
  if (state.modbase) return 1;
  state.table = CallbackTable{};
  HMODULE modbase = nullptr;
  // The session's table is the state's, which lives as long as the
  // process; a host bound before the session (TslZep, for the whole Word
  // session) gets modbase and the plug-ins back when the session ends.
  const tsl::ModbaseBinding bound = tsl::BindModbase(Instance(), &state.table, &modbase);
  if (bound != tsl::ModbaseBinding::kBound) {
    state.table = CallbackTable{};
    // A problem with the folder itself gives a more exact message than the general "no modbase"
    // box, which is kept for when this text comes back empty.
    const std::string problem =
        bound == tsl::ModbaseBinding::kNotFound ? tsl::ModbaseFolderProblem(Instance()) : std::string();
    if (!problem.empty())
      (void)DisplayMessageBox(GetDesktopWindow(), problem.c_str(), nullptr, MB_OK | MB_ICONERROR);
    else if (bound == tsl::ModbaseBinding::kNotFound)
      TrovixBox(GetDesktopWindow(), IDS_TROVIX_NO_MODBASE, MB_OK | MB_ICONERROR);
    else if (bound == tsl::ModbaseBinding::kWrongVersion)
      TrovixBox(nullptr, IDS_TROVIX_WRONG_MODBASE, MB_OK | MB_ICONERROR);
    return 0;
  }
  state.modbase = modbase;
  InstallHostCallbacks(state.table);
  // Both lists must start empty, because EndTrovixSession deletes everything these heads lead to.
  state.table.TocLayoutList = nullptr;
  state.table.GlobalSettingsList = nullptr;
  // The tree code gets a pointer to the state's table, not a table of its own to fill;
  // EndTrovixSession takes the pointer back before it empties the table.
  SetRecordTreeTable(&state.table);
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES | ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES |
                                                         ICC_TAB_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  state.table.LoadExternalModules();
  // Module and dialog number change together, since a resource number means something only within
  // its own module. The help page then uses this DLL's dialog.
  if (RecordHandler* help = state.table.GetRecordHandlerPntr(REC_HELP_PAGE)) {
    help->module = Instance();
    help->dialogId = IDD_TROVIX_HELPPAGE;
  }
  state.accelerators.reset(LoadAcceleratorsA(Instance(), MAKEINTRESOURCEA(IDR_TROVIX_ACCELERATORS)));
  MakeWizardLook(state.look);
  StartImageKit();
  // The session's windows need these classes: one missing is said now,
  // before a wizard that cannot open.
  if (!RegisterClasses(Instance())) ReportUnregisteredControlClass(nullptr, Instance());
  state.noHelpFile = tsl::StoreHelpFileOrTrace(tsl::runtime::kTrovixHelp, state.helpFile, sizeof(state.helpFile));
  // The splash needs its class from RegisterClasses, so it cannot come earlier. It holds the
  // caller for the whole of kSplashMs.
  ShowSplash();
  return 1;
}

// Does nothing without a session. Records are deleted while their handlers are still registered,
// handlers go before the modules unload, and the binding is left only after the last call through
// the table.
void EndTrovixSession() {
  TrovixState& state = State();
  if (!state.modbase) return;
  // Freed last, when the session's calls into modbase are done.
  const tsl::LibraryHandle library(state.modbase);
  UnregisterClasses(Instance());
  StopImageKit();
  // The kit may have come or gone during the session: the session's lists,
  // handlers and modules are found through its own table.
  tsl::TakeModbaseBack(state.modbase, &state.table, Instance());
  state.table.DeleteAllFromLinkedList(&state.table.TocLayoutList);
  state.table.DeleteAllFromLinkedList(&state.table.GlobalSettingsList);
  state.table.UnregisterAllRecordHandlers();
  state.look = WizardLook{};
  state.accelerators.reset();
  state.table.UnloadExternalModules();
  tsl::LeaveModbase(state.modbase, &state.table);
  SetRecordTreeTable(nullptr);
  state.modbase = nullptr;
  // With the slots empty, BaseModule, FindInputProc and CreateProjectRecord answer null instead of
  // calling into a library that has been released.
  state.table = CallbackTable{};
}

// Expects a ShellExecute answer of 32 or less. 8 is lack of memory, 26 a sharing violation, 27 and
// 31 a file type without a usable program; others, such as 2 for a file not found, get the general
// text.
void ShowShellFailure(HWND owner, INT_PTR code, const char* file) {
  UINT id = IDS_TROVIX_CANT_EXECUTE;
  if (code == 8) id = IDS_TROVIX_EXEC_MEMORY;
  else if (code == 26) id = IDS_TROVIX_EXEC_SHARE;
  else if (code == 27 || code == 31) id = IDS_TROVIX_NO_PROGRAM;
  TrovixBox(owner, id, MB_OK | MB_ICONWARNING, file);
}

bool OpenDocumentFile(HWND owner, const char* file) {
  // ShellExecute's result is a number in the guise of a handle: above 32 the file was opened, so
  // 33 answers true, while 31 shows the box and answers false.
  const INT_PTR code = reinterpret_cast<INT_PTR>(ShellOpen()(owner, "open", file, nullptr, nullptr, SW_SHOWNORMAL));
  if (code > 32) return true;
  ShowShellFailure(owner, code, file);
  return false;
}

namespace {

// The file of the program folder; without that folder, a box naming the
// file and why, and empty.
std::string ProgramFileOrSay(HWND owner, const char* name) {
  const tsl::ProgramFolderAnswer program = tsl::ProgramFolder();
  if (!program.found())
    (void)DisplayMessageBox(owner, program.Problem(name).c_str(), nullptr, MB_OK | MB_ICONERROR);
  return program.File(name);
}

}  // namespace

void OpenTrovixManual(HWND owner) {
  const std::string manual = ProgramFileOrSay(owner, tsl::runtime::kTrovixManual);
  if (!manual.empty()) OpenDocumentFile(owner, manual.c_str());
}

// The shell opens an address the way it opens a file. The loaded text is a temporary that lives
// until the call returns.
void OpenProductSite(HWND owner) { OpenDocumentFile(owner, LoadText(IDS_TROVIX_SITE).c_str()); }

ModuleEntry* BaseModule() {
  CallbackTable& table = State().table;
  return table.GetModulePntr ? table.GetModulePntr(MODULE_MODBASE, 1) : nullptr;
}

// A folder is offered to the modules under the extension "<dir>". The first input module that
// accepts the extension wins, so the order of the module list decides. The extension buffer needs
// 16 characters and is filled even when the answer is null.
ModuleEntry* FindInputProc(const char* path, bool directory, char* extension) {
  CallbackTable& table = State().table;
  const std::string ext = directory ? std::string("<dir>") : ExtensionOf(path ? path : "");
  if (extension) lstrcpynA(extension, ext.c_str(), 16);
  if (!table.GetModulePntr) return nullptr;
  for (ModuleEntry* entry = table.GetModulePntr(-1, 0); entry; entry = entry->next) {
    if (entry->kind == PROC_KIND_INPUT && entry->proc &&
        entry->proc(0, EXTM_ACCEPTSITEM, 0, reinterpret_cast<LPARAM>(ext.c_str()))) {
      return entry;
    }
  }
  return nullptr;
}

namespace {

// Every return leaves both of the table's lists deleted, so a caller with records in them must set
// them aside first. Both output buffers need 260 characters.
int ReadProjectSummary(const char* settingsPath, CatalogueTree* settings, char* engineOut, char* contentsOut) {
  CallbackTable& table = State().table;
  const std::string project = WithExtension(settingsPath, ".tsl");
  ModuleEntry* base = BaseModule();
  const char* layoutTemplate =
      settings && settings->lists[CATALOGUE_LAYOUTS] ? RecordData<CatalogueItemData>(settings->lists[CATALOGUE_LAYOUTS])->href : "";
  // The project beside the settings file is tried first, and the layout template's engine is then
  // applied to it. If it cannot be read, the layout template is read as the project instead; if
  // that fails too, or there is no base module, the buffers stay as the caller left them.
  if (base && base->proc(0, EXTM_READPROJECT, 0, reinterpret_cast<LPARAM>(project.c_str()))) {
    TakeTemplateEngine(layoutTemplate);
  } else if (!base || !base->proc(0, EXTM_READPROJECT, 0, reinterpret_cast<LPARAM>(layoutTemplate))) {
    table.DeleteAllFromLinkedList(&table.TocLayoutList);
    table.DeleteAllFromLinkedList(&table.GlobalSettingsList);
    return 0;
  }
  // Filled in before the lookup, so the texts are readable even when no global record or engine is
  // found and the answer is 0.
  lstrcpynA(engineOut, LoadText(IDS_TROVIX_UNKNOWN).c_str(), 260);
  lstrcpynA(contentsOut, LoadText(IDS_TROVIX_NOT_APPLICABLE).c_str(), 260);
  int result = 0;
  if (RecordNode* global = FirstOfType(table.GlobalSettingsList, REC_GLOBAL_PROPERTIES)) {
    auto* data = RecordData<GlobalPropertiesData>(global);
    if (ModuleEntry* engine = table.GetModulePntr(data->module, data->item)) {
      engine->proc(0, EXTM_GETNAME, 260, reinterpret_cast<LPARAM>(engineOut));
      // Only this engine is asked for a contents name; with the others the "not applicable" text
      // stays.
      if (data->module == MODULE_MODBASE && data->item == 7) {
        engine->proc(0, 52, reinterpret_cast<WPARAM>(data->engineSettings), reinterpret_cast<LPARAM>(contentsOut));
      }
      result = 1;
    }
    // data lies within the global record, so its engine settings must go before the list that
    // holds the record.
    table.DeleteAllFromLinkedList(&data->engineSettings);
  }
  table.DeleteAllFromLinkedList(&table.TocLayoutList);
  table.DeleteAllFromLinkedList(&table.GlobalSettingsList);
  return result;
}

}  // namespace

int GetProjectSummary(const char* settingsPath, CatalogueTree* settings, char* engineOut, char* contentsOut) {
  // A wizard's pages (the layout preview among them) point into the
  // session's lists: the summary reads into lists of its own beside them.
  CallbackTable& table = State().table;
  RecordNode* layouts = table.TocLayoutList;
  RecordNode* globals = table.GlobalSettingsList;
  // Detaching the heads is what protects the wizard's records: ReadProjectSummary deletes whatever
  // the table's lists hold when it finishes.
  table.TocLayoutList = nullptr;
  table.GlobalSettingsList = nullptr;
  const int result = ReadProjectSummary(settingsPath, settings, engineOut, contentsOut);
  table.TocLayoutList = layouts;
  table.GlobalSettingsList = globals;
  return result;
}

// Starts the helpdesk program with this module's path and, where they can be read, the project's
// engine and contents names. For Guide.doc the names come from the settings in Guide.trx; when any
// step of that fails, the request still goes out without them.
void StartTrovixSupportRequest(HWND owner, const char* documentPath) {
  const std::string program = ProgramFileOrSay(owner, tsl::runtime::kHelpdesk);
  if (program.empty()) return;
  std::string parameters;
  if (documentPath && *documentPath) {
    const std::string settingsPath = WithExtension(documentPath, ".trx");
    if (tsl::PathExists(settingsPath)) {
      CatalogueTree* tree = nullptr;
      char engine[260] = "", contents[260] = "";
      // SessionRunning is tested before the summary, which calls through the table's slots
      // unchecked. The tree is freed below whichever of the three conditions failed.
      if (ReadCatalogueFile(owner, Instance(), &tree, settingsPath.c_str()) && SessionRunning() &&
          GetProjectSummary(settingsPath.c_str(), tree, engine, contents)) {
        parameters = std::string("-e \"") + engine + "\" -t \"" + contents + "\" ";
      }
      FreeCatalogueTree(&tree);
    }
  }
  // The quotes keep a path with spaces one argument. A full line reads -e "engine" -t "contents"
  // "module path"; without a summary only the last part remains.
  parameters += "\"" + tsl::ModuleFilePath(Instance()) + "\"";
  const INT_PTR code = reinterpret_cast<INT_PTR>(
      ShellOpen()(owner, "open", program.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL));
  if (code <= 32) ShowShellFailure(owner, code, program.c_str());
}

}  // namespace trovix

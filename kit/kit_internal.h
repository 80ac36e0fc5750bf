// What the kit's own source files share: the kit's callback table and
// one context, the record-type table and the helpers its handlers use.
//
// Every record of a kit project is allocated, linked and freed through the
// table, never through this library's own pool: the exports copy a caller's
// table over it, and the records must then live in the caller's pool.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/records/record_fields.h"
#include "interfaces/record_types.h"
#include "interfaces/modbase.h"
#include "interfaces/tslzep.h"
#include "kit/import/standard_import_state.h"
#include "kit/kit_seams.h"
#include "kit/kyt/kyt_import_state.h"
#include "kit/pages/engine_pages.h"
#include "kit/pages/record_pages_state.h"
#include "kit/panel/build_conversion.h"
#include "kit/panel/command_in_progress.h"
#include "kit/panel/panel_pages_state.h"
#include "kit/panel/panel_windows.h"
#include "kit/project/company_projects.h"
#include "kit/project/kit_options.h"
#include "kit/records/command_records.h"
#include "kit/records/zep_file_state.h"
#include "kit/word/macro_requests.h"
#include "kit/word/panel_dock.h"
#include "kit/word/panel_services.h"
#include "kit/word/status_bar_state.h"
#include "kit/word/word_hooks_state.h"

namespace kit {

enum KitPersonality : int { PERSONALITY_KIT = 0,
                            PERSONALITY_AUTHOR = 1 };

// The settings key of the Word templates' macros.
constexpr char kMacroOptionsKey[] = "Software\\VB and VBA Program Settings\\Tessaline\\Options";

// The kit's one owner of its state inside Word: the open project, the
// module's identity, and each family's state, whose type lies in that
// family's header. It lives as long as the kit: made at attach, freed at
// detach (kit_dll.cpp). The entry points (the exports the macros call, the
// window and dialog procedures, hooks and timers) fetch it once and hand it
// to what they call; a window keeps what only it needs in its own data.
struct KitContext {
  // The open project.
  RecordNode* project;  // a zepproject list owned by the kit
  int modified;
  int untitled;
  char projectPath[MAX_PATH];  // path of the open project; empty while untitled
  RecordNode* deletedTopics;   // topics whose fields still stand in documents
  int tutorial;                // the open project is a tutorial
  // The module: the personality its file name chose and what follows.
  int personality;
  const char* fieldMacro;
  char productName[128];
  char helpFile[MAX_PATH];
  // Why helpFile is empty, as the trace said when the kit started: the
  // program folder may be mended since, and Help names what the kit found.
  std::string noHelpFile;
  // The families' state.
  KitOptions options;              // project/kit_options.h
  CompanyState company;            // project/company_projects.h
  ZepFileState zepFile;            // records/zep_file_state.h
  CommandRecords commandRecords;   // records/command_records.h
  PanelDock panelDock;             // word/panel_dock.h
  MacroRequests macroRequests;     // word/macro_requests.h
  KitPanelServices panelServices;  // word/panel_services.h
  StatusBarState statusBar;        // word/status_bar_state.h
  WordDocking docking;             // word/word_hooks_state.h
  WakeKeyJournal wakeKeys;
  HookSharedView hookShared;
  PanelWindows panelWindows;        // panel/panel_windows.h
  CommandInProgress command;        // panel/command_in_progress.h
  BuildConversion buildConversion;  // panel/build_conversion.h
  TasksPageState tasksPage;         // panel/panel_pages_state.h
  BuildPageState buildPage;
  BuildReports buildReports;
  PanelImages panelImages;
  EnginePages enginePages;        // pages/engine_pages.h
  RecordPagesState recordPages;   // pages/record_pages_state.h
  KytImportState kytImport;       // kyt/kyt_import_state.h
  StandardImport standardImport;  // import/standard_import_state.h
  KitSeams seams;                 // kit_seams.h
};

// The module's identity stays the library's process-wide data: Word's
// macros call exports that carry no context, and modbase calls the host
// slots and record handlers through the table without one, so these are
// what every entry point starts from.
extern HINSTANCE g_instance;
extern CallbackTable g_table;
// The kit's one context. Inside Word the library makes it at attach and
// frees it at detach; a test that compiles the kit's code into its own
// process defines its own. The entry points reach it here and hand it on
// to what they call (callbacks of the shared code that carry no context,
// such as the record trees' delete question, the task panes' menus and the
// report and cut-attribute hooks, are entry points too); nothing else
// reaches it here.
KitContext& Kit();
// Set by attach when modbase was loaded and bound by the kit itself.
extern HMODULE g_modbase;

// ---- Record types ----

// A field that holds a reference to another record of the project: the
// file keeps the record's id, memory the record itself.
constexpr uint8_t FIELD_REFERENCE = 0x80;

struct KitType {
  int16_t type;
  const char* element;
  int dialog;
  RecordPageProc proc;
  unsigned dataSize;
  int32_t image;
  uint32_t flags;
  int32_t order;
  UINT label;  // string of a fixed label, or 0
  const FieldSpec* fields;
  int fieldCount;
  RecordDescriptor descriptor;
};

const KitType* FindKitType(int type);

// Calls visit(slot, field) for every reference field of the record's type;
// the slot holds the referenced record (or, right after reading, its id).
template <typename F>
void ForEachReferenceField(RecordNode* record, F&& visit) {
  const KitType* type = FindKitType(record->type);
  if (!type) return;
  auto* base = reinterpret_cast<unsigned char*>(record);
  for (int i = 0; i < type->fieldCount; ++i) {
    if (type->fields[i].flags & FIELD_REFERENCE) visit(base + type->fields[i].offset, type->fields[i]);
  }
}
const KitType* KitTypesBegin();
const KitType* KitTypesEnd();

// The common part of every kit handler: RECM_READ, RECM_WRITE, RECM_CREATE
// (a plain record with the type's defaults, linked under lParam) and fixed
// labels. Specialised handlers call it for what they do not do themselves.
INT_PTR HandleKitRecord(KitContext& kit, const KitType& type, HWND context, UINT message, WPARAM wParam,
                        LPARAM lParam);

// Plain folders: create and keep their fixed children.
INT_PTR HandleFolderRecord(KitContext& kit, const KitType& type, HWND context, UINT message, WPARAM wParam,
                           LPARAM lParam);

// A zeroed record of the type with its header defaults, from the table's
// pool; null when memory is out.
RecordNode* NewKitRecord(KitContext& kit, int type);
// Links a new record as the last child of parent (or of the list *head).
void AppendChild(RecordNode* parent, RecordNode* record);
void AppendAsProperty(RecordNode* owner, RecordNode* record);
// Sends RECM_CREATE to the type's handler; returns the record it made.
RecordNode* CreateRecord(int type, WPARAM wParam, LPARAM lParam);
// The project a record belongs to (the zepproject at the top of its tree).
RecordNode* ProjectOf(RecordNode* record);
// Counters of the project: the record's id is the counter plus one.
int32_t NextId(RecordNode* anyRecord, int32_t ZepProjectData::*counter);
// Loads a string of this library.
void LoadKitString(UINT id, char* out, int size);
// Copies a text into a record field, cut to its size.
void SetField(char* field, size_t size, const char* text);
// Writes a label into a tree display request.
void SetLabel(LPARAM request, const char* text);
// Sorts a folder's children by their tree labels (case ignored).
void SortChildrenByLabel(RecordNode* folder);
// The label a handler gives a record.
void RecordLabel(RecordNode* record, char* out, int size);

// When no record of the type exists below parent, has its handler create one.
void EnsureKitChild(RecordNode* parent, int type, WPARAM wParam);
// The owner's property of the type: verified when present, else created.
RecordNode* EnsureKitProperty(RecordNode* owner, int type, WPARAM wParam);

// The project file being read or written; paths are relative to it.
const char* CurrentZepPath(const KitContext& kit);
void SetCurrentZepPath(KitContext& kit, const char* path);
// Expands the macros of a path read from the project against it. One that
// would not fit its field is kept as written (the next save writes it back
// so) and reported as a warning naming the element; false then.
[[nodiscard]] bool ExpandReadPath(const KitContext& kit, const TagReader* reader, char* path, size_t size);
// ExpandReadPath, then the full path from the project's folder. A path
// that cannot be made full (it would not fit, or the project has no
// folder) is kept as written and reported the same way; false then.
[[nodiscard]] bool MakeReadPathAbsolute(const KitContext& kit, const TagReader* reader, char* path, size_t size);

// Record references: ids read from a file become records once the whole
// project is read; unknown ids are dropped. Until then the ids wait aside
// and the fields hold no record.
void ResolveRecordReferences(KitContext& kit, RecordNode* project);
// Drops the ids a read left aside (a read that failed, before the next).
void ForgetPendingReferences(KitContext& kit);
// A record that takes another's place while the file is read (a header
// file's contexts read anew as the file is verified) takes the ids that
// wait for the old one.
void MovePendingReferences(KitContext& kit, const RecordNode* from, const RecordNode* to);
// The project's references to its folder records.
void LinkProjectFolders(RecordNode* project);

// Engines: the module entries of kind 3.
template <typename F>
void ForEachEngine(F&& visit) {
  if (!g_table.GetModulePntr) return;
  for (ModuleEntry* entry = g_table.GetModulePntr(-1, 0); entry; entry = entry->next) {
    if (entry->kind == PROC_KIND_ENGINE && entry->proc) visit(entry);
  }
}

// The project file. A failed write keeps the file as it was, with the
// system's reason as the last error; when the reason is an element whose
// values are too long to be written whole, *cutText (when given) says so
// with the file and the element, for the caller's box (the build messages
// have it too).
[[nodiscard]] int WriteZepProjectFile(KitContext& context, HWND window, const char* path, RecordNode* project,
                                      std::string* cutText = nullptr);
// A file that is not read whole is refused: why goes to the build
// messages, to the author in a box when a window is given, and into
// *refusal (the file's path and its fault) when asked for.
[[nodiscard]] int ReadZepProjectFile(KitContext& context, HWND window, const char* path, RecordNode** head,
                                     int templateMode, std::string* refusal = nullptr);
// A compiler options file (a project file's compiler records alone).
[[nodiscard]] int ReadZepCompilerOptions(KitContext& context, RecordNode** out, const char* path);
void FreeProject(KitContext& kit, RecordNode** head);
void CreateNewProject(KitContext& kit, RecordNode** head);
void ResetProjectContent(RecordNode* project);

// The common library's window classes, local to the kit.
// False when one of the library's control classes could not be registered
// (UnregisteredControlClass names it).
[[nodiscard]] bool RegisterKitWindowClasses(HINSTANCE instance);
void UnregisterKitWindowClasses(HINSTANCE instance);

// The host services the kit puts into its table.
void FillKitHostSlots();
void TSL_API GetDefaultOutputDirectory(char* path);

// Settings.
// Set and clear the flag of the macros' key. True when done, and when the
// macros' key is not there (no macros read the flag) or, to clear, the
// flag was not set; false with the value and the registry's reason in *why.
[[nodiscard]] bool SetKitActiveFlag(KitContext& context, std::string* why);
[[nodiscard]] bool ClearKitActiveFlag(KitContext& context, std::string* why);

}  // namespace kit

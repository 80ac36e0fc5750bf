// Tessapress, the publishing application: the program's state and the
// entry points its WinMain and its tests use. The tests drive the same
// dialogs in-process; message boxes and file dialogs reach them through
// the seams below.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "common/controls/record_tree_messages.h"
#include "common/win/handles.h"
#include "interfaces/modbase.h"

namespace press {

// ---- The seams -------------------------------------------------------
// A file dialog as the program asks for it; the answer is the chosen
// paths (several for a multi-select open dialog), none when cancelled. A
// folder browser (Folder) opens at initialPath and answers one folder.
enum class FileDialogKind { Open,
                            OpenMany,
                            Save,
                            Folder };
struct FileDialogRequest {
  FileDialogKind kind;
  HWND owner;
  std::string title;
  std::string filter;  // "Name|*.ext|..." with '|' separators
  std::string defaultExtension;
  std::string initialPath;  // a file, or a folder ending in a backslash
};
using FileDialogHook = std::vector<std::string> (*)(const FileDialogRequest& request);
// Installs a hook (null restores the platform's dialogs); returns the old one.
FileDialogHook SetFileDialogHook(FileDialogHook hook);
std::vector<std::string> AskForFiles(const FileDialogRequest& request);
// Message boxes go through DisplayMessageBox (common/dialogs/message_box.h), whose
// hook tests install.

// ---- Program-wide state ---------------------------------------------
constexpr int kRecentEntries = 9;

struct ProgressEntry;

struct PressState {
  HINSTANCE instance = nullptr;
  CallbackTable table{};
  HWND main = nullptr;
  HWND tabs = nullptr;
  HWND wizard = nullptr;
  HWND pages[3] = {};  // contents 5001, frames 5002, build 5003
  int currentPage = 0;
  int currentView = 500;  // the View command shown (with engine bits)
  ModuleEntry* framesEngine = nullptr;
  std::vector<std::string> recent;  // entry 0 is the open project's path
  bool untitled = true;
  bool modified = false;
  std::string user, company;
  std::string helpFile;
  tsl::FontHandle sansFont, courierFont;
  tsl::ImageListHandle recordImages, toolbarImages, disabledImages;
  int baseToolbarImages = 0;
  std::vector<std::string> tooltips;  // ToolbarStrings: 30 key texts, then one per engine
  RecordNode* helpPage = nullptr;     // the properties dialog's last tab

  // Build.
  int errors = 0, warnings = 0, notes = 0;
  int errorFlag = 0;
  bool building = false;
  ProgressEntry* progress = nullptr;

  // Test: the program that opens the output, looked at for a while after
  // its start, and the page it was given.
  tsl::KernelHandle opener;
  std::string openerPage;
  DWORD openerStarted = 0;
};

PressState& State();

// ---- Start, loop and end ---------------------------------------------
// Everything up to the main window; null when modbase is the wrong version
// (the error box was shown).
HWND StartTessapress(HINSTANCE instance, const char* commandLine);
// Until the main window is destroyed: keys of the menu first, then the
// dialog's own keys, then the window procedures.
int RunMessageLoop();
// What the program does after its loop ends (recent list, registration,
// modules, classes).
void EndTessapress();

// modbase's exports the program calls by name (bound at start).
void WriteRecords(RecordNode* first, TagWriter* writer);

// ---- Services the parts share ----------------------------------------
HINSTANCE Instance();
CallbackTable& Table();
HMODULE Modbase();  // the modbase.dll bound at start (null before)
std::string LoadText(UINT id);
std::string LoadModuleText(HINSTANCE module, UINT id, int size = 512);
// printf-style text from a string id.
std::string FormatText(UINT id, ...);
int ShowBox(HWND owner, const std::string& text, const std::string& caption, UINT type);
void SetWizardStep(UINT stringId);
void SetModified();
const std::string& ProjectPath();  // entry 1 of the recent list, or ""
void PutRecentFirst(const std::string& path);
std::string FileNameOf(const std::string& path);
void UpdateCaption();
RecordNode* GlobalPropertiesRecord();
std::vector<ModuleEntry*> Engines();  // kind 3, in module-list order
RecordHandler* Handler(int type);
RecordNode* CreateRecord(int type, WPARAM p1, RecordNode* parent);

// Host slots (filled into the table after ExtCallBacks).
void FillHostSlots(CallbackTable& table);

// The pages' procedures.
INT_PTR CALLBACK ContentsPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK FramesPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK BuildPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK MainWindowProc(HWND, UINT, WPARAM, LPARAM);
// False when it could not be registered (UnregisteredControlClass names it).
[[nodiscard]] bool RegisterFrameClass(HINSTANCE instance);
void UnregisterFrameClass(HINSTANCE instance);

// ---- Project files -----------------------------------------------------
int NewPublishingProject(HWND main);
int OpenPublishingProject(HWND main, const char* path);
int SavePublishingProject(HWND main);
int SavePublishingProjectAs(HWND main);
int QuerySavePublishingProject(HWND main);
[[nodiscard]] int ReadPublishingProject(HWND owner, const char* path);
[[nodiscard]] int WritePublishingProject(HWND owner, const char* path);
// The declaration and the opened root element every project file and
// clipboard fragment starts with (the caller closes the root).
void WriteProjectFileStart(BufferedFile* file);
// Creates the default contents root and global properties.
void CreateDefaultProject();

// ---- Build -----------------------------------------------------------
int BuildProject(const char* path, const char* name);
void TestBuiltSystem(HWND main);
// Opens the built output with its registered program; says so, naming the
// page to open by hand, when that program cannot start or soon ends with
// an error.
void OpenBuiltOutput(HWND main, const std::string& output);
int __cdecl AppendBuildLog(int level, HINSTANCE module, LPCSTR text, ...);
void TSL_API ShowProgress(LPCSTR text, int total, int position, HINSTANCE module, UINT id);
void ClearBuildLog();
void AddEngineMenuItems(HMENU menu, int firstCommand, int selector, int position, int keep);

// ---- Contents and properties ----------------------------------------
RecordNode* AddTocFileEntry(HWND owner, HWND tree, RecordNode* target, const char* path);
void RefillContents();
void CreateTocItemDefaults(RecordNode* entry);
// A class record chosen in the style dialog from the styles the entry's
// document uses, under node's style container (a class or pattern stands for
// its container); null when cancelled or there is nothing to choose (a
// warning box says which).
RecordNode* NewStyleClass(HWND dialog, RecordNode* entry, RecordNode* node);
// Asks whether to delete (IDD_PRESS_DELETE_CHILDREN for an entry with
// children, else IDD_PRESS_DELETE) and deletes an entry of the list at head;
// with copyFirst it goes to the clipboard first (alone when its children
// stay). A locked entry only beeps. Returns 1 when deleted.
int DeleteTocEntry(HWND owner, HWND tree, RecordNode** head, RecordNode* entry, bool copyFirst);
INT_PTR TSL_API ShowGenericProperties(RecordNode* list, LPCSTR title);
INT_PTR ShowRecordProperties(HWND owner, RecordNode* holder);

// ---- Records on the clipboard -----------------------------------------
// The record (its later siblings left out; its children too with
// noNesting) as a project-file fragment in CF_TEXT. Returns 1 when placed;
// otherwise a box owned by owner says so.
[[nodiscard]] int CopyRecordsToClipboard(HWND owner, RecordNode* record, bool noNesting);
// The type of the first record of the clipboard's fragment; -1 when the
// clipboard holds no text or no record.
int GetClipboardRecordType(HWND owner);
// The fragment's records as a new list (the caller owns it); null for none.
RecordNode* ReadClipboardRecords(HWND owner);
// Whether the target's handler takes the clipboard's record type.
bool ClipboardFitsRecord(HWND owner, RecordNode* target);
// The clipboard's record given to the target's handler; when it takes it,
// the tree is refilled with it selected and the project is modified.
// Returns the pasted record or null.
RecordNode* PasteRecords(HWND tree, RecordNode** head, RecordNode* target);

// ---- Context menus -------------------------------------------------------
// Submenus of the record trees' context menus (IDM_PRESS_POPUPS), by
// position.
enum : int {
  POPUP_GENERALS = 0,
  POPUP_GENERAL = 1,
  POPUP_DOCUMENTS = 2,
  POPUP_DOCUMENT = 3,
  POPUP_STYLES = 4,
  POPUP_STYLE = 5,
  POPUP_SCRIPTS = 6,
  POPUP_SCRIPT = 7,
  POPUP_HELP = 8,
};
// A copy of a submenu, trimmed for the record (the caller destroys it).
HMENU LoadRecordMenu(int submenu, RecordNode* record, bool pasteAccepted);
// Without a record or for a locked one no Cut or Delete; no Paste unless
// accepted; without a record no Copy; no separator left dangling.
void TrimClipboardCommands(HMENU menu, RecordNode* record, bool pasteAccepted);
// Copies every item of one menu into another from position; returns the count.
int CopyMenuItems(HMENU from, HMENU to, int position);

// ---- Toolbars ----------------------------------------------------------
// A toolbar or tab row: key (0 separator, -1 end), command, state, style,
// data and string index, laid out as engines hand out their buttons.
struct ButtonTemplate {
  int32_t key;
  int32_t command;
  uint8_t state;
  uint8_t style;
  uint8_t reserved[2];
  INT_PTR data;
  INT_PTR text;
};
#if !defined(_WIN64)
static_assert(sizeof(ButtonTemplate) == 20);
#endif
HWND CreateToolbarControl(HWND parent, int id, const ButtonTemplate* buttons);
void RefreshToolbar(HWND toolbar, const ButtonTemplate* buttons);
void CreateTabs(HWND tabs, const ButtonTemplate* buttons);
LRESULT HandleToolbarNotify(HWND window, NMHDR* header);
void EnableToolbarButton(HWND page, int command, bool enable);

// Messages of the main window and its pages. A page brings
// its buttons up to date for its selection on RECORDTREEM_SELCHANGED,
// which its record tree posts it after a new selection and which it posts
// itself after a change.
enum : UINT {
  PRESSM_SWITCHPAGE = 2024,
  PAGEM_ACTIVATE = 2034,
  BUILDM_COMPILE = 2035,
};

}  // namespace press

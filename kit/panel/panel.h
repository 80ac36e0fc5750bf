// The authoring panel docked beside Word's document: dialog 1328 with its
// tab control over four pages (Tasks, Project, Build, Documentation), the
// toolbars and tabs its pages share, the build that runs from its Build
// page, the project manager of its Tasks page and the output actions.
// Everything runs on Word's thread; steps that need Word are requests the
// template macros fetch, and each continues in a message to a page.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/modbase.h"
#include "kit/panel/panel_pages_state.h"
#include "winlib/record_tree.h"

namespace kit {

struct KitContext;

// ---- Messages ----

enum : UINT {
  PANELM_SHOWPAGE = 2024,  // wParam the page's dialog id
  PAGEM_ACTIVATED = 2034,  // sent to a page the panel has just shown
  // The Project page also takes its record tree's messages
  // (RECORDTREEM_SELCHANGED, RECORDTREEM_QUERYDROP) and the context-menu
  // request and redraw (RECM_CONTEXTMENU, RECM_CHANGED) under their names.
  PROJECTM_IMPORT = 3042,
  PROJECTM_IMPORTSAVED = 3043,
  PROJECTM_IMPORTDONE = 3044,
};

enum : UINT {
  TASKM_NEWPROJECT = 3024,
  TASKM_CREATEPROJECT = 3025,
  TASKM_PROJECTREADY = 3026,
  TASKM_OPENPROJECT = 3027,
  TASKM_LOADPROJECT = 3028,
  TASKM_DELETEDOCUMENT = 3035,
  TASKM_DOCUMENTCLOSED = 3036,
  TASKM_MOVEDOCUMENT = 3037,
  TASKM_MOVEDOCUMENTCLOSED = 3038,
  TASKM_OPENFIRSTDOCUMENT = 3039,
  TASKM_RECENTCOMMAND = 3045,
  TASKM_CLOSEFORRECENT = 3046,
  TASKM_DORECENTCOMMAND = 3047,
  TASKM_OPENCOMPANYPROJECT = 3048,
  TASKM_COMPANYPROJECTREADY = 3049,
  // As TASKM_OPENPROJECT, for a project read already: wParam the record
  // tree read (the page takes it), lParam its path.
  TASKM_OPENREADPROJECT = 3050,
};

enum : UINT {
  BUILDM_START = 3029,
  BUILDM_NEXTPROJECT = 3030,
  BUILDM_LOADPROJECT = 3031,
  BUILDM_PREPARE = 3032,
  BUILDM_CONVERT = 3033,
  BUILDM_BUILD = 3034,
  BUILDM_LOADOTHERPROJECT = 3040,
  BUILDM_OPENDOCUMENT = 3041,
};

// ---- The panel ----

// The panel's pages by dialog id; 0 is none.
constexpr int kFirstPageId = 1312;
constexpr int kPageCount = 4;

INT_PTR CALLBACK DoPanelMsgs(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
// Sends the message to the page of the id (1312-1315); 0 for any other.
LRESULT RoutePageMessage(const KitContext& context, int pageId, UINT message, WPARAM wParam, LPARAM lParam);
// The page window of the id; null for any other id or while the panel is down.
HWND PanelPage(const KitContext& context, int pageId);
int CurrentPanelPage(const KitContext& context);
// In the Author personality the project's tab joins Tasks and Help; then
// the Project page is shown.
void ShowProjectTabs(KitContext& context);
// "<product> - <project name>" (Author: the company project's base name).
void UpdatePanelCaption(const KitContext& context);
// A text of the kit's string table (at most 511 characters).
std::string PanelText(UINT id);
// The folder part of a path, with its final backslash; "" without one.
std::string FolderOfPath(const std::string& path);
// Enables or disables the whole panel (long operations disable it).
void EnablePanel(const KitContext& context, bool enable);
// Opens the project the settings name for the start (once).
void OpenStartProject(KitContext& context, HWND owner);
// Fills the kit's panel services and makes the panel the one docked.
void InstallKitPanel(KitContext& context);

// ---- Toolbars and tabs ----

struct ButtonDefinition {
  int32_t key;
  int32_t tooltip;  // string id
  int32_t image;
  int32_t tabLabel;  // string id, 0 when not a tab
};
constexpr int kButtonCount = 34;
const ButtonDefinition& ButtonByKey(int key);

// One entry of a toolbar or tab table: a key (0 a separator, -1 the end),
// the command and the button's state and style.
struct PanelButton {
  int key;
  int command;
  BYTE state;
  BYTE style;
};
// The tab tables by personality and company project.
const PanelButton* PanelTabTable(int personality, bool companyProject);

// TBBUTTON records for the table (tab flag: texts from the tab labels,
// else the images of the keys and string index key - 1).
std::vector<TBBUTTON> BuildButtonArray(const PanelButton* table, bool tabs);
HWND CreateToolbarControl(const KitContext& context, HWND parent, DWORD style, int controlId, const PanelButton* table);
void CreateTabControl(const KitContext& context, HWND dialog, int controlId, const PanelButton* table);
void SelectTabByParam(HWND tabs, int command);
// What every page with a toolbar does with WM_NOTIFY.
LRESULT HandleToolbarNotify(KitContext& context, HWND page, HWND toolbar, const NMHDR* header);
// The tooltip list (key k's text at index k - 1), checked part after '|'.
std::string ButtonTooltip(const KitContext& context, int stringIndex, bool checked);
void InitPanelImages(KitContext& context);
void FreePanelImages(KitContext& context);
HIMAGELIST PanelRecordImages(const KitContext& context);
HIMAGELIST PanelStateImages(const KitContext& context);
HFONT PanelFont(const KitContext& context, int which);  // 0 tab text, 1 bold, 2 Courier New

// ---- The build (Build page) ----

INT_PTR CALLBACK DoBuildPageMsgs(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The kit's report-message host slot: appends to the Build page's list.
int __cdecl ReportMessage(int level, HINSTANCE module, LPCSTR text, ...);
// Resets the build's error flag and counters.
void ResetBuildReports(KitContext& context);
struct BuildCounts {
  int errors, warnings, infos;
  int errorFlag;
};
BuildCounts CurrentBuildCounts(const KitContext& context);
void SetBuildErrorFlag(KitContext& context, int flag);
void SetQuietReports(KitContext& context, bool quiet);
void ResetBuildCounters(KitContext& context);
int ConvertNextDocument(KitContext& context);
void BuildTestPage(KitContext& context, const char* input);
// "<project folder>\_test_page\_test_page.htm", its folder made; empty when
// the folder cannot be made or the path is longer than a document's can be
// (the author is told which and why).
std::string TestPagePath(const KitContext& context);
void ClearBuildMessages(KitContext& context);
// The object reference of the message line the author chose, while the
// document it was opened in is that document; null otherwise. The macros
// ask for it (current field) to go to the place in the document.
const char* MessageJumpReference(const KitContext& context, const RecordNode* document);
// Every step message the Build page handles, in order (tests follow the
// machine through it); null stops the tracing (BuildStepTrace:
// panel_pages_state.h).
void SetBuildStepTrace(KitContext& context, BuildStepTrace trace);
// The output engine the project's compilers record names; null when none.
ModuleEntry* ProjectOutputModule(RecordNode* project);

// ---- The project manager (Tasks page) ----

INT_PTR CALLBACK DoTasksPageMsgs(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Writes this user's lock beside the project where no file stands, or over
// a lock (a user's name alone on its line, as the kit writes it): this
// user's, left by a crash, or another user's that the author chose to go
// past. Any other file of that name, or one marked read-only, stays byte for
// byte. False, with *why, when no lock was written.
[[nodiscard]] bool WriteUserLockFile(const char* projectPath, std::string* why);
// Writes the lock; one that cannot be written is said in a box owned by
// owner, naming the file and why. The project stays open without it.
void TakeUserLock(HWND owner, const char* projectPath);
// 0 when the project may be opened; ask shows the question, quiet no box.
[[nodiscard]] int CheckUserLockFile(HWND owner, const char* projectPath, bool ask, bool quiet);
void DeleteUserLockFile(const char* projectPath);
// The author's projects folder: the Personal folder's "ZEP Projects".
std::string UserProjectsFolder();
// Whether deleting a recent project's folder (with everything in it) may
// go ahead: never a drive's root, a folder of the shell's (Desktop,
// Personal, Favorites, ... of the user or of all users), the author's
// projects folder, the user's profile, the system's or the program's
// folder, nor a folder that holds any of them.
bool RecentFolderMayBeDeleted(const std::string& folder);
// The recent-folder cleanup's whole check: the project file's folder may
// go (above), the project can be read, and everything in the folder is
// the project's (kit::HoldsOnlyProjectFiles). Whatever the author answered,
// nothing else is deleted.
bool ProjectFolderMayBeDeleted(KitContext& context, const std::string& projectFile);
// The cleanup itself: the project file's folder goes with everything in it
// when ProjectFolderMayBeDeleted allows it.
enum class FolderDeletion { kRefused,
                            kNotWhole,
                            kDeleted };
[[nodiscard]] FolderDeletion DeleteRecentProjectFolder(KitContext& context, const std::string& projectFile);
// The lock file's path: the project's with the extension ".usr".
std::string UserLockPath(const char* projectPath);
int QuerySaveProject(KitContext& context, HWND owner);
// Writes the project to path; a failure is shown in owner's box with the
// file and its reason (the element whose values are too long to be
// written whole, or the system's), and the file keeps what it held. True
// when written.
[[nodiscard]] bool WriteProjectOrSay(KitContext& context, HWND owner, const char* path, RecordNode* project);
// 1 when the project was written; a failure was shown with the file and
// the reason, and the project stays modified.
[[nodiscard]] int SaveProject(KitContext& context, HWND owner);
[[nodiscard]] int SaveProjectAs(KitContext& context, HWND owner);
// Opens the project file in the place of the open project, as the Tasks
// page does once Word has closed the open project's documents: the old
// lock goes, and the project read becomes the open one, named, unmodified
// and locked. A file the reader refuses is named with the reason (in a box
// owned by owner, when there is one, and in the build messages), and the
// project that was open stays open under its own name and lock. True when
// read.
[[nodiscard]] bool LoadProjectFile(KitContext& context, HWND owner, const std::string& path);
// The same for a project read from path already (a company document's
// description, read whole when it was checked): that tree, which the open
// project now owns, is the one opened, not what the file holds by now.
void OpenReadProject(KitContext& context, HWND owner, const std::string& path, RecordNode* read);
// The open project's path is the first recent entry.
const char* OpenProjectPath(const KitContext& context);
void MakeProjectCurrent(KitContext& context, const char* path);
// The recent entries that are not tutorials (a tutorial's base name is a
// folder of the program's "ZEP Tutorials").
bool IsTutorialEntry(const char* path);
const char* NthRecentProject(const KitContext& context, int n);  // n from 1; null when there is none
void RemoveRecentProject(KitContext& context, const char* path);
// The dialogs a user answers, replaceable where no one can answer them.
struct ProjectDialogs {
  // Picks the template project and names the new project; false when cancelled.
  bool (*chooseNewProject)(HWND owner, std::string* templatePath, std::string* newPath);
  // Picks a file to open, save or add; false when cancelled.
  bool (*chooseFile)(HWND owner, bool save, const char* title, const char* filter, const char* extension,
                     const char* initial, std::string* path);
  // Opens a file or starts a program as the shell does; the shell's result.
  INT_PTR(*shellOpen)
  (HWND owner, const char* file, const char* parameters, const char* folder);
};
const ProjectDialogs& PanelDialogs(const KitContext& context);
// Centres a file dialog's frame on the work area.
void CenterFileDialogFrame(HWND frame);
// The new-project dialog: a file dialog for the template project with the
// new project's root folder and name; false when cancelled.
bool ChooseNewProjectFile(HWND owner, std::string* templatePath, std::string* newPath);
void SetPanelDialogs(KitContext& context, const ProjectDialogs* dialogs);  // null restores the real ones

// A new project from a predecessor project (.kyt): the import makes the
// project, then Word sees each copied document (false, after the error
// box, when the file is not a project the import reads). The last step
// posts TASKM_PROJECTREADY to the Tasks page.
[[nodiscard]] bool StartPredecessorImport(KitContext& kit, HWND tasks, const char* kytPath, const char* projectPath);

// ---- The Project page ----

INT_PTR CALLBACK DoProjectPageMsgs(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void FillProjectTree(KitContext& context);
// Toolbar state bits of a record.
enum : unsigned {
  TOOL_NEW = 1,
  TOOL_PROPERTIES = 2,
  TOOL_DELETE = 4,
  TOOL_MOVEUP = 8,
  TOOL_MOVEDOWN = 0x10,
  TOOL_PROMOTE = 0x20,
  TOOL_DEMOTE = 0x40,
};
unsigned ProjectToolbarBits(const KitContext& context, RecordNode* record);
void UpdateProjectToolbar(HWND toolbar, RecordNode* record);
// The popup of menu 1200 for the record with the items its table row
// removes; null when the record has no menu. The caller destroys it.
HMENU ProjectRecordMenu(RecordNode* record);
// 0 when the dragged record may be dropped onto target.
int ProjectDropRefused(RecordNode* dragged, RecordNode* target);
// The command that shows the record's context menu at x, y and runs what
// is chosen there.
constexpr int kShowRecordMenu = 0;
// Runs a command of the Project page (a CMD_ id, a record tree's key
// command or kShowRecordMenu) on the record.
void ProjectCommand(KitContext& context, HWND page, RecordNode* record, int command, int x, int y);
// The footer modules in the order of the module list.
std::vector<ModuleEntry*> FooterModules();
// The standard-document import of the Project page: start (the author
// picks a Word document, Word saves it as a page), continue once Word has
// saved it, finish once Word has turned the imported page into the target
// document (or with an error string id).
void StartStandardImport(KitContext& context, HWND page);
void ContinueStandardImport(KitContext& context, HWND page);
void FinishStandardImport(KitContext& context, HWND page, UINT errorId);
// The page running an import and the document it imports; null while no
// import runs.
HWND StandardImportPage(const KitContext& context, const char** documentPath);
// Shows the title of the topic the running import makes in its progress
// window and handles the messages waiting meanwhile; nothing while no
// import window is up.
void ShowStandardImportTopic(const KitContext& context, const char* title);
// The progress window of builds (1344) and imports (1349): topmost,
// centred, its animation playing; lParam the animation's resource id.
INT_PTR CALLBACK DoProgressMsgs(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Output actions and the Documentation page ----

INT_PTR CALLBACK DoDocumentationPageMsgs(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The output file the engine names for the project; empty when it names
// none.
std::string EngineOutputFile(ModuleEntry* module, RecordNode* project, const char* projectPath);
// The output file the project's engine names; false (after the warning)
// when there is none yet.
[[nodiscard]] bool ProjectOutputFile(HWND owner, RecordNode* project, const char* projectPath, bool untitled,
                                     ModuleEntry** module, char* outputFile);
void ViewOutput(const KitContext& context, HWND owner, RecordNode* project, const char* projectPath, bool untitled);
int TestContextString(const KitContext& context, HWND owner, HWND tree, RecordNode* record, RecordNode* project,
                      const char* projectPath, bool untitled);
void StartSupportRequest(const KitContext& context, HWND owner);
// The helpdesk program's parameters for the engine's name and contents system.
std::string SupportRequestParameters(const char* engineName, const char* contentsSystem, const char* kitPath);
void OpenDocumentFile(const KitContext& context, HWND owner, const char* file);
// Splits an engine's preview command: "x.exe a b" runs x.exe with "a b";
// anything else is a file to open.
void SplitPreviewCommand(const char* command, std::string* program, std::string* parameters);
// False when it could not be registered (UnregisteredControlClass names it).
[[nodiscard]] bool RegisterTestFieldClass(HINSTANCE instance);
void UnregisterTestFieldClass(HINSTANCE instance);
// Copies a tutorial afresh into the user's projects and opens it.
bool RunTutorial(const KitContext& context, HWND page, const char* name);

// ---- Context-id header files ----

// Writes the project's header file after a build (reports through the
// report slot); nothing without a syntax or a file name.
void WriteContextHeaderFiles(RecordNode* project, const char* projectPath);
// One declaration line of a topic (238) or text-only popup (232); empty
// for other records.
std::string ContextHeaderLine(RecordNode* record, int syntax, bool pageNames);

}  // namespace kit

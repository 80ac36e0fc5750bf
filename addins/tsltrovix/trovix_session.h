// The session: modbase loaded for the time a wizard is open (or a support
// request is prepared), its callback table filled with this library's host
// services, the control classes and resources the pages use; and what the
// library opens through the shell (manual, web site, support request form).
#pragma once

#include <windows.h>

#include "addins/tsltrovix/trovix_state.h"

namespace trovix {

// 1 when modbase is bound and the session's resources exist. A session
// already running (a wizard's) is used as it is.
[[nodiscard]] int StartTrovixSession();
// Ends the session (only when one runs).
void EndTrovixSession();
bool SessionRunning();

// Puts the host services of this library into the table's host slots.
void InstallHostCallbacks(CallbackTable& table);
// SetDirtyFlag of the table: the preview's layout and the settings are
// modified.
void TSL_API SetTrovixDirtyFlag();

void OpenTrovixManual(HWND owner);
void OpenProductSite(HWND owner);
// Opens a file with the shell; a failure shows its warning box.
bool OpenDocumentFile(HWND owner, const char* file);
// The warning of a failed ShellExecute code for the file.
void ShowShellFailure(HWND owner, INT_PTR code, const char* file);
void StartTrovixSupportRequest(HWND owner, const char* documentPath);
// The engine and contents names of the document's project (or of its
// layout template): 1 when an engine was found.
int GetProjectSummary(const char* settingsPath, CatalogueTree* settings, char* engine, char* contents);

// The base module and the input proc of a path ("<dir>" for a folder).
ModuleEntry* BaseModule();
ModuleEntry* FindInputProc(const char* path, bool directory, char* extension);
// A new record of the project made by its type's handler (RECM_CREATE).
RecordNode* CreateProjectRecord(CallbackTable& table, int16_t type, WPARAM wParam, RecordNode* parent);
RecordNode* FirstOfType(RecordNode* first, int16_t type);

}  // namespace trovix

// The designer's one binding of modbase. The window-layout previews and the
// organizer all need the base module and its plug-ins, but modbase keeps
// one host table, one set of record handlers and one pool: a second
// binding would start a new pool under the records of the first, and the
// first user to unload the plug-ins would take the others' handlers with
// them. So the designer binds once while any user needs it, and the users
// take turns at the table's project slots.
#pragma once

#include <string>

#include <windows.h>

#include "interfaces/modbase.h"

namespace designer {

// A layout project's two lists while its user does not hold the table's
// project slots (TocLayoutList, GlobalSettingsList).
struct ProjectLists {
  RecordNode* toc = nullptr;
  RecordNode* global = nullptr;
};

// Binds modbase (found as every host finds it, tsl::ModbaseFolder)
// for one more user and returns its table; null when it cannot, with the
// reason as a string id in *failure: IDS_MODBASE_NOT_FOUND when modbase is
// not there at all, IDS_NO_MODBASE without its binding export,
// IDS_WRONG_MODBASE for another release.
CallbackTable* AcquireModbase(UINT* failure);
// What the designer says of a failure of AcquireModbase. Not found, it
// names the folder modbase was looked for in, or the program folder too
// long to be held whole (or none known) and the reason.
std::string ModbaseFailureText(UINT failure);
// One user less; the last one unloads the plug-ins and modbase.
void ReleaseModbase();
// The bound table, null while nobody holds it.
CallbackTable* ModbaseTable();

// Puts the user's project into the table's project slots, handing the
// project they held back to its user first.
void UseProjectLists(ProjectLists* lists);
// Takes the user's project back out of the slots, when they hold it.
void ReturnProjectLists(ProjectLists* lists);

// The organizer's log and progress while it runs: the table's report and
// progress slots go to these and come back to the quiet ones after.
using ProgressService = void(TSL_API*)(LPCSTR text, int total, int position, HINSTANCE module, UINT stringId);
using ReportService = int(__cdecl*)(int level, HINSTANCE module, LPCSTR text, ...);
void SetRunServices(ProgressService progress, ReportService report);
void ClearRunServices();

}  // namespace designer

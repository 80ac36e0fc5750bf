// The author's catalogue and project model: department catalogues (".tsk"
// in DepartmentCatalogs) and company projects (".tsp" in CompanyProjects),
// both catalogue files. A project entry (type 103) holds its catalogue
// once loaded; its children are then the project's documents (type 101
// items: name = title, href = the ".doc" path).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "addins/tslauthor/author_state.h"
#include "interfaces/record_types.h"

namespace author {

inline CatalogueEntryData* EntryOf(RecordNode* entry) { return RecordData<CatalogueEntryData>(entry); }
inline CatalogueItemData* ItemOf(RecordNode* item) { return RecordData<CatalogueItemData>(item); }

// Entry images.
enum : int { ENTRY_IMAGE_PROJECT = 0,
             ENTRY_IMAGE_COMPANY = 12,
             ENTRY_IMAGE_DEPARTMENT = 20 };
// Entry flags: the project's file could not be read whole (and was said so).
enum : uint32_t { ENTRY_UNREADABLE = 0x10000000 };
// Entry flags: only the first of the designer's properties came (the rest
// did not fit the exchange); they are shown, never handed back.
enum : uint32_t { ENTRY_PARTIAL = 0x20000000 };

// The longest name and path, in bytes without their end, that an entry
// keeps.
constexpr size_t kEntryNameBytes = sizeof(CatalogueEntryData::name) - 1;
constexpr size_t kEntryPathBytes = sizeof(CatalogueEntryData::path) - 1;

// A new entry, not linked. Null when memory ran out (the last error is
// then ERROR_NOT_ENOUGH_MEMORY), or when the name or the path is longer
// than the entry keeps (ERROR_INSUFFICIENT_BUFFER): never cut, since a cut
// name is another project's and a cut path another file. A caller with a
// name from outside measures it first (ProjectNameFitsOrSay).
RecordNode* NewEntry(int image, uint32_t flags, const char* name, const char* path);
// A project's name is kept whole, or not taken: a longer one is named to
// the author with the limit (owner's box); false then.
bool ProjectNameFitsOrSay(HWND owner, const std::string& name);
// Appends an entry per file of the extension in the folder (name = base
// name, path = the file). A file whose name or path the entry would not
// keep whole is left out and, with `leftOut`, named there. ERROR_SUCCESS
// when the folder was listed to its end (a folder that is not there holds
// no files); else the system's reason why the listing stopped, the files
// after that point not appended.
[[nodiscard]] DWORD ListFiles(const std::string& folder, const char* extension, int image, uint32_t flags, RecordNode** list,
                              std::vector<std::string>* leftOut = nullptr);

// Names the folder the system stopped listing midway, with the reason, in
// a box (owner's): a list made from it may lack what came after.
void SayNotListed(HWND owner, const std::string& folder, DWORD reason);

// Lists the department catalogues and company projects (sorted); with load
// each project is read at once. Lists held before are freed first. A
// folder the system stops listing midway is named (SayNotListed); its list
// holds what was listed.
void ScanCataloguesAndProjects(HWND owner, AuthorState& state, bool load);
// Frees both lists and forgets every record that pointed into them.
void FreeAuthorLists(AuthorState& state);

bool IsLoaded(RecordNode* entry);
// Reads the project file (once); its documents become the entry's
// children. A file that cannot be read whole (damaged, cut, of a newer
// version) is named with its fault in a box, once, and the entry stays
// unloaded, so that nothing is ever saved over it. True when loaded.
[[nodiscard]] bool LoadProject(HWND owner, RecordNode* entry);
// Frees the documents and the catalogue of a loaded project.
void UnloadProject(RecordNode* entry);
// Writes a loaded project back to its file; 1 when written. A failed write
// is shown with the file and the reason, and the file keeps what it held;
// a project that is not loaded is never written (0).
[[nodiscard]] int SaveCatalogueProject(HWND owner, RecordNode* entry);

// Finds the project (and document) of the state's document path; sets the
// selected project and record. Returns the project or null.
RecordNode* FindProjectOfDocument(HWND owner, AuthorState& state, bool projectMode);

// A new, unsaved project entry made from a catalogue entry.
RecordNode* NewProjectFromCatalogue(HWND owner, RecordNode* catalogue);

// Deletes the project's file and its own folder, and removes the entry.
// Refused (0) unless every document is free.
[[nodiscard]] int DeleteProject(HWND owner, AuthorState& state, RecordNode* entry);

// Pre-checks of the wizard commands: any ".tsp" (then *projects = true) or
// else any ".tsk" in the department folder.
bool HasProjectsOrCatalogues(bool* projects);
bool HasProjects();

// The document of a loaded project whose path is the given one.
RecordNode* FindDocument(RecordNode* project, const char* path);
// The project entry of the name, or null.
RecordNode* FindProjectByName(AuthorState& state, const char* name);

}  // namespace author

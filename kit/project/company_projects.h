// Company projects of the Author personality: an administrator keeps kit
// project files (".tsp") in subfolders of the CompanyProjects folder; each
// document of such a project has a description beside it (the document's
// path with ".tsd"), a kit project holding that one document, which is
// what the kit opens when the author works on the document.
#pragma once

#include <windows.h>

#include <string>

#include "interfaces/modbase.h"
#include "kit/kit_seams.h"

namespace kit {

struct KitContext;

// What the Author personality keeps of company projects.
struct CompanyState {
  RecordNode* project = nullptr;      // the open company project (a tree of its own)
  std::string path;                   // its file
  RecordNode* pickerList = nullptr;   // the project picker's records
  RecordNode* newDocument = nullptr;  // the document just created (in project)
};

// The project picker's list: a root named by the CompanyProjects folder
// holding a record per ".tsp" file of each direct subfolder (names starting
// with '.' skipped); no list without the folder. A folder not listed to
// its end is named to the author over owner, and the list holds what was
// found.
void BuildCompanyProjectList(KitContext& context, HWND owner);
void FreeCompanyProjectList(KitContext& context);
// Frees the open company project and the picker list.
void FreeCompanyState(KitContext& context);

// Opens the company project at path (null: the author picks one in "More
// projects"); 1 when opened. A project another user has open, or one that
// cannot be read, is refused with a message and the open one stays.
[[nodiscard]] int OpenCompanyProject(KitContext& context, HWND owner, const char* path);

// The description path of a company document: its path with ".tsd".
std::string CompanyDescriptionPath(const char* documentPath);
// The full path of a document of the open company project (paths are kept
// relative to the company project's folder).
std::string CompanyDocumentPath(const KitContext& context, RecordNode* document);

// Checks that the author may work on the document (null: picked in "More
// documents"): its description exists and is read whole, the document
// exists and nobody has it open; only then are both made writable. A
// description that cannot be read, a document in use, or a read-only flag
// that cannot be cleared is named with its fault, and both files keep
// their flags. 1 with the description path in *description and, when read
// is given, the description as read in *read (the caller's to free).
[[nodiscard]] int OpenCompanyDocument(KitContext& context, HWND owner, RecordNode* document, std::string* description,
                                      RecordNode** read = nullptr);

// The call that sets a file's attributes in OpenCompanyDocument (null:
// the system's), for tests to stand in one the system refuses
// (SetAttributesCall: kit_seams.h).
void SetCompanyAttributesCall(KitContext& context, SetAttributesCall call);

// "New document": names a new document of the open company project and
// its information type, adds it to the company project and writes that.
// The new record (the company state's newDocument) or null when cancelled.
RecordNode* ChooseNewCompanyDocument(KitContext& context, HWND owner, std::string* description);

// Copies the company's document template (in the DepartmentCatalogs
// folder) into the author's template folder when that copy is missing or
// older. An older copy is replaced only while it holds the bytes the kit
// put there; one the author may have changed is kept, and the author is
// told (as when the replacing fails). Whether the author's copy exists
// afterwards.
[[nodiscard]] bool RefreshCompanyTemplate(HWND owner, const char* name);

INT_PTR CALLBACK DoCompanyProjectPickerMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoCompanyDocumentPickerMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoNewCompanyDocumentMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kit

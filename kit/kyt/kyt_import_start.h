// The import of a predecessor project as the Tasks page starts it when a
// new project is made from a template whose extension is ".kyt".
#pragma once

#include <windows.h>

#include <string>

namespace kit {

struct KitContext;

// Why an import did not start: `refused` when the file itself is
// unreadable or no project the import reads, else the import failed after
// reading it; `why` names the fault.
struct KytImportFailure {
  bool refused = true;
  std::string why;
};

// Makes the kit's open project anew from the .kyt at kytPath, as the new
// project newProjectPath (whose folder receives the copies and pictures),
// and starts the document phase. 1 on success: the caller then wakes the
// macros with MACRO_KYTDOCUMENT (303), and `notify` is posted
// TASKM_PROJECTREADY once Word has had every document. 0 when the file
// cannot be read or is refused, or the import fails: the open project
// stays, *failure says why, and the caller tells the author.
[[nodiscard]] int StartKytImport(KitContext& context, HWND notify, const char* kytPath, const char* newProjectPath,
                                 KytImportFailure* failure);

}  // namespace kit

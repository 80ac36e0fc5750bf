// The import of a predecessor project as the Tasks page starts it when a
// new project is made from a template whose extension is ".kyt".
#pragma once

#include <windows.h>

namespace kit {

// Makes the kit's open project anew from the .kyt at kytPath, as the new
// project newProjectPath (whose folder receives the copies and pictures),
// and starts the document phase. 1 on success: the caller then wakes the
// macros with MACRO_KYTDOCUMENT (303), and `notify` is posted
// TASKM_PROJECTREADY once Word has had every document. 0 when the file
// cannot be read or is refused: the open project stays, and the caller
// says so (IDS_KYT_IMPORT_FAILED).
int StartKytImport(HWND notify, const char* kytPath, const char* newProjectPath);

}  // namespace kit

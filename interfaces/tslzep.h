// TslZep: the kit's engine library. What other modules bind by loading
// "TslZep.dll" by name and looking its exports up: reading a kit project
// (.zep) into the caller's own records, reading only its output settings,
// and registering the kit's record types with a modbase.
//
// Both readers copy the caller's CallbackTable over the kit's own first, so
// the records come from the caller's pool and are read by the caller's
// record handlers; the caller frees them with DeleteAllFromLinkedList.
#pragma once

#include "interfaces/modbase.h"

constexpr char kTslZepFileName[] = "TslZep.dll";

extern "C" {

// Reads the project at path into the list *project (the old records are
// freed on success). Returns 1 on success; 0 when the file is missing,
// damaged or written by a newer build, leaving *project an empty project.
typedef int(TSL_API* ZepReadProjectProc)(CallbackTable* table, RecordNode** project,
                                         const char* path);
// Reads the first zepcompilers record (type 227) of the project at path and
// appends it to the list *options. Its fields lie where a global-properties
// record (type 37) keeps them: module, item, size, attr, coding, src, name,
// ext (ZepCompilersData). Returns 1 when one was read, else 0.
typedef int(TSL_API* ZepReadCompilerOptionsProc)(CallbackTable* table, RecordNode** options,
                                                 const char* path);
// Writes the project to path through a temporary file that replaces the
// old one only when everything was written. Returns 1 on success.
typedef int(TSL_API* ZepWriteProjectProc)(CallbackTable* table, RecordNode* project,
                                          const char* path);
// Registers the kit's record types 201-258 through the table; a type
// already registered keeps its first handler.
typedef RecordHandler*(TSL_API* ZepRegisterAllRecordHandlersProc)(CallbackTable* table);
// Imports a standard Word document into the kit's open project: the Word
// HTML saved beside source (its path with ".htm") is read, and the Word
// HTML of target is written with the headings as topic fields, hyperlinks
// as link fields and pictures as picture fields, whose records the project
// gets. The first argument is not read. Returns 0 on success, else the id
// of the kit's string that says why (the caller shows it with the target
// path); a damaged page imports nothing.
typedef int(TSL_API* ImportStandardDocumentProc)(void* unused, const char* source, const char* target);
typedef int(TSL_API* ImportKytProjectProc)(HWND owner, const char* path);
// Publishes the built output of the kit project at path (the folder of the
// chosen engine's output file) to the server or folder of the user's
// stored publishing settings, as the panel's command does after its login
// dialog; messages go to the table's ReportMessage. Returns 1 when the run
// ended without a fatal error; 0 when it failed or nothing was built.
typedef int(TSL_API* ZepPublishProjectProc)(CallbackTable* table, const char* path);
// Makes a new kit project from the predecessor project at kytPath into the
// list *project (from the caller's pool, as ZepReadProject's records), as
// the import's project phase does without Word: the project's folder is
// that of zepPath, which receives the Documents, Images, Multimedia and
// Baggage copies; the project is then written at zepPath. Returns 1 on
// success; 0 with the reason in why (whySize bytes, may be 0) when the file
// cannot be read or is refused, or the project cannot be written, leaving
// *project as it was and taking back every file and folder it made.
// codePage is the one the predecessor project's texts were saved in, which
// the file does not say (1251 for a project from Cyrillic Windows); 0 takes
// this system's ANSI code page.
typedef int(TSL_API* ZepImportKytProjectProc)(CallbackTable* table, RecordNode** project, const char* kytPath,
                                              const char* zepPath, unsigned codePage, char* why, int whySize);

int TSL_API ZepReadProject(CallbackTable* table, RecordNode** project, const char* path);
int TSL_API ZepReadCompilerOptions(CallbackTable* table, RecordNode** options, const char* path);
int TSL_API ZepWriteProject(CallbackTable* table, RecordNode* project, const char* path);
RecordHandler* TSL_API ZepRegisterAllRecordHandlers(CallbackTable* table);
[[nodiscard]] int TSL_API ImportStandardDocument(void* unused, const char* source, const char* target);
// Makes the kit's open project anew from a predecessor project (.kyt) at
// path: its files, windows, styles, index terms, topics, links, pictures
// and meta tags; the new project's folder is that of the kit's project
// path. 1 on success; 0 when the file cannot be read or is refused, and
// the open project then stays.
[[nodiscard]] int TSL_API ImportKytProject(HWND owner, const char* path);
int TSL_API ZepPublishProject(CallbackTable* table, const char* path);
int TSL_API ZepImportKytProject(CallbackTable* table, RecordNode** project, const char* kytPath, const char* zepPath,
                                unsigned codePage, char* why, int whySize);

}  // extern "C"

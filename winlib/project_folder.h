// Files that belong to a project: its standard subfolders, copying a file
// into them, a path's real spelling on disk, file-dialog filters and the
// simple question dialogs.
#pragma once

#include <windows.h>

#include <cstddef>

// A string-table text (at most 1023 characters) in a 1024-byte heap
// buffer with every '|' turned into a zero byte, as file dialogs take
// their filters; the caller frees it with HeapFree(GetProcessHeap()).
char* LoadFilterString(HINSTANCE module, UINT id);

// Splits text in place at any of delimiters; a null text continues after
// the last token (*state). Empty tokens are skipped; null at the end.
char* NextPathToken(char* text, const char* delimiters, char** state);

// The name of the file-system entry that matches path, as stored on disk.
int GetRealFileName(const char* path, char* name, size_t size);

// For a path from a drive's root ("c:\..."), every folder and file name as
// the file system spells it, with backslashes between them (a trailing one
// is kept). A part that cannot be looked up (missing, in a folder that
// cannot be listed, "..", a wildcard) keeps its own spelling, so the path
// still names what it named; a path in the ANSI code page comes back in
// UTF-8. Any other path, and one whose spelling would not fit size, stays
// as it is. Returns the length.
size_t NormalizePathCase(char* path, size_t size);

// The folder of projectPath with subfolder ("Images\" or empty) added,
// created when missing; without a trailing backslash. False, with the
// system's error kept, when it is not a folder afterwards.
[[nodiscard]] bool ProjectSubfolder(const char* projectPath, const char* subfolder, char* out, size_t size);

// Makes the project subfolder the current folder (created when missing),
// where the file dialogs that follow start. Without an answer: a failure
// only starts a dialog in another folder.
void SetProjectSubfolder(const char* projectPath, const char* subfolder);

// Copies the file at path into the project subfolder and points path at
// the copy. A file of that name there holding the same bytes is taken as
// the copy; any other stays as it is and the copy takes a free name
// "name (2).ext", ... 0 when the copy failed, with the system's error kept;
// path then stays.
[[nodiscard]] int CopyIntoProjectFolder(const char* projectPath, char* path, size_t size, const char* subfolder);

// Offers to copy the picture at path (or, with a null path, the text of
// the dialog's control) into the project's "Images" folder; a copy made
// replaces the path or the control's text. An Images folder that cannot be
// made is said with the folder and the reason.
void OfferCopyToImages(HWND dialog, int controlId, char* path, size_t size,
                       const char* projectPath);

// Dialog procedure of the simple question dialogs: centred, ended with
// IDYES, IDNO or IDCANCEL when one of them is pressed.
INT_PTR CALLBACK DoQuestionMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

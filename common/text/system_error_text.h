// The system's words for an error code, for messages that say why a file
// could not be written or read.
#pragma once

#include <windows.h>

#include <string>

namespace tsl {

// What a writer says of a file marked read-only that it did not save over.
inline constexpr char kFileReadOnlyText[] = "the file is marked read-only";

// The system's text for the code as UTF-8, without its line end; the code
// in figures when the system has no text for it. ERROR_FILE_READ_ONLY reads
// kFileReadOnlyText.
std::string SystemErrorText(DWORD code);
// Whether SystemErrorText has words for the code (not only its figures):
// numbers of other interfaces (MAPI's) mostly have none, and a caller says
// in its own words what failed instead.
bool HasSystemErrorText(DWORD code);

// What a result of 32 or less from ShellExecute means, in words a user can
// act on: the codes of their own (no program for the file's kind, a
// sharing violation, a program that did not answer) and the system's text
// for the others. `path` names the file that was to be opened.
std::string ShellOpenErrorText(INT_PTR code, const char* path);

}  // namespace tsl

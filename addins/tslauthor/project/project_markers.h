// The marker files that lock a project (".chk" beside the ".tsp": the
// holder's user name) and check a document out (".chk" beside the ".doc":
// the user name and the folder it went to), and the tests every operation
// makes before it touches a document. Markers lie in shared folders, so
// their text is read bounded and always ended.
#pragma once

#include <windows.h>

#include <string>

#include "addins/tslauthor/author_state.h"

namespace author {

// The marker beside a file: same folder and base name, ".chk".
std::string MarkerPathOf(const std::string& file);
// Reads the marker's two texts (each up to its zero byte, at most limit
// bytes read in all). False when there is no marker.
[[nodiscard]] bool ReadMarker(const std::string& marker, size_t limit, std::string* first, std::string* second);
// Writes a hidden marker of the texts, each followed by a zero byte.
[[nodiscard]] bool WriteMarker(const std::string& marker, const std::string& first, const std::string* second);
// Takes the marker away; one that stays would keep what it marks in use
// for every author, so it is told with the file and the system's reason.
void RemoveMarker(HWND owner, const std::string& marker);

// 1 when a marker locks the project (the author is told; the operation is refused).
int IsProjectLocked(HWND owner, RecordNode* project);
// Writes the project's marker and remembers it as this session's.
void LockProject(AuthorState& state, RecordNode* project);
// Whether the marker is the very file this session's LockProject made.
bool IsOwnProjectMarker(const AuthorState& state, const std::string& marker);
// Takes away the project's marker when it is this session's own (another
// author's stays), and ends this session's lock.
void UnlockProject(AuthorState& state, RecordNode* project);

// 1 when the document is checked out (told; refused).
int IsDocumentCheckedOut(HWND owner, RecordNode* document);
// 1 when the document cannot be used now: another author has it open, or
// it is gone (then it leaves its project, which is saved).
int IsDocumentFree(HWND owner, AuthorState& state, RecordNode* document, bool allowOpenHere);
// 1 when every document of the project is free and none is checked out.
[[nodiscard]] int AreProjectDocumentsFree(HWND owner, AuthorState& state, RecordNode* project, bool allowOpenHere);

// Check-out and check-in of a document (the author pages' operations):
// 1 when done. The folder is the one the author typed.
[[nodiscard]] int CheckOutDocument(HWND owner, AuthorState& state, RecordNode* document, const char* folder, const char* user);
[[nodiscard]] int CheckInDocument(HWND owner, AuthorState& state, RecordNode* document, const char* folder, const char* user);

}  // namespace author

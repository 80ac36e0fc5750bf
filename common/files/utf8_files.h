// The file system under UTF-8 names. Every path the suite holds is UTF-8
// (a chapter "Игры.htm", a page named from a title); the ANSI file calls
// would read its bytes in the system's code page and name another file, or
// none. These take the ANSI calls' arguments and go through the wide API;
// a path that is no valid UTF-8 (an older project, a program's ANSI
// command line) is read in the ANSI code page, as WidePath reads it.
// Modules call these, never the ANSI file calls.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

namespace tsl {

// GetFileAttributes: INVALID_FILE_ATTRIBUTES when nothing of that name
// exists (or the path is null or empty).
DWORD FileAttributesOf(const char* path);
inline DWORD FileAttributesOf(const std::string& path) { return FileAttributesOf(path.c_str()); }
// Whether a file or folder of that name exists.
inline bool PathExists(const char* path) { return FileAttributesOf(path) != INVALID_FILE_ATTRIBUTES; }
inline bool PathExists(const std::string& path) { return PathExists(path.c_str()); }
// SetFileAttributes.
[[nodiscard]] BOOL SetFileAttributesOf(const char* path, DWORD attributes);

// CreateFile.
HANDLE OpenFileHandle(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                      DWORD disposition, DWORD flags, HANDLE templateFile);
// DeleteFile, MoveFile, MoveFileEx, CreateDirectory, RemoveDirectory.
// A failed delete or move leaves a file where the caller thinks none is,
// or none where it thinks one is: every caller looks at the answer.
// Files are copied by CopyWholeFile and CopyWholeNewFile
// (whole_file_writer.h), never by CopyFile, which under Wine answers
// success for a copy cut short where the source could not be read.
[[nodiscard]] BOOL DeleteFileAt(const char* path);
[[nodiscard]] BOOL MoveFileTo(const char* from, const char* to, DWORD flags = 0);
// Gives a file still open (with DELETE access) the name `path` through its
// handle, as whole as a move by name and replacing nothing: false, with
// the system's error kept, where a file or folder holds the name. Under
// Wine it spares the move's own opening of the file, its look at it and
// its close, each a call to the server.
[[nodiscard]] bool NameOpenFile(HANDLE file, const char* path);
[[nodiscard]] BOOL CreateFolder(const char* path, LPSECURITY_ATTRIBUTES security = nullptr);
[[nodiscard]] BOOL RemoveFolder(const char* path);
// Deletes the file when there is one: true when no file of that name is
// left, because it went or was never there; false, with the system's error
// kept, when it stays.
[[nodiscard]] bool RemoveFileIfPresent(const char* path);
[[nodiscard]] inline bool RemoveFileIfPresent(const std::string& path) { return RemoveFileIfPresent(path.c_str()); }

// FindFirstFile and FindNextFile, in the ANSI structure the callers read,
// with cFileName holding the name as UTF-8. A name whose UTF-8 does not
// fit the field comes as its short name (which Windows keeps for that), or
// is passed over when it has none: a caller never sees a cut name, which
// would name another file.
// FindNextEntry fails with ERROR_NO_MORE_FILES at the folder's end; any
// other reason (a network folder gone, no memory) means the folder was not
// listed whole, and a walk that took it for the end would miss entries.
HANDLE FindFirstEntry(const char* pattern, WIN32_FIND_DATAA* entry);
BOOL FindNextEntry(HANDLE search, WIN32_FIND_DATAA* entry);
// Whether a search that FindNextEntry just ended went to the folder's end.
inline bool ListedToTheEnd() { return GetLastError() == ERROR_NO_MORE_FILES; }

// The call FindNextEntry reads the system's next entry with (FindNextFileW).
// A test puts another in its place to see what a walk does when the system
// fails in the middle of a folder; null puts FindNextFileW back. Answers
// the reader that was in place.
using NextEntryReader = BOOL(WINAPI*)(HANDLE search, WIN32_FIND_DATAW* entry);
NextEntryReader SetNextEntryReader(NextEntryReader reader);

// GetFileAttributesEx with its standard information.
BOOL FileAttributeDataOf(const char* path, WIN32_FILE_ATTRIBUTE_DATA* data);

// fopen with a mode such as "rb".
FILE* OpenStdioFile(const char* path, const char* mode);

// GetFullPathName: empty when there is none.
std::string FullPath(const char* path);
// GetCurrentDirectory (empty when it fails) and SetCurrentDirectory.
std::string CurrentFolder();
// A failed change leaves relative names naming files of another folder.
[[nodiscard]] BOOL SetCurrentFolder(const char* path);

// The full path (GetFullPathName) in its long spelling (GetLongPathName),
// so that short (8.3) and long spellings of one file compare equal; the
// full path when the file does not exist; empty when there is none.
std::string FullLongPath(const char* path);

// The path for a program or library of another maker that takes paths in
// the ANSI code page (a compiler's ANSI entry): the path in that code page
// where it holds each of its characters, else its short (8.3) spelling,
// which is ASCII; empty when neither names the file (a path in another
// script whose file does not exist yet, or a volume without short names).
// A path squeezed into the code page would name another file, or none.
std::string AnsiPathOf(const char* path);

// LoadLibraryEx (flags 0: as LoadLibrary).
HMODULE LoadLibraryAt(const char* path, DWORD flags = 0);

// GetTempPath: the user's temporary folder with its trailing backslash;
// empty when the system cannot give it whole.
std::string TemporaryFolder();
// GetTempFileName: a new empty file of a name of its own in the folder,
// its path; empty (the system's error kept) when none could be made.
std::string NewTemporaryFile(const char* folder, const char* prefix);

// GetPrivateProfileString into a buffer of `size` bytes (UTF-8, cut
// between characters); its length in bytes. With a null key, the section's
// keys, each ended by a zero. The file's path UTF-8 as every path.
DWORD ReadProfileText(const char* section, const char* key, const char* fallback, char* out, DWORD size,
                      const char* file);

// CreateProcess with the program, its command line, its working folder
// and its window title as UTF-8 (each null when not given), so that a
// path in another script reaches the program whole. startup gives the
// remaining startup settings (show, flags); its text fields are not read.
[[nodiscard]] BOOL StartProcessAt(const char* program, const char* commandLine, DWORD creationFlags,
                                  const char* folder, const STARTUPINFOA& startup, const char* title,
                                  PROCESS_INFORMATION* process);

// ShellExecute.
HINSTANCE ShellExecuteAt(HWND owner, const char* verb, const char* file, const char* parameters,
                         const char* folder, int show);

}  // namespace tsl

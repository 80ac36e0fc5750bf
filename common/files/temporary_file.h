// Replacing a file safely: the new content goes into a new file beside it,
// which is moved over the old one in one step only when it is complete.
#pragma once

#include <windows.h>

#include <string>

namespace tsl {

// Creates a new, empty file beside `path`, opened for writing and not
// shared: "<drive, folder and base name>.$$$", or "<base name>~1.$$$" up to
// "~99" when the name is taken. An existing file is never opened, since a
// file of that name may be the user's own. Paths are UTF-8 or ANSI (as
// WidePath reads them). Returns INVALID_HANDLE_VALUE when no name was free
// or the folder refused; *temporary holds the name of the file made.
[[nodiscard]] HANDLE CreateTemporaryBeside(const char* path, std::string* temporary);

// False, with the error ERROR_FILE_READ_ONLY, when `path` names a file
// marked read-only: no save replaces it. Windows refuses to on its own;
// Wine run as root would not, so every writer asks here first. True for a
// file that may be replaced and for one that is not there.
[[nodiscard]] bool MayReplace(const char* path);

// Moves the finished temporary file over `path` in one step, written
// through; false (a file marked read-only among the reasons) leaves both
// files as they were.
[[nodiscard]] bool ReplaceWithTemporary(const std::string& temporary, const char* path);

// The hidden folder beside a build's pages in which each page is written
// before it replaces its namesake: a page is moved into place whole, and
// an interrupted build leaves only this folder's files unfinished.
extern const char kStagingFolderName[];

// The longest path a page written through the staging folder may have:
// its staged form, "<folder>\<staging>\<file name>~99.$$$", is longer by
// the staging folder and the number, and must still be a path Windows
// takes and a BufferedFile can hold. In bytes of UTF-8, which never counts
// fewer than Windows' 16-bit units.
size_t LongestPathWrittenWhole();

// Creates a new, empty file in the staging folder of the folder `path`
// names (made when missing): "<staging>\<file name>.$$$", or "~1" up to
// "~99" when taken. The staging folder stays small, so making a name in it
// costs little however many pages the page's own folder holds. Returns
// INVALID_HANDLE_VALUE when the page's folder is missing or refuses.
[[nodiscard]] HANDLE CreateTemporaryInStaging(const char* path, std::string* temporary);

// The same for a writer whose staging folder stays from one file to the
// next (a build's pages, which leave it to the build's end): the file is
// made at once, and the staging folder only when that finds it missing,
// a call fewer for every file after the first.
[[nodiscard]] HANDLE CreateTemporaryInKeptStaging(const char* path, std::string* temporary);

// The staged form of a build's file that is filled in several steps and
// put in place whole once the build is done: "<staging>\<file name>.$$$"
// in the staging folder of its folder, which an interrupted build leaves
// among the unfinished files RemoveStagingFolder takes away.
std::string StagedFormOf(const char* path);

// Opens the staged form of `path` for writing at its end, the staging
// folder made when missing; `fresh` empties it first (or makes it).
// INVALID_HANDLE_VALUE when the page's folder is missing or refuses.
[[nodiscard]] HANDLE OpenStagedForm(const char* path, bool fresh);

// Removes the staging folder of `folder` with what an interrupted write
// left in it (only files named as CreateTemporaryInStaging names them);
// true when no staging folder is left.
[[nodiscard]] bool RemoveStagingFolder(const std::string& folder);

}  // namespace tsl

// Copying a file into a folder that may hold files of the author's: a
// file already standing under the wanted name is never written over.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tsl {

// Whether both files can be read and hold the same bytes.
bool FilesHaveSameBytes(const char* one, const char* other);

// The file name `name` with the number put before its extension:
// "base (2).ext", "base (3).ext", ...; number 1 is `name` itself.
std::string NumberedName(const std::string& name, int number);

// Puts a copy of `source` into `folder` (no trailing backslash) under the
// file name `name`: a file of that name holding the same bytes is taken as
// the copy (an earlier copy of the same file); any other file of that name
// stays, and the copy gets the first free name "base (2).ext",
// "base (3).ext", ... A path for which `passOver` answers true is treated
// as another's file whatever it holds (a copy the caller already gave to
// another source). The path of the copy, or empty with the system's error
// kept (GetLastError) when none could be made. *made, when given, says
// whether a file was written.
std::string CopyUnderFreeName(const std::string& source, const std::string& folder, const std::string& name,
                              bool* made = nullptr,
                              const std::function<bool(const std::string& path)>& passOver = nullptr);

// The copies CopyUnderFreeName may have made of `source` in `folder` under
// `name`: the files of that name and of its numbered names that hold the
// same bytes as `source`. A file of those names with other bytes is not
// one of them. *listing becomes ERROR_SUCCESS when the folder's numbered
// names were listed to their end (a folder that is not there holds none),
// else the system's reason why not: copies beyond those listed may stand
// there too.
std::vector<std::string> CopiesUnderFreeNames(const std::string& source, const std::string& folder,
                                              const std::string& name, DWORD* listing);

}  // namespace tsl

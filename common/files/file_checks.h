// Questions about files on disk that many modules ask.
#pragma once

#include <string>

namespace tsl {

// Whether path names an existing file (not a folder). False for null or
// empty paths.
bool IsExistingFile(const char* path);
inline bool IsExistingFile(const std::string& path) { return IsExistingFile(path.c_str()); }

}  // namespace tsl

// Listing a folder to its end. FindNextEntry fails at the folder's end and
// also when the system stops in the middle (a network folder gone, no
// memory); a walk that took every failure for the end would miss what it
// did not see, and copy, keep or delete as if it had seen the folder whole.
// Every walk over a folder lists it through this, and looks at the answer.
#pragma once

#include <windows.h>

#include "common/files/utf8_files.h"
#include "common/win/handles.h"

namespace tsl {

// Calls visit(entry) for each entry that `pattern` ("<folder>\*",
// "<folder>\mod*.dll") matches, "." and ".." included, in the order the
// system lists them, until visit answers false. ERROR_SUCCESS when the
// listing reached the folder's end (no entry matching is an end too) or
// visit stopped it; otherwise the system's reason why the folder could not
// be listed (ERROR_PATH_NOT_FOUND: there is no such folder), or not to its
// end, which the caller reports or takes as "not seen whole".
template <typename Visit>
[[nodiscard]] DWORD ListFolder(const char* pattern, Visit visit) {
  WIN32_FIND_DATAA entry;
  const FindHandle search(FindFirstEntry(pattern, &entry));
  if (!search) {
    const DWORD reason = GetLastError();
    if (reason == ERROR_FILE_NOT_FOUND || reason == ERROR_NO_MORE_FILES) return ERROR_SUCCESS;
    return reason != ERROR_SUCCESS ? reason : ERROR_PATH_NOT_FOUND;
  }
  do {
    if (!visit(entry)) return ERROR_SUCCESS;
  } while (FindNextEntry(search.get(), &entry));
  if (ListedToTheEnd()) return ERROR_SUCCESS;
  const DWORD reason = GetLastError();
  return reason != ERROR_SUCCESS ? reason : ERROR_READ_FAULT;
}

}  // namespace tsl

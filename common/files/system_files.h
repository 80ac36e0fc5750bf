// Files no build takes into a help system, whoever names them: the
// system's own (the Windows folder; under Wine also the Unix system folders
// /etc, /proc, /dev ... on the drive that maps the Unix root) and what is
// no plain file that can be read to its end (a device, a file the system
// refuses, a file that holds more or less than its size says).
#pragma once

#include <windows.h>

#include <string>

namespace tsl {

// Whether the file at `path` lies, as the disk reaches it (every link and
// drive mapping followed, whatever the spelling), inside the Windows folder
// or a Unix system folder. False for a path nothing stands at.
bool IsSystemFile(const char* path);

// How a file reads.
enum class FileReading {
  kWhole,       // a plain file on a disk, read to its end at its size
  kDevice,      // a device or pipe, not a file on a disk
  kUnreadable,  // cannot be opened or read to its end
};
// Opens the file and reads it through once. `error` (when given) receives
// the system's reason for kUnreadable (ERROR_HANDLE_EOF for one that ends
// before or goes on after its size).
FileReading ReadFileThrough(const char* path, DWORD* error = nullptr);

}  // namespace tsl

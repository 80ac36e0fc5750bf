// The record a build keeps of the files it is writing into its output: each
// name is written there before the file is made, so that a build ended at
// any moment leaves, beside its output, the names of exactly the files that
// may be its own. A file no record names is no build's: what an author puts
// into the output after a build stopped stays the author's.
//
// Every writer of the suite's files asks NoteFileToBeMade before it makes
// one; the build that writes into a folder opens the record of it there
// (OpenWritingRecord) and keeps it open for one write per name.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tsl {

// The hidden folder at the top of an output that holds the build's records
// of its files (its own bookkeeping: files only), and the record of the
// files a build is writing, in it.
extern const char kBuildRecordFolderName[];
extern const char kWritingRecordName[];

// The record's path for an output folder (with its trailing backslash).
std::string WritingRecordPath(const std::string& folder);

// What a record says: when the build that began it started (a file time;
// 0 when unreadable), and the names (relative paths below the folder) it
// was about to write. `namesFiles` is false for an earlier version's
// record, which held the start alone and named no file.
struct WritingRecordText {
  ULONGLONG start = 0;
  bool namesFiles = false;
  std::vector<std::string> names;
};
// The record of the folder (with its trailing backslash); false when there
// is none or it cannot be read (the system's error kept). Names that would
// leave the folder are not taken.
[[nodiscard]] bool ReadWritingRecord(const std::string& folder, WritingRecordText* record);

// Opens the record of a build writing into `folder` (with its trailing
// backslash), made with the build's start when missing; one an earlier
// build left keeps what it names, and this build's names follow. The
// record stays open until CloseWritingRecord, and NoteFileToBeMade in this
// module writes the name of every file made below the folder into it.
// False, with the system's error kept, when it cannot be opened: the build
// must then not write into the folder in place.
[[nodiscard]] bool OpenWritingRecord(const std::string& folder, ULONGLONG start);
// A build that writes into a folder of its own (which it takes away or
// puts in place whole) keeps no record there: files made below it are
// noted nowhere, and no record above it is looked for.
void CoverWithoutRecord(const std::string& folder);
// Ends what OpenWritingRecord or CoverWithoutRecord began for the folder;
// the record itself stays until the build has recorded what it wrote.
void CloseWritingRecord(const std::string& folder);

// Names `path` in the record of the build writing where it lies, before
// the file is made: the record this module opened for a folder above it,
// else the nearest record above it, below the nearest folder a build made
// (marked as a build's output), that a build holds open now (a plug-in
// writing into the build's output). True when the name is written or no
// build writes there; false, with the system's error kept, when a record
// is there but the name could not be written: the file must not be made.
[[nodiscard]] bool NoteFileToBeMade(const char* path);

}  // namespace tsl

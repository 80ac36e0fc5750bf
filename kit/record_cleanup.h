// Files under a project's folder that no record of the project refers to,
// offered for deletion: a tree of the folder's files and subfolders in
// which a folder holding the project file, a referenced file or a
// read-only file is fixed (never checked, never removed). Nothing is
// deleted until the author confirms: the scan only looks.
#pragma once

#include <string>
#include <vector>

#include "interfaces/modbase.h"

namespace kit {

struct CleanupEntry {
  std::string name;
  std::string path;  // full path
  bool folder = false;
  bool checked = false;
  bool fixed = false;  // folders only: holds something that must stay
  std::vector<CleanupEntry> children;
};

// The first record below first (depth first: the record, the records of
// its property lists with their children, then its children) for which
// the predicate holds.
RecordNode* FindInRecordTree(RecordNode* first, RecordPredicate predicate, LPARAM key, LPARAM argument);

// Scans the project file's folder: every file that no record names (by its
// full path or its path relative to the project's folder) is a checked
// entry; subfolders (not starting with '.') are checked entries holding
// theirs, left out when they hold nothing.
CleanupEntry ScanUnreferencedFiles(const std::string& projectFile, RecordNode* project);

// Deletes every checked file, then removes every checked folder that has
// become empty, deepest first; failures of single files are ignored.
// Returns the number of files deleted.
int DeleteCheckedFiles(const CleanupEntry& root);

// The dialog (1371) over a project read from disk: IDOK once the checked
// files were deleted. Its procedure takes a CleanupRequest as parameter.
struct CleanupRequest {
  std::string projectFile;
  RecordNode* project;
  CleanupEntry root;
};
INT_PTR ShowUnreferencedFiles(HWND owner, const char* projectFile, RecordNode* project);
INT_PTR CALLBACK DoUnreferencedFilesMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kit

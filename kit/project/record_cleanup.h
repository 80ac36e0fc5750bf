// Files under a project's folder that no record of the project refers to,
// offered for deletion: a tree of the folder's files and subfolders in
// which a folder holding the project file, a referenced file or a
// read-only file is fixed (never checked, never removed). Nothing is
// deleted until the author confirms: the scan only looks.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/win/handles.h"
#include "interfaces/modbase.h"

namespace kit {

struct CleanupEntry {
  std::string name;
  std::string path;  // full path
  bool folder = false;
  bool checked = false;
  bool fixed = false;  // folders only: holds something that must stay
  // Folders only: why the folder was not listed to its end (ERROR_SUCCESS
  // when it was). Such a folder is fixed and what was seen of it unchecked.
  DWORD notListed = ERROR_SUCCESS;
  std::vector<CleanupEntry> children;
};

// The first record below first (depth first: the record, the records of
// its property lists with their children, then its children) for which
// the predicate holds.
RecordNode* FindInRecordTree(RecordNode* first, RecordPredicate predicate, LPARAM key, LPARAM argument);

// Scans the project file's folder: every file that no record names (by its
// full path or its path relative to the project's folder) is a checked
// entry; subfolders (not starting with '.') are checked entries holding
// theirs, left out when they hold nothing and were listed to their end.
CleanupEntry ScanUnreferencedFiles(const std::string& projectFile, RecordNode* project);

// Whether everything under the project file's folder is the project's:
// the file itself, the `also` files (its lock), files its records name,
// what Word saved from a document it names ("intro.htm" and "intro_files"
// beside "intro.doc"), and folders a build made (tsl::HoldsOnlyBuildOutput). Anything else --
// another file, a folder whose name begins with '.', a link -- is someone
// else's, and the folder is not the project's alone to delete; nor is one
// of its folders the system stopped listing midway.
bool HoldsOnlyProjectFiles(const std::string& projectFile, RecordNode* project, const std::vector<std::string>& also);

// Deletes every checked file, then removes every checked folder that has
// become empty, deepest first. A file that cannot be deleted stays and is
// added to `left` as "path" (the system's reason). Returns the number of
// files deleted.
int DeleteCheckedFiles(const CleanupEntry& root, std::vector<std::string>* left);

// The commands of the entry's context menu, in menu order: none for a file
// that must stay; a fixed folder offers only the commands for all items in
// it; another entry offers to clear its check when it is checked, else to
// set it, and a folder also the same for all items in it.
std::vector<int> CleanupMenuCommands(const CleanupEntry& entry);
// Carries a command of that menu out: the item commands set or clear the
// entry's check, the folder commands those of the folder (unless fixed)
// and of everything below it.
void ApplyCleanupCommand(CleanupEntry& entry, int command);

// The dialog (1371) over a project read from disk: IDOK once the checked
// files were deleted. Its procedure takes a CleanupRequest as parameter.
// A command of the context menu reaches it as any page's context-menu
// request carrying a command: RECM_CONTEXTMENU, wParam the command, for
// the selected entry.
struct CleanupRequest {
  std::string projectFile;
  RecordNode* project;
  CleanupEntry root;
};
// The context menu of the entry (the "Delete" popup of the kit's menu with
// only the entry's commands); null when it has none. The menu the popup
// belongs to goes into *owner, which destroys it.
HMENU CleanupContextMenu(const CleanupEntry& entry, tsl::MenuHandle* owner);
INT_PTR ShowUnreferencedFiles(HWND owner, const char* projectFile, RecordNode* project);
INT_PTR CALLBACK DoUnreferencedFilesMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kit

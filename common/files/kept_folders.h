// The folders that no delete of the suite's may take with everything in
// them: the one home of that decision for the programs' delete paths (a
// recent project's folder in the kit, a company project's folder in the
// authoring add-in, a catalogue's component folder in the designer). Each
// caller adds the folders of its own that must stay.
#pragma once

#include <string>
#include <vector>

namespace tsl {

// Every folder the shell keeps for the user or for all users (Desktop,
// Personal, Start Menu, Favorites, ...), as the registry names them.
std::vector<std::string> ShellFolders();

// Whether `folder` may be deleted with everything in it, as far as where
// it lies goes: never a drive's root or a share's, nor a relative or empty
// path, a folder of the shell's, the user's profile, the system's folder,
// the program folder or one of `alsoKept`, nor a folder that holds any of
// them. A kept folder spelled alike counts even where it does not exist.
// What the folder holds is the caller's to judge. A folder of the tree
// the system stops listing midway may hold one of them after that point:
// the answer is then no, and *notSeenWhole (when given) is set to tell
// that from a folder that holds one.
bool FolderMayBeDeletedWhole(const std::string& folder, const std::vector<std::string>& alsoKept,
                             bool* notSeenWhole = nullptr);

}  // namespace tsl

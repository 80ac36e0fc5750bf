// What deleting a catalogue takes from its component folder: the files
// the catalogue names there (the organizer gathered them), and nothing
// else, since an author may keep files of their own in that folder.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "interfaces/modbase.h"

namespace designer {

// Whether the catalogue's component folder may hold only what the suite
// put there for the catalogue: not a root, not the content folder every
// catalogue shares, not a folder the system keeps for the user (Desktop,
// Personal, the profile, ...) nor an Options folder, nor one holding such a
// folder. Nothing in any other folder is deleted as the catalogue's.
bool ComponentFolderIsOwn(const std::string& components);

// The component folder of the catalogue at `catalogue`: its path without
// the extension.
std::string ComponentFolderOf(const std::string& catalogue);

// Whether the files a catalogue names in its folder are known; when they
// are not, nothing in the folder can be told the catalogue's.
enum class ComponentList {
  kKnown,
  kUnreadable,    // the catalogue, or a layout project of it that is there, cannot be read
  kNeedsModbase,  // a layout project of it is there, and only modbase reads it
};

// The files below `components` that the catalogue at `catalogue` names,
// each once, with the files its window-layout projects name (read through
// `table`, modbase's; null when modbase could not be bound).
[[nodiscard]] ComponentList ComponentFilesOf(HINSTANCE instance, CallbackTable* table, const std::string& catalogue,
                                             const std::string& components, std::vector<std::string>* files);

struct NotDeleted {
  std::string path;
  DWORD error;
};

// Deletes the files (inside `components`), then the folders of those files
// up to `components` itself once the deletes left them empty; a folder
// still holding anything stays, and so does an empty folder no delete
// emptied (the author's). The files that exist and could not be deleted,
// with the reason.
std::vector<NotDeleted> DeleteComponentFiles(const std::vector<std::string>& files, const std::string& components);

}  // namespace designer

// The catalogue organizer: after every save it gathers the files a
// catalogue refers to (templates, previews, content files, window-layout
// projects and the files those projects refer to) into the component
// folder beside the catalogue under readable unique names, points the
// catalogue at them, writes it again and deletes the files of the
// component folder it gave new names to. No window here: the lines
// go to the run's report service.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "interfaces/modbase.h"

namespace designer {

struct OrganizerRun {
  HINSTANCE instance = nullptr;    // the strings of the log lines
  CallbackTable* table = nullptr;  // modbase, for window layouts; null moves them as plain files
  // A line of the log: level (1 plain, 4 error), string id and arguments.
  int(__cdecl* report)(int level, HINSTANCE module, LPCSTR text, ...) = nullptr;
  void(TSL_API* progress)(LPCSTR text, int total, int position, HINSTANCE module, UINT stringId) = nullptr;
  std::vector<std::pair<std::string, std::string>> collected;  // source, target
  // Sources that could not be gathered: a record still names each.
  std::vector<std::string> notGathered;
  // The folders this run made, and those its deletes may have emptied:
  // the only folders it removes once they are empty.
  std::vector<std::string> ownFolders;
  int errors = 0;
  // A window layout could not be written and still names the old files:
  // none is deleted.
  bool keepOldFiles = false;
};

// The base name a collected file gets: without the characters a file name
// cannot hold or that would make it another path, at most 60 characters
// and no more than fits into a path of 260 with the folder and extension.
std::string ComponentBaseName(const char* base, size_t folderLength, size_t extensionLength);

// Copies the file at `path` (a field of 261 bytes) into `folder` (ending
// in a backslash) under the base name and points the field at the copy;
// a source already collected in this run gets the same target. True when
// the path now points into the folder. False when the file could not be
// gathered (a copy refused, a new path longer than a path may be): logged
// with the file and the reason and counted, the field keeps its path, and
// the file stays where it is, never deleted in this run.
[[nodiscard]] bool CollectComponentFile(OrganizerRun& run, const std::string& folder, char* path, const char* base);

// The content folder where clipboard items land holds every catalogue's
// files: a catalogue named like it does not get to clear it.
bool IsSharedContentFolder(const std::string& folder);

// Deletes the files below the folder that this run moved to new names
// and that no record names any more; any other file there stays. A file
// that cannot be deleted is logged with the reason. Of the folders, only
// those this run made or emptied go, and only when nothing is in them: an
// empty folder of the author's stays.
void DeleteUnreferencedFiles(OrganizerRun& run, const std::string& folder);

// The files the window-layout project at `path` names through its records
// (as the organizer gathers them), read with the table's base module.
// False when it cannot be read.
bool LayoutProjectFiles(CallbackTable* table, const char* path, std::vector<std::string>* files);
// Organizes the catalogue at `path`, named `name` in the log: the whole run
// from reading to deleting. An unreadable catalogue, or a component folder
// the system or the suite keeps (the Desktop, an Options folder, ...),
// stops it before anything moves; a catalogue that cannot be written again
// keeps every file. The number of errors logged.
int OrganizeCatalogue(OrganizerRun& run, const char* path, const char* name);

}  // namespace designer

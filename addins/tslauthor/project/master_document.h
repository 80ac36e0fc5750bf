// The master document a print of a company project makes: the macro saves
// it as "<project>\<project>.doc" in the project's own folder, and asks
// (command 73) for that path, with any earlier master deleted first. The
// document wizard never gives a document that name, but an older project,
// or an author, may hold a document of their own there: only a file the
// project does not list, in the folder of a project that exists, is taken
// for an earlier master.
#pragma once

#include <windows.h>

#include <string>

namespace author {

// The master's path for the project `name` of the folder `projects`, free
// for the macro to save under: an earlier master is deleted. Empty, with a
// box naming the file and why, when a file of the author's lies there or
// it could not be deleted.
std::string FreeMasterDocumentPath(HWND owner, const std::string& projects, const std::string& name);

}  // namespace author

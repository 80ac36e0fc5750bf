// The log file of a project's build, "<catalogue directory>\<project>.log"
// beside the author's documents: it takes the place only of the log of an
// earlier build, told by its first line, and is written whole when the
// build ends. An author's file of that name keeps every byte; the build's
// pane says which file and why no log was written, and the build goes on;
// deleting the project leaves it too.
#pragma once

#include <string>
#include <string_view>

namespace author {

// Starts the log of a build at `path`. Empty when it will be written;
// otherwise the line for the build's pane that names the file and the
// reason.
std::string StartBuildLogFile(const std::string& path);
// Lines of the build, with their line ends, kept for the file.
void AddToBuildLogFile(std::string_view text);
// Writes the lines kept as the whole log and ends it. Empty when it was
// written (or none was started); otherwise the line for the pane.
std::string EndBuildLogFile();
// Whether the file at `path` is the log of a build (and not an author's
// file of that name).
bool IsBuildLogFile(const std::string& path);

}  // namespace author

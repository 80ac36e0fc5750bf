// Paths of the author's side: the Options folders, a project's own folder
// beside its ".tsp" file, paths relative to a project and the form a path
// takes inside a Word field code.
#pragma once

#include <cstddef>
#include <string>

namespace author {

// The folder an Options value names (DepartmentCatalogs, CompanyProjects,
// CompanyContent, CompanyCatalogs, ProgramDir); empty when it is not set.
std::string OptionFolder(const char* name);

// A project's own folder: drive, folder and base name of its ".tsp" file.
std::string ProjectFolder(const char* projectFile);

// Makes a path the project names full: "%20" becomes a blank, a leading
// "file:///" goes and a "|" becomes ":"; a path beginning with "\\" or
// "//", or holding a colon without beginning with ".", stays; any other is
// taken relative to the project's own folder. Returns whether it changed.
bool ResolveProjectPath(const char* projectFile, char* path, size_t size);

// Every backslash doubled, as a path is written into a Word field code.
std::string FieldCodePath(const std::string& path);
// "." and the part of the path from its "\Images" folder on, as a field
// code path; the whole path doubled when it has no such part.
std::string ImagesFieldPath(const std::string& path);

// The name part of a path (after its last backslash) and its base name
// (without the extension).
std::string FileNameOf(const std::string& path);
std::string BaseNameOf(const std::string& path);
// Drive and folder without the trailing backslash.
std::string FolderOf(const std::string& path);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// Copies text into a buffer of size bytes when it fits whole; otherwise
// the buffer is emptied. Returns the length written (0 when it did not fit).
int PutText(char* out, size_t size, const std::string& text);

}  // namespace author

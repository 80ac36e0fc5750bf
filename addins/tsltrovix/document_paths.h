// The files of one document: the document's drive, folder and base name
// with another extension (".trx" settings, ".tsl" project, ".htm" page).
#pragma once

#include <string>

namespace trovix {

// The path with its extension (from the last point of the file name)
// replaced; a name without a point gets the extension added.
std::string WithExtension(const std::string& path, const char* extension);
// Whether the document's path and the paths of its settings, project and
// page each fit a path field (shorter than MAX_PATH).
bool DocumentFilesFit(const std::string& document);
// The extension with its point, "" without one.
std::string ExtensionOf(const std::string& path);
// The file name with its extension, and without it.
std::string FileNameOf(const std::string& path);
std::string BaseNameOf(const std::string& path);

}  // namespace trovix

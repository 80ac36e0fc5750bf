// Whether a file is a publishing project (".tsl"), as modbase's reader of
// them tells: an author may keep a file of their own under the name the
// build gives its project, and only one the reader takes for a project
// is the build's to remove.
#pragma once

#include <windows.h>

#include <string>

namespace author {

enum class PublishingProjectFile {
  kAbsent,      // no file at the path
  kProject,     // the reader read it whole as a publishing project
  kNotProject,  // the reader refused it
  kUnopened,    // it could not be opened to be read, for the error given
  kNoReader,    // modbase could not be loaded and bound to read it
};

// Reads the file through modbase, bound for the time of the reading with
// the plug-ins of its folder, into lists of its own that are freed again;
// what the reader says about the file is not shown.
PublishingProjectFile ReadPublishingProjectFile(const std::string& path, DWORD* error);

}  // namespace author

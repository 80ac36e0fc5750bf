// Where a build puts the compiled file, for hosts that test or open it.
#pragma once

#include "interfaces/modbase.h"

namespace modchm {

// The compiled file's path for the project (may be empty or null) into out
// (260 characters): the options' output folder, else "Output files" beside
// the project, else the user's documents folder and "untitled"; then the
// project name (or "untitled") and ".chm". kitProject: the kit project
// whose options decide, or null for the host's global settings.
void DefaultOutputPath(RecordNode* kitProject, const char* projectPath, char* out);

// Kit projects are read through TslZep.dll; answers whether it and the
// export are installed, reporting once per build when not (build true).
bool KitReaderAvailable(const char* exportName, bool report);

}  // namespace modchm

// What a compiling engine removes from the output folder once the compiled
// file exists: only the files this build placed there (its output-file
// list and the engine's own intermediate files), and the folders they
// leave empty. Anything else in the folder (the author's files, an older
// build's compiled help, the "Execute" folder and folders starting with
// ".") stays.
#pragma once

#include <string>
#include <vector>

#include "interfaces/modbase.h"

namespace tslplugin {

// extraFiles: output-relative names the engine wrote beside the list;
// keptExtensions: extensions with their dot of the compiled files, which
// stay even when the list names them.
void CleanBuildOutput(const BuildContext* context, const std::vector<std::string>& extraFiles,
                      const std::vector<std::string>& keptExtensions);

}  // namespace tslplugin

// A kit build's place in a master/slave system of compiled files: a slave
// merges into its master's contents, a master lists its slaves' files.
#pragma once

#include <string>
#include <vector>

#include "interfaces/modbase.h"

namespace modchm {

struct KitSystem {
  // The build runs for a kit project.
  bool kit = false;
  // The kit project names a master project whose file exists.
  bool slave = false;
  // A kit project that names no master.
  bool master = false;
  // The master's project name (slaves only).
  std::string masterName;
  // The project names of the slave projects the kit project lists.
  std::vector<std::string> slaveNames;
};

KitSystem KitSystemOf(const BuildContext* context);

// A slave's compiled file goes beside its master's: into the parent of the
// output folder, with the output folder's "Execute" files. Nothing happens
// for other builds. A file that cannot be copied stays where it is and is
// reported as an error with the reason; false then.
[[nodiscard]] bool MoveSlaveOutput(const BuildContext* context, const std::string& compiledFile);

}  // namespace modchm

// Where a tutorial runs: a copy of its folder in the author's projects
// folder. An earlier copy may hold the author's own work (a saved project,
// pages, a build), so a fresh start never goes over one that differs from
// the tutorial as shipped; it takes a folder of its own beside it.
#pragma once

#include <string>

namespace kit {

struct TutorialCopy {
  std::string folder;          // where the tutorial now runs from
  bool besideEarlier = false;  // an earlier copy with the author's changes stays at the first choice
  // When the copy failed: the file or folder and the system's reason.
  std::string failedPath;
  std::string reason;
};

// Copies `source` to `wanted`, or, when `wanted` already holds anything
// that is not an unchanged file of `source`, to the first free "wanted 2",
// "wanted 3", ... A copy that fails part way takes back the files and
// folders it made (and only those). Returns false with failedPath and
// reason set when the tutorial could not be copied whole.
[[nodiscard]] bool CopyTutorial(const std::string& source, const std::string& wanted, TutorialCopy* result);

}  // namespace kit

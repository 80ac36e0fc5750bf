// Folders a plug-in makes in the output for what it writes there.
#pragma once

#include <string>

namespace tslplugin {

// Makes a folder of the output (and the folders above it) unless it is
// there. One that cannot be made is reported as an error with the folder
// and the system's reason: what the build was to write into it is
// missing. Whether the folder is there.
[[nodiscard]] bool MakeOutputFolder(const std::string& folder);

// The process works in `folder` (trailing separators aside) for as long as
// this lives, for a compiler or indexer that finds its files by relative
// names; the folder it worked in before is put back at the end. A folder
// it cannot enter is reported as an error with the system's reason, and
// entered() is false: the caller does not start what needed it. One it
// cannot go back to is reported as a warning.
class WorkInFolder {
 public:
  explicit WorkInFolder(std::string folder);
  ~WorkInFolder();
  WorkInFolder(const WorkInFolder&) = delete;
  WorkInFolder& operator=(const WorkInFolder&) = delete;
  bool entered() const { return entered_; }

 private:
  std::string previous_;
  bool entered_ = false;
};

}  // namespace tslplugin

// What a writer makes in a folder while it works, as the system reports
// it: a test sees names that stand only for a moment (an unfinished file
// beside its target, say), which no look at the folder afterwards finds.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tsltest {

struct NamesMade {
  bool watched = false;            // the folder could be watched and every report was read
  std::vector<std::string> names;  // made or taken by a rename, directly in the folder, in order
  // Of those, the ones made as new files rather than taken by a rename: a
  // file made under its own name stands there unfinished while it is
  // written, and cut when the writer is stopped.
  std::vector<std::string> created;
};

// Runs `action` while the folder is watched. The reports are read up to a
// file the helper makes (and removes) after the action, so that none is
// waited for by time.
NamesMade NamesMadeDuring(const std::string& folder, const std::function<void()>& action);

}  // namespace tsltest

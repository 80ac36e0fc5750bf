// A built site as a reader meets it: every file below an output folder with
// its bytes, for tests that compare what a build left with what it wrote.
#pragma once

#include <map>
#include <string>

namespace hosttest {

// Relative path (backslashes) -> bytes of every file below a folder; the
// build's own hidden bookkeeping (names beginning with a dot, the staging
// of pages among them) is left out. Empty when the folder is missing.
using Site = std::map<std::string, std::string>;
Site ReadSite(const std::string& folder);

// Copies a folder with everything in it, the build's hidden bookkeeping
// included, to `to` (made); whether every file and folder was copied.
bool CopyWholeFolder(const std::string& from, const std::string& to);

}  // namespace hosttest

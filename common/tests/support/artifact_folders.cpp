/*
 * Deletes a tree only when its path is longer than the artifacts folder's and begins with it,
 * ignoring case.
 */
#include "common/tests/support/artifact_folders.h"

#include <windows.h>

#include "common/tests/support/test_support.h"

namespace tsltest {

bool RemoveArtifacts(const std::string& path) {
  const std::string artifacts = ArtifactPath("");
  if (path.size() <= artifacts.size() || _strnicmp(path.c_str(), artifacts.c_str(), artifacts.size()) != 0)
    return false;
  RemoveTree(path);
  return !FileExists(path);
}

}  // namespace tsltest

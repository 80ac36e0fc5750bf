// Folders of artifacts (ArtifactPath) that a test builds into and a later
// run finds again.
#pragma once

#include <string>

namespace tsltest {

// Removes what an earlier run left at an ArtifactPath, whole: a build's
// output there holds the build's own dot folders, which the product's
// DeleteDirectory leaves as it leaves an author's. Whether it is gone;
// false, removing nothing, for a path outside the artifacts folder.
[[nodiscard]] bool RemoveArtifacts(const std::string& path);

}  // namespace tsltest

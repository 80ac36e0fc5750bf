// Kit project texts a reader must refuse and leave as they are, made from a
// good project's bytes: one with a broken tag, one cut short and one a
// newer version wrote. The window tests open each through every way the
// kit has to a project file.
#pragma once

#include <string>
#include <vector>

#include "common/tests/support/unreadable_texts.h"

namespace tsltest {

using UnreadableKitProject = UnreadableText;

// Empty when `whole` has no project root to rewrite or no project to break.
inline std::vector<UnreadableKitProject> UnreadableKitProjectsFrom(const std::string& whole) {
  const size_t root = whole.find("<zep-file"), project = whole.find("<zepproject");
  if (root == std::string::npos || project == std::string::npos) return {};
  // The project's tag broken, its length kept, as a bad sector or a stray
  // write leaves it.
  std::string damaged = whole;
  damaged.replace(project, 11, "<zep\x01\x02\x03ject");
  std::string newer = whole;
  newer.replace(root, whole.find('>', root) + 1 - root, "<zep-file generator=\"Tessaline 99.0\" build=\"4294967295\">");
  return {{"damaged", std::move(damaged), "Invalid format or corrupted file"},
          {"cut short", whole.substr(0, whole.size() * 2 / 3), "the file ends before its project does, as a file cut short"},
          {"newer version", std::move(newer), "was created with Tessaline 99.0, a newer version; it was not opened"}};
}

}  // namespace tsltest

// Publishing project texts a reader must refuse and the programs that read
// them must leave as they are, made from a good project's bytes: one with
// an element's name broken, one cut short and one a newer version wrote.
#pragma once

#include <string>
#include <vector>

#include "common/tests/support/unreadable_texts.h"

namespace hosttest {

// Empty when `whole` has no global settings to break or no build number to
// raise.
inline std::vector<tsltest::UnreadableText> UnreadablePublishingProjectsFrom(const std::string& whole) {
  const size_t settings = whole.find("<global-settings"), build = whole.find("build=\"");
  if (settings == std::string::npos || build == std::string::npos) return {};
  // The name broken, its length kept, as a bad sector or a stray write
  // leaves it.
  std::string damaged = whole;
  damaged.replace(settings, 16, std::string("<global") + '\x01' + '\x02' + "ettings");
  std::string newer = whole;
  newer.replace(build, whole.find('"', build + 7) + 1 - build, "build=\"4294967295\"");
  return {{"damaged", std::move(damaged), "is damaged"},
          {"cut short", whole.substr(0, whole.size() * 2 / 3), "is damaged"},
          {"newer version", std::move(newer), "You will need to upgrade to open this file"}};
}

}  // namespace hosttest

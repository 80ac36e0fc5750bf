// Catalogue texts a reader must refuse and leave as they are, made from a
// good catalogue's bytes: one with a broken tag in its middle, one cut
// short and one a newer version wrote. The add-ins' window tests open each
// through their programs.
#pragma once

#include <string>
#include <vector>

#include "common/tests/support/unreadable_texts.h"

namespace cataloguetest {

using UnreadableCatalogue = tsltest::UnreadableText;

// Empty when `whole` has no catalogue root to rewrite or no tag past its
// middle to break.
inline std::vector<UnreadableCatalogue> UnreadableCataloguesFrom(const std::string& whole) {
  const size_t root = whole.find("<tessaline-catalogue ");
  if (root == std::string::npos) return {};
  // A tag's name broken in the middle of the file, its length kept, as a
  // bad sector or a stray write leaves it.
  std::string damaged = whole;
  const size_t tag = whole.find('<', whole.size() / 2);
  if (tag == std::string::npos || tag + 1 >= whole.size()) return {};
  damaged[tag + 1] = '\x01';
  std::string newer = whole;
  newer.replace(root, whole.find('>', root) + 1 - root,
                "<tessaline-catalogue generator=\"Tessaline 99.0\" version=\"6488064\" build=\"4294967295\">");
  return {{"damaged in the middle", std::move(damaged), "damaged"},
          {"cut short", whole.substr(0, whole.size() * 2 / 3), "damaged"},
          {"newer version", std::move(newer), "Tessaline 99.0"}};
}

}  // namespace cataloguetest

// Catalogue texts a reader must refuse and leave as they are, made from a
// good catalogue's bytes: one cut short and one a newer version wrote. The
// add-ins' window tests open each through their programs.
#pragma once

#include <string>
#include <vector>

namespace cataloguetest {

struct UnreadableCatalogue {
  const char* what;
  std::string text;
  const char* fault;  // what the program's message must name
};

// Empty when `whole` has no catalogue root to rewrite.
inline std::vector<UnreadableCatalogue> UnreadableCataloguesFrom(const std::string& whole) {
  const size_t root = whole.find("<tessaline-catalogue ");
  if (root == std::string::npos) return {};
  std::string newer = whole;
  newer.replace(root, whole.find('>', root) + 1 - root,
                "<tessaline-catalogue generator=\"Tessaline 99.0\" version=\"6488064\" build=\"4294967295\">");
  return {{"cut short", whole.substr(0, whole.size() * 2 / 3), "damaged"},
          {"newer version", std::move(newer), "Tessaline 99.0"}};
}

}  // namespace cataloguetest

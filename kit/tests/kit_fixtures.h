// The kit's fixture projects (kit/tests/fixtures), as Windows paths.
#pragma once

#include <string>

namespace kittest {

inline std::string FixturePath(const std::string& name) {
  std::string path = std::string(TSL_KIT_TESTS_DIR) + "/fixtures/" + name;
  if (path[0] == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

}  // namespace kittest

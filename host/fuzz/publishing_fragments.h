// Fragments of publishing project files, whole and broken, that the fuzzers
// of the project's readers insert into their seeds.
#pragma once

#include <string_view>
#include <vector>

namespace hostfuzz {

inline std::vector<std::string_view> PublishingProjectFragments() {
  return {
      "<",
      ">",
      "/>",
      "\"",
      "=",
      "</toc-item>",
      "<toc-item title=\"x\">",
      "<properties>",
      "</properties>",
      "<file-layout>",
      "</file-layout>",
      "<toc-layout>",
      "</toc-layout>",
      "<global-settings>",
      "</global-settings>",
      "<engine-module module=\"1\" item=\"7\">",
      "</engine-module>",
      "</tessaline-file>",
      "&#233;",
      "&#0;",
      "&amp;",
      "\r\n",
      "\t",
      "<css-rule name=\"a\" value=\"b\" />",
      "<x-unknown a=\"1\">",
      "</x-unknown>",
      "<?xml?>",
      "\xE9",
      std::string_view("\0", 1),
  };
}

}  // namespace hostfuzz

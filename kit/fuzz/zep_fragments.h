// Fragments of kit project files, whole and broken, that the fuzzers of the
// kit's reader insert into their seeds.
#pragma once

#include <string_view>
#include <vector>

namespace kitfuzz {

inline std::vector<std::string_view> ZepProjectFragments() {
  return {
      "<zepproject>",
      "</zepproject>",
      "<zeptopics>",
      "</zeptopics>",
      "<properties>",
      "</properties>",
      "<zep-file build=\"1\">",
      "</zep-file>",
      "<zeptopic id=\"1\" style=\"9\"/>",
      "<zeplink topic=\"4294967295\" target=\"-1\"/>",
      "&#",
      "&#999999999;",
      "&#0;",
      "\"",
      "'",
      "<",
      ">",
      "/>",
      "=",
      " ",
      "%base%\\",
      "%ProgramDir%",
      "#",
      "#FFFFFFFFFFFF",
      "\r\n",
      std::string_view("\0", 1),
      "<zepcompilers src=\"",
      "<css-rule name=\"hover:color\" value=\"x\"/>",
      "<zepstyles>",
      "</zepstyles>",
      "<zeplinks>",
      "</zeplinks>",
      "<zepdocuments>",
      "<zeptopicstyles>",
      "<zeplinkstyles>",
      "<zepintoc>",
      "<zepexternal id=\"3\" external=\"1\"/>",
  };
}

}  // namespace kitfuzz

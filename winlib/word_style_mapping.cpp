/*
 * Builds tag and class as strings and then copies them into the caller's buffers, cut to fit; a
 * null style gives "p" with an empty class.
 */
#include "winlib/word_style_mapping.h"

#include <windows.h>

#include <string>

#include "common/text/text_compare.h"

void MapWordStyleToElement(const char* wordStyle, char* element, size_t elementSize, char* className,
                           size_t classSize) {
  const std::string style = wordStyle ? wordStyle : "";
  std::string tag = "p", name;
  // The length test keeps out "Heading 10", which becomes "p" with class "Heading10", while
  // "heading 2" passes and gives "h2" with no class.
  if (style.size() == 9 && StartsWithNoCase(style, "Heading ") && style[8] >= '1' && style[8] <= '9') {
    if (style[8] <= '6') tag = std::string("h") + style[8];
    else name = std::string("MsoHeading") + style[8];
  } else {
    for (char c : style) {
      if (c != ' ') name += c;
    }
  }
  lstrcpynA(element, tag.c_str(), static_cast<int>(elementSize));
  lstrcpynA(className, name.c_str(), static_cast<int>(classSize));
}

// Markup formatted as FormatXmlAttributes formats attribute lists (texts
// escaped, an attribute with an empty or zero value left out, %S unchanged)
// into a string that grows until the whole of it fits: a piece of a page
// cut short would leave an element open and the page broken.
#pragma once

#include <cstring>
#include <string>

#include "common/text/text_format.h"

template <typename... Args>
std::string XmlAttributesText(const char* format, Args... args) {
  std::string out(1024, '\0');
  // The whole text has a finite length, so a buffer four times larger each
  // round soon holds it.
  while (!FormatXmlAttributes(out.data(), out.size(), format, args...)) out.assign(out.size() * 4, '\0');
  out.resize(strlen(out.c_str()));
  return out;
}

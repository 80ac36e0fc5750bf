// Text for HTML Help. The build keeps texts in UTF-8; the help compiler and
// viewer read the project, contents and index files, and the pages inside
// the compiled file, in the ANSI code page of the help's language. These
// conversions happen at the writers.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace modchm {

// The language the project file declares, and its ANSI code page.
constexpr LCID kHelpLanguage = 0x409;
UINT HelpCodePage();

// UTF-8 text in the help's code page for the project, contents and index
// files: a character the code page lacks takes its closest form (an
// accented letter without its accent), else "?". Text that is no valid
// UTF-8 was written in the code page already and is kept.
std::string ToHelpText(std::string_view utf8);

// A page's UTF-8 text in the help's code page: a character the code page
// lacks becomes a decimal character reference, so it still shows.
std::string ToHelpPage(std::string_view utf8);

// A param value of the contents and index files: converted, then control
// characters, '"', '&', '<' and '>' as "&#N;"; bytes of the code page stay.
std::string HelpAttributeValue(std::string_view utf8);

}  // namespace modchm

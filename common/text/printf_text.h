// Texts made by printf formats, whole however long.
#pragma once

#include <cstdarg>
#include <string>

// The text vsnprintf makes of a printf format and its arguments, whole
// however long (as WholeResourceText is for the library's own
// placeholders): a report line a module formats is never shown cut.
std::string WholePrintfText(const char* format, va_list args);

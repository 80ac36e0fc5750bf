// A build report line as the hosts' log pages show it: the text (or a
// string of the module) formatted with its printf arguments and ended by
// CR LF.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <cstddef>

// text is a string id of module (module given) or a printf format; the
// line is cut to fit size bytes, CR LF included.
void FormatReportLine(HINSTANCE module, LPCSTR text, va_list arguments, char* line, size_t size);

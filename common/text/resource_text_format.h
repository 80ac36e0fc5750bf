// The placeholder engine shared by the formatters of user-visible texts.
#pragma once

#include <windows.h>

#include <cstdarg>

#include "common/text/text_sink.h"

// Appends format (a resolved text) with its placeholders: %s (a text or a
// string id of module, loaded with at most 127 characters), %d, %X and,
// when withFileName is set, %f (the file name of a path); % followed by
// any other character gives that character.
void AppendResourceText(TextSink& sink, HINSTANCE module, const char* format, va_list args,
                        bool withFileName);

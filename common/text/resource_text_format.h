// The placeholder engine shared by the formatters of user-visible texts.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <string>

#include "common/text/text_sink.h"

// The text of a text-or-id argument: the text itself, or the whole text of
// the string id, kept in loaded; "" for a null text or a missing id.
const char* ResolveWholeResourceText(HINSTANCE module, const char* textOrId, std::string& loaded);

// Appends format (a resolved text) with its placeholders: %s (a text or a
// string id of module, loaded whole), %d, %X and,
// when withFileName is set, %f (the file name of a path); % followed by
// any other character gives that character.
void AppendResourceText(TextSink& sink, HINSTANCE module, const char* format, va_list args,
                        bool withFileName);

// Whole texts of a module's string table, in UTF-8. A string table holds
// UTF-16: a text is read wide and converted once, here, so a text in any
// script arrives as itself.
#pragma once

#include <windows.h>

#include <string>

// The string id's text, however long; "" for a missing id.
std::string LoadStringResource(HINSTANCE module, UINT id);

// The string id's text into a buffer of `size` bytes, zero-ended, cut to
// the longest start of whole letters that fits; the bytes copied, 0 (and
// "") for a missing id.
int LoadStringUtf8(HINSTANCE module, UINT id, char* out, int size);

// The element stack's name copies. They come from the process heap, not
// a module's C runtime heap: an element opened by one module may be closed
// by another that has its own runtime.
#pragma once

#include "common/files/buffered_file.h"

char* CopyXmlElementName(const char* name);
void FreeXmlElementName(char* name);
// Frees the copies still on the stack (an unbalanced writer) and empties it.
void FreeXmlElementNames(BufferedFile* file);

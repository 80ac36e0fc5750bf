// What is left of a file after its reader stopped: a project file is read
// up to the end of its root element, and what follows it would be lost at
// the next save.
#pragma once

#include "common/files/buffered_file.h"

// Whether anything but blanks, tabs, line ends and zero bytes is left to
// read; reads up to the first such byte (to the end when there is none).
bool RestHoldsMoreThanBlanks(BufferedFile* file);

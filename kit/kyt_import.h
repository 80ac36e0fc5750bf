// The project phase of importing a predecessor project (.kyt): the file is
// read and a fresh kit project is made of its files, windows, output
// choice, styles, index terms, topics, context strings, links, pictures,
// buttons and meta tags. Word then opens the imported documents.
#pragma once

#include <windows.h>

#include <string>

#include "interfaces/records.h"

namespace kit {

// Reads kytPath and, when it is a project the reader takes, replaces *head
// with the kit project made from it; projectPath names the new project,
// whose folder receives the Documents, Images, Multimedia and Baggage
// copies. 1 on success; 0 with *why set (and *head untouched) otherwise.
int ImportKytProjectInto(const char* kytPath, const char* projectPath, RecordNode** head, std::string* why);

}  // namespace kit

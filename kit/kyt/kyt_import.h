// The project phase of importing a predecessor project (.kyt): the file is
// read and a fresh kit project is made of its files, windows, output
// choice, styles, index terms, topics, context strings, links, pictures,
// buttons and meta tags. Word then opens the imported documents.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "interfaces/records.h"

namespace kyt {
struct KytProject;
}

namespace kit {

struct KitContext;

// Reads kytPath and, when it is a project the reader takes, replaces *head
// with the kit project made from it; projectPath names the new project,
// whose folder receives the Documents, Images, Multimedia and Baggage
// copies. 1 on success; 0 with *why set (and *head untouched) otherwise,
// and *refused true when the file itself was unreadable or no project the
// reader takes (false when the import failed after reading it).
// With `kept`, the read image (whose records know the kit records made of
// them) is handed over for the document phase instead of being freed.
// Progress goes to the host's progress slot: twice the file's size, the
// reading through the file, then nine steps of the conversion.
// The file does not say the code page its texts were saved in: codePage
// names it (1251 for a project from Cyrillic Windows, 932 from Japanese),
// 0 takes this system's ANSI code page.
[[nodiscard]] int ImportKytProjectInto(KitContext& kit, const char* kytPath, const char* projectPath, RecordNode** head,
                                       std::string* why, std::unique_ptr<kyt::KytProject>* kept = nullptr,
                                       bool* refused = nullptr, unsigned codePage = 0);

// The import as ImportKytProjectInto makes it, then written at projectPath.
// All or nothing: a project that cannot be written takes back every file
// and folder the import made, and *why names the project file and the
// system's reason.
[[nodiscard]] int ImportKytProjectAs(KitContext& kit, const char* kytPath, const char* projectPath, RecordNode** head,
                                     std::string* why, unsigned codePage = 0);

}  // namespace kit

// The root element every project file of the suite opens with: the XML
// declaration, then <name generator="…" version="…" build="…">, naming the
// program that wrote it. A reader refuses a file of a newer build than its
// own, since it cannot know what such a file holds.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/files/buffered_file.h"

inline constexpr char kProjectRootFormat[] = "generator=\"%s\" version=\"%d\" build=\"%d\"";
inline constexpr int kProjectGeneratorBytes = 160;

// Writes the declaration and opens the root element `element` with the
// generator text and version of `module`, then `more` attributes (written
// as they are) when given.
void OpenProjectRoot(BufferedFile* file, HMODULE module, const char* element, const char* more = nullptr);

struct ProjectRoot {
  char generator[kProjectGeneratorBytes];
  int32_t version;
  int32_t build;
};

// Reads the root's attributes from a tag reader's token into *root; true
// when the file's build is not newer than that of `module`.
[[nodiscard]] bool ReadProjectRoot(const char* token, HMODULE module, ProjectRoot* root);

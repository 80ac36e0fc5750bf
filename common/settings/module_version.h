// The version resource of a module or file: what hosts compare when they
// bind, what the plug-in loader checks and what project writers record as
// their generator and build.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

struct FileVersion {
  uint32_t fileHigh;
  uint32_t fileLow;
  uint32_t productHigh;
  uint32_t productLow;
};

// The fixed version of a loaded module; all zero without a version resource.
FileVersion ReadModuleVersion(HMODULE module);
// The same of a program or library file that need not be loaded.
FileVersion ReadFileVersion(const char* path);
// One text of the module's version resource ("ProductName", ...), or an
// empty text.
void ReadVersionString(HMODULE module, const char* name, char* out, size_t size);
// One text of a file's version resource, from the string table of the
// first translation it lists (a product of another firm, another
// language); empty when there is none.
std::string ReadFileVersionString(const char* path, const char* name);
// "<product name> <file version>" from the module's version resource, or
// an empty text.
void ReadGeneratorText(HMODULE module, char* out, size_t size);

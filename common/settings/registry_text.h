// Texts of the registry as the suite holds them: UTF-8 inside, read and
// written through the wide calls. The ANSI calls would hand a folder
// "Zoë Обзор" over in the system's code page, as "Zo\xeb ?????", which
// names no folder; and a UTF-8 text written through them comes back as
// other letters ("ZoÃ«") to every program that reads it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tsl {

// The whole text of a REG_SZ or REG_EXPAND_SZ value (not expanded) of the
// open key, name null for the key's default value; without a trailing
// zero, cut at the first zero it holds. False, text empty, when the value
// is missing, of another type or cannot be read.
[[nodiscard]] bool ReadRegistryText(HKEY key, const char* name, std::string* text);
// The same, answering the registry's status: ERROR_FILE_NOT_FOUND for a
// missing value, ERROR_INVALID_DATATYPE for one that is no text.
[[nodiscard]] LSTATUS QueryRegistryText(HKEY key, const char* name, std::string* text);
// The same of a value of the subkey of root.
[[nodiscard]] bool ReadRegistryText(HKEY root, const char* subkey, const char* name, std::string* text);

// Writes the text as a REG_SZ value of the open key (name null: the
// key's default value). Answers the registry's status.
[[nodiscard]] LSTATUS WriteRegistryText(HKEY key, const char* name, std::string_view text);

}  // namespace tsl

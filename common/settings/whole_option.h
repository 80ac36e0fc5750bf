// Options values read whole, for callers that name a value too long to be
// held rather than pass it over.
#pragma once

#include <string>

namespace tsl {

// The whole folder an Options value holds, however long, with one trailing
// backslash removed; false when the value is missing or not text.
[[nodiscard]] bool ReadWholeOptionFolder(const char* name, std::string* folder);

}  // namespace tsl

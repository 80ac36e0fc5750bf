// Reading the pages the build wrote: their bytes, and the body tag with
// its attributes as the topic writer and Word write them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tslplugin {

// A page's bytes, by its UTF-8 path; false when it cannot be read whole,
// the system's reason left as the last error.
[[nodiscard]] bool ReadPage(const std::string& path, std::string* bytes);

// The first place of `what` in text[from, limit), in any case; npos when none.
size_t FindNoCase(const std::string& text, std::string_view what, size_t from, size_t limit);

// "<body" followed by a blank or the end of the tag, in any case; npos when none.
size_t FindBodyTag(const std::string& page, size_t from);

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The attributes of a tag as the page writes them (name="value", values
// with character references), decoded, names in lower case; a name
// without a value has an empty one.
Attributes ReadAttributes(std::string_view text);

}  // namespace tslplugin

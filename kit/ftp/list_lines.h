// The lines of a text a server gives back (the run's lists, a folder's
// listing): ended by LF, a CR before it dropped, the last one ended or not.
#pragma once

#include <string_view>

namespace kit {

// Calls line(text) for each line until it answers false.
template <typename F>
void ForEachLine(std::string_view text, F&& line) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view one = text.substr(at, end - at);
    if (!one.empty() && one.back() == '\r') one.remove_suffix(1);
    at = end + 1;
    if (!line(one)) return;
  }
}

}  // namespace kit

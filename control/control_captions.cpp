/*
 * Cuts a property value into parts and writes them over the captions in place.
 */
#include "control/control_captions.h"

namespace tsl {

void ReplaceCaptions(std::string_view value, std::span<std::string> captions) {
  for (size_t i = 0; i < captions.size(); ++i) {
    const bool last = i + 1 == captions.size();
    // With two captions, "A|B|C" gives "A" and "B|C".
    const size_t bar = last ? std::string_view::npos : value.find('|');
    const std::string_view part = value.substr(0, bar);
    if (!part.empty()) captions[i] = std::string(part);
    if (bar == std::string_view::npos) return;
    value.remove_prefix(bar + 1);
  }
}

}  // namespace tsl

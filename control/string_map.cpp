/*
 * Hashes a name for StringMap, alike whether plain char is signed or not.
 */
#include "control/string_map.h"

namespace tsl {

uint32_t StringMapHash(std::string_view key) {
  uint32_t h = 0;
  for (char c : key) h = h * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
  return h;
}

}  // namespace tsl

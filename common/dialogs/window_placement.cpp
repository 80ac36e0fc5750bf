// Window rectangles kept in the Options key from one run to the next.
#include <cstdint>
#include <cstdio>

#include "common/files/buffered_file.h"
#include "common/settings/settings.h"

namespace {

constexpr int kPlacementNumbers = 7;  // left, top, width, height, screen width, screen height, extra
constexpr size_t kPlacementTextBytes = 80;

// The seven comma-separated numbers of a placement text; false when any is
// missing.
bool ParsePlacement(const char* text, uint32_t (&numbers)[kPlacementNumbers]) {
  const char* p = text;
  for (int i = 0; i < kPlacementNumbers; ++i) {
    if (i > 0 && *p++ != ',') return false;
    if (*p < '0' || *p > '9') return false;
    numbers[i] = TextToNumber(p, 10);
    while (*p >= '0' && *p <= '9') ++p;
  }
  return true;
}

}  // namespace

int TSL_API RestoreWindowPlacement(HWND window, const char* name) {
  char text[kPlacementTextBytes];
  if (!ReadUserString(TSL_OPTIONS_KEY, name, text, sizeof text)) return -1;
  uint32_t numbers[kPlacementNumbers];
  if (!ParsePlacement(text, numbers)) return -1;
  if (numbers[4] != static_cast<uint32_t>(GetSystemMetrics(SM_CXSCREEN)) ||
      numbers[5] != static_cast<uint32_t>(GetSystemMetrics(SM_CYSCREEN)))
    return -1;
  // Stored unsigned: -8 comes back from 4294967288.
  SetWindowPos(window, nullptr, static_cast<int32_t>(numbers[0]), static_cast<int32_t>(numbers[1]),
               static_cast<int32_t>(numbers[2]), static_cast<int32_t>(numbers[3]), SWP_NOZORDER | SWP_NOACTIVATE);
  return static_cast<int>(numbers[6]);
}

int TSL_API SaveWindowPlacement(HWND window, const char* name, DWORD extra) {
  if (IsZoomed(window) || IsIconic(window)) return 0;
  RECT rect;
  if (!GetWindowRect(window, &rect)) return 0;
  char text[kPlacementTextBytes];
  std::snprintf(text, sizeof text, "%lu,%lu,%lu,%lu,%lu,%lu,%lu", static_cast<unsigned long>(rect.left),
                static_cast<unsigned long>(rect.top), static_cast<unsigned long>(rect.right - rect.left),
                static_cast<unsigned long>(rect.bottom - rect.top),
                static_cast<unsigned long>(GetSystemMetrics(SM_CXSCREEN)),
                static_cast<unsigned long>(GetSystemMetrics(SM_CYSCREEN)), static_cast<unsigned long>(extra));
  return WriteOption(text, name);
}

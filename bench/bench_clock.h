// The benchmarks' clock: seconds from the performance counter.
#pragma once

#include <windows.h>

inline double BenchSeconds() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

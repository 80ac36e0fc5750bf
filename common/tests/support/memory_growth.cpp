/*
 * Measures growth by comparing the process's memory counters now with those taken at construction.
 */
#include "common/tests/support/memory_growth.h"

#include <windows.h>
#include <psapi.h>

namespace tsltest {
namespace {

PROCESS_MEMORY_COUNTERS Counters() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return counters;
}

}  // namespace

MemoryGrowth::MemoryGrowth() {
  const PROCESS_MEMORY_COUNTERS counters = Counters();
  resident_ = counters.WorkingSetSize;
  peak_ = counters.PeakWorkingSetSize;
}

size_t MemoryGrowth::Bytes() const {
  const PROCESS_MEMORY_COUNTERS counters = Counters();
  // The sizes are unsigned, so a shrunken working set must give 0 here instead of wrapping round.
  size_t grown = counters.WorkingSetSize > resident_ ? counters.WorkingSetSize - resident_ : 0;
  // From resident 100 and peak 150, a step that reaches 180 and falls back to 110 gives 80, not
  // 10.
  if (counters.PeakWorkingSetSize > peak_ && counters.PeakWorkingSetSize - resident_ > grown)
    grown = counters.PeakWorkingSetSize - resident_;
  return grown;
}

}  // namespace tsltest

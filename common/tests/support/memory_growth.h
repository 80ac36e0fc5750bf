// What one step of a fuzzer cost in memory beyond what the process held
// before it, as the system counts the process's resident memory: a reader
// that turns a small hostile file into gigabytes is a finding even when it
// does not crash.
#pragma once

#include <cstddef>

namespace tsltest {

class MemoryGrowth {
 public:
  // Takes the resident size and its high-water mark now.
  MemoryGrowth();
  // Bytes the step took at most since construction: the rise of the
  // high-water mark above the resident size at the start when the step set
  // a new mark, else what it still holds.
  size_t Bytes() const;

 private:
  size_t resident_ = 0;
  size_t peak_ = 0;
};

}  // namespace tsltest

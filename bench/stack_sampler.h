// Where a benchmark's thread spends its wall-clock time: a sampler thread
// stops the watched thread every millisecond, walks its stack with the
// unwind tables of the 64-bit modules and writes one line per sample
// ("module+offset module+offset ...", innermost first) to a file;
// bench/fold_samples.py names the offsets from the modules' symbols.
// Wall-clock, not CPU: a thread waiting in the file system is sampled
// where it waits. 64-bit builds only (the 32-bit stack has no tables).
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

class StackSampler {
 public:
  // Samples the calling thread into path until destroyed; with append,
  // after what the file holds.
  explicit StackSampler(const std::string& path, bool append = false);
  ~StackSampler();
  StackSampler(const StackSampler&) = delete;
  StackSampler& operator=(const StackSampler&) = delete;

 private:
  static DWORD WINAPI Run(void* self);
  void Sample();
  HANDLE target_ = nullptr;
  HANDLE thread_ = nullptr;
  FILE* out_ = nullptr;
  unsigned long long stackLow_ = 0, stackHigh_ = 0;
  volatile LONG stop_ = 0;
};

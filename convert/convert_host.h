// What the topic writer needs from the build that runs it, kept to the few
// calls the reader makes so far. The build driver connects these to its
// own services; tests connect them to doubles.
#pragma once

#include <windows.h>

struct ConvertHost {
  // Reports a message of the given level (1 information, 3 warning,
  // 4 error) with a string id of the writer's string table and up to
  // three text arguments (any may be null; a host formats all three, so a
  // text with three "%s" always has its third). Level 0 with id 0 reports
  // nothing and answers 1 when an error has been reported during this
  // build, else 0.
  int(__stdcall* reportMessage)(void* host, int level, UINT stringId, const char* argument,
                                const char* second, const char* third);
  void* host;
};

// Reports through the host; a host without a report slot hears nothing.
inline int ReportConvertMessage(const ConvertHost& host, int level, UINT stringId,
                                const char* argument, const char* second = nullptr,
                                const char* third = nullptr) {
  return host.reportMessage ? host.reportMessage(host.host, level, stringId, argument, second, third)
                            : 0;
}

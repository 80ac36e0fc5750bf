// A host as the suite's programs are: loads modbase.dll at run time, fills
// the host slots of its callback table and binds it with ExtCallBacks.
// Report messages are kept as lines with the log's level prefixes.
#pragma once

#include <string>
#include <vector>

#include "common/win/handles.h"
#include "interfaces/modbase.h"

namespace hosttest {

// Copies modbase.dll from the test's bin folder, and the named fixture
// plug-ins from bin\fixtures, into folder; returns the path of the copied
// modbase.dll. Tests bind such a copy, so that no plug-in built into bin
// takes part.
std::string CopyModbase(const std::string& folder, const std::vector<std::string>& fixtures = {});

class HostBinding {
 public:
  HostBinding() = default;
  ~HostBinding();
  HostBinding(const HostBinding&) = delete;
  HostBinding& operator=(const HostBinding&) = delete;

  // Loads modbase from path and binds; returns ExtCallBacks' result (0
  // also when the library or its export is missing).
  int Bind(const std::string& path = "modbase.dll");
  // LoadExternalModules through the table.
  void LoadModules();

  // Sends a message to modbase's internal proc (module 1, proc 1).
  LRESULT Internal(UINT message, WPARAM p1, LPARAM p2);
  int ReadProject(const std::string& path);
  int WriteProject(const std::string& path);

  // A modbase export by name.
  template <typename T>
  T Export(const char* name) const {
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module_.get(), name)));
  }

  // Items modbase's pool has handed out and not taken back; what a leak
  // check compares (the page statistics only move by 16 KB pages).
  uint32_t LiveItems() const;

  CallbackTable table{};
  // Every reported line, prefixed "INFO: ", "WARNING: " or "ERROR: ".
  std::vector<std::string> log;
  // Prints each line as it is reported (the console host).
  bool echo = false;
  HMODULE module() const { return module_.get(); }

  // Forgets that an error was reported (ReportMessage's sticky flag), as a
  // host does before it starts a build.
  void ClearErrors();

  // The log lines that start with prefix.
  std::vector<std::string> Lines(const std::string& prefix) const;

 private:
  tsl::LibraryHandle module_;
  bool modulesLoaded_ = false;
};

}  // namespace hosttest

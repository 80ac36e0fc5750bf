// A program the tests start (the Word stand-in, the loaders) from the
// test's own program folder, ended by the test (killed when it hangs).
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

namespace kittest {

// The folder of the test program, where the suite's programs lie.
inline std::string ProgramFolder() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof(path));
  if (char* slash = strrchr(path, '\\')) *slash = 0;
  return path;
}

class StandInProcess {
 public:
  StandInProcess() = default;
  StandInProcess(const StandInProcess&) = delete;
  StandInProcess& operator=(const StandInProcess&) = delete;
  bool Start(const std::string& commandLine, const std::string& folder) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    std::string line = commandLine;
    return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                          &process_) != FALSE;
  }
  bool Running() const { return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }
  // The exit code, or ~0 when it did not end in time.
  DWORD Wait(DWORD ms) {
    DWORD code = ~0u;
    if (process_.hProcess && WaitForSingleObject(process_.hProcess, ms) == WAIT_OBJECT_0)
      GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }
  ~StandInProcess() {
    if (Running()) TerminateProcess(process_.hProcess, 99);
    if (process_.hThread) CloseHandle(process_.hThread);
    if (process_.hProcess) CloseHandle(process_.hProcess);
  }

 private:
  PROCESS_INFORMATION process_{};
};

}  // namespace kittest

// Runs a console program as a user runs it from a command prompt and
// keeps what it printed, for tests of the console host.
#pragma once

#include <windows.h>

#include <string>

namespace tsltest {

struct ConsoleRun {
  DWORD exitCode = ~0u;  // ~0 when the program did not start or end in time
  std::string output;    // standard output and standard error, as printed
};

// Runs the command line (the program found as CreateProcess finds it) and
// waits at most timeLimit milliseconds for it to end; a program still
// running then is stopped.
ConsoleRun RunConsoleProgram(const std::string& commandLine, DWORD timeLimit = 120000);

}  // namespace tsltest

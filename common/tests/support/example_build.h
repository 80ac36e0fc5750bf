// Builds of the example projects by the console host, for the tests that
// run them: a copy of the example manual, and a program of the tests' bin
// folder run with its output in a log file.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "common/tests/support/test_support.h"

namespace tsltest {

// Copies the example manual (the folder "manual" of the examples folder
// named by the environment variable TSL_EXAMPLES) into folder; answers
// the copy's path. Fails the test when the examples are missing.
std::string CopyExampleManual(const TempDir& folder);

// The folder an example project (a name such as "manual_chm", without
// ".tsl") of the copy `manual` builds into: each project has its own,
// "<name> output" beside it, so that no build touches another's output.
std::string ExampleOutput(const std::string& manual, std::string_view project);

// Runs the command line (found as CreateProcess finds programs) with its
// standard output and errors in the file logPath; answers its exit code,
// ~0 when it did not start or end in time.
DWORD RunLogged(const std::string& commandLine, const std::string& logPath,
                DWORD timeoutMs = 300000);

}  // namespace tsltest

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

// The same copy with two headings of its first chapter in other letters:
// "Installing Tessaline" becomes "Wörter und Café" (letters the
// chapter's Windows-1252 holds) and "Your first project" "Ωmega" (a
// letter it lacks, written as a character reference). Their pages are
// named after them; "Ωmega" shows the chapter's picture.
extern const char kCafeHeading[];   // UTF-8
extern const char kOmegaHeading[];  // UTF-8
std::string CopyInternationalManual(const TempDir& folder);

// Replaces the output settings of a kit project file (its zepcompilers
// element) by the element given, which chooses the engine and holds its
// settings.
void SetKitCompilers(const std::string& projectFile, const std::string& compilers);

// Replaces the first footers element of a project file (the example
// projects' footers of every page) by the element given.
void SetProjectFooters(const std::string& projectFile, const std::string& footers);

// The menu bar footer, for a footers element: a headfoot and its
// properties, one menu "Chapters" whose item "Reference" opens
// Reference.htm.
extern const char kMenuBarFooter[];

// Runs the command line (found as CreateProcess finds programs) with its
// standard output and errors in the file logPath; answers its exit code,
// ~0 when it did not start or end in time. What it started runs on for a
// few seconds after it ended, not up to the time limit; then every program
// of the run still going is ended, so none holds the log after the call.
DWORD RunLogged(const std::string& commandLine, const std::string& logPath,
                DWORD timeoutMs = 300000);

// A program started as RunLogged starts it, for a caller that waits for it
// its own way (and may end it). Closing the job ends what the program
// started and left running.
struct LoggedRun {
  HANDLE process = nullptr;
  HANDLE thread = nullptr;
  HANDLE job = nullptr;  // null when the system gave none
  LoggedRun() = default;
  ~LoggedRun();
  LoggedRun(const LoggedRun&) = delete;
  LoggedRun& operator=(const LoggedRun&) = delete;
};
// Starts the command line with its standard output and errors in the file
// logPath; false when the log or the program could not be made.
bool StartLogged(const std::string& commandLine, const std::string& logPath, LoggedRun* run);

}  // namespace tsltest

// Running the outside XSLT program of a build and waiting for it, within a
// time limit. A Windows program is started through the shell's "open"
// verb, hidden. Under Wine the program may also be a program of the host
// system (a Linux xsltproc): Wine starts those without giving a process to
// wait on, so they run through the host's shell, which kills them at the
// time limit and leaves their exit status in a file that is waited for.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// What became of one run.
struct ProgramRun {
  // The shell's result: above 32 when the program was started, else the
  // reason it was not (8 out of memory, 26 share violation, 27 or 31 no
  // program for the extension, any other: not executable).
  int started = 0;
  bool timedOut = false;   // stopped at the time limit
  bool exitKnown = false;  // exitCode holds the program's exit status
  DWORD exitCode = 0;
};

// True when the program is one of the host system's (under Wine only):
// paths handed to it must then be host paths (ProgramPath).
bool IsHostSystemProgram(const char* program);

// path as the program must be given it: unchanged for a Windows program,
// the host's path for a host-system program. Empty when it has none.
std::string ProgramPath(const char* path, bool hostSystem);

// The Windows path of a host-system path ("/usr/bin/xsltproc"), or empty
// outside Wine or when there is no such file.
std::string HostSystemFile(const char* hostPath);

// Runs program with arguments (a Windows command line without the program
// itself; quoted arguments are kept together) and waits at most timeLimit
// milliseconds for it to end. A program still running then is stopped.
ProgramRun RunOutsideProgram(const char* program, const char* arguments, DWORD timeLimit);

// "text" in double quotes, for a Windows command line: quotes inside are
// escaped and backslashes before them doubled, so that the program reads
// exactly text as one argument.
std::string QuoteCommandArgument(const std::string& text);
// A Windows command line split into its arguments by the same rules.
std::vector<std::string> SplitCommandLine(const char* line);

// The program of an XSL style sheet whose record names none: xsltproc of
// the host system (under Wine) or on the path; empty when there is none.
std::string DefaultXsltProgram();
// Its arguments when the record gives none: no network, no DTD loading,
// output to %2, style sheet %3, input %1.
constexpr const char* kDefaultXsltArguments = "--nonet --novalid -o %2 %3 %1";

// The argument template with "%1" the input, "%2" the target and "%3" the
// style sheet, each in double quotes, and "%%" a percent sign; every other
// character copied.
std::string ExpandXslArguments(const char* pattern, const std::string& input,
                               const std::string& target, const std::string& styleSheet);

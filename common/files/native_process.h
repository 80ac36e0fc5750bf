// Programs of the system under Wine: a Windows path as the system names
// it, and shell scripts that run the system's own tools (a compiler, a
// Java runtime) for the suite's Windows programs. Wine starts such
// programs but gives no handle to wait on, so a script leaves its exit
// code in a file when it ends.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The system's path of a Windows path (UTF-8, or the code page given);
// empty when not running under Wine or the path cannot be mapped.
std::string UnixPathOf(const std::string& windowsPath, UINT codePage = CP_UTF8);

// A whole text file written anew, or read (its path UTF-8 or, when it is
// no UTF-8, ANSI); the scripts' exchange files. A file that cannot be
// opened or read to its end, or is larger than memory holds, is no text:
// false, text empty and the system's reason kept, so that a log or
// listing cut short is never taken for the whole of it.
[[nodiscard]] bool WriteTextFile(const std::string& path, const char* text);
[[nodiscard]] bool ReadTextFile(const std::string& path, std::string* text);

// A folder of its own in the temporary folder for a script and the files
// it exchanges, removed with every file in it at the end of the scope.
class NativeWorkFolder {
 public:
  explicit NativeWorkFolder(const char* prefix);
  ~NativeWorkFolder();
  NativeWorkFolder(const NativeWorkFolder&) = delete;
  NativeWorkFolder& operator=(const NativeWorkFolder&) = delete;
  std::string File(const char* name) const { return path_ + "\\" + name; }
  bool ok() const { return !path_.empty(); }

 private:
  std::string path_;
};

// Starts a program of the system (a path such as "/bin/sh") with the
// command line (its first word the program); false when it did not start.
[[nodiscard]] bool StartNativeProgram(const char* program, std::string commandLine);

// Whether CreateProcess's answer names the process it started. Wine starts
// a program of the system without a Windows process of its own and answers
// whatever its stack held for the handles and ids, which may be handles of
// this program's (a file being written, the user's registry key): closing
// or waiting on those would close or wait on something else.
bool HoldsStartedProcess(const PROCESS_INFORMATION& started);
// Closes the answer's handles where they are the started process's and its
// thread's, and leaves any other handle alone.
void CloseStartedProcessHandles(const PROCESS_INFORMATION& started);

// Runs the shell script text under /bin/sh with the arguments (system
// paths or plain words; none may hold a double quote) and waits for it,
// at most timeLimit milliseconds: a script still running then is stopped
// with what it started. Answers its exit code, -1 when it could not be
// started or its exit code not read, kNativeScriptTimedOut when it was
// stopped.
constexpr int kNativeScriptTimedOut = -2;
[[nodiscard]] int RunNativeScript(const char* script, const std::vector<std::string>& arguments, DWORD timeLimit);

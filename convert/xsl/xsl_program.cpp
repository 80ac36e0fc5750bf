#include "convert/xsl/xsl_program.h"

#include "common/files/native_process.h"
#include "common/files/utf8_files.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Wine's path conversions, present only when running under Wine.
typedef char*(__cdecl* UnixFileNameProc)(LPCWSTR dosPath);
typedef WCHAR*(__cdecl* DosFileNameProc)(LPCSTR unixPath);

UnixFileNameProc UnixFileNameFunction() {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  return kernel ? reinterpret_cast<UnixFileNameProc>(
                      reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_unix_file_name")))
                : nullptr;
}

DosFileNameProc DosFileNameFunction() {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  return kernel ? reinterpret_cast<DosFileNameProc>(
                      reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_dos_file_name")))
                : nullptr;
}

// "'text'" for the host's shell: nothing inside is interpreted.
std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  quoted += '\'';
  return quoted;
}

// The legacy result of a start that failed, from the system error.
int StartFailure(DWORD error) {
  switch (error) {
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return SE_ERR_OOM;
    case ERROR_SHARING_VIOLATION:
      return SE_ERR_SHARE;
    case ERROR_NO_ASSOCIATION:
      return SE_ERR_NOASSOC;
    default:
      return 0;
  }
}

ProgramRun RunWindowsProgram(const char* program, const char* arguments, DWORD timeLimit) {
  ProgramRun run;
  // Wide: the program's and the arguments' paths are UTF-8.
  const std::wstring wideProgram = tsl::WidePath(program);
  const std::wstring wideArguments = tsl::WidePath(arguments);
  SHELLEXECUTEINFOW info = {};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.lpVerb = L"open";
  info.lpFile = wideProgram.c_str();
  info.lpParameters = arguments ? wideArguments.c_str() : nullptr;
  info.nShow = SW_HIDE;
  const BOOL ok = ShellExecuteExW(&info);
  run.started = static_cast<int>(reinterpret_cast<INT_PTR>(info.hInstApp));
  if (!ok) {
    if (run.started > 32) run.started = StartFailure(GetLastError());
    return run;
  }
  if (run.started <= 32) run.started = 33;
  // A program handed to another running program (DDE) gives no process:
  // there is nothing to wait for.
  if (!info.hProcess) return run;
  const tsl::KernelHandle process(info.hProcess);
  if (WaitForSingleObject(process.get(), timeLimit) == WAIT_TIMEOUT) {
    run.timedOut = true;
    TerminateProcess(process.get(), 1);
    WaitForSingleObject(process.get(), 5000);
  } else if (GetExitCodeProcess(process.get(), &run.exitCode)) {
    run.exitKnown = true;
  }
  return run;
}

// Exit status of the host's timeout command when it stopped the program.
constexpr DWORD kTimeoutStatus = 124;
constexpr DWORD kKilledStatus = 128 + 9;
// How often the status file is looked for, and how long after the time
// limit (the shell needs a moment to write it).
constexpr DWORD kPollInterval = 20;
constexpr DWORD kStatusGrace = 5000;

ProgramRun RunHostSystemProgram(const char* program, const char* arguments, DWORD timeLimit) {
  ProgramRun run;
  const std::string shell = HostSystemFile("/bin/sh");
  const std::string unixProgram = UnixPathOf(program);
  const std::string statusBase =
      shell.empty() || unixProgram.empty() ? std::string() : tsl::NewTemporaryFile(tsl::TemporaryFolder().c_str(), "tsl");
  if (statusBase.empty()) {
    run.started = StartFailure(GetLastError());
    return run;
  }
  const std::string status = statusBase + ".status";
  const std::string unixStatus = UnixPathOf(status.c_str());

  std::string command = ShellQuote(unixProgram);
  for (const std::string& argument : SplitCommandLine(arguments)) command += " " + ShellQuote(argument);
  const unsigned seconds = (timeLimit + 999) / 1000;
  char limit[32];
  snprintf(limit, sizeof(limit), "%u", seconds ? seconds : 1);
  // The program gets no console of ours: its output would keep the
  // caller's pipes open. The status file appears whole, by renaming.
  std::string script =
      "exec </dev/null >/dev/null 2>&1; if command -v timeout >/dev/null; then "
      "timeout -k 2 " +
      std::string(limit) + " " + command + "; else " + command +
      "; fi; echo $? >" + ShellQuote(unixStatus + ".part") + "; mv -f " +
      ShellQuote(unixStatus + ".part") + " " + ShellQuote(unixStatus);
  // Wide, since the host's paths are UTF-8: the ANSI call would read them
  // in the system's code page and hand the program other names.
  std::wstring line = tsl::Utf8ToWide(QuoteCommandArgument(shell) + " -c " + QuoteCommandArgument(script));

  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(tsl::WidePath(shell.c_str()).c_str(), line.data(), nullptr, nullptr, FALSE,
                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process)) {
    run.started = StartFailure(GetLastError());
    (void)tsl::DeleteFileAt(statusBase.c_str());  // our empty name holder in the temporary folder
    return run;
  }
  run.started = 33;
  // The script's status file says when it ended: the answer's handles may
  // not be the script's at all.
  CloseStartedProcessHandles(process);

  const ULONGLONG deadline = GetTickCount64() + timeLimit + kStatusGrace;
  bool finished = false;
  while (!(finished = tsl::FileAttributesOf(status.c_str()) != INVALID_FILE_ATTRIBUTES) &&
         GetTickCount64() < deadline)
    Sleep(kPollInterval);
  if (finished) {
    char text[32] = {};
    DWORD read = 0;
    {
      const tsl::FileHandle file(tsl::OpenFileHandle(status.c_str(), GENERIC_READ,
                                                     FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                                     OPEN_EXISTING, 0, nullptr));
      if (file) ReadFile(file.get(), text, sizeof(text) - 1, &read, nullptr);
    }
    run.exitCode = strtoul(text, nullptr, 10);
    run.exitKnown = read > 0;
    run.timedOut = run.exitKnown && (run.exitCode == kTimeoutStatus || run.exitCode == kKilledStatus);
    (void)tsl::DeleteFileAt(status.c_str());  // read; one left is litter in the temporary folder
  } else {
    run.timedOut = true;
  }
  (void)tsl::DeleteFileAt(statusBase.c_str());  // our empty name holder in the temporary folder
  return run;
}

}  // namespace

std::string HostSystemFile(const char* hostPath) {
  DosFileNameProc convert = DosFileNameFunction();
  if (!convert) return {};
  WCHAR* dosPath = convert(hostPath);
  if (!dosPath) return {};
  char path[MAX_PATH * 2] = {};
  WideCharToMultiByte(CP_ACP, 0, dosPath, -1, path, sizeof(path) - 1, nullptr, nullptr);
  HeapFree(GetProcessHeap(), 0, dosPath);
  if (tsl::FileAttributesOf(path) == INVALID_FILE_ATTRIBUTES) return {};
  return path;
}

bool IsHostSystemProgram(const char* program) {
  if (!UnixFileNameFunction()) return false;
  const tsl::FileHandle file(tsl::OpenFileHandle(program, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                 nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return false;
  unsigned char head[4] = {};
  DWORD read = 0;
  ReadFile(file.get(), head, sizeof(head), &read, nullptr);
  // An ELF program or a script of the host system.
  return (read == 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') ||
         (read >= 2 && head[0] == '#' && head[1] == '!');
}

std::string ProgramPath(const char* path, bool hostSystem) {
  if (!hostSystem) return path ? path : "";
  return path ? UnixPathOf(path) : std::string();
}

ProgramRun RunOutsideProgram(const char* program, const char* arguments, DWORD timeLimit) {
  if (IsHostSystemProgram(program)) return RunHostSystemProgram(program, arguments, timeLimit);
  return RunWindowsProgram(program, arguments, timeLimit);
}

std::string QuoteCommandArgument(const std::string& text) {
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (char c : text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  quoted += '"';
  return quoted;
}

std::vector<std::string> SplitCommandLine(const char* line) {
  std::vector<std::string> arguments;
  if (!line) return arguments;
  const char* p = line;
  while (true) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) break;
    std::string argument;
    bool quoted = false;
    while (*p && (quoted || (*p != ' ' && *p != '\t'))) {
      size_t backslashes = 0;
      while (*p == '\\') ++backslashes, ++p;
      if (*p == '"') {
        argument.append(backslashes / 2, '\\');
        if (backslashes % 2) {
          argument += '"';
        } else if (quoted && p[1] == '"') {
          argument += '"';  // "" inside quotes stands for one quote
          ++p;
        } else {
          quoted = !quoted;
        }
        ++p;
      } else {
        argument.append(backslashes, '\\');
        if (*p && (quoted || (*p != ' ' && *p != '\t'))) argument += *p++;
      }
    }
    arguments.push_back(argument);
  }
  return arguments;
}

std::string DefaultXsltProgram() {
  std::string program = HostSystemFile("/usr/bin/xsltproc");
  if (!program.empty()) return program;
  char found[MAX_PATH];
  if (SearchPathA(nullptr, "xsltproc.exe", nullptr, MAX_PATH, found, nullptr)) return found;
  return {};
}

std::string ExpandXslArguments(const char* pattern, const std::string& input,
                               const std::string& target, const std::string& styleSheet) {
  std::string line;
  for (const char* p = pattern; p && *p; ++p) {
    if (*p == '%' && (p[1] == '1' || p[1] == '2' || p[1] == '3')) {
      const std::string& path = p[1] == '1' ? input : p[1] == '2' ? target
                                                                  : styleSheet;
      line += QuoteCommandArgument(path);
      ++p;
    } else if (*p == '%' && p[1] == '%') {
      line += '%';
      ++p;
    } else {
      line += *p;
    }
  }
  return line;
}

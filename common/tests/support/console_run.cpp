#include "common/tests/support/console_run.h"

#include "common/text/text_encoding.h"

namespace tsltest {

ConsoleRun RunConsoleProgram(const std::string& commandLine, DWORD timeLimit) {
  ConsoleRun result;
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) return result;
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write;
  startup.hStdError = write;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  // The command line is UTF-8 (paths in any script), as the programs read
  // their whole command line wide.
  std::wstring line = tsl::WidePath(commandLine.c_str());
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    CloseHandle(write);
    write = nullptr;
    // The pipe is read while the program runs, so that a long report
    // never blocks it; the read ends when the program's end closes it.
    const DWORD start = GetTickCount();
    char buffer[4096];
    for (;;) {
      DWORD waiting = 0;
      if (!PeekNamedPipe(read, nullptr, 0, nullptr, &waiting, nullptr)) break;
      if (waiting) {
        DWORD got = 0;
        if (!ReadFile(read, buffer, sizeof(buffer), &got, nullptr) || got == 0) break;
        result.output.append(buffer, got);
        continue;
      }
      if (GetTickCount() - start >= timeLimit) {
        TerminateProcess(process.hProcess, ~0u);
        break;
      }
      Sleep(20);
    }
    if (WaitForSingleObject(process.hProcess, 5000) == WAIT_OBJECT_0)
      GetExitCodeProcess(process.hProcess, &result.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  if (write) CloseHandle(write);
  CloseHandle(read);
  return result;
}

}  // namespace tsltest

// program_start_check <program> <main window class> [<started class>
// [<file>]]: starts a program of a program folder as a user starts it (the
// folder its current one, the program's path its command line, with the
// file to open after it where one is given) and waits until
// its main window is up and the program waits for input. Fails, saying
// what it saw, when no main window comes, or when the program shows a
// message box on its way up (a dialog of the system's class, such as
// "modbase.dll is not the correct version for this application."). The
// program is closed at the end, and with it, where a class of them is
// given, the windows of the program it started and waits on (the loaders'
// Word, whose end ends the loader). The paths come through the wide
// command line, in any script: the check runs programs from folders such
// as "Zoë Обзор 日本語 C# 100% &".
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace {

// How long a program may take to come up, and to end once asked: bounds
// of waits for a state, which a program that works reaches far sooner.
constexpr DWORD kStartMs = 60000;
constexpr DWORD kEndMs = 20000;
constexpr DWORD kPollMs = 50;

struct Search {
  DWORD process;
  std::wstring className;
  HWND found = nullptr;
  std::wstring boxes;  // every visible dialog box's texts, a line each
  HWND box = nullptr;  // the last of them
};

std::wstring TextOf(HWND window) {
  wchar_t text[1024] = L"";
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &length);
  return text;
}

BOOL CALLBACK Look(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->process || !IsWindowVisible(window)) return TRUE;
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  if (search->className == name) search->found = window;
  if (lstrcmpW(name, L"#32770") == 0) {
    search->box = window;
    search->boxes += TextOf(window) + L":";
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      search->boxes += L" " + TextOf(child);
    search->boxes += L"\n";
  }
  return TRUE;
}

Search LookAt(DWORD process, const std::wstring& className) {
  Search search{process, className, nullptr, {}};
  EnumWindows(Look, reinterpret_cast<LPARAM>(&search));
  return search;
}

// Asks every visible top-level window of the class to close, of whatever
// process: the program the checked one started has a process of its own.
void CloseWindowsOf(const std::wstring& className) {
  for (HWND window = FindWindowW(className.c_str(), nullptr); window;
       window = FindWindowExW(nullptr, window, className.c_str(), nullptr))
    PostMessageW(window, WM_CLOSE, 0, 0);
}

void Say(const std::wstring& text) { fputs(tsl::WideToUtf8(text).c_str(), stdout); }

}  // namespace

int main() {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!words || count < 3 || count > 5) {
    fputs("usage: program_start_check <program> <main window class> [<class of the program it starts> [<file>]]\n",
          stderr);
    return 2;
  }
  const std::wstring program = words[1], className = words[2], startedClass = count > 3 ? words[3] : L"",
                     file = count > 4 ? words[4] : L"";
  LocalFree(words);
  const std::wstring folder = program.substr(0, program.find_last_of(L'\\'));
  // A file to open follows, quoted, as the shell hands a document on.
  std::wstring line = L"\"" + program + L"\"";
  if (!file.empty()) line += L" \"" + file + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &started)) {
    Say(L"not ok - " + program + L" did not start: error " + std::to_wstring(GetLastError()) + L"\n");
    return 1;
  }
  const tsl::KernelHandle process(started.hProcess), thread(started.hThread);
  // Up: the main window shown and the program waiting for input, or a box,
  // or the program gone.
  Search seen{};
  const ULONGLONG deadline = GetTickCount64() + kStartMs;
  for (;;) {
    seen = LookAt(started.dwProcessId, className);
    if (!seen.boxes.empty() || WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0) break;
    if (seen.found && WaitForInputIdle(process.get(), 0) == 0) {
      // What it shows once idle: a box raised while the window came up.
      seen = LookAt(started.dwProcessId, className);
      break;
    }
    if (GetTickCount64() >= deadline) break;
    Sleep(kPollMs);
  }
  int status = 0;
  if (!seen.boxes.empty()) {
    Say(L"not ok - " + program + L" shows a message box:\n" + seen.boxes);
    status = 1;
  } else if (!seen.found) {
    DWORD code = 0;
    const bool ended = GetExitCodeProcess(process.get(), &code) && code != STILL_ACTIVE;
    Say(L"not ok - " + program + L" shows no window of the class " + className +
        (ended ? L"; it ended with exit code " + std::to_wstring(code) : L" within the wait") + L"\n");
    status = 1;
  } else {
    Say(L"ok - " + program + L" is up: " + className + L" \"" + TextOf(seen.found) + L"\"\n");
  }
  if (WaitForSingleObject(process.get(), 0) != WAIT_OBJECT_0) {
    if (seen.found) PostMessageW(seen.found, WM_CLOSE, 0, 0);
    // A box is answered, as its reader would: the program then ends.
    if (seen.box) PostMessageW(seen.box, WM_CLOSE, 0, 0);
    if (!startedClass.empty()) CloseWindowsOf(startedClass);
    // Nothing was changed, so nothing is asked: one that does not end
    // hangs (a loader that waits on after its Word has gone), and is ended.
    if (WaitForSingleObject(process.get(), kEndMs) != WAIT_OBJECT_0) {
      Say(L"not ok - " + program + L" did not end when closed\n");
      status = 1;
      TerminateProcess(process.get(), 1);
      WaitForSingleObject(process.get(), kEndMs);
    }
  }
  fflush(stdout);
  return status;
}

#include "common/files/native_process.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/text/text_encoding.h"
#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/win/handles.h"

namespace {

typedef char*(CDECL* UnixFileNameProc)(LPCWSTR dos);

constexpr DWORD kPollMs = 50;
// How long after the time limit the exit file is still waited for (the
// stopped script's runner needs a moment to write it).
constexpr DWORD kExitGraceMs = 5000;
// The exit codes of the system's timeout command when it stopped the
// script, and when it had to kill it.
constexpr int kTimeoutStatus = 124;
constexpr int kKilledStatus = 128 + 9;

// The runner around a script: runs it with the arguments after the
// script's and the exit file's paths and the time limit in seconds, then
// leaves its exit code. The timeout command stops the script and what it
// started once the time is up.
constexpr char kRunner[] =
    "script=$1\n"
    "exitfile=$2\n"
    "limit=$3\n"
    "shift 3\n"
    "if command -v timeout >/dev/null; then\n"
    "  timeout -k 2 \"$limit\" sh \"$script\" \"$@\" </dev/null\n"
    "else\n"
    "  sh \"$script\" \"$@\" </dev/null\n"
    "fi\n"
    "echo $? >\"$exitfile.part\"\n"
    "mv \"$exitfile.part\" \"$exitfile\"\n";

}  // namespace

NativeWorkFolder::NativeWorkFolder(const char* prefix) {
  // The user's temporary folder lies in the user's profile, named as the
  // user is: José, Мария.
  const std::string temp = tsl::TemporaryFolder();
  if (temp.empty()) return;
  char name[64];
  snprintf(name, sizeof name, "%s%lu_%lu", prefix, GetCurrentProcessId(), GetTickCount());
  path_ = temp + name;
  if (!tsl::CreateFolder(path_.c_str(), nullptr)) path_.clear();
}

NativeWorkFolder::~NativeWorkFolder() {
  if (path_.empty()) return;
  // The folder and its files are ours, in the temporary folder: what
  // cannot go, or what a listing that stopped midway did not reach, keeps
  // the folder as litter there, never anyone's data. (The search ends
  // before the folder goes: an open search holds it.)
  (void)tsl::ListFolder(File("*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) (void)tsl::DeleteFileAt(File(found.cFileName).c_str());
    return true;
  });
  (void)tsl::RemoveFolder(path_.c_str());
}

bool WriteTextFile(const std::string& path, const char* text) {
  tsl::FileHandle file(tsl::OpenFileHandle(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  const DWORD size = static_cast<DWORD>(strlen(text));
  const bool ok = WriteFile(file.get(), text, size, &written, nullptr) && written == size;
  return file.close() && ok;
}

bool ReadTextFile(const std::string& path, std::string* text) {
  text->clear();
  const tsl::FileHandle file(tsl::OpenFileHandle(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  char buffer[4096];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) {
      const DWORD error = GetLastError();
      text->clear();
      SetLastError(error != ERROR_SUCCESS ? error : ERROR_READ_FAULT);
      return false;
    }
    if (read == 0) return true;
    try {
      text->append(buffer, read);
    } catch (const std::bad_alloc&) {
      text->clear();
      text->shrink_to_fit();
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return false;
    }
  }
}

std::string UnixPathOf(const std::string& windowsPath, UINT codePage) {
  static const auto convert = reinterpret_cast<UnixFileNameProc>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!convert) return {};
  // UTF-8 is read as the file calls read it: a path that is none (an
  // older project's, a temporary file's) in the ANSI code page.
  std::wstring wide = tsl::WidePath(windowsPath.c_str());
  if (codePage != CP_UTF8) {
    wchar_t converted[MAX_PATH * 2];
    if (!MultiByteToWideChar(codePage, 0, windowsPath.c_str(), -1, converted, MAX_PATH * 2)) return {};
    wide = converted;
  }
  if (wide.empty()) return {};
  // Wine answers a copy from the process heap.
  char* unix = convert(wide.c_str());
  if (!unix) return {};
  std::string path = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return path;
}

bool StartNativeProgram(const char* program, std::string commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!tsl::StartProcessAt(program, commandLine.c_str(), CREATE_NO_WINDOW, nullptr, startup, nullptr, &process))
    return false;
  CloseStartedProcessHandles(process);
  return true;
}

bool HoldsStartedProcess(const PROCESS_INFORMATION& started) {
  return started.hProcess && started.dwProcessId && GetProcessId(started.hProcess) == started.dwProcessId;
}

void CloseStartedProcessHandles(const PROCESS_INFORMATION& started) {
  // Each handle is taken over only when it is the one the start gave; the
  // thread's is closed first.
  const tsl::KernelHandle process(HoldsStartedProcess(started) ? started.hProcess : nullptr);
  const tsl::KernelHandle thread(
      started.hThread && started.dwThreadId && GetThreadId(started.hThread) == started.dwThreadId ? started.hThread
                                                                                                  : nullptr);
}

int RunNativeScript(const char* script, const std::vector<std::string>& arguments, DWORD timeLimit) {
  NativeWorkFolder work("tslrun");
  if (!work.ok()) return -1;
  const std::string runner = work.File("runner.sh");
  const std::string body = work.File("script.sh");
  const std::string exitFile = work.File("exit");
  if (!WriteTextFile(runner, kRunner) || !WriteTextFile(body, script)) return -1;
  const DWORD seconds = (timeLimit + 999) / 1000;
  std::vector<std::string> words = {UnixPathOf(runner), UnixPathOf(body), UnixPathOf(exitFile),
                                    std::to_string(seconds ? seconds : 1)};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::string commandLine = "/bin/sh";
  for (const std::string& word : words) {
    if (word.find('"') != std::string::npos) return -1;
    commandLine += " \"" + word + "\"";
  }
  if (words[0].empty() || !StartNativeProgram("/bin/sh", commandLine)) return -1;
  const ULONGLONG deadline = GetTickCount64() + timeLimit + kExitGraceMs;
  while (tsl::FileAttributesOf(exitFile.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (GetTickCount64() >= deadline) return kNativeScriptTimedOut;
    Sleep(kPollMs);
  }
  std::string exitCode;
  // An exit file that cannot be read says nothing of how the script ended.
  if (!ReadTextFile(exitFile, &exitCode)) return -1;
  const int code = atoi(exitCode.c_str());
  return code == kTimeoutStatus || code == kKilledStatus ? kNativeScriptTimedOut : code;
}

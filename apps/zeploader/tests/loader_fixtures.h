// What the loaders' tests set up: Word registered as the ".doc" open
// command of the test prefix (the stand-in program in a folder whose
// name has a blank), the loaders' own document types put back as they
// were, and a settings key that is this process's HKEY_CURRENT_USER and,
// through TSL_WORD_SETTINGS, the started Word's too. The registration of
// ".doc" is the prefix's own, so these are window tests that run one at a
// time.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/tests/support/program_folder.h"
#include "common/tests/support/registry_failure.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace loadertest {

constexpr char kWordProgId[] = "Tessaline.LoaderTestWord";

inline std::string ReadClassDefault(const std::string& key) {
  char value[MAX_PATH] = "";
  LONG size = sizeof(value);
  return RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), value, &size) == ERROR_SUCCESS ? value : "";
}

// Keys of HKEY_CLASSES_ROOT that a test changes: each is removed at the
// end, and the first ones' old default values (when they had one) are put
// back.
class ClassKeys {
 public:
  explicit ClassKeys(std::vector<std::string> keys) : keys_(std::move(keys)) {
    for (const std::string& key : keys_) {
      tsl::RegKey opened;
      const bool existed = RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, opened.out()) == ERROR_SUCCESS;
      opened.reset();
      old_.push_back({existed, ReadClassDefault(key)});
    }
  }
  ~ClassKeys() {
    for (size_t i = 0; i < keys_.size(); ++i) {
      RegDeleteTreeA(HKEY_CLASSES_ROOT, keys_[i].c_str());
      if (old_[i].existed) RegSetValueA(HKEY_CLASSES_ROOT, keys_[i].c_str(), REG_SZ, old_[i].value.c_str(), 0);
    }
  }
  ClassKeys(const ClassKeys&) = delete;
  ClassKeys& operator=(const ClassKeys&) = delete;

 private:
  struct Old {
    bool existed;
    std::string value;
  };
  std::vector<std::string> keys_;
  std::vector<Old> old_;
};

// ".doc" opened by the given command line.
inline void RegisterWord(const std::string& command) {
  RegSetValueA(HKEY_CLASSES_ROOT, ".doc", REG_SZ, kWordProgId, 0);
  RegSetValueA(HKEY_CLASSES_ROOT, (std::string(kWordProgId) + "\\shell\\open\\command").c_str(), REG_SZ,
               command.c_str(), 0);
}

// The stand-in Word copied into "<folder>\Office Programs"; its path.
inline std::string InstallWord(const tsltest::TempDir& folder, const char* name = "word_standin.exe") {
  const std::string programs = folder.file("Office Programs");
  CreateDirectoryA(programs.c_str(), nullptr);
  const std::string word = programs + "\\" + name;
  CopyFileA((tsltest::TestProgramFolder() + "\\word_standin.exe").c_str(), word.c_str(), FALSE);
  return word;
}

// A key of this user that becomes the process's HKEY_CURRENT_USER for the
// scope, and the started Word's through TSL_WORD_SETTINGS.
class UserKey {
 public:
  UserKey() {
    char name[96];
    snprintf(name, sizeof(name), "Software\\TessalineTests\\loader_%lu", GetCurrentProcessId());
    path_ = name;
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    tsl::RegKey key;
    LSTATUS status = RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                     key.out(), nullptr);
    const char* call = "making";
    if (status == ERROR_SUCCESS) {
      // The override keeps a handle of its own, so this one may close.
      status = RegOverridePredefKey(HKEY_CURRENT_USER, key.get());
      call = "taking as HKEY_CURRENT_USER";
    }
    if (status != ERROR_SUCCESS)
      active_ = ::testing::AssertionFailure() << tsltest::RegistryFailure(call, path_, status);
    SetEnvironmentVariableA("TSL_WORD_SETTINGS", path_.c_str());
  }
  ~UserKey() {
    SetEnvironmentVariableA("TSL_WORD_SETTINGS", nullptr);
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    // Only this key: the parent holds the keys of tests running beside.
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
  }
  UserKey(const UserKey&) = delete;
  UserKey& operator=(const UserKey&) = delete;
  const ::testing::AssertionResult& active() const { return active_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  ::testing::AssertionResult active_ = ::testing::AssertionSuccess();
};

// A text value below (the overridden) HKEY_CURRENT_USER.
inline bool SetUserText(const std::string& key, const char* name, const std::string& text) {
  tsl::RegKey opened;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, opened.out(), nullptr) !=
      ERROR_SUCCESS)
    return false;
  return RegSetValueExA(opened.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

inline std::string ReadUserText(const std::string& key, const char* name) {
  char value[MAX_PATH] = "";
  DWORD size = sizeof(value) - 1;
  return RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) == ERROR_SUCCESS
             ? value
             : "";
}

struct FoundWindow {
  DWORD process;
  const char* className;
  const char* caption;
  HWND found;
};

inline BOOL CALLBACK FindProcessWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<FoundWindow*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char name[64] = "";
  GetClassNameA(window, name, sizeof(name));
  char caption[256] = "";
  GetWindowTextA(window, caption, sizeof(caption));
  if ((search->process && owner != search->process) || lstrcmpA(name, search->className) != 0 ||
      (search->caption && lstrcmpA(caption, search->caption) != 0) || !IsWindowVisible(window))
    return TRUE;
  search->found = window;
  return FALSE;
}

// A visible top-level window of the class (of the process, when not 0, and
// with the caption, when given), waited for up to the timeout.
inline HWND WaitForWindow(DWORD process, const char* className, const char* caption, DWORD timeoutMs) {
  FoundWindow search{process, className, caption, nullptr};
  tsltest::WaitUntil([&] {
    EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  },
                     timeoutMs);
  return search.found;
}

// Closes every stand-in Word window still open at the end of a test.
inline void CloseWord() {
  for (int i = 0; i < 10; ++i) {
    HWND word = FindWindowA("OpusApp", nullptr);
    if (!word) return;
    PostMessageA(word, WM_CLOSE, 0, 0);
    tsltest::WaitUntil([&] { return !IsWindow(word); }, 10000);
  }
}

// A loader program started as a user starts it, until its error box: the
// box's texts (one line per control), saved as a screenshot, answered with
// OK; then the program's exit code (~0 when it did not end in time).
struct ErrorRun {
  bool boxShown = false;
  std::string texts;
  DWORD exitCode = ~0u;
};
inline ErrorRun RunToErrorBox(const std::string& program, const char* caption, const char* screenshot) {
  ErrorRun run;
  std::string line = "\"" + program + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      tsltest::TestProgramFolder().c_str(), &startup, &process))
    return run;
  HWND box = WaitForWindow(process.dwProcessId, "#32770", caption, 20000);
  if (box) {
    run.boxShown = true;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char text[512] = "";
      GetWindowTextA(child, text, sizeof(text));
      run.texts += std::string(text) + "\n";
    }
    tsltest::SaveSettledScreenshot(box, screenshot);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
  if (WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &run.exitCode);
  } else {
    TerminateProcess(process.hProcess, 99);
  }
  const tsl::KernelHandle thread(process.hThread), loader(process.hProcess);
  return run;
}

// A loader started as a user starts it, on a machine where Word is
// installed but the kit's library is not in the Windows folder: its error
// box names the library, and the program ends once the box is answered,
// without starting Word.
inline void ExpectMissingKitLibraryShown(const char* program, const char* caption, const char* product,
                                         const char* screenshot) {
  char windows[MAX_PATH] = "";
  GetWindowsDirectoryA(windows, sizeof(windows));
  const std::string library = std::string(windows) + "\\TslZep.dll";
  ASSERT_FALSE(tsltest::FileExists(library)) << "this machine has the kit installed in its Windows folder";
  ClassKeys classes({".doc", kWordProgId});
  tsltest::TempDir folder;
  const std::string word = InstallWord(folder);
  RegisterWord("\"" + word + "\" /n");
  const std::string log = folder.file("word starts.log");
  SetEnvironmentVariableA("TSL_WORD_LOG", log.c_str());
  const ErrorRun run = RunToErrorBox(tsltest::TestProgramFolder() + "\\" + program, caption, screenshot);
  SetEnvironmentVariableA("TSL_WORD_LOG", nullptr);
  EXPECT_TRUE(run.boxShown) << "no error box";
  EXPECT_NE(run.texts.find("Can't find \"" + library + "\"\r\nPlease reinstall " + product + "\n"), std::string::npos)
      << run.texts;
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_FALSE(tsltest::FileExists(log)) << "Word was started";
}

}  // namespace loadertest

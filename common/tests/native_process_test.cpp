// Shell scripts run for the suite's Windows programs: the script's exit
// code comes back, and a script that does not end is stopped at its time
// limit and said to be, rather than keeping its caller waiting for ever.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/files/native_process.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace {

// An exchange file is read whole or not at all: a file that is not there,
// a folder and one held by another program answer false with the system's
// reason, never an empty text taken for the file's.
TEST(ReadTextFile, ReadsTheWholeFileOrSaysWhyNot) {
  tsltest::TempDir temp;
  const std::string log(10000, 'x');
  ASSERT_TRUE(WriteTextFile(temp.file("log.txt"), log.c_str()));
  ASSERT_TRUE(WriteTextFile(temp.file("empty.txt"), ""));
  ASSERT_TRUE(WriteTextFile(temp.file("held.txt"), "held"));
  const tsl::FileHandle held(CreateFileA(temp.file("held.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held);
  const struct {
    const char* name;
    bool read;
    std::string text;
  } cases[] = {
      {"log.txt", true, log},
      {"empty.txt", true, ""},
      {"missing.txt", false, ""},
      {"", false, ""},  // the folder itself
      {"held.txt", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "before";
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(ReadTextFile(temp.file(c.name), &text), c.read);
    EXPECT_EQ(text, c.text);
    if (!c.read) {
      EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    }
  }
}

TEST(RunNativeScript, AnswersTheExitCodeOrStopsAScriptAtItsTimeLimit) {
  ASSERT_FALSE(UnixPathOf("C:\\").empty()) << "the tests run under Wine";
  const struct {
    const char* what;
    std::string script;
    std::string argument;
    DWORD limit;
    int code;
  } cases[] = {
      {"ends at once", "exit 3\n", "word", 20000, 3},
      {"reads its argument", "[ \"$1\" = word ] && exit 0\nexit 9\n", "word", 20000, 0},
      // A path of the system in any script (a Wine prefix in a home folder
      // "José") reaches the script as the system spells it.
      {"reads an argument in any script", "[ \"$1\" = '/home/José/Обзор 日本語' ] && exit 0\nexit 9\n",
       "/home/José/Обзор 日本語", 20000, 0},
      {"never ends", "sleep 3600\n", "word", 1000, kNativeScriptTimedOut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(RunNativeScript(c.script.c_str(), {c.argument}, c.limit), c.code);
    // Far above what a start needs on a busy machine, far below the hour
    // the script that never ends would take.
    EXPECT_LT(GetTickCount64() - start, c.limit + 120000ull) << "the wait is bounded";
  }
}

// What a start answers is closed only where it is the started process's
// and thread's: an answer naming handles of this program's own (a registry
// key, a file), as Wine gives for a program of the system, leaves them
// open; a Windows program's own handles are closed.
TEST(StartedProcessHandles, OnlyTheStartedProcesssOwnAreClosed) {
  tsl::RegKey key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, key.out()), ERROR_SUCCESS);
  char temp[MAX_PATH];
  ASSERT_NE(GetTempPathA(sizeof temp, temp), 0u);
  const tsl::FileHandle file(CreateFileA((std::string(temp) + "tsl_handles_" + std::to_string(GetCurrentProcessId())).c_str(),
                                         GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  ASSERT_TRUE(file);
  PROCESS_INFORMATION foreign{};
  foreign.hProcess = key.get();
  foreign.hThread = file.get();
  foreign.dwProcessId = 4;
  foreign.dwThreadId = 8;
  EXPECT_FALSE(HoldsStartedProcess(foreign));
  CloseStartedProcessHandles(foreign);
  DWORD flags = 0;
  EXPECT_TRUE(GetHandleInformation(key.get(), &flags)) << "the registry key stays open";
  EXPECT_TRUE(GetHandleInformation(file.get(), &flags)) << "the file stays open";

  char cmd[MAX_PATH];
  ASSERT_NE(GetSystemDirectoryA(cmd, sizeof cmd), 0u);
  std::string line = std::string(cmd) + "\\cmd.exe /c exit";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                             &startup, &started));
  EXPECT_TRUE(HoldsStartedProcess(started));
  EXPECT_EQ(WaitForSingleObject(started.hProcess, 20000), WAIT_OBJECT_0);
  CloseStartedProcessHandles(started);
  EXPECT_FALSE(GetHandleInformation(started.hProcess, &flags)) << "the process's handle is closed";
  EXPECT_FALSE(GetHandleInformation(started.hThread, &flags)) << "the thread's handle is closed";
}

// Starting a program of the system leaves this program's handles open,
// also where Wine answers the start with handle numbers this program uses:
// those of the Windows program started just before, since given to
// registry keys.
TEST(StartNativeProgram, LeavesThisProgramsOwnHandlesOpen) {
  ASSERT_FALSE(UnixPathOf("C:\\").empty()) << "the tests run under Wine";
  char cmd[MAX_PATH];
  ASSERT_NE(GetSystemDirectoryA(cmd, sizeof cmd), 0u);
  const std::string shell = std::string(cmd) + "\\cmd.exe";
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(StartNativeProgram(shell.c_str(), "cmd.exe /c exit"));
    // Keys take the lowest free handle numbers: the ones that program's
    // process and thread had.
    std::vector<tsl::RegKey> keys(8);
    for (tsl::RegKey& key : keys)
      ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, key.out()), ERROR_SUCCESS);
    ASSERT_TRUE(StartNativeProgram("/bin/true", "/bin/true"));
    for (const tsl::RegKey& key : keys) {
      DWORD subkeys = 0;
      EXPECT_EQ(RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr),
                ERROR_SUCCESS);
    }
  }
}

}  // namespace

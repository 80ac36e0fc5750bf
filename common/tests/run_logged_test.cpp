// The tests' way of running a program with its output in a log: when the
// call returns, no program of the run is left holding the log or writing
// into it, whether the programs ended, outlived the one started, or hung.
//
// The test program stands in for the programs it runs: "--parent <ms>"
// starts "--child <ms>" with its own output and ends at once; "--child
// <ms>" waits that long, says so and ends ("forever": it never ends).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/tests/support/example_build.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace {

std::string SelfPath() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  return path;
}

// Runs before the tests: the stand-in roles end the process here.
const bool kStandIn = [] {
  const char* line = GetCommandLineA();
  const char* child = strstr(line, "--child ");
  const char* parent = strstr(line, "--parent ");
  if (child) {
    Sleep(strncmp(child + 8, "forever", 7) == 0 ? INFINITE : static_cast<DWORD>(atoi(child + 8)));
    printf("child done\n");
    fflush(stdout);
    ExitProcess(0);
  }
  if (parent) {
    const std::string wait = strncmp(parent + 9, "forever", 7) == 0 ? "forever" : std::to_string(atoi(parent + 9));
    std::string command = "\"" + SelfPath() + "\" --child " + wait;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                       nullptr, &startup, &process)) {
      // The child goes on alone: its handles are not kept.
      const tsl::KernelHandle thread(process.hThread), child(process.hProcess);
    }
    printf("parent done\n");
    fflush(stdout);
    ExitProcess(0);
  }
  return false;
}();

// Whether the log can be had for writing with no sharing at all: no
// process holds it any more.
bool NobodyHolds(const std::string& log) {
  const tsl::FileHandle file(CreateFileA(log.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.valid();
}

TEST(RunLogged, WhatTheProgramStartedEndsIntoTheLogBeforeTheCallReturns) {
  tsltest::TempDir folder;
  const std::string log = folder.file("run.log");
  EXPECT_EQ(tsltest::RunLogged("\"" + SelfPath() + "\" --parent 1500", log, 20000), 0u);
  EXPECT_TRUE(NobodyHolds(log));
  const std::string text = tsltest::ReadFileBytes(log);
  EXPECT_NE(text.find("parent done"), std::string::npos) << text;
  EXPECT_NE(text.find("child done"), std::string::npos) << text;
}

// A program that ends at once while what it started runs on (as a system
// process Wine starts for the first program that needs it runs until the
// session ends): the call returns a few seconds after the program ended,
// not at the end of its time limit, and what was left is ended.
TEST(RunLogged, TheCallWaitsForTheProgramNotForWhatItLeftRunning) {
  tsltest::TempDir folder;
  const std::string log = folder.file("run.log");
  const DWORD before = GetTickCount();
  EXPECT_EQ(tsltest::RunLogged("\"" + SelfPath() + "\" --parent 120000", log, 120000), 0u);
  EXPECT_LT(GetTickCount() - before, 60000u);
  EXPECT_TRUE(NobodyHolds(log));
  const std::string text = tsltest::ReadFileBytes(log);
  EXPECT_NE(text.find("parent done"), std::string::npos) << text;
  EXPECT_EQ(text.find("child done"), std::string::npos) << text;
}

TEST(RunLogged, ProgramsThatOutstayTheirTimeAreEnded) {
  // What hangs never ends by itself, so only the limit can end it; a
  // program that must end in time (the parent) has a limit far above what
  // it needs on a busy machine.
  const struct {
    const char* role;
    DWORD limitMs;
    DWORD answer;  // the program's exit code, or ~0 when it was ended
  } cases[] = {
      {"--child forever", 2000, ~0u},    // hangs itself
      {"--parent forever", 120000, 0u},  // ends, but what it started hangs
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    tsltest::TempDir folder;
    const std::string log = folder.file("run.log");
    EXPECT_EQ(tsltest::RunLogged("\"" + SelfPath() + "\" " + c.role, log, c.limitMs), c.answer);
    EXPECT_TRUE(NobodyHolds(log));
    EXPECT_EQ(tsltest::ReadFileBytes(log).find("child done"), std::string::npos);
  }
}

}  // namespace

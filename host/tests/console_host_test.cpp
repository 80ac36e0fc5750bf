// The console test host: binds modbase, reads a project, writes it back,
// and prints report messages with their level prefixes.
#include <gtest/gtest.h>

#include <string>

#include "common/tests/support/test_support.h"

namespace {

struct RunResult {
  DWORD exitCode = ~0u;
  std::string output;
};

// Runs the command line from the bin folder and collects its output.
RunResult RunHost(const std::string& commandLine) {
  RunResult result;
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) return result;
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write;
  startup.hStdError = write;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  std::string line = commandLine;
  if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process)) {
    CloseHandle(write);
    write = nullptr;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
      result.output.append(buffer, got);
    }
    WaitForSingleObject(process.hProcess, 60000);
    GetExitCodeProcess(process.hProcess, &result.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  if (write) CloseHandle(write);
  CloseHandle(read);
  return result;
}

const char kProject[] =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
    "<tessaline-file build=\"1\">\r\n"
    "  <global-settings>\r\n"
    "    <global-properties module=\"1\" item=\"7\" />\r\n"
    "    <target name=\"" "abcdefghijklmnopqrstuvwxyzabcdefghijklmnop" "\" />\r\n"
    "  </global-settings>\r\n"
    "</tessaline-file>\r\n";

TEST(ConsoleHost, ReadsAndWritesAProjectAndPrintsItsReports) {
  tsltest::TempDir folder;
  ASSERT_TRUE(tsltest::WriteFileBytes(folder.file("in.tsl"), kProject));
  const RunResult run =
      RunHost("tslhost.exe \"" + folder.file("in.tsl") + "\" \"" + folder.file("out.tsl") + "\"");
  EXPECT_EQ(run.exitCode, 0u) << run.output;
  EXPECT_NE(run.output.find("WARNING: A value of the element <target> was too long"),
            std::string::npos)
      << run.output;
  const std::string written = tsltest::ReadFileBytes(folder.file("out.tsl"));
  EXPECT_NE(written.find("<target name=\"abcdefghijklmnopqrstuvwxyzabcdef\" />"),
            std::string::npos)
      << written;
}

TEST(ConsoleHost, ANewerProjectIsRefusedWithItsMessage) {
  tsltest::TempDir folder;
  ASSERT_TRUE(tsltest::WriteFileBytes(
      folder.file("new.tsl"),
      "<tessaline-file generator=\"Tessaline 9.0\" build=\"4000000000\"></tessaline-file>"));
  const RunResult run = RunHost("tslhost.exe \"" + folder.file("new.tsl") + "\"");
  EXPECT_EQ(run.exitCode, 1u);
  EXPECT_NE(run.output.find("ERROR: Can't read \"" + folder.file("new.tsl") +
                            "\", it was saved using Tessaline 9.0. You will need to upgrade"),
            std::string::npos)
      << run.output;
}

}  // namespace

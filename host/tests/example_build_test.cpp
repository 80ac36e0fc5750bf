// The example project (examples/manual) builds with the console host as
// tools/run.sh builds it: from a copy, without an error, a topic page for
// every heading its page styles name, its baggage and style sheet in the
// output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/settings.h"
#include "common/tests/support/test_support.h"

namespace {

// Runs the command line from the bin folder; its exit code, output
// dropped.
DWORD RunQuietly(const std::string& commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  std::string line = commandLine;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &process))
    return ~0u;
  WaitForSingleObject(process.hProcess, 120000);
  DWORD code = ~0u;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

TEST(ExampleProject, BuildsWithoutAnErrorFromACopy) {
  const char* examples = getenv("TSL_EXAMPLES");
  ASSERT_NE(examples, nullptr);
  tsltest::TempDir folder;
  const std::string manual = folder.file("manual");
  ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), manual.c_str()), 0);

  EXPECT_EQ(RunQuietly("tslhost.exe --build \"" + manual + "\\manual.tsl\""), 0u);

  const std::string output = manual + "\\Output files";
  EXPECT_EQ(tsltest::ReadFileBytes(output + "\\Images\\toolbar.png"),
            tsltest::ReadFileBytes(manual + "\\chapters\\images\\toolbar.png"));
  EXPECT_TRUE(tsltest::FileExists(output + "\\manual.css"));
  for (const char* page : {"default.htm", "Installing Tessaline.htm", "Your first project.htm",
                           "Working with projects.htm", "Building the help site.htm",
                           "Testing the output.htm", "Reference.htm", "Keyboard shortcuts.htm",
                           "Words used in this manual.htm"})
    EXPECT_TRUE(tsltest::FileExists(output + "\\" + page)) << page;
}

}  // namespace

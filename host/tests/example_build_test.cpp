// The example project (examples/manual) builds with the console host as
// tools/run.sh builds it: from a copy, without an error, a topic page for
// every heading its page styles name, its baggage and style sheet in the
// output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/settings/settings.h"
#include "common/tests/support/example_build.h"
#include "common/tests/support/test_support.h"

namespace {

// Runs the command line from the bin folder; its exit code. Its output
// (the build log) goes to the file named by log.
DWORD RunLogged(const std::string& commandLine, const std::string& log) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE output = CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (output == INVALID_HANDLE_VALUE) return ~0u;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION process{};
  std::string line = commandLine;
  const BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  CloseHandle(output);
  if (!started) return ~0u;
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

  const std::string log = folder.file("build.log");
  EXPECT_EQ(RunLogged("tslhost.exe --build \"" + manual + "\\manual.tsl\"", log), 0u);

  const std::string output = tsltest::ExampleOutput(manual, "manual");
  EXPECT_EQ(tsltest::ReadFileBytes(output + "\\Images\\toolbar.png"),
            tsltest::ReadFileBytes(manual + "\\chapters\\images\\toolbar.png"));
  EXPECT_TRUE(tsltest::FileExists(output + "\\manual.css"));
  for (const char* page : {"default.htm", "Installing Tessaline.htm", "Your first project.htm",
                           "Working with projects.htm", "Building the help site.htm",
                           "Testing the output.htm", "Reference.htm", "Keyboard shortcuts.htm",
                           "Words used in this manual.htm"})
    EXPECT_TRUE(tsltest::FileExists(output + "\\" + page)) << page;

  // The reference chapter's picture is not there: the log says so, naming
  // the chapter, and the page keeps the chapter's own reference.
  const std::string lines = tsltest::ReadFileBytes(log);
  EXPECT_NE(lines.find("WARNING: The file \"reference_files/image001.png\" that \"reference.htm\" "
                       "refers to is missing"),
            std::string::npos)
      << lines;
  const std::string shortcuts = tsltest::ReadFileBytes(output + "\\Keyboard shortcuts.htm");
  EXPECT_NE(shortcuts.find("src=\"reference_files/image001.png\""), std::string::npos) << shortcuts;
  EXPECT_EQ(shortcuts.find(manual), std::string::npos);
  // Word's hidden page number of the contents entry stays hidden.
  const std::string reference = tsltest::ReadFileBytes(output + "\\Reference.htm");
  EXPECT_NE(reference.find(">Keyboard shortcuts</a>"), std::string::npos) << reference;
  EXPECT_EQ(reference.find("shortcuts. 2"), std::string::npos) << reference;
}

// The contents frame's background picture: DeftTOC's style sheet lies in
// toc\, so its url() must lead out of that folder to the copied picture.
TEST(ExampleProject, TheContentsWatermarkIsFoundFromTheTocStyleSheet) {
  const char* examples = getenv("TSL_EXAMPLES");
  ASSERT_NE(examples, nullptr);
  tsltest::TempDir folder;
  const std::string manual = folder.file("manual");
  ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), manual.c_str()), 0);
  const std::string project = manual + "\\manual_contents.tsl";
  std::string text = tsltest::ReadFileBytes(project);
  const std::string frame = "<frame name=\"toc\" module=\"9\" item=\"3\"";
  const size_t properties = text.find("<properties>", text.find(frame));
  ASSERT_NE(properties, std::string::npos);
  text.insert(properties + strlen("<properties>"),
              "\r\n        <watermark color=\"#80000000\" "
              "src=\"%base%\\chapters\\images\\toolbar.png\" tile=\"3\" />");
  ASSERT_TRUE(tsltest::WriteFileBytes(project, text));

  const std::string log = folder.file("build.log");
  EXPECT_EQ(RunLogged("tslhost.exe --build \"" + project + "\"", log), 0u)
      << tsltest::ReadFileBytes(log);

  const std::string output = tsltest::ExampleOutput(manual, "manual_contents") + "\\";
  const std::string css = tsltest::ReadFileBytes(output + "toc\\DeftTOC.css");
  const size_t url = css.find("url(");
  ASSERT_NE(url, std::string::npos) << css;
  std::string link = css.substr(url + 4, css.find(')', url) - url - 4);
  EXPECT_EQ(link.find(':'), std::string::npos) << link;
  for (char& c : link) {
    if (c == '/') c = '\\';
  }
  EXPECT_EQ(tsltest::ReadFileBytes(output + "toc\\" + link),
            tsltest::ReadFileBytes(manual + "\\chapters\\images\\toolbar.png"))
      << link;
}

}  // namespace

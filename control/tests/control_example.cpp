/*
 * Builds the example manual with an object as its contents frame and loads the result for tests.
 * BuildControlExample edits the project text, runs the console host on it and returns the output
 * folder only if the exit code is 0 and the contents data file exists. ExampleModel turns such a
 * folder into a file URL and loads the help data from there.
 */
#include "common/tests/support/program_folder.h"
#include "control/tests/control_example.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "common/tests/support/example_build.h"
#include "control/qrtoc/ansi_text.h"
#include "control/tests/control_data_files.h"

namespace helptest {

std::string BuildControlExample(const tsltest::TempDir& folder, ObjectStyle style, std::string_view frameProperties,
                                std::string* log) {
  const std::string manual = tsltest::CopyExampleManual(folder);
  std::string text = tsltest::ReadFileBytes(manual + "\\manual_contents.tsl");
  const std::string frame = "<frame name=\"toc\" module=\"9\" item=\"3\"";
  const size_t at = text.find(frame);
  // EXPECT_NE does not leave the function, and ASSERT_NE cannot be used where a value is returned,
  // so the check below does the leaving.
  EXPECT_NE(at, std::string::npos);
  if (at == std::string::npos) return {};
  // For kApplet the frame gets item 2. The start position stays valid, so the properties search
  // below begins at this frame.
  text.replace(at, frame.size(),
               "<frame name=\"toc\" module=\"4\" item=\"" + std::to_string(static_cast<int>(style)) + "\"");
  if (!frameProperties.empty()) {
    const std::string properties = "<properties>";
    const size_t list = text.find(properties, at);
    EXPECT_NE(list, std::string::npos);
    if (list == std::string::npos) return {};
    text.insert(list + properties.size(), frameProperties);
  }
  const std::string project = manual + "\\manual_control.tsl";
  EXPECT_TRUE(tsltest::WriteFileBytes(project, text));
  const std::string logPath = folder.file("build.log");
  const DWORD exitCode = tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + project + "\"", logPath);
  const std::string logText = tsltest::ReadFileBytes(logPath);
  // Handed over before the checks, so the caller gets the log of a failed build too.
  if (log) *log = logText;
  EXPECT_EQ(exitCode, 0u) << logText;
  // The copied project keeps the folder of the one it was made from.
  const std::string output = tsltest::ExampleOutput(manual, "manual_contents") + "\\";
  const bool written = tsltest::FileExists(output + "TessalineContents.gif");
  EXPECT_TRUE(written) << logText;
  return exitCode == 0 && written ? output : std::string();
}

ExampleModel::ExampleModel(const std::string& output) : base("file:///" + output) {
  std::replace(base.begin(), base.end(), '\\', '/');
  // The names must be set before the loads below ask for files by them.
  NameControlDataFiles(help);
  help.OpenHelp(base);
  help.BindWindows();
  help.LoadWords();
  help.LoadKeywords();
}

std::vector<std::pair<std::wstring, std::wstring>> PageParameters(const std::string& page) {
  std::vector<std::pair<std::wstring, std::wstring>> parameters;
  // Matches only a name directly followed by its value, both in double quotes; entities such as
  // &amp; stay as written.
  const std::regex param("<param name=\"([^\"]*)\" value=\"([^\"]*)\"");
  for (std::sregex_iterator it(page.begin(), page.end(), param), end; it != end; ++it) {
    parameters.emplace_back(qrtoc::ToWide((*it)[1].str()), qrtoc::ToWide((*it)[2].str()));
  }
  return parameters;
}

}  // namespace helptest

#include "common/tests/support/program_folder.h"
#include "control/tests/control_example.h"

#include <gtest/gtest.h>

#include "common/tests/support/example_build.h"

namespace helptest {

std::string BuildControlExample(const tsltest::TempDir& folder) {
  const std::string manual = tsltest::CopyExampleManual(folder);
  std::string text = tsltest::ReadFileBytes(manual + "\\manual_contents.tsl");
  const std::string frame = "<frame name=\"toc\" module=\"9\" item=\"3\"";
  const size_t at = text.find(frame);
  EXPECT_NE(at, std::string::npos);
  if (at == std::string::npos) return {};
  text.replace(at, frame.size(), "<frame name=\"toc\" module=\"4\" item=\"1\"");
  const std::string project = manual + "\\manual_control.tsl";
  EXPECT_TRUE(tsltest::WriteFileBytes(project, text));
  const std::string logPath = folder.file("build.log");
  const DWORD exitCode = tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + project + "\"", logPath);
  EXPECT_EQ(exitCode, 0u) << tsltest::ReadFileBytes(logPath);
  // The copied project keeps the folder of the one it was made from.
  const std::string output = tsltest::ExampleOutput(manual, "manual_contents") + "\\";
  const bool written = tsltest::FileExists(output + "TessalineContents.gif");
  EXPECT_TRUE(written) << tsltest::ReadFileBytes(logPath);
  return exitCode == 0 && written ? output : std::string();
}

}  // namespace helptest

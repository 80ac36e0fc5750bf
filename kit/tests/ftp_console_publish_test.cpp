// Publishing without Word: the console host builds the example kit project
// and then publishes what it built into a folder target with the settings
// the login dialog stores, as a script would; a second run after a page
// was deleted from the output removes it from the target too.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"
#include "convert/xsl_program.h"
#include "kit/ftp/ftp_settings.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/library_version.h"

namespace {

ProgramRun RunTslhost(const std::string& option, const std::string& project) {
  return RunOutsideProgram(tsltest::ConsoleHostPath().c_str(),
                           (option + " " + QuoteCommandArgument(project)).c_str(), 300000);
}

// The settings go where the console host reads them, the test prefix's own
// user, and are taken away again.
class StoredSettings {
 public:
  explicit StoredSettings(const kit::FtpSettings& settings) { ok_ = kit::WriteFtpSettings(settings); }
  ~StoredSettings() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return;
    for (const char* name : {"FtpServer", "FtpUsername", "FtpPassword", "FtpRemoveDirectory", "FtpOptions"})
      RegDeleteValueA(key, name);
    RegCloseKey(key);
  }
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// Every file below folder, by its path relative to it.
void ListTree(const std::string& folder, const std::string& prefix, std::vector<std::string>* out) {
  for (const std::string& name : tsltest::ListFolder(folder)) {
    const std::string path = folder + "\\" + name;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      ListTree(path, prefix + name + "\\", out);
    else
      out->push_back(prefix + name);
  }
}

std::vector<std::string> Tree(const std::string& folder) {
  std::vector<std::string> files;
  ListTree(folder, "", &files);
  return files;
}

TEST(FtpConsolePublish, TheConsoleHostPublishesABuiltKitProjectIntoAFolder) {
  const char* examples = getenv("TSL_EXAMPLES");
  ASSERT_NE(examples, nullptr);
  tsltest::TempDir scratch;
  const std::string copy = scratch.file("manual");
  ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), copy.c_str()), 0);
  const std::string project = copy + "\\kit\\manual.zep";
  const std::string output = copy + "\\kit\\Output files";
  const std::string web = scratch.file("web");
  ASSERT_TRUE(CreateDirectoryA(web.c_str(), nullptr));
  kit::FtpSettings settings;
  settings.server = web;
  settings.user = "author";
  settings.startFolder = "help\\manual";
  StoredSettings stored(settings);
  ASSERT_TRUE(stored.ok());

  // Nothing built yet: nothing to publish, and the target stays untouched.
  ProgramRun run = RunTslhost("--publish", project);
  EXPECT_TRUE(run.exitKnown && run.exitCode == 1) << "exit " << run.exitCode;
  EXPECT_TRUE(tsltest::ListFolder(web).empty());

  run = RunTslhost("--build", project);
  ASSERT_TRUE(run.exitKnown && run.exitCode == 0) << "exit " << run.exitCode;
  std::vector<std::string> built = Tree(output);
  ASSERT_FALSE(built.empty());
  run = RunTslhost("--publish", project);
  EXPECT_TRUE(run.exitKnown && run.exitCode == 0) << "exit " << run.exitCode;
  const std::string target = web + "\\help\\manual";
  // The output's own checksum list stands beside it; the target also gets
  // the listing of what it holds, and never the build's mark of its
  // output folder.
  ASSERT_TRUE(tsltest::FileExists(output + "\\.tessaline-output"));
  EXPECT_FALSE(tsltest::FileExists(target + "\\.tessaline-output"));
  std::vector<std::string> expected = Tree(output);
  expected.erase(std::find(expected.begin(), expected.end(), ".tessaline-output"));
  expected.push_back("_directory.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Tree(target), expected);
  EXPECT_EQ(tsltest::ReadFileBytes(target + "\\default.htm"), tsltest::ReadFileBytes(output + "\\default.htm"));

  // A page gone from the output goes from the target on the next run.
  ASSERT_TRUE(DeleteFileA((output + "\\default.htm").c_str()));
  ASSERT_TRUE(tsltest::WriteFileBytes(output + "\\added.htm", "<p>added</p>"));
  run = RunTslhost("--publish", project);
  // The start page is the output file: without it there is nothing built.
  EXPECT_TRUE(run.exitKnown && run.exitCode == 1) << "exit " << run.exitCode;
  ASSERT_TRUE(CopyFileA((target + "\\default.htm").c_str(), (output + "\\default.htm").c_str(), FALSE));
  ASSERT_TRUE(DeleteFileA((output + "\\Testing the output.htm").c_str()));
  run = RunTslhost("--publish", project);
  EXPECT_TRUE(run.exitKnown && run.exitCode == 0) << "exit " << run.exitCode;
  EXPECT_FALSE(tsltest::FileExists(target + "\\Testing the output.htm"));
  EXPECT_EQ(tsltest::ReadFileBytes(target + "\\added.htm"), "<p>added</p>");
  expected = Tree(output);
  expected.erase(std::find(expected.begin(), expected.end(), ".tessaline-output"));
  expected.push_back("_directory.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Tree(target), expected);
}

}  // namespace

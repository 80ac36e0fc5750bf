// Publishing without Word: the console host builds a kit project and then
// publishes what it built into a folder target with the settings the login
// dialog stores, as a script would.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "convert/xsl_program.h"
#include "kit/ftp_settings.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/library_version.h"

namespace {

ProgramRun RunTslhost(const std::string& option, const std::string& project) {
  return RunOutsideProgram((kittest::ProgramFolder() + "\\tslhost.exe").c_str(),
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

TEST(FtpConsolePublish, TheConsoleHostPublishesABuiltKitProjectIntoAFolder) {
  tsltest::TempDir scratch, modbase;
  const std::string project = scratch.file("guide.zep");
  {
    tsltest::PrivateUserRegistry registry;
    hosttest::HostBinding host;
    ASSERT_TRUE(kittest::StartKitInProcess(host, modbase.path(), project, nullptr));
    ASSERT_EQ(kit::WriteZepProjectFile(nullptr, project.c_str(), kit::rZP.pPrj), 1);
    kittest::StopKitInProcess();
  }
  // Nothing built yet: nothing to publish.
  const std::string web = scratch.file("web");
  ASSERT_TRUE(CreateDirectoryA(web.c_str(), nullptr));
  kit::FtpSettings settings;
  settings.server = web;
  settings.user = "author";
  settings.startFolder = "help";
  StoredSettings stored(settings);
  ASSERT_TRUE(stored.ok());
  ProgramRun run = RunTslhost("--publish", project);
  EXPECT_TRUE(run.exitKnown && run.exitCode == 1) << "exit " << run.exitCode;

  run = RunTslhost("--build", project);
  ASSERT_TRUE(run.exitKnown && run.exitCode == 0) << "exit " << run.exitCode;
  const std::vector<std::string> built = tsltest::ListFolder(scratch.file("Output files"));
  ASSERT_FALSE(built.empty());
  run = RunTslhost("--publish", project);
  EXPECT_TRUE(run.exitKnown && run.exitCode == 0) << "exit " << run.exitCode;
  std::vector<std::string> published = tsltest::ListFolder(web + "\\help");
  std::vector<std::string> expected = built;
  expected.push_back("_directory.txt");
  expected.push_back("_file_checksums.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(published, expected);
}

}  // namespace

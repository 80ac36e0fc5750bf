// Publishing without Word: the console host builds the example kit project
// and then publishes what it built into a folder target with the settings
// the login dialog stores, as a script would; a second run after a page
// was deleted from the output removes it from the target too. Published to
// an FTP account that refuses renames or uploads, the run ends with an
// error exit that names what was not sent, and the server keeps every page.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/tests/support/console_run.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"
#include "convert/xsl_program.h"
#include "kit/ftp/ftp_settings.h"
#include "kit/tests/ftp_test_support.h"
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

// A copy of the example kit project in the test's scratch folder.
class FtpConsolePublish : public testing::Test {
 protected:
  void SetUp() override {
    const char* examples = getenv("TSL_EXAMPLES");
    ASSERT_NE(examples, nullptr);
    ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), copy_.c_str()), 0);
  }

  tsltest::TempDir scratch_;
  const std::string copy_ = scratch_.file("manual");
  const std::string project_ = copy_ + "\\kit\\manual.zep";
  const std::string output_ = copy_ + "\\kit\\Output files";
};

TEST_F(FtpConsolePublish, TheConsoleHostPublishesABuiltKitProjectIntoAFolder) {
  const std::string web = scratch_.file("web");
  ASSERT_TRUE(CreateDirectoryA(web.c_str(), nullptr));
  kit::FtpSettings settings;
  settings.server = web;
  settings.user = "author";
  settings.startFolder = "help\\manual";
  StoredSettings stored(settings);
  ASSERT_TRUE(stored.ok());

  // Nothing built yet: nothing to publish, and the target stays untouched.
  ProgramRun run = RunTslhost("--publish", project_);
  EXPECT_TRUE(run.exitKnown && run.exitCode == 1) << "exit " << run.exitCode;
  EXPECT_TRUE(tsltest::ListFolder(web).empty());

  run = RunTslhost("--build", project_);
  ASSERT_TRUE(run.exitKnown && run.exitCode == 0) << "exit " << run.exitCode;
  std::vector<std::string> built = Tree(output_);
  ASSERT_FALSE(built.empty());
  run = RunTslhost("--publish", project_);
  EXPECT_TRUE(run.exitKnown && run.exitCode == 0) << "exit " << run.exitCode;
  const std::string target = web + "\\help\\manual";
  // The output's own checksum list stands beside it; the target also gets
  // the listing of what it holds, and never the build's mark of its
  // output folder.
  ASSERT_TRUE(tsltest::FileExists(output_ + "\\.tessaline-output"));
  EXPECT_FALSE(tsltest::FileExists(target + "\\.tessaline-output"));
  std::vector<std::string> expected = Tree(output_);
  expected.erase(std::find(expected.begin(), expected.end(), ".tessaline-output"));
  expected.push_back("_directory.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Tree(target), expected);
  EXPECT_EQ(tsltest::ReadFileBytes(target + "\\default.htm"), tsltest::ReadFileBytes(output_ + "\\default.htm"));

  // A page gone from the output goes from the target on the next run.
  ASSERT_TRUE(DeleteFileA((output_ + "\\default.htm").c_str()));
  ASSERT_TRUE(tsltest::WriteFileBytes(output_ + "\\added.htm", "<p>added</p>"));
  run = RunTslhost("--publish", project_);
  // The start page is the output file: without it there is nothing built.
  EXPECT_TRUE(run.exitKnown && run.exitCode == 1) << "exit " << run.exitCode;
  ASSERT_TRUE(CopyFileA((target + "\\default.htm").c_str(), (output_ + "\\default.htm").c_str(), FALSE));
  ASSERT_TRUE(DeleteFileA((output_ + "\\Testing the output.htm").c_str()));
  run = RunTslhost("--publish", project_);
  EXPECT_TRUE(run.exitKnown && run.exitCode == 0) << "exit " << run.exitCode;
  EXPECT_FALSE(tsltest::FileExists(target + "\\Testing the output.htm"));
  EXPECT_EQ(tsltest::ReadFileBytes(target + "\\added.htm"), "<p>added</p>");
  expected = Tree(output_);
  expected.erase(std::find(expected.begin(), expected.end(), ".tessaline-output"));
  expected.push_back("_directory.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Tree(target), expected);
}

TEST_F(FtpConsolePublish, AnAccountThatRefusesRenamesOrUploadsEndsTheRunWithAnErrorAndKeepsEveryPage) {
  // What a build left: the publisher sends the output folder as it is.
  ASSERT_TRUE(ftptest::WriteTree(output_, {{"default.htm", "old home"}, {"sub\\inner.htm", "old inner"}}));
  const std::string root = scratch_.file("server"), place = scratch_.file("server run");
  ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(place.c_str(), nullptr));
  ftptest::FtpTestServer server(place, root);
  ASSERT_EQ(server.error(), "");
  kit::FtpSettings settings;
  settings.server = "127.0.0.1:" + std::to_string(server.port());
  settings.password = "secret";
  settings.startFolder = "site";
  settings.options = 112;
  const auto publishAs = [&](const char* user) {
    settings.user = user;
    StoredSettings stored(settings);
    EXPECT_TRUE(stored.ok());
    return tsltest::RunConsoleProgram(tsltest::ConsoleHost() + " --publish \"" + project_ + "\"", 180000);
  };
  tsltest::ConsoleRun run = publishAs("author");
  ASSERT_EQ(run.exitCode, 0u) << run.output;
  const std::map<std::string, std::string> held = ftptest::Snapshot(root + "\\site");
  ASSERT_EQ(held.at("default.htm"), "old home");

  ASSERT_TRUE(ftptest::WriteTree(output_, {{"default.htm", "new home"}, {"sub\\inner.htm", "new inner"}, {"added.htm", "added"}}));
  const std::map<std::string, std::string> local = ftptest::Snapshot(output_);
  for (const char* user : {"norename", "noupload"}) {
    SCOPED_TRACE(user);
    run = publishAs(user);
    EXPECT_NE(run.exitCode, 0u) << run.output;
    EXPECT_NE(run.output.find("file(s) were not sent to the server"), std::string::npos) << run.output;
    for (const char* name : {".\\default.htm", ".\\added.htm", ".\\sub\\inner.htm"})
      EXPECT_NE(run.output.find(name), std::string::npos) << name << " in " << run.output;
    EXPECT_EQ(run.output.find("completed ]"), std::string::npos) << run.output;
    // The pages and the list of their checksums stay as the last whole
    // run left them; the run's listing is taken away so that the next run
    // scans the server, and the output's own list says what it holds now.
    const std::map<std::string, std::string> now = ftptest::Snapshot(root + "\\site");
    EXPECT_EQ(ftptest::WithoutLists(now), ftptest::WithoutLists(held));
    ASSERT_EQ(now.count("_file_checksums.txt"), 1u);
    EXPECT_EQ(now.at("_file_checksums.txt"), held.at("_file_checksums.txt"));
    EXPECT_EQ(ftptest::WithoutLists(ftptest::Snapshot(output_)), ftptest::WithoutLists(local));
  }
}

}  // namespace

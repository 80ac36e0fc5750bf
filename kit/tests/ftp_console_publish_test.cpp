// Publishing without Word: the console host builds the example kit project
// and then publishes what it built into a folder target with the settings
// the login dialog stores, as a script would; a second run after a page
// was deleted from the output removes it from the target too. Published to
// an FTP account that refuses renames or uploads, or to a server that
// answers without end, dribbles or falls silent, the run ends by its own
// bounds with an error exit that names what was not sent, and the server
// keeps every page; one of thousands of another's pages is read whole and
// keeps them.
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
#include "convert/xsl/xsl_program.h"
#include "kit/ftp/ftp_guard.h"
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

// The time a publish gives one reply or listing, and the silence it
// waits out, shortened to a few seconds while this stands, so that a
// server that dribbles or falls silent is left within the test's
// patience rather than after minutes.
class ShortTimeBounds {
 public:
  explicit ShortTimeBounds(bool shorten) {
    if (shorten) SetEnvironmentVariableA(kit::kFtpTimeBoundVariable, "3");
  }
  ~ShortTimeBounds() { SetEnvironmentVariableA(kit::kFtpTimeBoundVariable, nullptr); }
  ShortTimeBounds(const ShortTimeBounds&) = delete;
  ShortTimeBounds& operator=(const ShortTimeBounds&) = delete;
};

// A copy of the example kit project in the test's scratch folder.
class FtpConsolePublish : public testing::Test {
 protected:
  void SetUp() override {
    const char* examples = getenv("TSL_EXAMPLES");
    ASSERT_NE(examples, nullptr);
    ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), copy_.c_str()), 0);
  }

  // Publishes the copy's output by FTP into the folder "site" of the
  // server on port, with the settings stored for the run only. The test
  // waits at most two minutes; a run still going then is a failure.
  tsltest::ConsoleRun PublishTo(unsigned port, const char* user, DWORD options = kit::kDefaultFtpOptions) {
    kit::FtpSettings settings;
    settings.server = "127.0.0.1:" + std::to_string(port);
    settings.user = user;
    settings.password = "secret";
    settings.startFolder = "site";
    settings.options = options;
    StoredSettings stored(settings);
    EXPECT_TRUE(stored.ok());
    return tsltest::RunConsoleProgram(tsltest::ConsoleHost() + " --publish \"" + project_ + "\"", kRunBoundMs);
  }

  static constexpr DWORD kRunBoundMs = 120000;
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
  // Nor does it get the build's record of the pages it wrote: a folder
  // whose name begins with a dot is the build's own and never sent.
  const auto published = [&] {
    std::vector<std::string> files = Tree(output_);
    files.erase(std::find(files.begin(), files.end(), ".tessaline-output"));
    std::erase_if(files, [](const std::string& file) { return file.rfind(".tessaline-build\\", 0) == 0; });
    files.push_back("_directory.txt");
    std::sort(files.begin(), files.end());
    return files;
  };
  EXPECT_EQ(Tree(target), published());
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
  EXPECT_EQ(Tree(target), published());
}

TEST_F(FtpConsolePublish, AnAccountThatRefusesRenamesOrUploadsEndsTheRunWithAnErrorAndKeepsEveryPage) {
  // What a build left: the publisher sends the output folder as it is.
  ASSERT_TRUE(ftptest::WriteTree(output_, {{"default.htm", "old home"}, {"sub\\inner.htm", "old inner"}}));
  const std::string root = scratch_.file("server"), place = scratch_.file("server run");
  ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(place.c_str(), nullptr));
  ftptest::FtpTestServer server(place, root);
  ASSERT_EQ(server.error(), "");
  tsltest::ConsoleRun run = PublishTo(server.port(), "author");
  ASSERT_EQ(run.exitCode, 0u) << run.output;
  const std::map<std::string, std::string> held = ftptest::Snapshot(root + "\\site");
  ASSERT_EQ(held.at("default.htm"), "old home");

  ASSERT_TRUE(ftptest::WriteTree(output_, {{"default.htm", "new home"}, {"sub\\inner.htm", "new inner"}, {"added.htm", "added"}}));
  const std::map<std::string, std::string> local = ftptest::Snapshot(output_);
  for (const char* user : {"norename", "noupload"}) {
    SCOPED_TRACE(user);
    run = PublishTo(server.port(), user);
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

// A server that answers without end, in hundreds of megabytes, a few
// bytes at a time, or falls silent in the middle of a reply: the run ends
// by the product's own bounds, with the reason and an error exit that
// names the pages it did not send, and neither the server's files nor the
// output change.
TEST_F(FtpConsolePublish, AHostileServerEndsTheRunWithAnErrorAndChangesNothing) {
  struct Case {
    const char* mode;
    const char* reason;
    // A server that never falls silent for long nor comes near a size
    // bound is left by the time bounds, shortened for the test; the
    // reason then names the server.
    bool dribbles = false;
    // What of the run's own the closed connection kept it from deleting.
    const char* partCopy = nullptr;
    // The bounds are shortened for the test (they are for every server
    // that dribbles).
    bool shortened = false;
  } cases[] = {
      {"endless-greeting", "The server's reply was longer than 16 KB"},
      {"endless-listing", "The server's listing of a folder was longer than 8192 KB"},
      {"huge-listing", "The server's listing of a folder was longer than 8192 KB"},
      // The silence the run waits out is shortened too.
      {"stalled-listing", "The server sent nothing for 3 seconds", false, nullptr, true},
      {"dribbling-greeting", " took longer than 3 seconds over its greeting", true},
      {"dribbling-listing", " took longer than 3 seconds over the listing of a folder", true},
      {"dribbling-fetch", " took longer than 3 seconds over the file _directory.txt", true},
      // The run's checksum list goes first, naming the copies the run is
      // about to send under a temporary name.
      {"dribbling-store", " took longer than 3 seconds over its reply to STOR _file_checksums.txt.partial", true},
      {"dribbling-rename", " took longer than 3 seconds over its reply to RNFR _file_checksums.txt.partial", true,
       "_file_checksums.txt.partial"},
  };
  ASSERT_TRUE(ftptest::WriteTree(output_, {{"default.htm", "new home"}, {"sub\\inner.htm", "new inner"}, {"added.htm", "added"}}));
  const std::map<std::string, std::string> local = ftptest::WithoutLists(ftptest::Snapshot(output_));
  const std::map<std::string, std::string> held = {{"default.htm", "old home"}, {"guestbook.htm", "guests"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string root = scratch_.file(std::string("server ") + c.mode), place = root + " run";
    ASSERT_TRUE(ftptest::WriteTree(root + "\\site", held));
    ASSERT_TRUE(CreateDirectoryA(place.c_str(), nullptr));
    ftptest::FtpTestServer server(place, root, "ftp_test_server.py", c.mode);
    ASSERT_EQ(server.error(), "");
    const ShortTimeBounds bounds(c.dribbles || c.shortened);
    const tsltest::ConsoleRun run = PublishTo(server.port(), "author");
    ASSERT_NE(run.exitCode, ~0u) << "the publish did not end within two minutes: " << run.output;
    EXPECT_NE(run.exitCode, 0u) << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    if (c.dribbles) {
      EXPECT_NE(run.output.find("The server 127.0.0.1:" + std::to_string(server.port()) + c.reason), std::string::npos)
          << run.output;
    }
    EXPECT_NE(run.output.find("file(s) were not sent to the server"), std::string::npos) << run.output;
    for (const char* name : {".\\default.htm", ".\\added.htm", ".\\sub\\inner.htm"})
      EXPECT_NE(run.output.find(name), std::string::npos) << name << " in " << run.output;
    EXPECT_EQ(run.output.find("completed ]"), std::string::npos) << run.output;
    std::map<std::string, std::string> now = ftptest::Snapshot(root + "\\site");
    if (c.partCopy) now.erase(c.partCopy);
    EXPECT_EQ(now, held);
    EXPECT_EQ(ftptest::WithoutLists(ftptest::Snapshot(output_)), local);
  }
}

// A server that takes an upload slowly but steadily, never silent for
// long, would hold the run for as long as the file needs at its pace:
// each upload is bounded by a time its size sets (shortened here), and the
// run then ends with the reason naming the server and the file, and an
// error exit naming what was not sent; the server keeps its pages.
TEST_F(FtpConsolePublish, AServerThatTakesAnUploadSlowlyIsLeftWithinTheUploadsTime) {
  // Some four minutes at the server's pace, far more than any buffer
  // between the two holds.
  const std::string film(12u << 20, 'f');
  ASSERT_TRUE(ftptest::WriteTree(output_, {{"a film.avi", film}, {"default.htm", "new home"}}));
  const std::map<std::string, std::string> local = ftptest::WithoutLists(ftptest::Snapshot(output_));
  const std::map<std::string, std::string> held = {{"default.htm", "old home"}, {"guestbook.htm", "guests"}};
  const std::string root = scratch_.file("server"), place = scratch_.file("server run");
  ASSERT_TRUE(ftptest::WriteTree(root + "\\site", held));
  ASSERT_TRUE(CreateDirectoryA(place.c_str(), nullptr));
  ftptest::FtpTestServer server(place, root, "ftp_test_server.py", "slow-store");
  ASSERT_EQ(server.error(), "");
  const ShortTimeBounds bounds(true);
  const tsltest::ConsoleRun run = PublishTo(server.port(), "author");
  ASSERT_NE(run.exitCode, ~0u) << "the publish did not end within two minutes: " << run.output;
  EXPECT_NE(run.exitCode, 0u) << run.output;
  const std::string reason = "The server 127.0.0.1:" + std::to_string(server.port()) +
                             " took longer than 3 seconds to take the file a film.avi";
  EXPECT_NE(run.output.find(reason), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("file(s) were not sent to the server"), std::string::npos) << run.output;
  for (const char* name : {".\\a film.avi", ".\\default.htm"})
    EXPECT_NE(run.output.find(name), std::string::npos) << name << " in " << run.output;
  EXPECT_EQ(run.output.find("completed ]"), std::string::npos) << run.output;
  // The copy the server was taking is the run's own, which its list names
  // for the next run to clear. A film that arrived shows by its size.
  std::map<std::string, std::string> now = ftptest::WithoutLists(ftptest::Snapshot(root + "\\site"));
  now.erase("a film.avi.partial");
  for (auto& [name, bytes] : now)
    if (bytes.size() > 64) bytes = std::to_string(bytes.size()) + " bytes";
  EXPECT_EQ(now, held);
  EXPECT_TRUE(ftptest::WithoutLists(ftptest::Snapshot(output_)) == local) << "the output changed";
}

// The first publish into a folder that others use too (a guestbook page,
// another application's folder) deletes none of their files, and the
// build's mark of its output folder stays on the local disk.
TEST_F(FtpConsolePublish, AFirstPublishIntoASharedFolderKeepsOthersFilesAndSendsNoMark) {
  ASSERT_TRUE(ftptest::WriteTree(output_, {{"default.htm", "home"}, {"sub\\inner.htm", "inner"}, {".tessaline-output", ""}}));
  const std::map<std::string, std::string> others = {
      {"guestbook.htm", "guests"}, {"app\\data.txt", "data"}, {"app\\logs\\today.log", "visits"}};
  const std::string root = scratch_.file("server"), place = scratch_.file("server run");
  ASSERT_TRUE(ftptest::WriteTree(root + "\\site", others));
  ASSERT_TRUE(CreateDirectoryA(place.c_str(), nullptr));
  ftptest::FtpTestServer server(place, root);
  ASSERT_EQ(server.error(), "");
  const tsltest::ConsoleRun run = PublishTo(server.port(), "author");
  ASSERT_EQ(run.exitCode, 0u) << run.output;
  std::map<std::string, std::string> expected = others;
  expected["default.htm"] = "home";
  expected["sub\\inner.htm"] = "inner";
  const std::map<std::string, std::string> now = ftptest::Snapshot(root + "\\site");
  EXPECT_EQ(ftptest::WithoutLists(now), expected) << run.output;
  EXPECT_EQ(now.count("_file_checksums.txt"), 1u);
  EXPECT_EQ(now.count("_directory.txt"), 1u);
}

// A folder holding another application's 4,500 pages lists in a megabyte:
// each run reads the listing whole within its bounds; the first deletes
// nothing of theirs, the next sends only the page that changed and deletes
// only the page a run had sent before.
TEST_F(FtpConsolePublish, AListingOfThousandsOfEntriesIsReadWholeAndKeepsThem) {
  ASSERT_TRUE(ftptest::WriteTree(output_, {{"default.htm", "home"}, {"kept.htm", "kept"}, {"gone.htm", "gone"}}));
  const std::string root = scratch_.file("srv"), place = scratch_.file("srv run");
  ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(place.c_str(), nullptr));
  ftptest::FtpTestServer server(place, root, "ftp_test_server.py", "crowded");
  ASSERT_EQ(server.error(), "");
  const std::map<std::string, std::string> others = ftptest::Snapshot(root + "\\site");
  ASSERT_EQ(others.size(), 4500u);
  tsltest::ConsoleRun run = PublishTo(server.port(), "author");
  ASSERT_NE(run.exitCode, ~0u) << "the publish did not end within two minutes: " << run.output;
  ASSERT_EQ(run.exitCode, 0u) << run.output;
  std::map<std::string, std::string> expected = others;
  expected["default.htm"] = "home";
  expected["kept.htm"] = "kept";
  expected["gone.htm"] = "gone";
  EXPECT_EQ(ftptest::WithoutLists(ftptest::Snapshot(root + "\\site")), expected);

  ASSERT_TRUE(DeleteFileA((output_ + "\\gone.htm").c_str()));
  ASSERT_TRUE(tsltest::WriteFileBytes(output_ + "\\default.htm", "new home"));
  // Scanned folder by folder rather than read from the listing the last
  // run left.
  run = PublishTo(server.port(), "author", kit::kDefaultFtpOptions | kit::FTP_RESCAN);
  ASSERT_NE(run.exitCode, ~0u) << "the publish did not end within two minutes: " << run.output;
  EXPECT_EQ(run.exitCode, 0u) << run.output;
  EXPECT_NE(run.output.find("3 file(s) copied to server, 1 file(s) deleted from server"), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("were ignored"), std::string::npos) << run.output;
  expected["default.htm"] = "new home";
  expected.erase("gone.htm");
  EXPECT_EQ(ftptest::WithoutLists(ftptest::Snapshot(root + "\\site")), expected);
}

}  // namespace

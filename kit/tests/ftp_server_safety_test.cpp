// Publishing keeps what the server holds: an account that may not rename or
// may not store keeps every page it had, and the run fails naming what it
// did not send; a server that renames only onto free names still gets the
// new pages; the first publish into a folder others use deletes nothing of
// theirs, later ones only what a run sent; the output's mark stays local.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "kit/ftp/ftp_guard.h"
#include "kit/ftp/ftp_publish.h"
#include "kit/ftp/ftp_settings.h"
#include "kit/ftp/ftp_target.h"
#include "kit/ftp/publish_mark.h"
#include "kit/tests/ftp_test_support.h"
#include "kit/tests/kit_in_process.h"

namespace {

using ftptest::g_lines;
using ftptest::HasLine;
using ftptest::Joined;
using ftptest::Snapshot;
using ftptest::WithoutLists;

const std::map<std::string, std::string> kPublished = {
    {"default.htm", "old home"}, {"changed.htm", "old text"}, {"sub\\inner.htm", "old inner"}};
const std::map<std::string, std::string> kRebuilt = {{"default.htm", "new home"},
                                                     {"changed.htm", "new text, longer"},
                                                     {"sub\\inner.htm", "new inner"},
                                                     {"added.htm", "added"}};

class FtpServerSafety : public testing::Test {
 protected:
  // One server for the whole program, serving one root in which each test
  // publishes into folders of its own; a mode that only a server starting
  // takes gets a server of the test's own.
  struct Shared {
    tsltest::TempDir scratch;
    std::unique_ptr<ftptest::FtpTestServer> server;
    int places = 0;
  };
  static void SetUpTestSuite() { shared_ = new Shared; }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(registry_.active());
    ASSERT_TRUE(ftptest::StartPublisher());
    root_ = shared_->scratch.file("server");
    ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    output_ = scratch_.file("output");
  }
  // The server of the test; mode makes it hostile (ftp_test_server.py).
  // The program's server takes the mode for the connections to come where
  // it can, rather than another starting.
  void StartServer(const std::string& mode = "") {
    ++runs_;
    own_.reset();
    server_ = shared_->server.get();
    if (server_ && server_->SwitchTo(mode)) return;
    // Each server its own port and stop files.
    const std::string place = shared_->scratch.file("server run " + std::to_string(++shared_->places));
    ASSERT_TRUE(CreateDirectoryA(place.c_str(), nullptr));
    auto started = std::make_unique<ftptest::FtpTestServer>(place, root_, "ftp_test_server.py", mode);
    ASSERT_EQ(started->error(), "");
    server_ = started.get();
    if (ftptest::FtpTestServer::SwitchableMode(mode)) shared_->server = std::move(started);
    else own_ = std::move(started);
  }
  // The test's server, in no hostile mode, gets the site built as build, whole.
  void PublishFirst(const std::string& site, const std::map<std::string, std::string>& build) {
    StartServer();
    Build(build);
    ASSERT_FALSE(Publish("author", site).failed) << Joined(g_lines);
    ASSERT_EQ(WithoutLists(Snapshot(root_ + "\\" + site)), build) << Joined(g_lines);
  }
  // A target in the folder of the server's root (FTP), or in place (a
  // folder target).
  void OpenTarget(bool ftp, const std::string& folder, const std::string& place,
                  std::unique_ptr<kit::PublishTarget>* target) {
    const char* failedCall = "";
    std::string cut;
    *target = ftp ? kit::ConnectFtpTarget("127.0.0.1", server_->port(), "author", "secret", &failedCall, &cut)
                  : kit::OpenFolderTarget(place);
    ASSERT_TRUE(*target) << failedCall << " " << cut;
    ASSERT_TRUE(!ftp || (*target)->EnterFolder(folder));
  }
  void TearDown() override {
    own_.reset();
    ftptest::StopPublisher();
  }

  kit::PublishResult Publish(const std::string& user, const std::string& startFolder, DWORD options = 112) {
    kit::FtpSettings settings;
    settings.server = "127.0.0.1:" + std::to_string(server_->port());
    settings.user = user;
    settings.password = "secret";
    settings.startFolder = startFolder;
    settings.options = options;
    EXPECT_TRUE(kit::WriteFtpSettings(settings));
    g_lines.clear();
    return kit::PublishFiles(kit::Kit(), nullptr, kit::PublishJob{output_, "manual.zep"});
  }
  void Build(const std::map<std::string, std::string>& files) {
    ASSERT_TRUE(ftptest::RemoveTree(output_)) << output_;
    ASSERT_TRUE(ftptest::WriteTree(output_, files));
  }
  // The site gets build with the page as "the first page", and then, on a
  // server of mode, as "the second page": *second is that publish's result.
  void PublishPageTwice(const std::string& site, std::map<std::string, std::string> build, const std::string& page,
                        const std::string& mode, kit::PublishResult* second) {
    build[page] = "the first page";
    Build(build);
    StartServer();
    ASSERT_FALSE(Publish("author", site).failed) << Joined(g_lines);
    build[page] = "the second page";
    Build(build);
    StartServer(mode);
    *second = Publish("author", site);
  }

  static inline Shared* shared_ = nullptr;
  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir scratch_;
  std::unique_ptr<ftptest::FtpTestServer> own_;
  ftptest::FtpTestServer* server_ = nullptr;  // the program's or own_
  std::string root_, output_;
  int runs_ = 0;
};

TEST_F(FtpServerSafety, AnAccountThatRefusesRenamesOrUploadsKeepsEveryPage) {
  struct Case {
    const char* user;
    bool sent;  // the account can take the new pages after all
  } cases[] = {{"norename", false}, {"noupload", false}, {"nooverwrite", true}};
  StartServer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    const std::string site = c.user, remote = root_ + "\\" + c.user;
    Build(kPublished);
    ASSERT_FALSE(Publish("author", site).failed) << Joined(g_lines);
    const auto held = Snapshot(remote);
    ASSERT_EQ(WithoutLists(held), kPublished);

    Build(kRebuilt);
    const auto local = WithoutLists(Snapshot(output_));
    const kit::PublishResult result = Publish(c.user, site);
    EXPECT_EQ(WithoutLists(Snapshot(output_)), local);
    const auto now = Snapshot(remote);
    if (c.sent) {
      EXPECT_FALSE(result.failed) << Joined(g_lines);
      // Nothing of the old pages or the partial copies stays behind.
      EXPECT_EQ(WithoutLists(now), kRebuilt) << Joined(g_lines);
      continue;
    }
    EXPECT_TRUE(result.failed) << Joined(g_lines);
    EXPECT_EQ(WithoutLists(now), kPublished) << Joined(g_lines);
    EXPECT_EQ(now.at("_file_checksums.txt"), held.at("_file_checksums.txt"));
    // One error names the four pages and the run's two lists.
    std::string notSent;
    for (const std::string& line : g_lines)
      if (line.rfind("4 6 file(s) were not sent to the server", 0) == 0) notSent = line;
    ASSERT_NE(notSent, "") << Joined(g_lines);
    for (const char* name : {".\\default.htm", ".\\changed.htm", ".\\added.htm", ".\\sub\\inner.htm",
                             ".\\_file_checksums.txt", ".\\_directory.txt"})
      EXPECT_NE(notSent.find(name), std::string::npos) << name << " in " << notSent;
    EXPECT_TRUE(HasLine("[ Distribution failed due to fatal errors ]")) << Joined(g_lines);
    EXPECT_FALSE(HasLine("completed ]")) << Joined(g_lines);
  }
}

// A server that will not list the start folder, read folder by folder or
// from the listing a run left, or that will not rename the folder of the
// publish's mark, which a run renews every ten minutes, is known before
// the first page goes: the run fails at once with the reason and the
// server's answer, names the pages it did not send, and the server keeps
// them as they were, with no mark left behind.
TEST_F(FtpServerSafety, AServerThatWillNotListOrRenameTheMarkIsLeftBeforeAnyPageGoes) {
  struct Case {
    const char* site;
    const char* user;
    const char* mode;
    DWORD options;
    const char* said;
    const char* answer;  // the server's, in the same line
  } cases[] = {
      {"unlisted rescan", "nolist", "", kit::kDefaultFtpOptions | kit::FTP_RESCAN,
       "4 The start folder unlisted rescan on the server could not be listed (FtpFindFirstFile(\".\") - Error ",
       "550 Not enough privileges."},
      {"unlisted", "nolist", "", kit::kDefaultFtpOptions,
       "4 The start folder unlisted on the server could not be listed (FtpFindFirstFile(\".\") - Error ",
       "550 Not enough privileges."},
      {"fixed mark", "author", "fixed-folders", kit::kDefaultFtpOptions,
       "4 The server would not rename the mark .\\.tessaline-publishing of this publish (FtpRenameFile(",
       "550 Will not rename a folder."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    const std::string remote = root_ + "\\" + c.site;
    ASSERT_NO_FATAL_FAILURE(PublishFirst(c.site, kPublished));
    const std::map<std::string, std::string> held = Snapshot(remote);

    Build(kRebuilt);
    const auto local = WithoutLists(Snapshot(output_));
    StartServer(c.mode);
    EXPECT_TRUE(Publish(c.user, c.site, c.options).failed) << Joined(g_lines);
    std::string said, notSent;
    for (const std::string& line : g_lines) {
      if (line.rfind(c.said, 0) == 0) said = line;
      if (line.find("file(s) were not sent to the server") != std::string::npos) notSent = line;
    }
    EXPECT_NE(said.find(c.answer), std::string::npos) << Joined(g_lines);
    EXPECT_FALSE(HasLine("checksum list changed")) << Joined(g_lines);
    for (const char* name : {".\\default.htm", ".\\changed.htm", ".\\added.htm", ".\\sub\\inner.htm"})
      EXPECT_NE(notSent.find(name), std::string::npos) << name << " in " << Joined(g_lines);
    EXPECT_FALSE(HasLine("completed ]")) << Joined(g_lines);
    EXPECT_EQ(WithoutLists(Snapshot(remote)), WithoutLists(held)) << Joined(g_lines);
    EXPECT_FALSE(tsl::PathExists(remote + "\\.tessaline-publishing")) << Joined(g_lines);
    EXPECT_EQ(WithoutLists(Snapshot(output_)), local);
  }
}

TEST_F(FtpServerSafety, OnlyWhatARunSentIsEverDeletedAndTheMarkStaysLocal) {
  const std::string remote = root_ + "\\shared";
  ASSERT_TRUE(ftptest::WriteTree(remote, {{"guestbook.htm", "guests"}, {"app\\data.txt", "data"}}));
  ASSERT_TRUE(CreateDirectoryA((remote + "\\cgi-bin").c_str(), nullptr));
  std::map<std::string, std::string> build = kPublished;
  build[".tessaline-output"] = "";
  Build(build);
  StartServer();

  kit::PublishResult result = Publish("author", "shared");
  ASSERT_FALSE(result.failed) << Joined(g_lines);
  // An empty folder lists as empty, not as a failure.
  EXPECT_FALSE(HasLine("FtpFindFirstFile")) << Joined(g_lines);
  std::map<std::string, std::string> expected = kPublished;
  expected["guestbook.htm"] = "guests";
  expected["app\\data.txt"] = "data";
  EXPECT_EQ(WithoutLists(Snapshot(remote)), expected) << Joined(g_lines);
  EXPECT_TRUE(tsltest::FileExists(remote + "\\cgi-bin"));

  // A visitor's file lands beside a published page; the pages' folder and
  // one page go from the output. A rescan sees everything on the server.
  ASSERT_TRUE(ftptest::WriteTree(remote, {{"sub\\visitor.txt", "a visitor"}, {"late.htm", "someone's"}}));
  build.erase("sub\\inner.htm");
  build.erase("changed.htm");
  Build(build);
  result = Publish("author", "shared", 0xF0);
  ASSERT_FALSE(result.failed) << Joined(g_lines);
  EXPECT_FALSE(HasLine("FtpRemoveDirectory")) << Joined(g_lines);
  EXPECT_EQ(WithoutLists(Snapshot(remote)), (std::map<std::string, std::string>{{"default.htm", "old home"},
                                                                                {"guestbook.htm", "guests"},
                                                                                {"app\\data.txt", "data"},
                                                                                {"sub\\visitor.txt", "a visitor"},
                                                                                {"late.htm", "someone's"}}))
      << Joined(g_lines);
  EXPECT_TRUE(tsltest::FileExists(remote + "\\cgi-bin"));
  EXPECT_TRUE(HasLine("2 file(s) deleted from server")) << Joined(g_lines);
}

// A connection lost between a page's upload and its rename leaves the
// page's copy under its temporary name on the server. The next publish
// takes that copy away, whatever its options, though the page itself is
// no longer built; files of the author's named like such copies stay.
TEST_F(FtpServerSafety, ACopyALostRenameLeftGoesWithTheNextPublishAndNothingOfTheAuthors) {
  struct Case {
    const char* site;
    DWORD options;
  } cases[] = {{"removing", kit::kDefaultFtpOptions}, {"keeping", kit::FTP_REPLACE | kit::FTP_ADD}};
  const std::map<std::string, std::string> authors = {{"notes.partial", "the author's notes"},
                                                      {"sub\\gone.htm.partial", "the author's draft"}};
  std::map<std::string, std::string> cutShort = kRebuilt;
  cutShort["sub\\cut.htm"] = "a page the line was lost under";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    const std::string remote = root_ + "\\" + c.site;
    ASSERT_TRUE(ftptest::WriteTree(remote, authors));
    Build(kPublished);
    StartServer();
    ASSERT_FALSE(Publish("author", c.site, c.options).failed) << Joined(g_lines);

    Build(cutShort);
    StartServer("cut-rename");
    EXPECT_TRUE(Publish("author", c.site, c.options).failed) << Joined(g_lines);
    // What the fixture is for: the copy stands where the page was to go.
    ASSERT_EQ(Snapshot(remote).count("sub\\cut.htm.partial"), 1u) << Joined(g_lines);

    // The author takes the page out again before the next publish.
    Build(kRebuilt);
    StartServer();
    const kit::PublishResult result = Publish("author", c.site, c.options);
    EXPECT_FALSE(result.failed) << Joined(g_lines);
    std::map<std::string, std::string> expected = kRebuilt;
    expected.insert(authors.begin(), authors.end());
    EXPECT_EQ(WithoutLists(Snapshot(remote)), expected) << Joined(g_lines);
  }
}

// A server that will not rename onto a taken name has the old page moved
// aside while the new one takes its name. When the page cannot go back
// after a refused rename, or the line is lost between the two renames, the
// old page stands only under that other name: the run says so (or fails
// on the lost line), and the next publish puts the page back before it
// sends the new one. One that will not delete the old page keeps it until
// the next publish removes it, the old forms of the run's lists too. A file of the author's named like a page
// moved aside is never touched.
TEST_F(FtpServerSafety, APageMovedAsideIsPutBackOrRemovedByTheNextPublish) {
  struct Case {
    const char* mode;
    const char* page;
    bool fails;     // the first publish ends with an error
    bool replaced;  // and the new page stands after it
    const char* said;
  } cases[] = {
      {"stuck-aside", "stuck.htm", true, false,
       "The server holds .\\stuck.htm only as .\\stuck.htm.previous; the next publish puts it back"},
      {"cut-aside", "cut.htm", true, false, "FtpPutFile(\".\\cut.htm\")"},
      {"keeps-previous", "kept.htm", false, true,
       "The server keeps the old form of a page as .\\kept.htm.previous; the next publish removes it"},
  };
  const std::map<std::string, std::string> authors = {{"notes.htm.previous", "the author's notes"},
                                                      {"sub\\inner.htm.old.previous", "the author's draft"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string remote = root_ + "\\" + c.mode;
    ASSERT_TRUE(ftptest::WriteTree(remote, authors));
    std::map<std::string, std::string> published = kPublished, rebuilt = kRebuilt;
    published[c.page] = "the old page";
    rebuilt[c.page] = "the new page";
    Build(published);
    StartServer();
    ASSERT_FALSE(Publish("author", c.mode).failed) << Joined(g_lines);

    Build(rebuilt);
    StartServer(c.mode);
    EXPECT_EQ(Publish("author", c.mode).failed, c.fails) << Joined(g_lines);
    EXPECT_TRUE(HasLine(c.said)) << Joined(g_lines);
    // What the fixture is for: the old page stands under its other name.
    std::map<std::string, std::string> held = Snapshot(remote);
    ASSERT_EQ(held[std::string(c.page) + ".previous"], "the old page") << Joined(g_lines);
    EXPECT_EQ(held.count(c.page) ? held[c.page] : "(none)", c.replaced ? "the new page" : "(none)");

    StartServer();
    EXPECT_FALSE(Publish("author", c.mode).failed) << Joined(g_lines);
    std::map<std::string, std::string> expected = rebuilt;
    expected.insert(authors.begin(), authors.end());
    EXPECT_EQ(WithoutLists(Snapshot(remote)), expected) << Joined(g_lines);
  }
}

// A server that will not rename onto a taken name nor delete a page's old
// form keeps kept.htm.previous beside kept.htm after every publish; each
// next publish still replaces the page and the run's checksum list (sent
// twice a run): the old form the run left goes onto the copy's name, which
// the new copy then takes, and the live page is moved aside, never
// deleted, so that its old form stands after the publish. A file of the
// author's named like an old form stays as it is.
TEST_F(FtpServerSafety, AnOldFormTheServerKeepsNeverKeepsThePageFromBeingReplaced) {
  const std::map<std::string, std::string> authors = {{"notes.htm.previous", "the author's notes"}};
  const std::string site = "old forms kept", remote = root_ + "\\" + site;
  std::map<std::string, std::string> build = kPublished;
  build["kept.htm"] = "the first page";
  build["sub\\kept.htm"] = "the first inner page";
  ASSERT_NO_FATAL_FAILURE(PublishFirst(site, build));
  ASSERT_TRUE(ftptest::WriteTree(remote, authors));
  for (const char* version : {"second", "third"}) {
    SCOPED_TRACE(version);
    std::map<std::string, std::string> expected = build;
    expected.insert(authors.begin(), authors.end());
    expected["kept.htm.previous"] = build["kept.htm"];
    expected["sub\\kept.htm.previous"] = build["sub\\kept.htm"];
    build["kept.htm"] = std::string("the ") + version + " page";
    build["sub\\kept.htm"] = std::string("the ") + version + " inner page";
    expected["kept.htm"] = build["kept.htm"];
    expected["sub\\kept.htm"] = build["sub\\kept.htm"];
    Build(build);
    StartServer("keeps-previous");
    EXPECT_FALSE(Publish("author", site).failed) << Joined(g_lines);
    EXPECT_TRUE(HasLine("The server keeps the old form of a page as .\\kept.htm.previous")) << Joined(g_lines);
    std::map<std::string, std::string> now = Snapshot(remote);
    // The list stands as this publish sent it, with the page's new sum;
    // its old form may stay beside it, as the pages' do.
    uint32_t sum = 0;
    uint64_t size = 0;
    ASSERT_TRUE(kit::ChecksumFile((output_ + "\\kept.htm").c_str(), &sum, &size));
    char line[32];
    snprintf(line, sizeof(line), "%08X .\\kept.htm\r\n", static_cast<unsigned>(sum));
    EXPECT_NE(now["_file_checksums.txt"].find(line), std::string::npos) << now["_file_checksums.txt"];
    now.erase("_file_checksums.txt.previous");
    EXPECT_EQ(WithoutLists(now), expected) << Joined(g_lines);
  }
}

// An old page whose put-back fails does not wait there for a later
// publish to find it: it goes once its page stands again, sent by the same
// publish, or at once when the page is no longer built and the options
// remove such pages; otherwise the publish says the page stands only
// under its other name, and the next one puts it back.
TEST_F(FtpServerSafety, AnOldPageThatCannotGoBackIsRemovedOrNamed) {
  struct Case {
    const char* mode;  // of the server the put-back fails on
    bool built;        // the page is built for that publish
    bool fails;
    const char* said;
  } cases[] = {
      {"keeps-aside", true, false, nullptr},
      {"stuck-aside", false, false, nullptr},
      {"stuck-aside", true, true,
       "The server holds .\\stuck.htm only as .\\stuck.htm.previous; the next publish puts it back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.built ? " built" : " no longer built"));
    const std::string site = "put back " + std::to_string(runs_), remote = root_ + "\\" + site;
    kit::PublishResult second;
    ASSERT_NO_FATAL_FAILURE(PublishPageTwice(site, kPublished, "stuck.htm", "stuck-aside", &second));
    EXPECT_TRUE(second.failed) << Joined(g_lines);
    // What the fixture is for: the page stands only under its other name.
    ASSERT_EQ(Snapshot(remote)["stuck.htm.previous"], "the first page") << Joined(g_lines);
    ASSERT_EQ(Snapshot(remote).count("stuck.htm"), 0u) << Joined(g_lines);

    std::map<std::string, std::string> build = kRebuilt;
    if (c.built) build["stuck.htm"] = "the third page";
    Build(build);
    StartServer(c.mode);
    EXPECT_EQ(Publish("author", site).failed, c.fails) << Joined(g_lines);
    EXPECT_TRUE(HasLine("FtpRenameFile(\".\\stuck.htm.previous\")")) << Joined(g_lines);
    if (c.said) {
      EXPECT_TRUE(HasLine(c.said)) << Joined(g_lines);
      EXPECT_EQ(Snapshot(remote)["stuck.htm.previous"], "the first page") << Joined(g_lines);
      continue;
    }
    EXPECT_EQ(WithoutLists(Snapshot(remote)), build) << Joined(g_lines);
  }
}

// The run's own lists go to the server as pages do, under a temporary
// name first and, on a server that will not rename onto a taken name, with
// the old list moved aside. A run cut between such an upload and its
// rename fails naming the list, and the next publish clears or puts back
// what it left, even on a server that will not store over a taken name:
// the pages all go, and no other name of theirs stays on the server. A
// file of the author's named like such a leftover, below the start
// folder, is never touched.
TEST_F(FtpServerSafety, TheListsACutRunLeftAreClearedOrPutBackByTheNextPublish) {
  struct Case {
    const char* mode;               // of the server the run is cut on
    std::vector<std::string> left;  // what the cut run left of its lists
    const char* notSent;            // the list its error names
  } cases[] = {
      {"cut-rename:_file_checksums.txt.partial", {"_file_checksums.txt.partial"}, ".\\_file_checksums.txt"},
      {"cut-rename:_directory.txt.partial", {"_directory.txt.partial"}, ".\\_directory.txt"},
      {"cut-aside:_file_checksums.txt", {"_file_checksums.txt.previous", "_file_checksums.txt.partial"}, ".\\_file_checksums.txt"},
      {"cut-aside:_directory.txt+keeps-listing", {"_directory.txt.previous", "_directory.txt.partial"}, ".\\_directory.txt"},
  };
  const std::map<std::string, std::string> authors = {{"sub\\_file_checksums.txt.previous", "the author's list"},
                                                      {"sub\\_directory.txt.partial", "the author's draft"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string site = "cut" + std::to_string(runs_), remote = root_ + "\\" + site;
    ASSERT_TRUE(ftptest::WriteTree(remote, authors));
    Build(kPublished);
    StartServer();
    ASSERT_FALSE(Publish("author", site).failed) << Joined(g_lines);

    Build(kRebuilt);
    StartServer(c.mode);
    EXPECT_TRUE(Publish("author", site).failed) << Joined(g_lines);
    std::string notSent;
    for (const std::string& line : g_lines)
      if (line.find("file(s) were not sent to the server") != std::string::npos) notSent = line;
    EXPECT_NE(notSent.find(c.notSent), std::string::npos) << Joined(g_lines);
    // What the fixture is for: the list's other names stand.
    const std::map<std::string, std::string> cut = Snapshot(remote);
    for (const std::string& name : c.left) ASSERT_EQ(cut.count(name), 1u) << name << "\n"
                                                                          << Joined(g_lines);

    StartServer("keeps-files");
    EXPECT_FALSE(Publish("author", site).failed) << Joined(g_lines);
    std::map<std::string, std::string> expected = kRebuilt;
    expected.insert(authors.begin(), authors.end());
    const std::map<std::string, std::string> now = Snapshot(remote);
    EXPECT_EQ(WithoutLists(now), expected) << Joined(g_lines);
    EXPECT_EQ(now.count("_file_checksums.txt"), 1u) << Joined(g_lines);
    EXPECT_EQ(now.count("_directory.txt"), 1u) << Joined(g_lines);
  }
}

// Earlier versions left copies of their lists under the names the lists
// take while replaced, which their lists did not name; a copy of a list
// that reads wholly as one is the run's own, whoever wrote it. The next
// publish clears such copies, or puts the checksum list back when it
// stands only moved aside, also on a server that will not write over a
// file, where they would keep the lists from being replaced. A file under
// such a name that is no list a publish wrote stays, said, though every
// list names those names and though it names itself: the pages a damaged
// list names are never deleted on its word.
TEST_F(FtpServerSafety, WhatEarlierVersionsLeftOfTheirListsIsClearedAndNoOtherFile) {
  const std::string damaged =
      "FFFFFFFF .\\guestbook.htm\r\nthe author's notes\r\n\r\n00000000 .\\_file_checksums.txt.previous\r\n";
  struct Case {
    const char* name;
    const char* mode;                          // of the server of the next publish
    bool olderList;                            // the checksum list stands as an earlier version wrote it
    std::map<std::string, std::string> left;   // of the lists, "" for the list of its name
    std::map<std::string, std::string> stays;  // what the next publish keeps of it
    const char* said;
  } cases[] = {
      {"temporary checksum list", "keeps-files", true, {{"_file_checksums.txt.partial", ""}}, {}, nullptr},
      {"moved-aside checksum list", "keeps-files", true, {{"_file_checksums.txt.previous", ""}}, {}, nullptr},
      {"checksum list only moved aside", "keeps-files", true, {{"_file_checksums.txt.previous", ""}, {"_file_checksums.txt", "(none)"}}, {}, "2 .\\_file_checksums.txt was put back in place from .\\_file_checksums.txt.previous"},
      {"temporary listing", "keeps-files", true, {{"_directory.txt.partial", ""}}, {}, nullptr},
      {"moved-aside listing", "keeps-files", true, {{"_directory.txt.previous", ""}}, {}, nullptr},
      {"notes beside the list", "", false, {{"_file_checksums.txt.previous", "the author's notes"}}, {{"_file_checksums.txt.previous", "the author's notes"}}, "3 The server holds .\\_file_checksums.txt.previous, a name a publish gives its _file_checksums.txt"},
      {"damaged list naming itself", "", false, {{"_file_checksums.txt.previous", damaged}, {"_file_checksums.txt", "(none)"}, {"_directory.txt", "(none)"}}, {{"_file_checksums.txt.previous", damaged}, {"guestbook.htm", "the author's guests"}}, "3 The server holds .\\_file_checksums.txt.previous, a name a publish gives its _file_checksums.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string site = std::string("earlier ") + c.name, remote = root_ + "\\" + site;
    ASSERT_TRUE(ftptest::WriteTree(remote, {{"guestbook.htm", "the author's guests"}}));
    Build(kPublished);
    StartServer();
    ASSERT_FALSE(Publish("author", site).failed) << Joined(g_lines);
    std::map<std::string, std::string> held = Snapshot(remote);
    // An earlier version's lists: no names of copies after an empty line.
    std::string& list = held["_file_checksums.txt"];
    if (c.olderList) {
      list.resize(list.find("\r\n\r\n") + 2);
      ASSERT_TRUE(tsltest::WriteFileBytes(remote + "\\_file_checksums.txt", list));
    }
    for (const auto& [name, bytes] : c.left) {
      const std::string path = remote + "\\" + name;
      if (bytes == "(none)") {
        ASSERT_TRUE(tsl::DeleteFileAt(path.c_str())) << path;
      } else {
        ASSERT_TRUE(tsltest::WriteFileBytes(path, bytes.empty() ? held[name.substr(0, name.rfind('.'))] : bytes));
      }
    }

    Build(kRebuilt);
    StartServer(c.mode);
    EXPECT_FALSE(Publish("author", site).failed) << Joined(g_lines);
    if (c.said) {
      EXPECT_TRUE(HasLine(c.said)) << Joined(g_lines);
    }
    std::map<std::string, std::string> expected = kRebuilt;
    expected["guestbook.htm"] = "the author's guests";
    expected.insert(c.stays.begin(), c.stays.end());
    EXPECT_EQ(WithoutLists(Snapshot(remote)), expected) << Joined(g_lines);
  }
}

// A page moved aside by a run that was cut before its replacement took
// its place stands only under its other name, while a listing file that
// run could not take away still names the page as it was. The next
// publish never takes that listing's word that the page stands: the old
// page is put back, never deleted as litter, and then replaced. Also
// when the cut run scanned the server rather than read the listing.
TEST_F(FtpServerSafety, APageMovedAsideIsNeverDeletedOnTheWordOfAnOlderListing) {
  struct Case {
    const char* mode;  // of the server the run is cut on
    DWORD options;     // of that run
  } cases[] = {{"cut-aside", kit::kDefaultFtpOptions | kit::FTP_RESCAN},
               {"cut-aside+keeps-listing", kit::kDefaultFtpOptions}};
  const std::map<std::string, std::string> authors = {{"notes.htm.previous", "the author's notes"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string site = "aside" + std::to_string(runs_), remote = root_ + "\\" + site;
    ASSERT_TRUE(ftptest::WriteTree(remote, authors));
    // A server that keeps the old form of the page the next run replaces:
    // the listing names that form too.
    kit::PublishResult second;
    ASSERT_NO_FATAL_FAILURE(PublishPageTwice(site, kPublished, "cut.htm", "keeps-previous:cut.htm.previous", &second));
    ASSERT_FALSE(second.failed) << Joined(g_lines);
    ASSERT_EQ(Snapshot(remote)["cut.htm.previous"], "the first page") << Joined(g_lines);

    std::map<std::string, std::string> build = kRebuilt;
    build["cut.htm"] = "the third page";
    Build(build);
    StartServer(c.mode);
    EXPECT_TRUE(Publish("author", site, c.options).failed) << Joined(g_lines);
    // What the fixture is for: the page stands only under its other name.
    std::map<std::string, std::string> held = Snapshot(remote);
    ASSERT_EQ(held["cut.htm.previous"], "the second page") << Joined(g_lines);
    ASSERT_EQ(held.count("cut.htm"), 0u) << Joined(g_lines);

    StartServer();
    EXPECT_FALSE(Publish("author", site).failed) << Joined(g_lines);
    std::map<std::string, std::string> expected = build;
    expected.insert(authors.begin(), authors.end());
    EXPECT_EQ(WithoutLists(Snapshot(remote)), expected) << Joined(g_lines);
  }
}

// A file of the author's under the name a page's copy or its old form
// would take on the server is neither written over nor taken for the
// run's: that page is not sent, and the run fails naming both.
TEST_F(FtpServerSafety, APageWhoseCopysNameIsTakenOnTheServerIsNotSent) {
  const std::string remote = root_ + "\\taken";
  const std::map<std::string, std::string> authors = {{"default.htm.partial", "the author's partial notes"},
                                                      {"sub\\inner.htm.previous", "the author's old inner"}};
  ASSERT_TRUE(ftptest::WriteTree(remote, authors));
  Build(kPublished);
  StartServer();
  EXPECT_TRUE(Publish("author", "taken").failed) << Joined(g_lines);
  for (const char* said :
       {".\\default.htm was not sent: the server holds .\\default.htm.partial, which no publish sent",
        ".\\sub\\inner.htm was not sent: the server holds .\\sub\\inner.htm.previous, which no publish sent",
        "2 file(s) were not sent to the server"})
    EXPECT_TRUE(HasLine(said)) << said << " in " << Joined(g_lines);
  std::map<std::string, std::string> expected = authors;
  expected["changed.htm"] = kPublished.at("changed.htm");
  EXPECT_EQ(WithoutLists(Snapshot(remote)), expected) << Joined(g_lines);

  // Nor does a later publish take them for what a run left, though the
  // listing the first one left names none of them.
  Build(kRebuilt);
  StartServer();
  EXPECT_TRUE(Publish("author", "taken").failed) << Joined(g_lines);
  EXPECT_TRUE(HasLine("Reading remote directory file from server")) << Joined(g_lines);
  EXPECT_FALSE(HasLine("Can't read directory file")) << Joined(g_lines);
  expected["changed.htm"] = kRebuilt.at("changed.htm");
  expected["added.htm"] = kRebuilt.at("added.htm");
  EXPECT_EQ(WithoutLists(Snapshot(remote)), expected) << Joined(g_lines);
}

// An output may hold a page under the name another page's old form would
// take on the server (page.htm.previous beside page.htm): both are the
// output's pages, sent and replaced like any other, and the lists name
// each once, so the next publish trusts the listing the last one left.
TEST_F(FtpServerSafety, APageNamedLikeAnotherPagesOldFormIsPublishedAsAPage) {
  const std::map<std::string, std::string> first = {{"page.htm", "the first page"},
                                                    {"page.htm.previous", "a page of its own"},
                                                    {"sub\\inner.htm", "inner"},
                                                    {"sub\\inner.htm.previous", "another of its own"}};
  const std::map<std::string, std::string> second = {{"page.htm", "the second page"},
                                                     {"page.htm.previous", "a page of its own, changed"},
                                                     {"sub\\inner.htm", "inner, changed"},
                                                     {"sub\\inner.htm.previous", "another of its own"}};
  const std::string remote = root_ + "\\own names";
  ASSERT_NO_FATAL_FAILURE(PublishFirst("own names", first));

  Build(second);
  EXPECT_FALSE(Publish("author", "own names").failed) << Joined(g_lines);
  EXPECT_FALSE(HasLine("was not sent")) << Joined(g_lines);
  EXPECT_EQ(WithoutLists(Snapshot(remote)), second) << Joined(g_lines);

  // Nothing changed: only the two lists go, read from the listing.
  EXPECT_FALSE(Publish("author", "own names").failed) << Joined(g_lines);
  EXPECT_TRUE(HasLine("2 file(s) copied to server, 0 file(s) deleted from server")) << Joined(g_lines);
  EXPECT_FALSE(HasLine("reading all directories")) << Joined(g_lines);
  EXPECT_EQ(WithoutLists(Snapshot(remote)), second) << Joined(g_lines);
}

// A page of the output's own under the name another page's copy takes
// while it is sent (page.htm.partial beside page.htm) would be written
// over by that copy: the other page is not sent, the run fails naming
// both, and the server keeps both pages as they were.
TEST_F(FtpServerSafety, APageNamedLikeAnotherPagesCopyIsNeverWrittenOver) {
  const std::map<std::string, std::string> first = {{"page.htm", "the first page"},
                                                    {"page.htm.partial", "a page of its own"}};
  const std::string remote = root_ + "\\copy names";
  ASSERT_NO_FATAL_FAILURE(PublishFirst("copy names", first));

  Build({{"page.htm", "the second page"}, {"page.htm.partial", "a page of its own"}});
  EXPECT_TRUE(Publish("author", "copy names").failed) << Joined(g_lines);
  EXPECT_TRUE(HasLine(".\\page.htm was not sent: the output's page .\\page.htm.partial stands on the server"))
      << Joined(g_lines);
  EXPECT_EQ(WithoutLists(Snapshot(remote)), first) << Joined(g_lines);
}

// Two publishes into one folder at once take each other's pages for their
// own to replace or delete: while one runs, the server holds its mark, and
// a second is refused, naming whose run it is and touching nothing. A mark
// left by a run that was cut off is taken over: one of this computer whose
// process no longer runs (or is this one), one of another computer not
// renewed for longer than the bound, however long ago its run began (an
// earlier version's mark, never renewed, by its start). Each run takes its
// mark away when it ends.
TEST_F(FtpServerSafety, APublishIntoAFolderAnotherPublishHoldsIsRefused) {
  const kit::PublishMark here = kit::ThisRunsMark();
  constexpr uint64_t kHour = 36000000000ull;
  kit::PublishMark elsewhere = here;
  elsewhere.computer = "ELSEWHERE";
  elsewhere.user = "another author";
  elsewhere.process = 4;
  kit::PublishMark cutOffElsewhere = elsewhere;
  cutOffElsewhere.started = here.started - (kit::kPublishMarkStaleHours + 1) * kHour;
  cutOffElsewhere.renewed = cutOffElsewhere.started;
  // A publish that began long ago and renews its mark still runs.
  kit::PublishMark longElsewhere = cutOffElsewhere;
  longElsewhere.renewed = here.started - kHour;
  // An earlier version's mark: its start, process and process start, and
  // no renewal.
  const std::string earlier = std::to_string(cutOffElsewhere.started) + " 4 " + std::to_string(here.processStarted) +
                              " ELSEWHERE another_author";
  kit::PublishMark endedHere = here;
  endedHere.processStarted = here.processStarted - kHour;
  struct Case {
    const char* name;
    std::string mark;
    std::string said;  // refused when the run fails with this
  } cases[] = {
      {"running elsewhere", kit::WritePublishMark(elsewhere),
       "4 Another publish into this folder is running: it began " + kit::MarkTimeText(elsewhere.started) +
           " on ELSEWHERE as another_author, and the server holds its mark .\\.tessaline-publishing"},
      {"no run named", "", "4 The server holds .\\.tessaline-publishing, the mark of a publish"},
      {"running long elsewhere", kit::WritePublishMark(longElsewhere),
       "4 Another publish into this folder is running: it began " + kit::MarkTimeText(longElsewhere.started) +
           " on ELSEWHERE as another_author, and the server holds its mark .\\.tessaline-publishing"},
      {"cut off elsewhere", kit::WritePublishMark(cutOffElsewhere), ""},
      {"earlier version cut off elsewhere", earlier, ""},
      {"process ended here", kit::WritePublishMark(endedHere), ""},
      {"earlier run of this process", kit::WritePublishMark(here), ""},
  };
  StartServer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string site = std::string("marked ") + c.name, remote = root_ + "\\" + site;
    Build(kPublished);
    ASSERT_FALSE(Publish("author", site).failed) << Joined(g_lines);
    EXPECT_FALSE(tsl::PathExists(remote + "\\.tessaline-publishing")) << Joined(g_lines);
    ASSERT_TRUE(CreatePath((remote + "\\.tessaline-publishing\\" + c.mark).c_str()));
    const std::map<std::string, std::string> held = Snapshot(remote);

    Build(kRebuilt);
    const kit::PublishResult result = Publish("author", site);
    if (!c.said.empty()) {
      EXPECT_TRUE(result.failed) << Joined(g_lines);
      EXPECT_TRUE(HasLine(c.said)) << Joined(g_lines);
      EXPECT_EQ(Snapshot(remote), held) << Joined(g_lines);
      continue;
    }
    EXPECT_FALSE(result.failed) << Joined(g_lines);
    EXPECT_TRUE(HasLine("2 The mark .\\.tessaline-publishing of a publish that no longer runs")) << Joined(g_lines);
    EXPECT_EQ(WithoutLists(Snapshot(remote)), kRebuilt) << Joined(g_lines);
    EXPECT_FALSE(tsl::PathExists(remote + "\\.tessaline-publishing")) << Joined(g_lines);
  }
}

// A rename never writes over a file the new name takes, on an FTP server
// whose rename would (as this one's does) as in a folder: the moved file
// and the one in its way keep their bytes, case ignored, and a free name
// is taken.
TEST_F(FtpServerSafety, ARenameNeverWritesOverAFileThatStands) {
  struct Case {
    const char* to;
    bool renamed;
  } cases[] = {{"kept.htm", false}, {"KEPT.HTM", false}, {"free.htm", true}};
  StartServer();
  const std::string folderRoot = scratch_.file("folder target");
  for (const bool ftp : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(ftp ? "ftp " : "folder ") + c.to);
      const std::string place = ftp ? root_ + "\\renames" : folderRoot;
      ASSERT_TRUE(ftptest::RemoveTree(place));
      ASSERT_TRUE(ftptest::WriteTree(place, {{"moved.htm", "moved"}, {"kept.htm", "kept"}}));
      std::unique_ptr<kit::PublishTarget> target;
      ASSERT_NO_FATAL_FAILURE(OpenTarget(ftp, "renames", place, &target));
      EXPECT_EQ(target->RenameFile("moved.htm", c.to), c.renamed);
      std::map<std::string, std::string> expected = {{"kept.htm", "kept"}};
      expected[c.renamed ? c.to : "moved.htm"] = "moved";
      EXPECT_EQ(Snapshot(place), expected);
    }
  }
}

// A run renews its mark in the start folder wherever it is working, deep
// in the pages' folders: the mark's folder there is renamed, and the run
// stays where it was.
TEST_F(FtpServerSafety, TheMarkIsRenamedFromWhereverTheRunIs) {
  StartServer();
  const std::string folderRoot = scratch_.file("folder target");
  for (const bool ftp : {true, false}) {
    SCOPED_TRACE(ftp ? "ftp" : "folder");
    const std::string place = ftp ? root_ + "\\start" : folderRoot;
    ASSERT_TRUE(ftptest::WriteTree(place, {{"deep\\er\\page.htm", "page"}, {"mark\\old\\x", ""}}));
    std::unique_ptr<kit::PublishTarget> target;
    ASSERT_NO_FATAL_FAILURE(OpenTarget(ftp, "start", place, &target));
    ASSERT_TRUE(target->HoldStart());
    ASSERT_TRUE(target->EnterFolder("deep"));
    ASSERT_TRUE(target->EnterFolder("er"));
    EXPECT_TRUE(target->RenameInStartFolder("mark", "old", "new"));
    std::string page;
    EXPECT_TRUE(target->FetchFile("page.htm", 100, &page));
    EXPECT_EQ(page, "page");
    EXPECT_EQ(Snapshot(place), (std::map<std::string, std::string>{{"deep\\er\\page.htm", "page"},
                                                                   {"mark\\new\\x", ""}}));
    // A name that would reach elsewhere is refused.
    EXPECT_FALSE(target->RenameInStartFolder("mark", "new", "..\\..\\new"));
  }
}

// A server that answers without end: the run ends with the reason and an
// error, having sent and deleted nothing.
TEST_F(FtpServerSafety, AnEndlessGreetingEndsTheRunWithItsReason) {
  ASSERT_TRUE(ftptest::WriteTree(root_, {{"site\\page.htm", "kept"}}));
  Build(kRebuilt);
  const auto local = Snapshot(output_);
  StartServer("endless-greeting");
  const kit::PublishResult result = Publish("author", "site");
  EXPECT_TRUE(result.failed) << Joined(g_lines);
  EXPECT_TRUE(HasLine("4 The server's reply was longer than 16 KB")) << Joined(g_lines);
  EXPECT_TRUE(HasLine("[ Distribution failed due to fatal errors ]")) << Joined(g_lines);
  EXPECT_EQ(Snapshot(root_ + "\\site"), (std::map<std::string, std::string>{{"page.htm", "kept"}}));
  EXPECT_EQ(WithoutLists(Snapshot(output_)), WithoutLists(local));
}

// A server that never answers is left once it has said nothing for the
// time the guard waits (a second here), with the reason.
TEST_F(FtpServerSafety, AServerThatSaysNothingIsLeftWithTheReason) {
  StartServer("silent");
  kit::FtpGuardLimits limits;
  limits.quietMs = 1000;
  const char* failedCall = "";
  std::string cut;
  auto target = kit::ConnectFtpTarget("127.0.0.1", server_->port(), "author", "secret", &failedCall, &cut, limits);
  EXPECT_FALSE(target);
  EXPECT_STREQ(failedCall, "InternetConnect()");
  EXPECT_EQ(cut, "The server sent nothing for 1 seconds: the connection was closed and nothing more was sent");
}

// Wine's library gives up on a greeting after its own wait and sends its
// next command all the same: the server still owes its first reply, so a
// client that keeps talking to a silent server never makes it less silent
// (before, each command began the guard's wait anew, and the run waited
// on Wine's time instead, with no reason given).
TEST_F(FtpServerSafety, ASilentServerIsLeftThoughTheClientKeepsSendingCommands) {
  StartServer("silent");
  kit::FtpGuardLimits limits;
  limits.quietMs = 1000;
  kit::FtpGuard guard(limits);
  ASSERT_TRUE(guard.Start("127.0.0.1", server_->port()));
  SOCKET client = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_NE(client, INVALID_SOCKET);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(static_cast<u_short>(guard.LocalPort()));
  ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&to), sizeof(to)), 0) << WSAGetLastError();
  // A command more often than the server may stay silent, until the guard
  // closes the connection; a guard that never does fails the test at the
  // bound.
  bool closed = false;
  const ULONGLONG bound = GetTickCount64() + 20000;
  while (!closed && GetTickCount64() < bound) {
    const char command[] = "NOOP\r\n";
    if (send(client, command, sizeof(command) - 1, 0) <= 0) {
      closed = true;
      break;
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(client, &readable);
    timeval wait{0, 400 * 1000};
    if (select(0, &readable, nullptr, nullptr, &wait) > 0) {
      char answer[256];
      closed = recv(client, answer, sizeof(answer), 0) <= 0;
    }
  }
  closesocket(client);
  EXPECT_TRUE(closed) << "the guard still waited after 20 s of commands to a silent server";
  EXPECT_EQ(guard.CutReason(), "The server sent nothing for 1 seconds: the connection was closed and nothing more was sent");
}

// A server whose passive-mode replies name an address nobody answers on
// still gets the pages: the data connections go to the server the run
// logged on to, never to a host a reply names.
TEST_F(FtpServerSafety, APassiveAddressElsewhereIsNotFollowed) {
  Build(kRebuilt);
  StartServer("broken-passive");
  const kit::PublishResult result = Publish("author", "passive");
  EXPECT_FALSE(result.failed) << Joined(g_lines);
  EXPECT_EQ(WithoutLists(Snapshot(root_ + "\\passive")), kRebuilt) << Joined(g_lines);
}

// A listing without end is cut at the bound (a small one here): no more of
// it reaches the run, the connection is closed and the guard says why.
TEST_F(FtpServerSafety, AnEndlessListingIsCutAtItsBound) {
  StartServer("endless-listing");
  kit::FtpGuardLimits limits;
  limits.listingBytes = 8 * 1024;
  const char* failedCall = "";
  std::string cut;
  auto target = kit::ConnectFtpTarget("127.0.0.1", server_->port(), "author", "secret", &failedCall, &cut, limits);
  ASSERT_TRUE(target) << failedCall << " " << cut;
  std::vector<kit::TargetEntry> entries;
  int unreadable = 0;
  // Wine's library may end the listing itself once the guard stops it,
  // before the guard has said why; what it took never passes the bound.
  if (target->List(&entries, &unreadable)) {
    EXPECT_LT(entries.size(), 8 * 1024 / 60u);
  }
  for (int waited = 0; waited < 200 && target->CutReason().empty(); ++waited) Sleep(50);
  EXPECT_EQ(target->CutReason(),
            "The server's listing of a folder was longer than 8 KB: the connection was closed and nothing more was sent");
  // Nothing more goes over the closed connection.
  EXPECT_FALSE(target->EnterFolder("site"));
}

// A server that takes a large upload steadily, though slower than the
// line brings it, still reads the end of it from buffers once the library
// has sent it all, and says nothing until it has: the upload's own time
// bounds that wait, and no silence ends it. (The silence bound is short
// here, as any wait for those buffers is longer than it.)
TEST_F(FtpServerSafety, TheEndOfALargeUploadTheServerIsStillReadingIsNotSilence) {
  StartServer("steady-store");
  const std::string local = scratch_.file("local");
  const std::string film(2u << 20, 'f');
  ASSERT_TRUE(ftptest::WriteTree(local, {{"film.avi", film}}));
  kit::FtpGuardLimits limits;
  limits.quietMs = 1000;
  const char* failedCall = "";
  std::string cut;
  auto target = kit::ConnectFtpTarget("127.0.0.1", server_->port(), "author", "secret", &failedCall, &cut, limits);
  ASSERT_TRUE(target) << failedCall << " " << cut;
  EXPECT_TRUE(target->PutFile(local + "\\film.avi", "film.avi"))
      << "error " << GetLastError() << ": " << target->CutReason();
  EXPECT_EQ(target->CutReason(), "");
  const std::map<std::string, std::string> held = Snapshot(root_);
  EXPECT_EQ(held.count("film.avi") ? held.at("film.avi").size() : 0u, film.size());
}

// The environment may shorten the time a publish gives one reply, one
// listing or one upload, and the silence it waits out, as the tests of
// servers that dribble, read slowly or fall silent do, but a stray or
// mistyped value never lengthens it nor turns it off. Without it, an upload has the time its size needs on a line that
// carries 8 KB a second, so a large page on a slow but honest line goes.
TEST(FtpPublishingLimits, TheEnvironmentOnlyShortensTheTimeBounds) {
  const kit::FtpGuardLimits usual;
  constexpr uint64_t kFilm = 80u << 20;
  EXPECT_GE(usual.UploadMs(kFilm), kFilm / 8192 * 1000);
  EXPECT_GE(usual.UploadMs(0), usual.transferMs);
  struct Case {
    const char* value;
    DWORD replyMs, transferMs, quietMs;
    uint64_t filmMs;
  } cases[] = {
      {nullptr, usual.replyMs, usual.transferMs, usual.quietMs, usual.UploadMs(kFilm)},
      {"3", 3000, 3000, 3000, 3000},
      {"30", 30000, 30000, 30000, 30000},
      {"31", usual.replyMs, usual.transferMs, usual.quietMs, usual.UploadMs(kFilm)},
      {"0", usual.replyMs, usual.transferMs, usual.quietMs, usual.UploadMs(kFilm)},
      {"-5", usual.replyMs, usual.transferMs, usual.quietMs, usual.UploadMs(kFilm)},
      {"never", usual.replyMs, usual.transferMs, usual.quietMs, usual.UploadMs(kFilm)},
      {"", usual.replyMs, usual.transferMs, usual.quietMs, usual.UploadMs(kFilm)},
      {"4294967299", usual.replyMs, usual.transferMs, usual.quietMs, usual.UploadMs(kFilm)},
      {"99999999999999999999", usual.replyMs, usual.transferMs, usual.quietMs, usual.UploadMs(kFilm)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(none)");
    ASSERT_TRUE(SetEnvironmentVariableA(kit::kFtpTimeBoundVariable, c.value) || !c.value);
    const kit::FtpGuardLimits limits = kit::PublishingLimits();
    SetEnvironmentVariableA(kit::kFtpTimeBoundVariable, nullptr);
    EXPECT_EQ(limits.replyMs, c.replyMs);
    EXPECT_EQ(limits.transferMs, c.transferMs);
    EXPECT_EQ(limits.UploadMs(kFilm), c.filmMs);
    EXPECT_EQ(limits.quietMs, c.quietMs);
    EXPECT_EQ(limits.replyBytes, usual.replyBytes);
    EXPECT_EQ(limits.listingBytes, usual.listingBytes);
  }
}

}  // namespace

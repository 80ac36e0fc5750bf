// Publishing a built output through Wine's WinINet to a real FTP server on
// 127.0.0.1 (Debian's python3-pyftpdlib, started by the test on a free
// port), and into a folder: each option combination leaves the server as
// it says, the counts line counts what was sent and deleted, a second run
// sends only the two lists, a hostile listing touches nothing outside the
// target, and a connection lost while a file is sent loses no file.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>
#include <wininet.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/files/native_process.h"
#include "common/files/utf8_files.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/writer_targets.h"
#include "kit/ftp/ftp_publish.h"
#include "kit/ftp/ftp_settings.h"
#include "kit/tests/ftp_test_support.h"
#include "kit/tests/kit_in_process.h"

namespace {

using ftptest::FtpTestServer;
using ftptest::g_lines;
using ftptest::HasLine;
using ftptest::Joined;
using ftptest::RemoveTree;
using ftptest::Snapshot;
using ftptest::WithoutLists;

void WriteTree(const std::string& root, const std::map<std::string, std::string>& files) {
  ASSERT_TRUE(ftptest::WriteTree(root, files));
}

const std::map<std::string, std::string> kFirstBuild = {
    {"equal.htm", "equal page"},
    {"changed.htm", "old text"},
    {"samesize.htm", "abcd"},
    {"deleted.htm", "to be deleted"},
    {"sub\\inner.htm", "inner"},
    {"gone\\old.htm", "old folder"},
};
// The second build: one page longer, one with two bytes swapped (same
// size, same byte sum), one page and a folder gone, a page and a folder new.
const std::map<std::string, std::string> kSecondBuild = {
    {"equal.htm", "equal page"},
    {"changed.htm", "new text, longer"},
    {"samesize.htm", "abdc"},
    {"sub\\inner.htm", "inner"},
    {"added.htm", "added"},
    {"newdir\\new.htm", "new in a new folder"},
};

enum class Target { Ftp,
                    Folder };

class FtpPublish : public testing::TestWithParam<Target> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(registry_.active());
    ASSERT_TRUE(ftptest::StartPublisher());
    serverRoot_ = scratch_.file("server");
    CreateDirectoryA(serverRoot_.c_str(), nullptr);
    if (GetParam() == Target::Ftp) {
      server_ = std::make_unique<FtpTestServer>(scratch_.path(), serverRoot_);
      ASSERT_EQ(server_->error(), "");
      serverText_ = "127.0.0.1:" + std::to_string(server_->port());
    } else {
      serverText_ = serverRoot_;
    }
    output_ = scratch_.file("output");
  }
  void TearDown() override {
    server_.reset();
    ftptest::StopPublisher();
  }

  kit::PublishResult Publish(DWORD options, const std::string& startFolder) {
    kit::FtpSettings settings;
    settings.server = serverText_;
    settings.user = "author";
    settings.password = "secret";
    settings.startFolder = startFolder;
    settings.options = options;
    EXPECT_TRUE(kit::WriteFtpSettings(settings));
    g_lines.clear();
    kit::PublishJob job;
    job.outputFolder = output_;
    job.projectName = "manual.zep";
    return kit::PublishFiles(kit::Kit(), nullptr, job);
  }
  void Build(const std::map<std::string, std::string>& files) {
    ASSERT_TRUE(RemoveTree(output_)) << output_;
    ASSERT_TRUE(tsl::CreateFolder(output_.c_str())) << output_;
    ASSERT_NO_FATAL_FAILURE(WriteTree(output_, files));
  }
  std::string CountsLine(int copied, int deleted) {
    return std::to_string(copied) + " file(s) copied to server, " + std::to_string(deleted) +
           " file(s) deleted from server";
  }

  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir scratch_;
  std::unique_ptr<FtpTestServer> server_;
  std::string serverRoot_, serverText_, output_;
};

TEST_P(FtpPublish, EachOptionCombinationLeavesTheServerAsItSays) {
  struct Case {
    DWORD options;
    const char* changed;            // changed.htm on the server afterwards
    const char* sameSize;           // samesize.htm
    bool deletedKept;               // deleted.htm and gone\old.htm still there
    bool addedSent;                 // added.htm and newdir\new.htm there
    int copied, deleted;            // the counts of the run
    int againCopied, againDeleted;  // of a second run with nothing changed
  } cases[] = {
      {112, "new text, longer", "abdc", false, true, 6, 2, 2, 0},
      {0x71, "new text, longer", "abdc", false, true, 8, 2, 8, 0},
      // Rescanning finds the run's own listing too; it is replaced, never
      // counted as a page to delete.
      {0xF0, "new text, longer", "abdc", false, true, 6, 2, 2, 0},
      {0x30, "new text, longer", "abdc", true, true, 6, 0, 2, 0},
      {0x60, "old text", "abcd", false, true, 4, 2, 2, 0},
      {0x50, "new text, longer", "abdc", false, false, 4, 2, 2, 0},
      {0x00, "old text", "abcd", true, false, 2, 0, 2, 0},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("options " + std::to_string(c.options));
    const std::string start = "case" + std::to_string(++number) + "/site";
    const std::string remote = serverRoot_ + "\\case" + std::to_string(number) + "\\site";
    Build(kFirstBuild);
    kit::PublishResult result = Publish(112, start);
    ASSERT_FALSE(result.failed) << Joined(g_lines);
    EXPECT_TRUE(HasLine(CountsLine(8, 0))) << Joined(g_lines);
    ASSERT_EQ(WithoutLists(Snapshot(remote)), kFirstBuild);

    Build(kSecondBuild);
    result = Publish(c.options, start);
    ASSERT_FALSE(result.failed) << Joined(g_lines);
    EXPECT_TRUE(HasLine(CountsLine(c.copied, c.deleted))) << Joined(g_lines);
    EXPECT_TRUE(HasLine("[ Distribution of \"manual.zep\" completed ]")) << Joined(g_lines);
    std::map<std::string, std::string> expected = {
        {"equal.htm", "equal page"}, {"changed.htm", c.changed}, {"samesize.htm", c.sameSize}, {"sub\\inner.htm", "inner"}};
    if (c.deletedKept) {
      expected["deleted.htm"] = "to be deleted";
      expected["gone\\old.htm"] = "old folder";
    }
    if (c.addedSent) {
      expected["added.htm"] = "added";
      expected["newdir\\new.htm"] = "new in a new folder";
    }
    const auto server = Snapshot(remote);
    EXPECT_EQ(WithoutLists(server), expected);
    EXPECT_EQ(server.count("_file_checksums.txt"), 1u);
    EXPECT_EQ(server.count("_directory.txt"), 1u);
    EXPECT_EQ(tsltest::FileExists(remote + "\\gone"), c.deletedKept);

    result = Publish(c.options, start);
    ASSERT_FALSE(result.failed) << Joined(g_lines);
    EXPECT_TRUE(HasLine(CountsLine(c.againCopied, c.againDeleted))) << Joined(g_lines);

    // Whatever a run left out, a run with the default options sends now:
    // the server's lists name what it holds, not what was built.
    result = Publish(112, start);
    ASSERT_FALSE(result.failed) << Joined(g_lines);
    EXPECT_EQ(WithoutLists(Snapshot(remote)), kSecondBuild) << Joined(g_lines);
    EXPECT_FALSE(tsltest::FileExists(remote + "\\gone"));
  }
}

TEST_P(FtpPublish, AHostileListingTouchesNothingOutsideTheTarget) {
  const std::string site = serverRoot_ + "\\hostile\\site";
  WriteTree(serverRoot_, {{"hostile\\victim.txt", "outside"},
                          {"hostile\\b", "outside too"},
                          {"etc", "outside the server's root"},
                          {"hostile\\site\\keep.htm", "an old page"}});
  WriteTree(site, {{"_directory.txt",
                    "..|7,0\r\n/etc|1,0\r\na/../../b|1,0\r\n..\\victim.txt|7,0\r\n..\r\nvictim.txt|7,0\r\n*\r\n"
                    "keep.htm|11,0\r\n"},
                   {"_file_checksums.txt", "00000001 .\\..\\victim.txt\r\n"}});
  Build({{"index.htm", "home"}});
  const kit::PublishResult result = Publish(112, "hostile/site");
  ASSERT_FALSE(result.failed) << Joined(g_lines);
  EXPECT_TRUE(HasLine("entries of _directory.txt were ignored")) << Joined(g_lines);
  EXPECT_EQ(tsltest::ReadFileBytes(serverRoot_ + "\\hostile\\victim.txt"), "outside");
  EXPECT_EQ(tsltest::ReadFileBytes(serverRoot_ + "\\hostile\\b"), "outside too");
  EXPECT_EQ(tsltest::ReadFileBytes(serverRoot_ + "\\etc"), "outside the server's root");
  // The listing was not trusted: the server was scanned; what stood in the
  // target that no list of a run names is someone else's and stays.
  EXPECT_EQ(WithoutLists(Snapshot(site)),
            (std::map<std::string, std::string>{{"index.htm", "home"}, {"keep.htm", "an old page"}}));
}

TEST_P(FtpPublish, AMissingServerFolderIsCreatedAndAWrongLoginFails) {
  Build({{"index.htm", "home"}});
  kit::PublishResult result = Publish(112, "deep/er/site");
  ASSERT_FALSE(result.failed) << Joined(g_lines);
  EXPECT_EQ(tsltest::ReadFileBytes(serverRoot_ + "\\deep\\er\\site\\index.htm"), "home");
  if (GetParam() != Target::Ftp) return;
  kit::FtpSettings settings = kit::ReadFtpSettings();
  settings.password = "wrong";
  ASSERT_TRUE(kit::WriteFtpSettings(settings));
  g_lines.clear();
  kit::PublishJob job{output_, "manual.zep"};
  result = kit::PublishFiles(kit::Kit(), nullptr, job);
  EXPECT_TRUE(result.failed);
  EXPECT_TRUE(HasLine("4 InternetConnect() - Error ")) << Joined(g_lines);
  EXPECT_TRUE(HasLine("[ Distribution failed due to fatal errors ]")) << Joined(g_lines);
}

// Pages named in letters beyond the system's code page reach the server
// under their own names, and the server's lists name them so that a second
// run finds them there and sends only the lists again.
TEST_P(FtpPublish, PagesNamedInOtherLettersArriveUnderTheirNames) {
  const std::map<std::string, std::string> site = {
      {"index.htm", "home"}, {"\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B.htm", "games"}, {"caf\xC3\xA9\\men\xC3\xBC.htm", "menu"}};
  Build(site);
  kit::PublishResult result = Publish(112, "letters/site");
  ASSERT_FALSE(result.failed) << Joined(g_lines);
  EXPECT_TRUE(HasLine(CountsLine(5, 0))) << Joined(g_lines);
  EXPECT_EQ(WithoutLists(Snapshot(serverRoot_ + "\\letters\\site")), site) << Joined(g_lines);
  result = Publish(112, "letters/site");
  ASSERT_FALSE(result.failed) << Joined(g_lines);
  EXPECT_TRUE(HasLine(CountsLine(2, 0))) << Joined(g_lines);
}

// The output's own checksum list is put in place whole: one marked
// read-only keeps its bytes and the warning names it with the reason; the
// pages are published all the same.
TEST_P(FtpPublish, TheLocalChecksumListIsNeverSavedOverWhenReadOnly) {
  for (const tsltest::WriterTarget& c : tsltest::kWriterTargets) {
    SCOPED_TRACE(c.name);
    Build({{"index.htm", "home"}});
    const std::string list = output_ + "\\_file_checksums.txt";
    ASSERT_TRUE(tsltest::PlaceTarget(list, c.kind, "author's list"));
    const kit::PublishResult result = Publish(112, std::string("lists/") + c.name);
    EXPECT_FALSE(result.failed) << Joined(g_lines);
    EXPECT_EQ(tsltest::ReadFileBytes(serverRoot_ + "\\lists\\" + c.name + "\\index.htm"), "home");
    const bool warned = HasLine("3 Can't create " + list + ": the file is marked read-only");
    if (c.kind == tsltest::TargetKind::kReadOnly) {
      EXPECT_EQ(tsltest::ReadFileBytes(list), "author's list");
      EXPECT_TRUE(warned) << Joined(g_lines);
    } else {
      const std::string written = tsltest::ReadFileBytes(list);
      EXPECT_EQ(written.size(), 8u + 1 + 11 + 2) << written;  // "XXXXXXXX .\index.htm" CR LF
      EXPECT_NE(written.find(" .\\index.htm\r\n"), std::string::npos) << written;
      EXPECT_FALSE(warned) << Joined(g_lines);
    }
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((output_ + "\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
      if (found.cFileName[0] != '.') names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"_file_checksums.txt", "index.htm"})) << "nothing beside them";
    tsltest::ReleaseTarget(list);
  }
}

// The run's two lists go to the server from memory: a temporary folder
// that cannot be written (here one that is not there) stops neither, and
// the server's lists say what it holds.
TEST_P(FtpPublish, TheListsAreSentThoughTheTemporaryFolderCannotBeWritten) {
  Build({{"index.htm", "home"}, {"sub\\inner.htm", "inner"}});
  struct Variable {
    const wchar_t* name;
    std::wstring value;
  } variables[] = {{L"TMP", L""}, {L"TEMP", L""}};
  const std::wstring missing = L"Z:\\nowhere\\of\\this\\test";
  for (Variable& v : variables) {
    wchar_t value[MAX_PATH] = L"";
    const DWORD length = GetEnvironmentVariableW(v.name, value, MAX_PATH);
    ASSERT_LT(length, static_cast<DWORD>(MAX_PATH));
    v.value = value;
    ASSERT_TRUE(SetEnvironmentVariableW(v.name, missing.c_str()));
  }
  wchar_t temporary[MAX_PATH];
  const DWORD length = GetTempPathW(MAX_PATH, temporary);
  const kit::PublishResult result = Publish(112, "no temporary");
  for (const Variable& v : variables) SetEnvironmentVariableW(v.name, v.value.empty() ? nullptr : v.value.c_str());
  // What the fixture is for: the system's temporary folder is that one.
  ASSERT_EQ(std::wstring(temporary, length), missing + L"\\");
  EXPECT_FALSE(result.failed) << Joined(g_lines);
  EXPECT_TRUE(HasLine(CountsLine(4, 0))) << Joined(g_lines);
  const std::map<std::string, std::string> held = Snapshot(serverRoot_ + "\\no temporary");
  EXPECT_EQ(WithoutLists(held), (std::map<std::string, std::string>{{"index.htm", "home"}, {"sub\\inner.htm", "inner"}}));
  ASSERT_EQ(held.count("_file_checksums.txt"), 1u) << Joined(g_lines);
  // The server's names what the output's does, and maybe copies after it.
  EXPECT_EQ(held.at("_file_checksums.txt").rfind(tsltest::ReadFileBytes(output_ + "\\_file_checksums.txt"), 0), 0u)
      << held.at("_file_checksums.txt");
  ASSERT_EQ(held.count("_directory.txt"), 1u) << Joined(g_lines);
  EXPECT_EQ(held.at("_directory.txt"), "index.htm|4,0\r\nsub\r\ninner.htm|5,0\r\n*\r\n_file_checksums.txt|" +
                                           std::to_string(held.at("_file_checksums.txt").size()) + ",0\r\n");
}

// An output folder the system stops listing midway (a share dropped) is
// not taken for the whole output: the run names the folder and the
// reason, and neither the server nor the output's checksum list changes,
// where the pages not seen would have been deleted on the server.
TEST_P(FtpPublish, AnOutputNotListedToItsEndChangesNothing) {
  const std::map<std::string, std::string> site = {{"index.htm", "home"},
                                                   {"unlisted.doc", "a document past where the listing stops"},
                                                   {"zebra.htm", "a page listed after it"},
                                                   {"sub\\inner.htm", "inner"}};
  Build(site);
  kit::PublishResult result = Publish(112, "short");
  ASSERT_FALSE(result.failed) << Joined(g_lines);
  const std::string remote = serverRoot_ + "\\short";
  const auto before = Snapshot(remote);
  ASSERT_EQ(WithoutLists(before), site);
  const std::string list = output_ + "\\_file_checksums.txt";
  const std::string listBefore = tsltest::ReadFileBytes(list);
  ASSERT_FALSE(listBefore.empty());
  ASSERT_TRUE(tsltest::WriteFileBytes(output_ + "\\index.htm", "a new home"));
  {
    const tsltest::ListingStopsShort stops;
    result = Publish(112, "short");
  }
  EXPECT_TRUE(result.failed);
  EXPECT_TRUE(HasLine("4 The output folder " + output_ + " could not be read to its end")) << Joined(g_lines);
  EXPECT_TRUE(HasLine("[ Distribution failed due to fatal errors ]")) << Joined(g_lines);
  EXPECT_EQ(Snapshot(remote), before) << Joined(g_lines);
  EXPECT_EQ(tsltest::ReadFileBytes(list), listBefore);
}

// What the user's Internet cache holds: the addresses in its index and
// the files in its folder (where a library may leave a copy it never
// lists).
std::set<std::string> CacheContents() {
  std::set<std::string> contents;
  std::vector<char> buffer(16384);
  DWORD size = static_cast<DWORD>(buffer.size());
  auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
  if (HANDLE search = FindFirstUrlCacheEntryA(nullptr, entry, &size)) {
    do {
      if (entry->lpszSourceUrlName) contents.insert(entry->lpszSourceUrlName);
      size = static_cast<DWORD>(buffer.size());
    } while (FindNextUrlCacheEntryA(search, entry, &size));
    FindCloseUrlCache(search);
  }
  char folder[MAX_PATH] = "";
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_INTERNET_CACHE, nullptr, SHGFP_TYPE_CURRENT, folder), S_OK);
  for (const auto& file : Snapshot(folder)) contents.insert(file.first);
  return contents;
}

// The server's listings and lists that a publish reads are fetched for the
// run alone: none of them stays in the user's Internet cache, where every
// publish would add its own.
TEST_P(FtpPublish, WhatARunReadsFromTheServerStaysOutOfTheInternetCache) {
  // A folder is read through no cache.
  if (GetParam() != Target::Ftp) return;
  Build({{"index.htm", "home"}, {"sub\\inner.htm", "inner"}});
  const std::set<std::string> before = CacheContents();
  // Read from the server's lists, then by a scan of its folders.
  for (const DWORD options : {DWORD{112}, DWORD{112 | kit::FTP_RESCAN}}) {
    ASSERT_FALSE(Publish(options, "cached").failed) << Joined(g_lines);
    ASSERT_TRUE(tsltest::WriteFileBytes(output_ + "\\index.htm", "home " + std::to_string(options)));
  }
  ASSERT_FALSE(Publish(112, "cached").failed) << Joined(g_lines);
  std::vector<std::string> added;
  for (const std::string& item : CacheContents())
    if (!before.count(item)) added.push_back(item);
  EXPECT_EQ(added, std::vector<std::string>{});
}

// A start folder longer than a setting holds (written by hand or by
// another program), or a server text that is no text, is not read short or
// empty: the run would send the pages into the server's root or elsewhere.
// It stops before it connects, naming the value and the reason, and the
// server is left as it was.
TEST_P(FtpPublish, ASettingThatCannotBeReadWholeStopsTheRunBeforeItSendsAnything) {
  Build({{"index.htm", "home"}});
  const struct {
    const char* what;
    const char* name;
    DWORD type;
    std::string value;
    std::string said;
  } cases[] = {
      {"a start folder of 300 characters", "FtpRemoveDirectory", REG_SZ, std::string(300, 'f'),
       "4 The publishing setting FtpRemoveDirectory cannot be read whole (it is longer than the 260 characters a "
       "setting holds): nothing was sent"},
      {"a server that is no text", "FtpServer", REG_BINARY, "127.0.0.1",
       "4 The publishing setting FtpServer cannot be read whole ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(Publish(112, "first").failed) << Joined(g_lines);
    const auto before = Snapshot(serverRoot_);
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, KEY_WRITE, &key), ERROR_SUCCESS);
    const LONG written = RegSetValueExA(key, c.name, 0, c.type, reinterpret_cast<const BYTE*>(c.value.c_str()),
                                        static_cast<DWORD>(c.value.size() + 1));
    RegCloseKey(key);
    ASSERT_EQ(written, ERROR_SUCCESS);
    ASSERT_TRUE(tsltest::WriteFileBytes(output_ + "\\index.htm", "a new home"));
    g_lines.clear();
    const kit::PublishResult result = kit::PublishFiles(kit::Kit(), nullptr, kit::PublishJob{output_, "manual.zep"});
    EXPECT_TRUE(result.failed);
    EXPECT_TRUE(HasLine(c.said)) << Joined(g_lines);
    EXPECT_TRUE(HasLine("[ Distribution failed due to fatal errors ]")) << Joined(g_lines);
    EXPECT_EQ(result.copied, 0);
    EXPECT_EQ(Snapshot(serverRoot_), before) << Joined(g_lines);
    ASSERT_TRUE(tsltest::WriteFileBytes(output_ + "\\index.htm", "home"));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FtpPublish, testing::Values(Target::Ftp, Target::Folder),
                         [](const testing::TestParamInfo<Target>& info) {
                           return info.param == Target::Ftp ? "Ftp" : "Folder";
                         });

// A folder of a folder target that the system stops listing midway is
// taken for one that could not be read, as a server's folder whose listing
// failed: the run warns naming it with the reason, and nothing in it is
// deleted, where the pages seen would have gone while others stayed
// unseen.
TEST(FtpPublishIntoFolder, AFolderNotListedToItsEndLosesNothing) {
  tsltest::PrivateUserRegistry registry;
  ASSERT_TRUE(registry.active());
  ASSERT_TRUE(ftptest::StartPublisher());
  tsltest::TempDir scratch;
  const std::string output = scratch.file("output"), server = scratch.file("server");
  ASSERT_TRUE(CreateDirectoryA(server.c_str(), nullptr));
  kit::FtpSettings settings;
  settings.server = server;
  settings.startFolder = "scan";
  settings.options = 0xF0;  // the server's folders are listed, not read from a listing file
  ASSERT_TRUE(kit::WriteFtpSettings(settings));
  ASSERT_NO_FATAL_FAILURE(WriteTree(output, {{"index.htm", "home"}, {"sub\\a.htm", "a"}, {"sub\\gone.htm", "gone"}}));
  kit::PublishJob job{output, "manual.zep"};
  kit::PublishResult result = kit::PublishFiles(kit::Kit(), nullptr, job);
  ASSERT_FALSE(result.failed) << Joined(g_lines);
  ASSERT_TRUE(tsl::DeleteFileAt((output + "\\sub\\gone.htm").c_str()));
  ASSERT_NO_FATAL_FAILURE(WriteTree(server, {{"scan\\sub\\unlisted.doc", "someone else's"}}));
  g_lines.clear();
  {
    const tsltest::ListingStopsShort stops;
    result = kit::PublishFiles(kit::Kit(), nullptr, job);
  }
  ftptest::StopPublisher();
  EXPECT_TRUE(HasLine("3 FtpFindFirstFile(\"./sub\") - Error " + std::to_string(tsltest::kListingFault))) << Joined(g_lines);
  EXPECT_EQ(WithoutLists(Snapshot(server + "\\scan")),
            (std::map<std::string, std::string>{{"index.htm", "home"},
                                                {"sub\\a.htm", "a"},
                                                {"sub\\gone.htm", "gone"},
                                                {"sub\\unlisted.doc", "someone else's"}}))
      << Joined(g_lines);
}

// The server closes the connection when drop.htm arrives: the run reports
// it and the server keeps the page it had.
TEST(FtpPublishDropped, ALostConnectionLosesNoFile) {
  tsltest::PrivateUserRegistry registry;
  ASSERT_TRUE(registry.active());
  ASSERT_TRUE(ftptest::StartPublisher());
  tsltest::TempDir scratch;
  const std::string root = scratch.file("server");
  WriteTree(root, {{"site\\drop.htm", "the page the server had"}, {"site\\other.htm", "other"}});
  FtpTestServer server(scratch.path(), root);
  ASSERT_EQ(server.error(), "");
  const std::string output = scratch.file("output");
  WriteTree(output, {{"drop.htm", "a new page"}, {"other.htm", "other"}});
  kit::FtpSettings settings;
  settings.server = "127.0.0.1:" + std::to_string(server.port());
  settings.user = "author";
  settings.password = "secret";
  settings.startFolder = "site";
  ASSERT_TRUE(kit::WriteFtpSettings(settings));
  g_lines.clear();
  const kit::PublishResult result = kit::PublishFiles(kit::Kit(), nullptr, kit::PublishJob{output, "manual.zep"});
  EXPECT_TRUE(HasLine("FtpPutFile(\".\\drop.htm\") - Error ")) << Joined(g_lines);
  EXPECT_TRUE(result.failed) << Joined(g_lines);
  EXPECT_EQ(tsltest::ReadFileBytes(root + "\\site\\drop.htm"), "the page the server had");
  EXPECT_EQ(tsltest::ReadFileBytes(root + "\\site\\other.htm"), "other");
  ftptest::StopPublisher();
}

}  // namespace

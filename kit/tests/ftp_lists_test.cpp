// The list files publishing keeps beside the output and on the server, the
// server text's port, and the stored settings: lists are written byte for
// byte as the server keeps them, lists read back from a server name
// nothing outside the folder they describe, and a server's folder listing
// is read in the forms servers write it.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/writer_targets.h"
#include "kit/ftp/ftp_listing.h"
#include "kit/ftp/ftp_settings.h"
#include "kit/ftp/ftp_target.h"
#include "kit/ftp/ftp_tree.h"
#include "kit/tests/kit_in_process.h"

namespace {

using kit::PublishEntry;

// root: a.htm, sub\b.gif, sub\deep\c.js, z.css
PublishEntry SampleTree() {
  PublishEntry root;
  root.flags = kit::PUBLISH_FOLDER;
  PublishEntry& a = root.AddFile("a.htm", 5);
  a.checksum = 0x1234ABCD;
  PublishEntry& sub = root.AddFolder("sub");
  PublishEntry& b = sub.AddFile("b.gif", 0x100000002ull);
  b.checksum = 0xFFFFFFFF;
  PublishEntry& deep = sub.AddFolder("deep");
  deep.AddFile("c.js", 0).checksum = 1;
  root.AddFile("z.css", 7).checksum = 0xA;
  return root;
}

TEST(FtpLists, ChecksumAndDirectoryListsAreWrittenInTreeOrder) {
  const PublishEntry root = SampleTree();
  EXPECT_EQ(kit::WriteChecksumList(root),
            "1234ABCD .\\a.htm\r\n"
            "FFFFFFFF .\\sub\\b.gif\r\n"
            "00000001 .\\sub\\deep\\c.js\r\n"
            "0000000A .\\z.css\r\n");
  EXPECT_EQ(kit::WriteDirectoryList(root),
            "a.htm|5,0\r\n"
            "sub\r\n"
            "b.gif|2,1\r\n"
            "deep\r\n"
            "c.js|0,0\r\n"
            "*\r\n"
            "*\r\n"
            "z.css|7,0\r\n");
}

TEST(FtpLists, AListingReadBackGivesTheSameTree) {
  const PublishEntry root = SampleTree();
  PublishEntry read;
  read.flags = kit::PUBLISH_FOLDER;
  kit::ListReadReport report;
  int folders = 0;
  kit::ParseDirectoryList(kit::WriteDirectoryList(root), read, &folders, &report);
  EXPECT_EQ(report.refused, 0);
  EXPECT_EQ(folders, 2);
  EXPECT_EQ(kit::WriteDirectoryList(read), kit::WriteDirectoryList(root));
  // The checksums come from the other list, by path, case ignored.
  EXPECT_EQ(kit::ReadChecksumFile("1234ABCD .\\A.HTM\r\n00000001 .\\sub\\DEEP\\c.js\r\n", read, &report), 2);
  EXPECT_EQ(read.Find("a.htm", false)->checksum, 0x1234ABCDu);
  EXPECT_EQ(read.Find("sub", true)->Find("deep", true)->Find("c.js", false)->checksum, 1u);
}

// The server's list names the files the server holds and then, after one
// empty line that a reader of lists without that part skips, the copies
// under a temporary name that may stand there; only such names read back
// as the run's own copies, and a list without the part has none.
TEST(FtpLists, TheServersListNamesTheCopiesThatMayStandAfterAnEmptyLine) {
  PublishEntry root;
  root.flags = kit::PUBLISH_FOLDER;
  PublishEntry& kept = root.AddFile("kept.htm", 4);
  kept.onServer = true;
  kept.serverChecksum = 0x11;
  PublishEntry& sending = root.AddFile("sending.htm", 9);
  sending.checksum = 0x22;
  sending.partCopyMayStand = true;
  PublishEntry& sub = root.AddFolder("sub");
  PublishEntry& left = sub.AddFile("old.htm.partial", 0);
  left.onServer = true;
  left.partCopy = true;
  left.serverChecksum = 0x33;
  sub.AddFile("cleared.htm.partial", 0).partCopy = true;  // taken away by the run
  const std::string list = kit::WriteChecksumList(root, true);
  EXPECT_EQ(list,
            "00000011 .\\kept.htm\r\n"
            "\r\n"
            "00000022 .\\sending.htm.partial\r\n"
            "00000033 .\\sub\\old.htm.partial\r\n");
  // The output's own list names its files alone.
  EXPECT_EQ(kit::WriteChecksumList(root), "00000000 .\\kept.htm\r\n00000022 .\\sending.htm\r\n");
  EXPECT_EQ(kit::WriteDirectoryList(root, true),
            "kept.htm|0,0\r\n"
            "sending.htm.partial|0,0\r\n"
            "sub\r\n"
            "old.htm.partial|0,0\r\n"
            "*\r\n");

  struct Case {
    const char* text;
    int taken;
    bool keptIsCopy, sendingIsCopy, oldIsCopy;
  } cases[] = {
      {list.c_str(), 3, false, true, true},
      // A list without the part names no copy, whatever the names.
      {"00000011 .\\kept.htm\r\n00000022 .\\sending.htm.partial\r\n00000033 .\\sub\\old.htm.partial\r\n", 3,
       false, false, false},
      // In the part, a name no copy is sent under stays a file a run sent.
      {"\r\n00000011 .\\kept.htm\r\n00000033 .\\sub\\OLD.HTM.PARTIAL\r\n", 2, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PublishEntry server;
    server.flags = kit::PUBLISH_FOLDER;
    server.AddFile("kept.htm", 4);
    server.AddFile("sending.htm.partial", 9);
    server.AddFolder("sub").AddFile("old.htm.partial", 0);
    kit::ListReadReport report;
    EXPECT_EQ(kit::ReadChecksumFile(c.text, server, &report), c.taken);
    EXPECT_EQ(report.refused, 0);
    EXPECT_EQ(server.Find("kept.htm", false)->partCopy, c.keptIsCopy);
    EXPECT_EQ(server.Find("sending.htm.partial", false)->partCopy, c.sendingIsCopy);
    PublishEntry& old = *server.Find("sub", true)->Find("old.htm.partial", false);
    EXPECT_EQ(old.partCopy, c.oldIsCopy);
    EXPECT_TRUE(old.listed);
    EXPECT_EQ(old.checksum, 0x33u);
  }
}

// The server's lists name each file once: a copy a run left that this
// one could not take away is not named again as one that may stand, and a
// page of the output's own under a copy's name (page.htm.previous beside
// page.htm) keeps its one line as a page. The listing then reads back
// whole as the run's, and the checksum list takes no page for a copy.
TEST(FtpLists, TheServersListsNameEachCopyOnce) {
  // A file the server holds after the run, by its name, size and checksum.
  auto held = [](PublishEntry& folder, const char* name, uint64_t size, uint32_t checksum) -> PublishEntry& {
    PublishEntry& file = folder.AddFile(name, size);
    file.onServer = true;
    file.serverSize = size;
    file.serverChecksum = checksum;
    return file;
  };
  PublishEntry root;
  root.flags = kit::PUBLISH_FOLDER;
  PublishEntry& page = held(root, "page.htm", 4, 0x11);
  page.partCopyMayStand = true;
  page.previousMayStand = true;
  // What an earlier run left and this one could not delete.
  held(root, "page.htm.partial", 0, 0x22).partCopy = true;
  // The output's own page under the name an old form would take.
  PublishEntry& sub = root.AddFolder("sub");
  held(sub, "other.htm", 5, 0x33).previousMayStand = true;
  held(sub, "other.htm.previous", 6, 0x44);

  const std::string listing = kit::WriteDirectoryList(root, true);
  EXPECT_EQ(listing,
            "page.htm.previous|0,0\r\n"
            "page.htm|4,0\r\n"
            "page.htm.partial|0,0\r\n"
            "sub\r\n"
            "other.htm|5,0\r\n"
            "other.htm.previous|6,0\r\n"
            "*\r\n");
  EXPECT_TRUE(kit::ReadsAsRunList(kit::kDirectoryListName, listing));
  const std::string list = kit::WriteChecksumList(root, true);
  EXPECT_EQ(list,
            "00000011 .\\page.htm\r\n"
            "00000033 .\\sub\\other.htm\r\n"
            "00000044 .\\sub\\other.htm.previous\r\n"
            "\r\n"
            "00000011 .\\page.htm.previous\r\n"
            "00000022 .\\page.htm.partial\r\n");

  // Read back as the next run reads them, the page stays a page.
  PublishEntry server;
  server.flags = kit::PUBLISH_FOLDER;
  int folders = 0;
  kit::ListReadReport report;
  kit::ParseDirectoryList(listing, server, &folders, &report);
  EXPECT_EQ(report.refused, 0);
  kit::ReadChecksumFile(list, server, &report);
  EXPECT_EQ(report.refused, 0);
  EXPECT_EQ(report.pageCopies, 2);
  const PublishEntry* read = server.Find("sub", true)->Find("other.htm.previous", false);
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->partCopy);
  EXPECT_EQ(read->checksum, 0x44u);
}

// A page's old form moved aside on the server is named in the copies'
// part by the name it stands under, as are the run's own lists' old forms;
// read back, such a name is the run's own, and which page it belongs to
// comes from the name alone. Outside that part, or in another form, a name
// stays a file a run sent.
TEST(FtpLists, APagesOldFormThatMayStandIsNamedAmongTheCopies) {
  PublishEntry root;
  root.flags = kit::PUBLISH_FOLDER;
  // A page the server holds, whose replacement is about to be sent.
  PublishEntry& page = root.AddFile("page.htm", 4);
  std::tie(page.onServer, page.serverChecksum, page.serverSize, page.previousMayStand) =
      std::make_tuple(true, 0x44u, 4u, true);
  const std::string list = kit::WriteChecksumList(root, true, {"_file_checksums.txt.previous"});
  EXPECT_EQ(list,
            "00000044 .\\page.htm\r\n"
            "\r\n"
            "00000044 .\\page.htm.previous\r\n"
            "00000000 .\\_file_checksums.txt.previous\r\n");
  EXPECT_EQ(kit::WriteDirectoryList(root, true), "page.htm.previous|0,0\r\npage.htm|4,0\r\n");

  struct Case {
    const char* text;
    bool copy, previous;
  } cases[] = {
      {list.c_str(), true, true},
      {"00000044 .\\page.htm.previous\r\n", false, false},
      {"\r\n00000044 .\\PAGE.HTM.PREVIOUS\r\n", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PublishEntry server;
    server.flags = kit::PUBLISH_FOLDER;
    server.AddFile("page.htm.previous", 4);
    kit::ListReadReport report;
    EXPECT_EQ(kit::ReadChecksumFile(c.text, server, &report), 1);
    const PublishEntry& aside = *server.Find("page.htm.previous", false);
    EXPECT_EQ(aside.partCopy, c.copy);
    EXPECT_EQ(aside.previousCopy, c.previous);
  }
  struct Name {
    const char* name;
    const char* page;
  } names[] = {{"page.htm.previous", "page.htm"}, {"a.b.PREVIOUS", "a.b"}, {".previous", ""}, {"page.htm.partial", ""}, {"page.htm", ""}, {"page.previous.htm", ""}};
  for (const Name& n : names) EXPECT_EQ(kit::PageOfPrevious(n.name), n.page) << n.name;
}

// What a server's lists may hold that no run writes: each line is refused
// and counted, and the rest is read.
TEST(FtpLists, HostileListingNamesAreRefused) {
  const std::string tooLong = std::string(2000, 'x') + "|1,0\r\nok.htm|1,0\r\n";
  struct Case {
    const char* what;
    const char* listing;
    int refused;
    const char* kept;  // the listing of what was taken
  } cases[] = {
      {"parent folder as a file", "..|1,0\r\nok.htm|1,0\r\n", 1, "ok.htm|1,0\r\n"},
      {"parent folder as a folder", "..\r\nx.htm|1,0\r\n*\r\nok.htm|1,0\r\n", 1, "ok.htm|1,0\r\n"},
      {"rooted path", "/etc|1,0\r\n\\windows\r\n*\r\n", 2, ""},
      {"climbing path", "a/../../b|1,0\r\na\\..\\..\\b|1,0\r\n", 2, ""},
      {"drive", "C:|1,0\r\nC:\\x|1,0\r\n", 2, ""},
      {"no sizes", "a.htm|\r\nb.htm|1\r\nc.htm|x,0\r\nd.htm|1,0,\r\n", 4, ""},
      {"size too large", "a.htm|4294967296,0\r\n", 1, ""},
      {"the same name twice", "a.htm|1,0\r\nA.HTM|2,0\r\n", 1, "a.htm|1,0\r\n"},
      {"empty name", "|1,0\r\n", 1, ""},
      {"control bytes", "a\x01.htm|1,0\r\n", 1, ""},
      {"unterminated folder", "sub\r\na.htm|1,0\r\n", 0, "sub\r\na.htm|1,0\r\n*\r\n"},
      {"a line too long", tooLong.c_str(), 1, "ok.htm|1,0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PublishEntry root;
    root.flags = kit::PUBLISH_FOLDER;
    kit::ListReadReport report;
    int folders = 0;
    kit::ParseDirectoryList(c.listing, root, &folders, &report);
    EXPECT_EQ(report.refused, c.refused);
    EXPECT_EQ(kit::WriteDirectoryList(root), c.kept);
  }
}

TEST(FtpLists, DeepNestingStopsTheReader) {
  std::string listing;
  for (int i = 0; i < 5000; ++i) listing += "d\r\n";
  PublishEntry root;
  root.flags = kit::PUBLISH_FOLDER;
  kit::ListReadReport report;
  int folders = 0;
  kit::ParseDirectoryList(listing, root, &folders, &report);
  EXPECT_TRUE(report.tooDeep);
  EXPECT_LE(folders, 64);
}

TEST(FtpLists, ShortAndMalformedChecksumLinesAreRefusedNotReadPast) {
  PublishEntry root = SampleTree();
  kit::ListReadReport report;
  // Each line stops short somewhere inside "XXXXXXXX .\name".
  const char* lines =
      "1\r\n"
      "12345678\r\n"
      "12345678 \r\n"
      "12345678 .\r\n"
      "12345678 .\\\r\n"
      "1234567 .\\a.htm\r\n"
      "1234567G .\\a.htm\r\n"
      "12345678 ..\\a.htm\r\n"
      "12345678 .\\..\\a.htm\r\n"
      "12345678 .\\sub\\..\\a.htm\r\n";
  EXPECT_EQ(kit::ReadChecksumFile(lines, root, &report), 0);
  EXPECT_EQ(report.refused, 10);
  EXPECT_EQ(root.Find("a.htm", false)->checksum, 0x1234ABCDu);
}

TEST(FtpLists, ChecksumsTellSwappedBytesApart) {
  tsltest::TempDir folder;
  ASSERT_TRUE(tsltest::WriteFileBytes(folder.file("one"), "abcd"));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder.file("two"), "abdc"));
  uint32_t one = 0, two = 0;
  uint64_t sizeOne = 0, sizeTwo = 0;
  ASSERT_TRUE(kit::ChecksumFile(folder.file("one").c_str(), &one, &sizeOne));
  ASSERT_TRUE(kit::ChecksumFile(folder.file("two").c_str(), &two, &sizeTwo));
  EXPECT_EQ(sizeOne, 4u);
  EXPECT_EQ(sizeTwo, 4u);
  EXPECT_NE(one, two);
  EXPECT_EQ(one, 0xED82CD11u);  // CRC-32 of "abcd"
  EXPECT_FALSE(kit::ChecksumFile(folder.file("missing").c_str(), &one, &sizeOne));
}

// A server's folder listing in the forms servers write: names with
// blanks, sizes past 4 GB, listings without a group column and DOS ones
// are read; links and the folder's own entries are passed over; lines of
// no known form, numbers past 64 bits and overlong lines are counted.
TEST(FtpLists, AServersFolderListingGivesItsFilesAndFolders) {
  const std::string overlong = "-rw-r--r-- 1 a b 1 Jan 01 00:00 " + std::string(5000, 'n') + "\r\n";
  const std::string listing =
      "total 24\r\n"
      "-rw-r--r--   1 author   author         12 Jan 01 00:00 page.htm\r\n"
      "drwxr-xr-x    2 owner    group        4096 Dec 16  2025 images\r\n"
      "-rw-r--r-- 1 a b 5 Mar  3 10:15 my  page.htm\r\n"
      "-rw-r--r-- 1 owner 77 jun 30 2024 short.htm\n"
      "-rw-r--r-- 1 a b 5368709120 Jan 01 00:00 big.zip\r\n"
      "drwxr-xr-x 2 a b 4096 Jan 01 00:00 .\r\n"
      "drwxr-xr-x 2 a b 4096 Jan 01 00:00 ..\r\n"
      "lrwxrwxrwx 1 a b 7 Jan 01 00:00 latest -> v2\r\n"
      "\r\n"
      "12-16-26  02:52AM       <DIR>          scripts\r\n"
      "12-16-26  2:52PM              1234 page one.htm\r\n"
      "garbage without a date\r\n"
      "-rw-r--r-- 1 a b 12 page.htm\r\n"
      "-rw-r--r-- 1 a b 18446744073709551616 Jan 01 00:00 huge.htm\r\n"
      "12-16-26  02:52AM  <DIR>\r\n" +
      overlong + "-rw-r--r-- 1 a b 3 Feb 02 12:00 last.htm";
  struct Expected {
    const char* name;
    bool folder;
    uint64_t size;
  } expected[] = {{"page.htm", false, 12}, {"images", true, 0}, {"my  page.htm", false, 5}, {"short.htm", false, 77}, {"big.zip", false, 5368709120ull}, {"scripts", true, 0}, {"page one.htm", false, 1234}, {"last.htm", false, 3}};
  std::vector<kit::TargetEntry> entries;
  EXPECT_EQ(kit::ParseFolderListing(listing, &entries), 5);
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(entries[i].name, expected[i].name);
    EXPECT_EQ(entries[i].folder, expected[i].folder);
    EXPECT_EQ(entries[i].size, expected[i].size);
  }
}

TEST(FtpLists, ServerTextGivesHostAndPort) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    unsigned port;
  } cases[] = {
      {"ftp.example.com", true, "ftp.example.com", 21},
      {"127.0.0.1:2121", true, "127.0.0.1", 2121},
      {"host:65535", true, "host", 65535},
      {"host:0", false, "host", 21},
      {"host:65536", false, "host", 21},
      {"host:", false, "host", 21},
      {"host:21x", false, "host", 21},
      {":21", false, "", 21},
      {"", false, "", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string host;
    unsigned port = 0;
    EXPECT_EQ(kit::ParseServerText(c.text, &host, &port), c.ok);
    if (c.ok) {
      EXPECT_EQ(host, c.host);
      EXPECT_EQ(port, c.port);
    }
  }
  EXPECT_TRUE(kit::IsFolderTarget("D:\\web"));
  EXPECT_FALSE(kit::IsFolderTarget("ftp.example.com:21"));
}

std::string RawValue(const char* name, DWORD* type) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  char data[4096];
  DWORD size = sizeof(data);
  std::string value;
  if (RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS)
    value.assign(data, size);
  RegCloseKey(key);
  return value;
}

TEST(FtpSettings, ThePasswordIsStoredProtectedAndReadBack) {
  tsltest::PrivateUserRegistry registry;
  ASSERT_TRUE(registry.active());
  kit::FtpSettings settings;
  settings.server = "ftp.example.com:2121";
  settings.user = "author";
  settings.password = "s3cret-pass";
  settings.startFolder = "web/help";
  settings.options = 0x100 | kit::FTP_RESCAN | kit::FTP_REMOVE | kit::FTP_ADD | kit::FTP_REPLACE | kit::FTP_REPLACE_ALWAYS;  // and a bit of others
  ASSERT_TRUE(kit::WriteFtpSettings(settings));
  DWORD type = 0;
  const std::string stored = RawValue("FtpPassword", &type);
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(stored.find("s3cret-pass"), std::string::npos);
  const kit::FtpSettings read = kit::ReadFtpSettings();
  EXPECT_EQ(read.server, settings.server);
  EXPECT_EQ(read.user, settings.user);
  EXPECT_EQ(read.password, settings.password);
  EXPECT_EQ(read.startFolder, settings.startFolder);
  EXPECT_EQ(read.options, settings.options);
}

TEST(FtpSettings, APlainPasswordWrittenEarlierIsStillRead) {
  tsltest::PrivateUserRegistry registry;
  ASSERT_TRUE(registry.active());
  ASSERT_EQ(WriteOption("plain-old", "FtpPassword"), 1);
  EXPECT_EQ(kit::ReadFtpSettings().password, "plain-old");
  // Without any value the options are the default ones.
  EXPECT_EQ(kit::ReadFtpSettings().options, 112u);
  // Saved again, it is protected from then on.
  kit::FtpSettings settings = kit::ReadFtpSettings();
  settings.server = "host";
  ASSERT_TRUE(kit::WriteFtpSettings(settings));
  DWORD type = 0;
  RawValue("FtpPassword", &type);
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(kit::ReadFtpSettings().password, "plain-old");
}

// A folder target replaces a page whole: a page there marked read-only
// keeps its bytes (the error says why), one that may be replaced is, a new
// one is made, and nothing is left beside them.
TEST(FtpFolderTarget, APageIsReplacedWholeAndNeverWhenReadOnly) {
  for (const tsltest::WriterTarget& t : tsltest::kWriterTargets) {
    SCOPED_TRACE(t.name);
    tsltest::TempDir local, server;
    const std::string page = local.file("index.htm");
    ASSERT_TRUE(tsltest::WriteFileBytes(page, "new page"));
    const std::string live = server.file("index.htm");
    ASSERT_TRUE(tsltest::PlaceTarget(live, t.kind, "live page"));
    std::unique_ptr<kit::PublishTarget> target = kit::OpenFolderTarget(server.path());
    ASSERT_TRUE(target);
    SetLastError(ERROR_SUCCESS);
    const bool sent = target->PutFile(page, "index.htm");
    const DWORD error = GetLastError();
    if (t.kind == tsltest::TargetKind::kReadOnly) {
      EXPECT_FALSE(sent);
      EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_READ_ONLY));
      EXPECT_EQ(tsltest::ReadFileBytes(live), "live page");
    } else {
      EXPECT_TRUE(sent);
      EXPECT_EQ(tsltest::ReadFileBytes(live), "new page");
    }
    EXPECT_EQ(tsltest::ListFolder(server.path()), std::vector<std::string>{"index.htm"});
    tsltest::ReleaseTarget(live);
  }
}

}  // namespace

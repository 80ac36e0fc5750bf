// A build that clears its output first writes the new output into a folder
// beside the old one and, once it is whole, moves it into the old one file
// by file; then what the new output lacks goes, except what the old output
// keeps (the Execute folder, the slaves' help, an author's dot folders).
// The end is driven here directly, with the build's reports recorded, to
// reach what a whole build cannot be made to meet: a page held open, and
// what an earlier build that was stopped left beside the output.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/files/folder_clearing.h"
#include "common/files/whole_file_writer.h"
#include "common/files/writing_record.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"
#include "common/tests/support/author_files.h"
#include "common/tests/support/held_file.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/test_support.h"
#include "host/build_driver/build_driver.h"
#include "host/build_driver/build_page_sweep.h"
#include "host/build_driver/build_resource.h"
#include "host/build_driver/build_site_merge.h"
#include "host/tests/modbase_stand_in.h"
#include "host/modbase_internal.h"
#include "interfaces/record_types.h"

namespace {

using hosttest::g_said;
using hosttest::Said;

bool SaidAbout(UINT id, const std::string& path) {
  for (const Said& said : g_said)
    if (said.id == id && said.first == path) return true;
  return false;
}

bool SaidAbout(UINT id, const std::string& path, const std::string& reason) {
  for (const Said& said : g_said)
    if (said.id == id && said.first == path && said.second == reason) return true;
  return false;
}

std::string Listing() {
  std::string text;
  for (const Said& said : g_said) text += std::to_string(said.id) + " " + said.first + " | " + said.second + "\n";
  return text;
}

// Files by their path below a folder, with their bytes.
using Files = std::vector<std::pair<std::string, std::string>>;

bool WriteFiles(const std::string& folder, const Files& files) {
  for (const auto& [relative, bytes] : files) {
    const std::string path = folder + "\\" + relative;
    const size_t slash = path.rfind('\\');
    if (!CreatePath(path.substr(0, slash).c_str()) || !tsltest::WriteFileBytes(path, bytes)) return false;
  }
  return true;
}

// Each file that is not there with its bytes, a line each.
std::string Missing(const std::string& folder, const Files& files) {
  std::string said;
  for (const auto& [relative, bytes] : files) {
    const std::string path = folder + "\\" + relative;
    if (!tsltest::FileExists(path))
      said += relative + " is missing\n";
    else if (tsltest::ReadFileBytes(path) != bytes)
      said += relative + " differs\n";
  }
  return said;
}

// The files without the record of the pages, and whether the site's
// record names each of them: a cleared output holds only builds' files,
// and its record says so for a later build that writes over it.
Files WithoutRecord(const Files& files);
std::string NotRecorded(const std::string& site, const Files& files);

// What identifies a folder on its volume, whatever its name.
std::pair<DWORD, ULONGLONG> Identity(const std::string& folder) {
  const tsl::FileHandle handle(CreateFileA(folder.c_str(), FILE_READ_ATTRIBUTES,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = handle && GetFileInformationByHandle(handle.get(), &info);
  if (!known) return {0, 0};
  return {info.dwVolumeSerialNumber, (static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

constexpr char kRecord[] = ".tessaline-build\\pages.txt";

Files WithoutRecord(const Files& files) {
  Files kept;
  for (const auto& file : files)
    if (file.first != kRecord) kept.push_back(file);
  return kept;
}

std::string NotRecorded(const std::string& site, const Files& files) {
  const std::string record = "\r\n" + tsltest::ReadFileBytes(site + "\\" + kRecord);
  std::string said;
  for (const auto& [relative, bytes] : WithoutRecord(files))
    if (record.find("\r\n" + relative + "\r\n") == std::string::npos) said += relative + " is not recorded\n";
  return said;
}

bool KeepsExecute(const std::string& name, bool directory) { return directory && name == "Execute"; }

// An old output (a marked folder with a start page) and a build that
// clears it first.
class ClearedOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    site_ = temp_.path() + "\\out";
    fresh_ = site_ + ".tessaline-new";
    project_ = temp_.path() + "\\help.tsl";
    ASSERT_TRUE(CreatePath(site_.c_str()));
    ASSERT_TRUE(tsltest::WriteFileBytes(site_ + "\\default.htm", "old"));
    ASSERT_TRUE(tsl::MarkBuildOutput(site_.c_str()));
  }
  // A build that clears the output first starts; false when it may not.
  bool Prepare() {
    g_said.clear();
    settings_ = GlobalPropertiesData{};
    lstrcpyA(settings_.src, site_.c_str());
    settings_.attr = 2;
    prepared_ = modbase::PrepareOutputFolder(&settings_, project_.c_str(), {});
    return prepared_.writeTo == fresh_ + "\\";
  }

  tsltest::TempDir temp_;
  std::string site_;
  std::string fresh_;
  std::string project_;
  GlobalPropertiesData settings_{};
  modbase::PreparedOutput prepared_;
};

// The new output goes into the old one's folder: the output folder is the
// same folder before and after, so that at no moment is there no output
// (two folder moves, the old aside and the new in, left none between
// them). What the new output lacks goes, but what the old one keeps stays
// as it was, with what it holds that the new output lacks.
TEST_F(ClearedOutput, TheNewOutputMovesIntoTheOldOutputsFolder) {
  const Files oldOnly = {
      {"old.htm", "a page the new output lacks"},
      {"Images\\gone.png", "a picture the new output lacks"},
      {"Chapter\\old.htm", "a folder the new output lacks"},
      {"Guide", "a page the new output has a folder for"},
  };
  const Files kept = {
      {"Execute\\run.bat", "the author's script"},
      {"Slave.chm", "the slave's help"},
      {".svn\\entries", "the author's dot folder"},
      {"Chapter\\.svn\\entries", "the author's dot folder deeper down"},
  };
  const Files fresh = {
      {"default.htm", "new"},
      {"Images\\shared.png", "new picture"},
      {"Execute\\new.pdf", "a file the build copied"},
      {"Slave.chm", "the slave's help, built anew"},
      {"Guide\\index.htm", "new guide"},
      {"Added\\page.htm", "a new folder"},
      {kRecord, "default.htm\r\n"},
  };
  ASSERT_TRUE(WriteFiles(site_, oldOnly));
  ASSERT_TRUE(WriteFiles(site_, kept));
  ASSERT_TRUE(WriteFiles(site_, {{"Images\\shared.png", "old picture"}, {kRecord, "default.htm\r\nold.htm\r\n"}}));
  // Beside the output lie the author's own files, some named like the
  // output or the build's hidden folders: the build works inside the
  // output and its own folders only.
  const tsltest::AuthorFiles beside(temp_.path(), {"out.htm", "out.tessaline-new.txt", "out.tessaline-old.zip",
                                                   "out2\\default.htm", "Execute\\run.bat", ".svn\\entries"});
  ASSERT_TRUE(beside.written());
  const auto before = Identity(site_);
  ASSERT_NE(before.second, 0u);

  ASSERT_TRUE(Prepare()) << Listing();
  ASSERT_TRUE(WriteFiles(fresh_, fresh));
  const auto keptNames = [](const std::string& name, bool) { return name == "Execute" || name == "Slave.chm"; };
  modbase::FinishOutputFolder(&settings_, prepared_, true, keptNames);
  EXPECT_TRUE(g_said.empty()) << Listing();

  EXPECT_EQ(Identity(site_), before);
  EXPECT_EQ(Missing(site_, WithoutRecord(fresh)), "");
  EXPECT_EQ(NotRecorded(site_, fresh), "");
  EXPECT_EQ(Missing(site_, {{"Execute\\run.bat", "the author's script"},
                            {".svn\\entries", "the author's dot folder"},
                            {"Chapter\\.svn\\entries", "the author's dot folder deeper down"}}),
            "");
  // ("Guide" is the new output's folder now.)
  for (const auto& [relative, bytes] : oldOnly) {
    const DWORD attributes = GetFileAttributesA((site_ + "\\" + relative).c_str());
    EXPECT_TRUE(attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) << relative;
  }
  EXPECT_TRUE(tsltest::FileExists(site_ + "\\" + tsl::kBuildOutputMarkName));
  EXPECT_FALSE(tsltest::FileExists(fresh_));
  EXPECT_FALSE(tsltest::FileExists(site_ + ".tessaline-old"));
  EXPECT_EQ(beside.Lost(), std::vector<std::string>{});
}

// A page of the old output that cannot be replaced (held open, or marked
// read-only by its author, which a build that writes over its output
// refuses too) keeps the whole old site: no page of the new one is put in
// place and nothing is removed, the build says which page and why, and
// nothing is left beside the output. The next build puts the whole new
// output in place.
struct UnreplaceableCase {
  const char* name;
  bool readOnly;  // else held open
};

class UnreplaceablePage : public ClearedOutput, public ::testing::WithParamInterface<UnreplaceableCase> {};

TEST_P(UnreplaceablePage, KeepsTheWholeOldSiteAndTheNextBuildPutsTheNewOneInPlace) {
  const Files old = {
      {"default.htm", "old"},
      {"Images\\shared.png", "old picture"},
      {"topic.htm", "old topic"},
      {"old.htm", "a page the new output lacks"},
      {"Guide", "a page the new output has a folder for"},
      {"Execute\\run.bat", "the author's script"},
      {kRecord, "default.htm\r\ntopic.htm\r\nold.htm\r\n"},
  };
  const Files fresh = {
      {"default.htm", "new"},
      {"Images\\shared.png", "new picture"},
      {"Added\\page.htm", "a new folder"},
      {"Guide\\index.htm", "new guide"},
      {"topic.htm", "new topic"},
      {kRecord, "default.htm\r\ntopic.htm\r\n"},
  };
  ASSERT_TRUE(WriteFiles(site_, old));
  const std::string topic = site_ + "\\topic.htm";
  std::string reason;
  {
    std::optional<tsltest::HeldFile> held;
    if (GetParam().readOnly) {
      ASSERT_TRUE(SetFileAttributesA(topic.c_str(), FILE_ATTRIBUTE_READONLY));
      reason = tsl::SystemErrorText(ERROR_FILE_READ_ONLY);
    } else {
      held.emplace(topic);
      ASSERT_TRUE(held->held());
      reason = held->ReplaceRefusal();
      ASSERT_NE(reason, "") << "the system let a held file be replaced";
    }
    ASSERT_TRUE(Prepare()) << Listing();
    ASSERT_TRUE(WriteFiles(fresh_, fresh));
    modbase::FinishOutputFolder(&settings_, prepared_, true, KeepsExecute);
  }
  EXPECT_TRUE(SaidAbout(IDS_BUILD_CANT_PLACE_NEW_FILE, topic, reason)) << Listing();
  EXPECT_EQ(Missing(site_, old), "");
  EXPECT_FALSE(tsltest::FileExists(site_ + "\\Added"));
  EXPECT_FALSE(tsltest::FileExists(fresh_));
  // (The old form kept of a held page is that page too, held with it: it
  // goes with the next build.)
  if (GetParam().readOnly) {
    EXPECT_FALSE(tsltest::FileExists(site_ + modbase::kAsideSuffix));
  }

  ASSERT_TRUE(SetFileAttributesA(topic.c_str(), FILE_ATTRIBUTE_NORMAL));
  ASSERT_TRUE(Prepare()) << Listing();
  ASSERT_TRUE(WriteFiles(fresh_, fresh));
  modbase::FinishOutputFolder(&settings_, prepared_, true, KeepsExecute);
  EXPECT_TRUE(g_said.empty()) << Listing();
  EXPECT_EQ(Missing(site_, WithoutRecord(fresh)), "");
  EXPECT_EQ(NotRecorded(site_, fresh), "");
  EXPECT_EQ(Missing(site_, {{"Execute\\run.bat", "the author's script"}}), "");
  EXPECT_FALSE(tsltest::FileExists(site_ + "\\old.htm"));
  EXPECT_FALSE(tsltest::FileExists(site_ + modbase::kAsideSuffix));
}

INSTANTIATE_TEST_SUITE_P(, UnreplaceablePage,
                         ::testing::Values(UnreplaceableCase{"HeldOpen", false}, UnreplaceableCase{"ReadOnly", true}),
                         [](const ::testing::TestParamInfo<UnreplaceableCase>& info) { return info.param.name; });

// A merge stopped after it moved old files aside (the build was ended):
// the next build puts each back where the output lacks it before it
// starts, so that the old site is whole again, and leaves nothing beside.
TEST_F(ClearedOutput, OldFormsAStoppedMergeMovedAsideGoBack) {
  const std::string aside = site_ + modbase::kAsideSuffix;
  ASSERT_TRUE(WriteFiles(aside, {{"topic.htm", "old topic"}, {"Images\\a.png", "old picture"}}));
  ASSERT_TRUE(tsl::MarkBuildOutput(aside.c_str()));
  ASSERT_TRUE(Prepare()) << Listing();
  EXPECT_TRUE(g_said.empty()) << Listing();
  EXPECT_EQ(Missing(site_, {{"default.htm", "old"}, {"topic.htm", "old topic"}, {"Images\\a.png", "old picture"}}),
            "");
  EXPECT_FALSE(tsltest::FileExists(aside));
  modbase::FinishOutputFolder(&settings_, prepared_, false, KeepsExecute);
}

// A folder of the new output that the system stops listing midway is not
// taken for all there is: the build says which and why, and nothing the
// new output seemed to lack is removed, since it may lie where the
// listing stopped.
TEST_F(ClearedOutput, ANewOutputNotListedToItsEndIsAnErrorAndNothingIsRemoved) {
  const Files old = {
      {"unlisted.doc", "the old form of a file the new output has"},
      {"old.htm", "a page the new output lacks"},
      {"Chapter\\unlisted.doc", "the old form deeper down"},
      {kRecord, "default.htm\r\nold.htm\r\n"},
  };
  const Files fresh = {
      {"default.htm", "new"},
      {"unlisted.doc", "the new form"},
      {"Chapter\\unlisted.doc", "the new form deeper down"},
      {kRecord, "default.htm\r\n"},
  };
  ASSERT_TRUE(WriteFiles(site_, old));
  ASSERT_TRUE(Prepare()) << Listing();
  ASSERT_TRUE(WriteFiles(fresh_, fresh));
  {
    const tsltest::ListingStopsShort stops;
    modbase::FinishOutputFolder(&settings_, prepared_, true, KeepsExecute);
  }
  EXPECT_TRUE(SaidAbout(IDS_BUILD_NEW_OUTPUT_NOT_LISTED, fresh_)) << Listing();
  EXPECT_EQ(Missing(site_, {{"old.htm", "a page the new output lacks"}}), "");
}

// What an earlier build left beside the output, which the system stops
// listing midway: what was not seen may be the author's, or the rest of an
// unfinished output, so the build names the folder not listed and the
// reason, builds nothing and takes nothing of that folder away; the mark
// that makes the leftover the build's own stays with it.
struct UnlistedLeftoverCase {
  const char* name;
  Files files;            // the leftover's
  bool marked;            // an unfinished new output; else hidden and unmarked, the author's
  const char* notListed;  // the folder named, below the leftover ("": the leftover)
  Files stays;            // what stays in the leftover as it was
};

class UnlistedLeftover : public ClearedOutput, public ::testing::WithParamInterface<UnlistedLeftoverCase> {};

TEST_P(UnlistedLeftover, IsNamedWithTheReasonAndKeepsWhatWasNotSeenWhole) {
  const UnlistedLeftoverCase& left = GetParam();
  const std::string leftover = fresh_;
  ASSERT_TRUE(WriteFiles(leftover, left.files));
  if (left.marked) {
    ASSERT_TRUE(tsl::MarkBuildOutput(leftover.c_str()));
  } else {
    ASSERT_TRUE(SetFileAttributesA(leftover.c_str(), FILE_ATTRIBUTE_HIDDEN));
  }
  bool went = false;
  {
    const tsltest::ListingStopsShort stops;
    went = Prepare();
  }
  EXPECT_FALSE(went);
  const std::string named = *left.notListed ? leftover + "\\" + left.notListed : leftover;
  // An unmarked one is the author's: refused before it is listed at all.
  if (left.marked) {
    EXPECT_TRUE(SaidAbout(IDS_BUILD_CANT_REPLACE_OUTPUT, named, tsl::SystemErrorText(tsltest::kListingFault)))
        << Listing();
  } else {
    EXPECT_TRUE(SaidAbout(IDS_BUILD_WONT_REMOVE_LEFTOVER, named)) << Listing();
  }
  EXPECT_EQ(Missing(leftover, left.stays), "");
  if (left.marked) {
    EXPECT_TRUE(tsltest::FileExists(leftover + "\\" + tsl::kBuildOutputMarkName));
  }
  EXPECT_EQ(Missing(site_, {{"default.htm", "old"}}), "");
}

INSTANTIATE_TEST_SUITE_P(
    , UnlistedLeftover,
    ::testing::Values(
        UnlistedLeftoverCase{"UnfinishedOutput",
                             {{"a.htm", "a page"}, {"unlisted.doc", "not seen"}},
                             true,
                             "",
                             {{"a.htm", "a page"}, {"unlisted.doc", "not seen"}}},
        UnlistedLeftoverCase{"FolderOfAnUnfinishedOutput",
                             {{"Chapter\\a.htm", "a page"}, {"Chapter\\unlisted.doc", "not seen"}},
                             true,
                             "Chapter",
                             {{"Chapter\\a.htm", "a page"}, {"Chapter\\unlisted.doc", "not seen"}}},
        UnlistedLeftoverCase{"RecordOfAnUnfinishedOutput",
                             {{"a.htm", "a page"}, {".tessaline-build\\pages.txt", "a.htm\r\n"}, {".tessaline-build\\unlisted.doc", "not seen"}},
                             true,
                             ".tessaline-build",
                             {{".tessaline-build\\pages.txt", "a.htm\r\n"},
                              {".tessaline-build\\unlisted.doc", "not seen"}}},
        UnlistedLeftoverCase{"HiddenByTheAuthor",
                             {{"default.htm", "new"}, {"Execute\\run.bat", "the author's script"}, {"unlisted.doc", "the author's, carried"}},
                             false,
                             "",
                             {{"default.htm", "new"}, {"Execute\\run.bat", "the author's script"}, {"unlisted.doc", "the author's, carried"}}}),
    [](const ::testing::TestParamInfo<UnlistedLeftoverCase>& info) { return info.param.name; });

// A rebuild into an output folder the system stops listing midway, before
// the build writes or after: which pages the build before left cannot be
// told, so the build names the folder and the reason, takes no page away
// and keeps the record of the pages as it was.
struct UnlistedSweepCase {
  const char* name;
  bool stopsBefore;  // while the build notes the pages there
  bool stopsAfter;   // while it sweeps
};

class UnlistedSweep : public ClearedOutput, public ::testing::WithParamInterface<UnlistedSweepCase> {};

TEST_P(UnlistedSweep, IsAnErrorAndRemovesNoPage) {
  const Files old = {
      {"default.htm", "old"},
      {"old.htm", "a page the build no longer writes"},
      {"zeta.htm", "another"},
      {"unlisted.doc", "the author's"},
      {kRecord, "default.htm\r\nold.htm\r\nzeta.htm\r\n"},
  };
  ASSERT_TRUE(WriteFiles(site_, old));
  g_said.clear();
  const std::string folder = site_ + "\\";
  modbase::PageSweep sweep;
  {
    std::optional<tsltest::ListingStopsShort> stops;
    if (GetParam().stopsBefore) stops.emplace();
    sweep = modbase::BeginPageSweep(folder, ".htm");
  }
  {
    std::optional<tsltest::ListingStopsShort> stops;
    if (GetParam().stopsAfter) stops.emplace();
    modbase::FinishPageSweep(sweep, true, {});
  }
  EXPECT_TRUE(SaidAbout(IDS_BUILD_OUTPUT_NOT_LISTED, site_, tsl::SystemErrorText(tsltest::kListingFault)))
      << Listing();
  EXPECT_EQ(Missing(site_, old), "");
}

INSTANTIATE_TEST_SUITE_P(, UnlistedSweep,
                         ::testing::Values(UnlistedSweepCase{"BeforeTheBuildWrites", true, false},
                                           UnlistedSweepCase{"WhileItSweeps", false, true}),
                         [](const ::testing::TestParamInfo<UnlistedSweepCase>& info) { return info.param.name; });

ULONGLONG Now() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// A build that writes over its output was stopped before it recorded
// what it wrote; before each file it made it had named the file in its
// record of the files it was writing, and the record stays as the stopped
// build left it. The author then put files of their own into the output,
// one of them through the suite's own writer, which names a file only in
// a record a build writes now. Exactly the named files are the stopped
// build's: its page no later build writes is swept, its other files are
// recorded as a build's; every other file is the author's, in the way of
// a build (which then writes beside the output rather than over it),
// never recorded and never taken away, however recent.
TEST_F(ClearedOutput, AStoppedBuildsFilesAreThoseItsRecordNamesAndNoOther) {
  const std::string folder = site_ + "\\";
  ASSERT_TRUE(WriteFiles(site_, {{kRecord, ".every-file\r\ndefault.htm\r\n"}, {"default.htm", "old"}}));
  modbase::NoteBuildWriting(folder, Now());
  const Files left = {{"chapter.htm", "the stopped build's page"},
                      {"old topic.htm", "a page no later build writes"},
                      {"Images\\step.png", "its picture"}};
  for (const auto& file : left) ASSERT_TRUE(tsl::NoteFileToBeMade((folder + file.first).c_str())) << file.first;
  ASSERT_TRUE(WriteFiles(site_, left));
  // The build ends: its handle of the record goes with it.
  tsl::CloseWritingRecord(folder);
  ASSERT_TRUE(tsltest::FileExists(folder + ".tessaline-build\\writing.txt"));

  const Files authors = {{"notes.htm", "the author's page"}, {"Drafts\\plan.txt", "the author's plan"}};
  ASSERT_TRUE(WriteFiles(site_, authors));
  ASSERT_TRUE(tsl::SaveWholeFile(folder + "saved.htm", std::string_view("saved by the suite, in no build")));
  const Files alsoAuthors = {{"notes.htm", "the author's page"},
                             {"Drafts\\plan.txt", "the author's plan"},
                             {"saved.htm", "saved by the suite, in no build"}};

  std::set<std::string> foreign = modbase::FilesNoBuildMade(folder, ".htm");
  EXPECT_EQ(foreign, (std::set<std::string>{"drafts\\plan.txt", "notes.htm", "saved.htm"}));
  EXPECT_TRUE(modbase::HoldsFilesNoBuildMade(foreign));

  // The next build writes its start page and the chapter again.
  const Files rebuilt = {{"default.htm", "new"}, {"chapter.htm", "the chapter again"}};
  modbase::PageSweep sweep = modbase::BeginPageSweep(folder, ".htm", std::move(foreign));
  ASSERT_TRUE(WriteFiles(site_, rebuilt));
  modbase::FinishPageSweep(sweep, true, {});
  EXPECT_EQ(NotRecorded(site_, rebuilt), "");
  EXPECT_EQ(NotRecorded(site_, {{"Images\\step.png", "its picture"}}), "");
  EXPECT_FALSE(tsltest::FileExists(site_ + "\\old topic.htm"));
  EXPECT_FALSE(tsltest::FileExists(folder + ".tessaline-build\\writing.txt"));
  const std::string record = "\r\n" + tsltest::ReadFileBytes(site_ + "\\" + kRecord);
  for (const auto& file : alsoAuthors)
    EXPECT_EQ(record.find("\r\n" + file.first + "\r\n"), std::string::npos) << file.first << " is recorded";

  // The build after it no longer writes the chapter.
  foreign = modbase::FilesNoBuildMade(folder, ".htm");
  EXPECT_EQ(foreign, (std::set<std::string>{"drafts\\plan.txt", "notes.htm", "saved.htm"}));
  sweep = modbase::BeginPageSweep(folder, ".htm", std::move(foreign));
  ASSERT_TRUE(WriteFiles(site_, {{"default.htm", "newer"}}));
  modbase::FinishPageSweep(sweep, true, {});
  EXPECT_EQ(Missing(site_, alsoAuthors), "");
  EXPECT_FALSE(tsltest::FileExists(site_ + "\\chapter.htm"));
}

// What an earlier build left beside the output, and what the next build
// that clears the output first makes of it.
struct LeftCase {
  const char* name;
  const char* suffix;  // the leftover folder's name after the output's
  Files files;         // what the leftover holds
  bool hidden;         // hidden, as a build leaves its new output while it runs (or any author)
  bool marked;         // holds the mark a build writes into its folders
};

class LeftBeside : public ClearedOutput, public ::testing::WithParamInterface<LeftCase> {};

// Only the mark a build wrote into a folder beside the output makes it
// the build's: one without it is the author's, whatever its name, its
// attributes or what it holds, and is refused with its name, keeping
// every file, and nothing of it reaches the output. A marked one an
// earlier build left is taken away, and the dot folders it carried out of
// the output go home byte for byte. An empty unmarked one is what a build
// stopped before its mark leaves; it is taken as well.
TEST_P(LeftBeside, IsTakenAwayOnlyWithTheBuildsMark) {
  const LeftCase& left = GetParam();
  const std::string leftover = site_ + left.suffix;
  ASSERT_TRUE(CreatePath(leftover.c_str()));
  ASSERT_TRUE(WriteFiles(leftover, left.files));
  if (left.marked) {
    ASSERT_TRUE(tsl::MarkBuildOutput(leftover.c_str()));
  }
  if (left.hidden) {
    ASSERT_TRUE(SetFileAttributesA(leftover.c_str(), FILE_ATTRIBUTE_HIDDEN));
  }

  // An empty one is what a build stopped before it could mark its folder
  // leaves: it holds nothing to keep.
  const bool taken = left.marked || left.files.empty();
  const bool went = Prepare();
  EXPECT_EQ(went, taken) << Listing();
  EXPECT_EQ(Missing(site_, {{"default.htm", "old"}}), "");
  if (taken) {
    EXPECT_TRUE(tsl::CarriesBuildMark(fresh_.c_str())) << "the build's new folder is not its own";
    Files carried;
    for (const auto& file : left.files)
      if (file.first[0] == '.') carried.push_back(file);
    EXPECT_EQ(Missing(site_, carried), "");
    EXPECT_FALSE(tsltest::FileExists(fresh_ + "\\default.htm"));
  } else {
    EXPECT_TRUE(SaidAbout(IDS_BUILD_WONT_REMOVE_LEFTOVER, leftover)) << Listing();
    EXPECT_EQ(Missing(leftover, left.files), "");
    for (const auto& file : left.files) {
      if (file.first != "default.htm") {
        EXPECT_FALSE(tsltest::FileExists(site_ + "\\" + file.first)) << file.first;
      }
    }
  }
}

const Files kAuthorsFolder = {
    {"default.htm", "new"},
    {"Execute\\run.bat", "the author's script"},
    {".svn\\entries", "the author's dot folder"},
};
const Files kOnlyADotFolder = {{".git\\HEAD", "ref: refs/heads/main"}};

INSTANTIATE_TEST_SUITE_P(
    , LeftBeside,
    ::testing::Values(LeftCase{"HiddenByTheAuthor", ".tessaline-new", kAuthorsFolder, true, false},
                      LeftCase{"HiddenHoldingADotFolderAlone", ".tessaline-new", kOnlyADotFolder, true, false},
                      LeftCase{"ShownAfterAFailedGiveBack", ".tessaline-new", kAuthorsFolder, false, false},
                      LeftCase{"OldOutputOfNoBuild", ".tessaline-old", kAuthorsFolder, false, false},
                      LeftCase{"OldOutputHoldingADotFolderAlone", ".tessaline-old", kOnlyADotFolder, false, false},
                      LeftCase{"EmptyAsABuildStoppedBeforeItsMark", ".tessaline-new", {}, true, false},
                      LeftCase{"UnfinishedOutputOfABuild", ".tessaline-new", {{"default.htm", "new"}, {".svn\\entries", "carried out of the output"}}, true, true}),
    [](const ::testing::TestParamInfo<LeftCase>& info) { return info.param.name; });

}  // namespace

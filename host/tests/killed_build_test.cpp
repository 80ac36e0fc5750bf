// A rebuild of a real project by the console host, ended for good
// (TerminateProcess, as a crash or a power cut ends it) at moments spread
// over the whole build: inside both passes, while a page, the contents,
// index and search files or a picture is half written, while the pages it
// no longer writes are taken away and while a cleared output takes in the
// new one. Whenever it stops, every file of the previous
// site (the pages, the start page, the style sheet, the scripts, the
// pictures) is there in its old or its new form byte for byte, and no file
// of the new site stands cut; the next build that runs to its end leaves
// exactly the site an uninterrupted rebuild leaves.
//
// The moments are counts of the changes a watch of the project's folder
// sees, spread over the changes one whole rebuild makes; the build goes on
// a little while the watch reports, so each kill lands somewhere after its
// count, never at a time the test measures.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "common/files/writing_record.h"
#include "common/tests/support/example_build.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"
#include "site_files.h"

namespace {

using hosttest::ReadSite;
using hosttest::Site;

// Only a build that hangs meets this; none is expected to.
constexpr DWORD kHangLimitMs = 180000;

// Counts what the file system reports changed below a folder (names made,
// renamed or removed, bytes and times written), from its making on.
class ChangeWatch {
 public:
  explicit ChangeWatch(const std::string& folder)
      : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
        folder_(CreateFileA(folder.c_str(), FILE_LIST_DIRECTORY,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr)) {
    armed_ = folder_ && event_ && Arm();
  }
  // The report under way ends before its buffer and event go.
  ~ChangeWatch() {
    if (folder_) {
      CancelIo(folder_.get());
      if (armed_) {
        DWORD got = 0;
        GetOverlappedResult(folder_.get(), &overlapped_, &got, TRUE);
      }
    }
  }
  ChangeWatch(const ChangeWatch&) = delete;
  ChangeWatch& operator=(const ChangeWatch&) = delete;

  bool armed() const { return armed_; }
  HANDLE event() const { return event_.get(); }

  // Adds what the last report held to the count and watches on; a report
  // too long for the buffer (its changes lost) counts as one.
  int Take() {
    DWORD got = 0;
    if (!GetOverlappedResult(folder_.get(), &overlapped_, &got, FALSE)) got = 0;
    int changes = got == 0 ? 1 : 0;
    for (DWORD at = 0; got != 0 && at + sizeof(FILE_NOTIFY_INFORMATION) <= got;) {
      const auto* change = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(buffer_ + at);
      ++changes;
      if (change->NextEntryOffset == 0) break;
      at += change->NextEntryOffset;
    }
    armed_ = Arm();
    return changes;
  }

 private:
  bool Arm() {
    ResetEvent(event_.get());
    overlapped_ = OVERLAPPED{};
    overlapped_.hEvent = event_.get();
    return ReadDirectoryChangesW(folder_.get(), buffer_, sizeof buffer_, TRUE,
                                 FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                     FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE,
                                 nullptr, &overlapped_, nullptr) != 0;
  }

  // Declared first, closed last: after the folder whose reports it signals.
  tsl::KernelHandle event_;
  tsl::FileHandle folder_;
  OVERLAPPED overlapped_{};
  bool armed_ = false;
  alignas(DWORD) BYTE buffer_[64 * 1024];
};

struct BuildRun {
  DWORD exitCode = ~0u;  // ~0 when it was ended
  int changes = 0;       // the changes seen while it ran
  bool ended = false;    // stopped by the test
};

// Builds the project with the console host, its log in `log`; with a
// `stopAfter` above 0 the build is ended as soon as that many changes
// below `watched` have been seen.
BuildRun RunBuild(const std::string& project, const std::string& watched, const std::string& log,
                  int stopAfter) {
  BuildRun run;
  ChangeWatch watch(watched);
  EXPECT_TRUE(watch.armed()) << "no watch of " << watched << " (" << GetLastError() << ")";
  tsltest::LoggedRun process;
  const std::string line = tsltest::ConsoleHost() + " --build \"" + project + "\"";
  const bool started = tsltest::StartLogged(line, log, &process);
  EXPECT_TRUE(started) << line << " with its log in " << log;
  if (!started) return run;
  const HANDLE waits[] = {process.process, watch.event()};
  for (;;) {
    const DWORD woke = WaitForMultipleObjects(watch.armed() ? 2 : 1, waits, FALSE, kHangLimitMs);
    if (woke == WAIT_OBJECT_0 + 1) {
      run.changes += watch.Take();
      if (stopAfter <= 0 || run.changes < stopAfter) continue;
      TerminateProcess(process.process, ~0u);
      run.ended = true;
    } else if (woke != WAIT_OBJECT_0) {
      ADD_FAILURE() << "the build of " << project << " did not end";
      TerminateProcess(process.process, ~0u);
      run.ended = true;
    }
    break;
  }
  // Its handles are closed once it is gone, so nothing it held is open
  // while the output is read; what the system started beside it goes with
  // the job.
  EXPECT_EQ(WaitForSingleObject(process.process, 30000), WAIT_OBJECT_0);
  if (!run.ended) GetExitCodeProcess(process.process, &run.exitCode);
  return run;
}

// What a reader of the output meets after a build stopped at one moment,
// against the site before the build (`old`) and the one it builds
// (`fresh`): each fault a line.
std::string Faults(const Site& old, const Site& now, const Site& fresh) {
  bool freshStands = true;
  for (const auto& [name, bytes] : fresh) {
    const auto at = now.find(name);
    freshStands = freshStands && at != now.end() && at->second == bytes;
  }
  std::string faults;
  for (const auto& [name, bytes] : old) {
    const auto at = now.find(name);
    const auto after = fresh.find(name);
    if (at == now.end()) {
      // Only a file the new site lacks may go, and only once the new site
      // stands whole.
      if (after != fresh.end() || !freshStands) faults += name + " is missing\n";
    } else if (at->second != bytes && (after == fresh.end() || at->second != after->second)) {
      faults += name + " is neither its old nor its new form (" + std::to_string(at->second.size()) + " bytes)\n";
    }
  }
  for (const auto& [name, bytes] : now) {
    if (old.count(name)) continue;
    const auto after = fresh.find(name);
    if (after == fresh.end())
      faults += name + " belongs to neither site\n";
    else if (after->second != bytes)
      faults += name + " is cut (" + std::to_string(bytes.size()) + " of " + std::to_string(after->second.size()) +
                " bytes)\n";
  }
  return faults;
}

// The differences between two sites, a line each.
std::string Differences(const Site& expected, const Site& actual) {
  std::string said;
  for (const auto& [name, bytes] : expected) {
    const auto at = actual.find(name);
    if (at == actual.end())
      said += name + " is missing\n";
    else if (at->second != bytes)
      said += name + " differs\n";
  }
  for (const auto& [name, bytes] : actual)
    if (!expected.count(name)) said += name + " is left over\n";
  return said;
}

void Replace(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = tsltest::ReadFileBytes(path);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << path;
  text.replace(at, from.size(), to);
  ASSERT_TRUE(tsltest::WriteFileBytes(path, text)) << path;
}

struct KillCase {
  const char* name;
  bool clear;  // "Clear output directory before building"
};

class KilledBuild : public ::testing::TestWithParam<KillCase> {
 protected:
  // A fresh copy of the example manual, with contents, index and search in
  // frames, pictures and a baggage file, whose output is cleared first or
  // written over as the case asks.
  void CopyManual() {
    ASSERT_EQ(tsltest::CopyExampleManual(folder_), manual_);
    if (!GetParam().clear) Replace(Project(), "attr=\"#00000012\"", "attr=\"#00000010\"");
    // A script the author wrote into a chapter, which the build gathers
    // into the project's script file.
    Replace(manual_ + "\\chapters\\getting_started.htm", "<h1><a name=\"_Toc1001\">",
            "<script language=JavaScript><!--\r\nfunction ManualEdition() { return \"first\"; }\r\n//--></script>\r\n\r\n"
            "<h1><a name=\"_Toc1001\">");
  }

  // The author's next round: words and the script changed in chapters, a
  // topic renamed (its old page is no page of the new site), a picture
  // replaced.
  void ChangeManual() {
    const std::string chapters = manual_ + "\\chapters\\";
    Replace(chapters + "getting_started.htm", "takes you from an empty folder", "takes you, step by step, from an empty folder");
    Replace(chapters + "getting_started.htm", "return \"first\"", "return \"second\"");
    Replace(chapters + "reference.htm", "Short answers for daily work.", "Short answers for the work of every day.");
    Replace(chapters + "working_with_projects.htm", "Testing the output</h2>", "Checking the output</h2>");
    ASSERT_TRUE(tsltest::WriteFileBytes(chapters + "images\\help_window.png",
                                        tsltest::ReadFileBytes(chapters + "images\\toolbar.png")));
  }

  // A build that must run to its end without an error.
  BuildRun BuildWhole() {
    const BuildRun run = RunBuild(Project(), manual_, NextLog(), 0);
    EXPECT_EQ(run.exitCode, 0u) << tsltest::ReadFileBytes(Log());
    return run;
  }

  std::string Project() const { return manual_ + "\\manual_contents.tsl"; }
  std::string Output() const { return tsltest::ExampleOutput(manual_, "manual_contents"); }
  // A log of its own for each build: one a build's helper still holds
  // never stops the next build.
  std::string Log() const { return folder_.file("build" + std::to_string(builds_) + ".log"); }
  std::string NextLog() {
    ++builds_;
    return Log();
  }

  tsltest::TempDir folder_;
  const std::string manual_ = folder_.file("manual");
  int builds_ = 0;
};

TEST_P(KilledBuild, EveryPageOfTheOldSiteStaysInItsOldOrItsNewForm) {
  CopyManual();
  BuildWhole();
  const Site old = ReadSite(Output());
  for (const char* file : {"default.htm", "Testing the output.htm", "manual_contents.css", "manual_contents.js",
                           "Images\\help_window.png"})
    ASSERT_TRUE(old.count(file)) << file << " is not in the first site";
  const std::string kept = folder_.file("first site");
  ASSERT_TRUE(hosttest::CopyWholeFolder(Output(), kept));

  // The rebuild uninterrupted, for what it leaves and how many changes it
  // makes.
  ChangeManual();
  const BuildRun whole = BuildWhole();
  const Site fresh = ReadSite(Output());
  ASSERT_TRUE(fresh.count("Checking the output.htm"));
  ASSERT_FALSE(fresh.count("Testing the output.htm"));
  ASSERT_NE(fresh.at("Images\\help_window.png"), old.at("Images\\help_window.png"));
  ASSERT_NE(fresh.at("manual_contents.js"), old.at("manual_contents.js"));
  ASSERT_GT(whole.changes, 0) << "the watch saw nothing of a whole build";

  // The same rebuild over the first site again, ended each time further
  // on, from its first changes to past its last (where the old pages are
  // taken away and a cleared output takes in the new one); after each the
  // next build runs to its end.
  constexpr int kStops = 12;
  int stoppedBuilds = 0;
  for (int stop = 0; stop < kStops; ++stop) {
    const int after = 1 + stop * (whole.changes + whole.changes / 4) / (kStops - 1);
    SCOPED_TRACE("the build ended after " + std::to_string(after) + " of about " + std::to_string(whole.changes) +
                 " changes");
    for (const std::string& left : {Output(), Output() + ".tessaline-new", Output() + ".tessaline-old"})
      if (tsltest::FileExists(left)) tsltest::RemoveTree(left);
    ASSERT_TRUE(hosttest::CopyWholeFolder(kept, Output()));

    const BuildRun run = RunBuild(Project(), manual_, NextLog(), after);
    if (run.ended) ++stoppedBuilds;
    // The output folder itself stands at every moment, a cleared one
    // too: a reader who opens it in between finds the site there, never
    // moved aside.
    ASSERT_TRUE(tsltest::FileExists(Output())) << tsltest::ReadFileBytes(Log());
    EXPECT_FALSE(tsltest::FileExists(Output() + ".tessaline-old"));
    const std::string faults = Faults(old, ReadSite(Output()), fresh);
    EXPECT_EQ(faults, "") << tsltest::ReadFileBytes(Log());

    BuildWhole();
    EXPECT_EQ(Differences(fresh, ReadSite(Output())), "");
    for (const char* beside : {".tessaline-new", ".tessaline-old"})
      EXPECT_FALSE(tsltest::FileExists(Output() + beside)) << beside;
    EXPECT_FALSE(tsltest::FileExists(Output() + "\\.tessaline-new"));
    if (HasFailure()) break;
  }
  if (!HasFailure()) {
    EXPECT_GT(stoppedBuilds, kStops / 2) << "most builds ran to their end before they could be stopped";
  }
}

class StoppedBuild : public KilledBuild {
 protected:
  // The first build of the manual into a new output, ended after its last
  // file but before it recorded what it wrote.
  void StopBeforeTheRecord() {
    CopyManual();
    ASSERT_TRUE(CreateDirectoryA(Output().c_str(), nullptr));
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ASSERT_TRUE(
        tsl::OpenWritingRecord(output_, (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime));
    BuildWhole();
    tsl::CloseWritingRecord(output_);
    ASSERT_TRUE(DeleteFileA(record_.c_str())) << record_;
  }

  const std::string output_ = Output() + "\\";
  const std::string record_ = output_ + ".tessaline-build\\pages.txt";
};

// A build that writes over its output, ended after its last file but
// before it recorded what it wrote: it leaves its record of the files it
// was writing, which names every file it made, its plug-ins' too (the
// contents and index), and no record of what it wrote. (The test holds the
// record open through the build, so that the build cannot take it away at
// its end.) The author then adds pages of their own to the output, and a
// topic is renamed. The builds after it put their new site in without a
// word, take back the stopped build's page they no longer write, and
// neither record nor remove the author's pages.
TEST_P(StoppedBuild, ItsRecordNamesItsFilesAndNoneTheAuthorAddsAfter) {
  ASSERT_NO_FATAL_FAILURE(StopBeforeTheRecord());
  const std::string& output = output_;
  const std::string& record = record_;
  tsl::WritingRecordText writing;
  ASSERT_TRUE(tsl::ReadWritingRecord(output, &writing));
  const std::set<std::string> named(writing.names.begin(), writing.names.end());
  const Site stopped = ReadSite(Output());
  for (const char* file : {"default.htm", "Testing the output.htm", "manual_contents.css", "Images\\help_window.png"})
    ASSERT_TRUE(stopped.count(file)) << file << " is not in the stopped build's site";
  std::string unnamed;
  for (const auto& file : stopped)
    if (!named.count(file.first)) unnamed += file.first + "\n";
  EXPECT_EQ(unnamed, "") << "made by the stopped build but not named in its record";

  const Site authors = {{"notes.htm", "<p>The author's notes</p>"}, {"Drafts\\plan.htm", "<p>The author's plan</p>"}};
  ASSERT_TRUE(CreateDirectoryA((output + "Drafts").c_str(), nullptr));
  for (const auto& [name, bytes] : authors) ASSERT_TRUE(tsltest::WriteFileBytes(output + name, bytes)) << name;

  ChangeManual();
  for (int build = 0; build < 2; ++build) {
    SCOPED_TRACE("build " + std::to_string(build + 1) + " after the stop");
    BuildWhole();
    const Site site = ReadSite(Output());
    EXPECT_TRUE(site.count("Checking the output.htm"));
    EXPECT_FALSE(site.count("Testing the output.htm")) << "the stopped build's page no build writes stays";
    const std::string recorded = "\r\n" + tsltest::ReadFileBytes(record);
    for (const auto& [name, bytes] : authors) {
      const auto at = site.find(name);
      EXPECT_TRUE(at != site.end() && at->second == bytes) << name << " is not the author's any more";
      EXPECT_EQ(recorded.find("\r\n" + name + "\r\n"), std::string::npos) << name << " is recorded as a build's";
    }
    EXPECT_FALSE(tsltest::FileExists(output + ".tessaline-build\\writing.txt"));
  }
}

INSTANTIATE_TEST_SUITE_P(, KilledBuild,
                         ::testing::Values(KillCase{"WrittenOver", false}, KillCase{"ClearedFirst", true}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return info.param.name; });

// An author's page added after the stop under the name of a page the next
// build writes (a topic renamed to it) is the author's, not the stopped
// build's: the build stops with an error that names it, and it keeps its
// bytes.
TEST_P(StoppedBuild, NeverReplacesAPageTheAuthorAddsAfter) {
  ASSERT_NO_FATAL_FAILURE(StopBeforeTheRecord());
  ChangeManual();
  const std::string authors = output_ + "Checking the output.htm";
  ASSERT_TRUE(tsltest::WriteFileBytes(authors, "<p>The author's own page</p>"));
  const BuildRun run = RunBuild(Project(), manual_, NextLog(), 0);
  EXPECT_NE(run.exitCode, 0u);
  EXPECT_NE(tsltest::ReadFileBytes(Log()).find("Checking the output.htm"), std::string::npos)
      << tsltest::ReadFileBytes(Log());
  EXPECT_EQ(tsltest::ReadFileBytes(authors), "<p>The author's own page</p>");
}

// Only a build that writes over its output leaves files of its own there.
INSTANTIATE_TEST_SUITE_P(, StoppedBuild, ::testing::Values(KillCase{"WrittenOver", false}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return info.param.name; });

}  // namespace

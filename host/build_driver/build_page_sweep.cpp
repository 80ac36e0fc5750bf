#include "host/build_driver/build_page_sweep.h"

#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "common/files/buffered_file.h"
#include "common/files/folder_clearing.h"
#include "common/files/folder_entries.h"
#include "common/files/temporary_file.h"
#include "common/files/utf8_files.h"
#include "common/files/writing_record.h"
#include "common/paths/path_parts.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "common/win/handles.h"
#include "host/build_driver/build_resource.h"
#include "host/modbase_internal.h"

namespace modbase {

const char kTakenOnTrust[] = "?";

bool HoldsFilesNoBuildMade(const std::set<std::string>& files) {
  for (const std::string& file : files)
    if (file.rfind(kTakenOnTrust, 0) != 0) return true;
  return false;
}

namespace {

constexpr char kRecordName[] = "pages.txt";
// The first line of a record that names every file its build wrote; an
// earlier build's record named only its pages. (No page name begins with
// a dot.)
constexpr char kEveryFileLine[] = ".every-file";
// File times may lag the clock a little.
constexpr ULONGLONG kTimeSlack = 2ull * 10000000ull;

ULONGLONG Ticks(const FILETIME& time) {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

bool IsPageName(std::string_view name, const char* pageExtension) {
  const std::string text(name);
  const char* extension = PathFindExtensionA(text.c_str());
  static const char* const kPages[] = {".htm", ".html", ".xhtml", ".shtml"};
  for (const char* page : kPages)
    if (EqualNoCase(extension, page)) return true;
  return pageExtension && *pageExtension && EqualNoCase(extension, pageExtension);
}

struct Walk {
  const char* pageExtension;
  std::vector<std::pair<std::string, ULONGLONG>> pages;  // relative path, time
  std::vector<std::string> files;                        // every file, pages among them
  std::vector<std::string> folders;                      // every folder walked, full paths
  // The first folder the system stopped listing midway, and why; the
  // pages are then only those listed before.
  std::string notListed;
  DWORD reason = ERROR_SUCCESS;
};

void WalkFolder(Walk& walk, const std::string& folder, const std::string& relative) {
  walk.folders.push_back(folder);
  std::vector<std::string> below;
  // (The folder is not held open through the walk of the folders below.)
  const DWORD listing = tsl::ListFolder((folder + "*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    const std::string name = found.cFileName;
    // Dot names are the build's own bookkeeping (and "." and "..").
    if (name.empty() || name[0] == '.') return true;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) below.push_back(name);
      return true;
    }
    walk.files.push_back(relative + name);
    if (IsPageName(name, walk.pageExtension)) walk.pages.emplace_back(relative + name, Ticks(found.ftLastWriteTime));
    return true;
  });
  // A folder that is not there holds no page.
  if (listing != ERROR_SUCCESS && listing != ERROR_PATH_NOT_FOUND && walk.reason == ERROR_SUCCESS) {
    walk.notListed = folder.substr(0, folder.size() - 1);
    walk.reason = listing;
  }
  // A folder below that holds its own mark is another build's output (a
  // slave's help): its files are that build's to record and sweep.
  for (const std::string& name : below)
    if (!tsl::PathExists(folder + name + "\\" + tsl::kBuildOutputMarkName))
      WalkFolder(walk, folder + name + "\\", relative + name + "\\");
}

// An output folder not listed to its end: the build cannot tell which
// pages the build before left there, so it sweeps none and keeps the
// record as it was.
void ReportNotListed(const Walk& walk) {
  Report(REPORT_ERROR, IDS_BUILD_OUTPUT_NOT_LISTED, walk.notListed,
         tsl::SystemErrorText(walk.reason));
}

std::string RecordPath(const std::string& folder) {
  return folder + tsl::kBuildRecordFolderName + "\\" + kRecordName;
}

bool ReadWhole(const std::string& path, std::string* text) {
  const tsl::FileHandle file(tsl::OpenFileHandle(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  char chunk[16384];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) return false;
    if (got == 0) return true;
    text->append(chunk, got);
  }
}

// A recorded name is taken only as a page below the folder, never one of
// the build's own dot names.
bool IsRecordablePage(const std::string& relative) {
  if (relative.empty() || !tsl::StaysInside(relative)) return false;
  size_t start = 0;
  while (start <= relative.size()) {
    const size_t end = relative.find('\\', start);
    const std::string part = relative.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!tsl::IsSafeFileName(part) || part[0] == '.') return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

// The files a build that stopped before it recorded what it wrote was
// writing, as folded relative paths (its record of the files it was
// writing); *since is the start of an earlier version's stopped build,
// whose record named no file, else 0.
std::set<std::string> StoppedBuildFiles(const std::string& folder, ULONGLONG* since) {
  std::set<std::string> files;
  *since = 0;
  tsl::WritingRecordText writing;
  if (!tsl::ReadWritingRecord(folder, &writing)) {
    // One that is there but cannot be read is said: its files are then
    // in the way of a build, never taken away.
    if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
      Report(REPORT_WARNING, IDS_BUILD_CANT_READ_WRITING, tsl::WritingRecordPath(folder), tsl::SystemErrorText(error));
    return files;
  }
  if (!writing.namesFiles) *since = writing.start;
  for (const std::string& name : writing.names) files.insert(FoldedNoCase(name));
  return files;
}

bool WriteRecord(const std::string& folder, const std::vector<std::string>& pages) {
  const std::string recordFolder = folder + tsl::kBuildRecordFolderName;
  if (!tsl::CreateFolder(recordFolder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  BufferedFile file;
  if (!OpenBufferedFile(&file, RecordPath(folder).c_str(), GENERIC_ALL)) return false;
  WriteBufferedLine(&file, kEveryFileLine);
  for (const std::string& page : pages) WriteBufferedLine(&file, page.c_str());
  if (CloseBufferedFile(&file)) {
    // What the build wrote is recorded now.
    tsl::CloseWritingRecord(folder);
    (void)tsl::RemoveFileIfPresent(tsl::WritingRecordPath(folder));
    return true;
  }
  (void)tsl::DeleteFileAt(file.tempPath);  // our unfinished copy; the old record stays and is answered
  return false;
}

// A file the build lists as its output, as a path below the folder: links
// use slashes and may start with "./".
std::string ListedPath(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  if (path.rfind(".\\", 0) == 0) path.erase(0, 2);
  return path;
}

}  // namespace

PageSweep BeginPageSweep(const std::string& folder, const std::string& pageExtension,
                         std::set<std::string> foreign) {
  PageSweep sweep{folder, pageExtension, {}, 0, true, std::move(foreign)};
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  sweep.start = Ticks(now);
  if (folder.empty()) return sweep;
  Walk walk{pageExtension.c_str(), {}, {}, {}, {}, ERROR_SUCCESS};
  WalkFolder(walk, folder, "");
  for (const auto& [page, time] : walk.pages) sweep.before[FoldedNoCase(page)] = time;
  if (walk.reason != ERROR_SUCCESS) {
    ReportNotListed(walk);
    sweep.whole = false;
  }
  return sweep;
}

std::set<std::string> FilesNoBuildMade(const std::string& folder, const std::string& pageExtension) {
  std::set<std::string> foreign;
  if (tsl::FileAttributesOf(folder.c_str()) == INVALID_FILE_ATTRIBUTES) return foreign;
  bool everyFile = false;
  std::set<std::string> recorded;
  for (const std::string& file : RecordedOutputPages(folder, &everyFile)) recorded.insert(FoldedNoCase(file));
  // Without a record, a folder a build made counts what it holds as that
  // build's, and any other folder as no build's; an earlier version's
  // record names only its build's pages, so of the other files it speaks
  // for none.
  const bool recordKept = tsl::PathExists(RecordPath(folder));
  const bool marked = tsl::PathExists(folder + tsl::kBuildOutputMarkName);
  Walk walk{pageExtension.c_str(), {}, {}, {}, {}, ERROR_SUCCESS};
  WalkFolder(walk, folder, "");
  // A build ended before it recorded what it wrote named each file in
  // its record of the files it was writing before it made it: those are
  // its own, and every other file not recorded is not, whenever it came.
  ULONGLONG since = 0;
  const std::set<std::string> stopped = StoppedBuildFiles(folder, &since);
  const bool namesStopped = tsl::PathExists(tsl::WritingRecordPath(folder)) && !since;
  for (const std::string& file : walk.files) {
    const std::string key = FoldedNoCase(file);
    if (recorded.count(key) || stopped.count(key)) continue;
    // An earlier version's stopped build named no file: what was written
    // since it began may be its files or the author's, which no time tells
    // apart. Each is only taken on trust: not in the way of a build, never
    // swept, and the build's own only once a build writes it again
    // (FinishPageSweep).
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (since && tsl::FileAttributeDataOf((folder + file).c_str(), &data) &&
        Ticks(data.ftLastWriteTime) + kTimeSlack >= since) {
      foreign.insert(kTakenOnTrust + key);
      continue;
    }
    if (namesStopped && (!recordKept || everyFile))
      foreign.insert(key);
    else if (recordKept ? everyFile || IsPageName(file, pageExtension.c_str()) : !marked)
      foreign.insert(key);
    else if (IsPageName(file, pageExtension.c_str()))
      foreign.insert(kTakenOnTrust + key);
  }
  // What was not listed cannot be told apart: the folder itself stands
  // for it, so that the build does not write over it in place.
  if (walk.reason != ERROR_SUCCESS)
    foreign.insert(FoldedNoCase(walk.notListed.substr(std::min(folder.size(), walk.notListed.size()))));
  return foreign;
}

void NoteBuildWriting(const std::string& folder, ULONGLONG start) {
  // A record already there is an earlier build's that never recorded what
  // it wrote: what it names stays, so that its files still count as a
  // build's.
  if (tsl::OpenWritingRecord(folder, start)) return;
  Report(REPORT_WARNING, IDS_BUILD_CANT_NOTE_WRITING, tsl::WritingRecordPath(folder),
         tsl::SystemErrorText(GetLastError()));
}

void RecordOutputFiles(const std::string& folder) {
  Walk walk{"", {}, {}, {}, {}, ERROR_SUCCESS};
  WalkFolder(walk, folder, "");
  if (walk.reason == ERROR_SUCCESS) (void)WriteRecord(folder, walk.files);
}

std::vector<std::string> RecordedOutputPages(const std::string& folder, bool* everyFile) {
  std::string text;
  std::vector<std::string> pages;
  if (everyFile) *everyFile = false;
  if (!ReadWhole(RecordPath(folder), &text)) return pages;
  if (everyFile) *everyFile = text.rfind(std::string(kEveryFileLine) + "\r\n", 0) == 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsRecordablePage(line)) pages.push_back(line);
    start = end + 1;
  }
  return pages;
}

void FinishPageSweep(const PageSweep& sweep, bool completed, const std::vector<std::string>& listed) {
  const std::string& folder = sweep.folder;
  if (folder.empty()) return;
  const char* pageExtension = sweep.pageExtension.c_str();
  Walk walk{pageExtension, {}, {}, {}, {}, ERROR_SUCCESS};
  WalkFolder(walk, folder, "");
  // A staging folder left (a file in it still held) is hidden, holds only
  // our unfinished files and is tried again by the next build.
  for (const std::string& walked : walk.folders) (void)tsl::RemoveStagingFolder(walked.substr(0, walked.size() - 1));
  if (walk.reason != ERROR_SUCCESS) ReportNotListed(walk);
  if (!completed || !sweep.whole || walk.reason != ERROR_SUCCESS) return;
  // A page replaced by this build carries the time of its new file.
  std::set<std::string> written;
  // A file the build copied over its namesake keeps the source's time; the
  // build's list of its output still names it.
  for (const std::string& path : listed) written.insert(FoldedNoCase(ListedPath(path)));
  for (const auto& [page, time] : walk.pages) {
    const std::string key = FoldedNoCase(page);
    const auto before = sweep.before.find(key);
    if (before != sweep.before.end() && before->second == time && !written.count(key)) continue;
    written.insert(key);
  }
  // The pages of the build before, and those a stopped build was writing
  // (this build's own are new or written since it began).
  std::vector<std::string> earlier = RecordedOutputPages(folder);
  tsl::WritingRecordText writing;
  if (tsl::ReadWritingRecord(folder, &writing)) earlier.insert(earlier.end(), writing.names.begin(), writing.names.end());
  std::set<std::string> deleted;
  for (const std::string& page : earlier) {
    const std::string key = FoldedNoCase(page);
    if (deleted.count(key) || written.count(key) || !sweep.before.count(key) || !IsPageName(page, pageExtension))
      continue;
    const std::string path = folder + page;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!tsl::FileAttributeDataOf(path.c_str(), &data) || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      continue;
    // Only the page as the earlier build left it.
    if (Ticks(data.ftLastWriteTime) != sweep.before.at(key)) continue;
    // One that cannot go now stays recorded, so that the next build tries
    // again.
    if (tsl::DeleteFileAt(path.c_str())) deleted.insert(key);
  }
  // Every file the folder holds is a build's but those that were no
  // build's when this one began: a later build that writes over the
  // output tells the author's files from the builds' by this record.
  std::vector<std::string> record;
  for (const std::string& file : walk.files) {
    const std::string key = FoldedNoCase(file);
    if (deleted.count(key) || sweep.foreign.count(key)) continue;
    // A file only taken for a build's is recorded as one once a build has
    // written it.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (sweep.foreign.count(kTakenOnTrust + key) && !written.count(key) &&
        (!tsl::FileAttributeDataOf((folder + file).c_str(), &data) ||
         Ticks(data.ftLastWriteTime) + kTimeSlack < sweep.start))
      continue;
    record.push_back(file);
  }
  // Without a new record the old one stays, naming only pages that are
  // gone now or written again: the next build then sweeps less, never more.
  (void)WriteRecord(folder, record);
}

}  // namespace modbase

#include "common/files/writing_record.h"

#include <algorithm>
#include <mutex>

#include "common/files/folder_clearing.h"
#include "common/files/folder_listing.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/text/text_compare.h"
#include "common/win/handles.h"

namespace tsl {

const char kBuildRecordFolderName[] = ".tessaline-build";
const char kWritingRecordName[] = "writing.txt";

namespace {

// The line after the start that tells a record naming its files from an
// earlier version's (no file name begins with a dot).
constexpr char kNamesLine[] = ".names";
// Ends a name a stopped build's write cut: no file name holds it.
constexpr char kCutName[] = "|";
// A record is read whole only up to this size: a build writes one line
// per file, and no build writes millions of files.
constexpr size_t kLongestRecord = 64u << 20;

// The builds writing into folders of this module: the writers of its
// pages and copies are handed a path only, so the build's record is found
// by the folder the path lies in. Few at a time (a build and its slaves).
struct OpenRecord {
  std::string folder;  // with its trailing backslash, as the build spells it
  FileHandle file;     // none for a folder that keeps no record
};
std::mutex g_mutex;
std::vector<OpenRecord> g_records;

std::string WithBackslashes(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string FolderSpelled(const std::string& folder) {
  std::string spelled = WithBackslashes(folder);
  if (spelled.empty() || spelled.back() != '\\') spelled += '\\';
  return spelled;
}

bool WriteLine(HANDLE file, const std::string& text) {
  const std::string line = text + "\r\n";
  DWORD written = 0;
  // One write per line: a build ended after it leaves the whole name.
  return WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) && written == line.size();
}

void Forget(const std::string& folder) {
  g_records.erase(std::remove_if(g_records.begin(), g_records.end(),
                                 [&](const OpenRecord& record) { return EqualNoCase(record.folder, folder); }),
                  g_records.end());
}

bool ReadAll(HANDLE file, std::string* text) {
  char chunk[16384];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) return false;
    if (got == 0) return true;
    if (text->size() + got > kLongestRecord) {
      SetLastError(ERROR_FILE_TOO_LARGE);
      return false;
    }
    text->append(chunk, got);
  }
}

// Whether the name lies below the folder it is joined to.
bool IsBelow(const std::string& relative) {
  if (relative.empty() || !StaysInside(relative)) return false;
  size_t start = 0;
  for (;;) {
    const size_t end = relative.find('\\', start);
    if (!IsSafeFileName(relative.substr(start, end == std::string::npos ? std::string::npos : end - start)))
      return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// A record found above a file a module writes that did not open it (a
// plug-in writing into the build's output): it is written only while a
// build holds it open, which is told by its sharing. One no build holds
// is a stopped build's, and what is made now is not that build's.
bool NoteInFoundRecord(const std::string& record, const std::string& relative) {
  // Under Wine an append through a handle of its own is a write at the end
  // the handle saw: two of this module's threads appending at once would
  // write their names over each other. One at a time, each line is whole.
  const std::lock_guard<std::mutex> lock(g_mutex);
  {
    const FileHandle probe(OpenFileHandle(record.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (probe || GetLastError() != ERROR_SHARING_VIOLATION) return true;
  }
  const FileHandle file(OpenFileHandle(record.c_str(), FILE_APPEND_DATA,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  return file && WriteLine(file.get(), relative);
}

}  // namespace

std::string WritingRecordPath(const std::string& folder) {
  return folder + kBuildRecordFolderName + "\\" + kWritingRecordName;
}

bool ReadWritingRecord(const std::string& folder, WritingRecordText* record) {
  *record = {};
  const FileHandle file(OpenFileHandle(WritingRecordPath(folder).c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string text;
  if (!file || !ReadAll(file.get(), &text)) return false;
  size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A line a build ended midway names no file whole.
    if (end == std::string::npos) break;
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      first = false;
      for (const char c : line) {
        if (c < '0' || c > '9') break;
        record->start = record->start * 10 + static_cast<ULONGLONG>(c - '0');
      }
    } else if (line == kNamesLine) {
      record->namesFiles = true;
    } else if (record->namesFiles && IsBelow(line)) {
      record->names.push_back(std::move(line));
    }
  }
  // An earlier version wrote the start without a line end.
  if (first) {
    for (const char c : text) {
      if (c < '0' || c > '9') break;
      record->start = record->start * 10 + static_cast<ULONGLONG>(c - '0');
    }
  }
  return true;
}

bool OpenWritingRecord(const std::string& folder, ULONGLONG start) {
  const std::string recordFolder = folder + kBuildRecordFolderName;
  if (!CreateFolder(recordFolder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  // Shared for appending (a plug-in notes its files through its own
  // handle), never for deleting: that is how a module that did not open
  // it tells a record a build writes now from one a stopped build left.
  FileHandle file(OpenFileHandle(WritingRecordPath(folder).c_str(), GENERIC_READ | FILE_APPEND_DATA,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                 nullptr));
  if (!file) return false;
  std::string text;
  if (!ReadAll(file.get(), &text)) return false;
  bool written = true;
  if (text.empty()) {
    written = WriteLine(file.get(), std::to_string(start)) && WriteLine(file.get(), kNamesLine);
  } else {
    // A stopped build's record: its names stay the build's, and this
    // build's follow. A name the stop cut is ended with a character no
    // name holds, which leaves it unread; one of an earlier version that
    // named no file starts naming them.
    if (text.back() != '\n') written = WriteLine(file.get(), kCutName);
    const bool namesFiles =
        text.find(std::string("\n") + kNamesLine + "\r\n") != std::string::npos;
    if (written && !namesFiles) written = WriteLine(file.get(), kNamesLine);
  }
  if (!written) return false;
  const std::lock_guard<std::mutex> lock(g_mutex);
  const std::string spelled = FolderSpelled(folder);
  Forget(spelled);
  g_records.push_back({spelled, std::move(file)});
  return true;
}

void CoverWithoutRecord(const std::string& folder) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  const std::string spelled = FolderSpelled(folder);
  Forget(spelled);
  g_records.push_back({spelled, FileHandle()});
}

void CloseWritingRecord(const std::string& folder) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  Forget(FolderSpelled(folder));
}

bool NoteFileToBeMade(const char* path) {
  if (!path || !*path) return true;
  const std::string spelled = WithBackslashes(path);
  {
    const std::lock_guard<std::mutex> lock(g_mutex);
    // The innermost folder wins: a slave's output lies in its master's.
    const OpenRecord* nearest = nullptr;
    for (const OpenRecord& record : g_records)
      if (spelled.size() > record.folder.size() &&
          EqualNoCase(std::string_view(spelled).substr(0, record.folder.size()), record.folder) &&
          (!nearest || record.folder.size() > nearest->folder.size()))
        nearest = &record;
    if (nearest) {
      const std::string relative = spelled.substr(nearest->folder.size());
      // The build's own bookkeeping is never among its output.
      return !nearest->file || relative[0] == '.' || WriteLine(nearest->file.get(), relative);
    }
  }
  for (size_t cut = spelled.rfind('\\'); cut != std::string::npos && cut > 0; cut = spelled.rfind('\\', cut - 1)) {
    // Asked of the folders' listings: under Wine a lookup of a name a
    // folder lacks reads the whole folder, which for every file of a
    // folder of thousands would cost as much as the files.
    const std::string folder = spelled.substr(0, cut + 1);
    const std::string record = WritingRecordPath(folder);
    if (ListedInFolder((folder + kBuildRecordFolderName).c_str()) && PathExists(record))
      return spelled[cut + 1] == '.' || NoteInFoundRecord(record, spelled.substr(cut + 1));
    // A folder a build made is that build's output, whose files no record
    // above it names (a new site written beside the output ends the walk
    // at once).
    if (ListedInFolder((folder + kBuildOutputMarkName).c_str())) return true;
  }
  return true;
}

}  // namespace tsl

#include "host/build/build_site_merge.h"

#include <windows.h>

#include <set>
#include <vector>

#include "common/files/folder_clearing.h"
#include "common/files/folder_entries.h"
#include "common/files/temporary_file.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "common/win/handles.h"
#include "host/build/build_resource.h"
#include "host/modbase_internal.h"

namespace modbase {

namespace {

bool IsDirectory(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A linked folder is taken for what it is, a link: nothing is written
// through it, and it goes as a link, never with what it points to.
bool IsLink(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::string Below(const std::string& relative, const std::string& name) {
  return relative.empty() ? name : relative + "\\" + name;
}

class SiteMerge {
 public:
  SiteMerge(const std::string& fresh, const std::string& folder, const KeptEntries& kept)
      : fresh_(fresh), folder_(folder), kept_(kept) {}

  bool Run() {
    DWORD listing = ERROR_SUCCESS;
    const std::vector<FolderEntry> top = FolderEntries(fresh_, &listing);
    if (listing != ERROR_SUCCESS) NotListed("", listing);
    for (const FolderEntry& entry : top)
      if (entry.name[0] != '.') Place(entry.name, IsDirectory(entry.attributes));
    if (!placedAll_) return false;
    Sweep("");
    for (const std::string& relative : clashes_) SettleClash(relative);
    // The record of the pages the new site's build wrote replaces the old
    // site's only now: a build stopped before this leaves the old record,
    // which still names the old pages a later build may have to remove.
    for (const FolderEntry& entry : top) {
      if (entry.name[0] != '.' || EqualNoCase(entry.name, tsl::kBuildOutputMarkName) ||
          EqualNoCase(entry.name, tsl::kStagingFolderName))
        continue;
      Place(entry.name, IsDirectory(entry.attributes));
    }
    return placedAll_;
  }

 private:
  std::string FreshPath(const std::string& relative) const { return fresh_ + "\\" + relative; }
  std::string OutputPath(const std::string& relative) const {
    return relative.empty() ? folder_ : folder_ + "\\" + relative;
  }

  void NotPlaced(const std::string& relative) {
    const std::string path = OutputPath(relative);
    Report(REPORT_ERROR, IDS_BUILD_CANT_PLACE_NEW_FILE, reinterpret_cast<LPARAM>(path.c_str()),
           reinterpret_cast<LPARAM>(tsl::SystemErrorText(GetLastError()).c_str()));
    placedAll_ = false;
  }

  // A folder of the new site not listed to its end: what it holds beyond
  // would be left behind, and the output's old forms of it swept away.
  void NotListed(const std::string& relative, DWORD reason) {
    const std::string path = relative.empty() ? fresh_ : FreshPath(relative);
    Report(REPORT_ERROR, IDS_BUILD_NEW_OUTPUT_NOT_LISTED, reinterpret_cast<LPARAM>(path.c_str()),
           reinterpret_cast<LPARAM>(tsl::SystemErrorText(reason).c_str()));
    placedAll_ = false;
  }

  void NotRemoved(const std::string& path) {
    Report(REPORT_WARNING, IDS_BUILD_CANT_DELETE_OLD_OUTPUT, reinterpret_cast<LPARAM>(path.c_str()),
           reinterpret_cast<LPARAM>(tsl::SystemErrorText(GetLastError()).c_str()));
  }

  // Puts one entry of the new site in its place in the output.
  void Place(const std::string& relative, bool directory) {
    const std::string key = FoldedNoCase(relative);
    brought_.insert(key);
    const std::string from = FreshPath(relative);
    const std::string to = OutputPath(relative);
    const DWORD there = tsl::FileAttributesOf(to.c_str());
    if (there == INVALID_FILE_ATTRIBUTES) {
      if (!tsl::MoveFileTo(from.c_str(), to.c_str())) return NotPlaced(relative);
      if (directory) whole_.insert(key);
      return;
    }
    if (IsDirectory(there) != directory || IsLink(there)) {
      // The old entry has to go before the new one can come: only once
      // the rest of the new site stands.
      clashes_.push_back(relative);
      return;
    }
    if (directory) {
      DWORD listing = ERROR_SUCCESS;
      const std::vector<FolderEntry> entries = FolderEntries(from, &listing);
      if (listing != ERROR_SUCCESS) NotListed(relative, listing);
      for (const FolderEntry& entry : entries) {
        // What a page write that never ended left.
        if (EqualNoCase(entry.name, tsl::kStagingFolderName)) continue;
        Place(Below(relative, entry.name), IsDirectory(entry.attributes));
      }
      return;
    }
    if (!tsl::MoveFileTo(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      NotPlaced(relative);
  }

  // Removes what of the output's folder the new site did not bring.
  void Sweep(const std::string& relative) {
    const std::string here = OutputPath(relative);
    for (const FolderEntry& entry : FolderEntries(here)) {
      const bool directory = IsDirectory(entry.attributes);
      const std::string below = Below(relative, entry.name);
      if (entry.name[0] == '.') {
        // An author's own (".svn") stays; what a page write that never
        // ended left goes.
        if (directory && EqualNoCase(entry.name, tsl::kStagingFolderName)) (void)tsl::RemoveStagingFolder(here);
        continue;
      }
      if (relative.empty() && kept_ && kept_(entry.name, directory)) continue;
      const std::string key = FoldedNoCase(below);
      if (brought_.count(key)) {
        if (directory && !IsLink(entry.attributes) && !whole_.count(key)) Sweep(below);
        continue;
      }
      Remove(below, entry.attributes);
    }
  }

  // Removes an entry of the old site the new one lacks; a folder keeps
  // only what of an author's it held (names with a dot).
  void Remove(const std::string& relative, DWORD attributes) {
    const std::string path = OutputPath(relative);
    if (!IsDirectory(attributes)) {
      if (!tsl::DeleteFileAt(path.c_str())) NotRemoved(path);
    } else if (IsLink(attributes)) {
      if (!tsl::RemoveFolder(path.c_str())) NotRemoved(path);
    } else {
      Sweep(relative);
      (void)tsl::RemoveFolder(path.c_str());
    }
  }

  void SettleClash(const std::string& relative) {
    const std::string to = OutputPath(relative);
    const DWORD there = tsl::FileAttributesOf(to.c_str());
    if (there != INVALID_FILE_ATTRIBUTES) {
      if (relative.find('\\') == std::string::npos && kept_ && kept_(relative, IsDirectory(there))) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return NotPlaced(relative);
      }
      Remove(relative, there);
    }
    if (!tsl::MoveFileTo(FreshPath(relative).c_str(), to.c_str())) NotPlaced(relative);
  }

  const std::string& fresh_;
  const std::string& folder_;
  const KeptEntries& kept_;
  std::set<std::string> brought_;     // every path of the new site, folded
  std::set<std::string> whole_;       // its folders the output lacked, moved in one step
  std::vector<std::string> clashes_;  // a file in one site where the other has a folder
  bool placedAll_ = true;
};

}  // namespace

std::vector<FolderEntry> FolderEntries(const std::string& folder, DWORD* listing) {
  std::vector<FolderEntry> entries;
  const DWORD reason = tsl::ListFolder((folder + "\\*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") entries.push_back({name, found.dwFileAttributes});
    return true;
  });
  if (listing) *listing = reason;
  return entries;
}

bool MergeNewSite(const std::string& fresh, const std::string& folder, const KeptEntries& kept) {
  return SiteMerge(fresh, folder, kept).Run();
}

}  // namespace modbase

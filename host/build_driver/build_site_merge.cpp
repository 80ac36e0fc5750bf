#include "host/build_driver/build_site_merge.h"

#include <windows.h>

#include <set>
#include <vector>

#include "common/files/folder_clearing.h"
#include "common/files/folder_entries.h"
#include "common/files/temporary_file.h"
#include "common/files/utf8_files.h"
#include "common/files/writing_record.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"
#include "host/build_driver/build_resource.h"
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
  SiteMerge(const std::string& fresh, const std::string& folder, const KeptEntries& kept, bool sweep)
      : fresh_(fresh), folder_(folder), aside_(folder + kAsideSuffix), kept_(kept), sweep_(sweep) {}

  // The new site goes in whole or not at all: an old form of every file it
  // replaces is kept aside first (the file itself stays where it is), then
  // each new file moves over its namesake in one step, so that at every
  // moment each file is there in its old or its new form; a step that
  // fails puts back what the steps before it changed, so that the output
  // holds the old site whole.
  bool Run() {
    DWORD listing = ERROR_SUCCESS;
    const std::vector<FolderEntry> top = FolderEntries(fresh_, &listing);
    if (listing != ERROR_SUCCESS) NotListed("", listing);
    for (const FolderEntry& entry : top)
      if (entry.name[0] != '.') Plan(entry.name, IsDirectory(entry.attributes));
    if (!placedAll_) return false;
    // A page the author marked read-only is not replaced, as a build that
    // writes over its output refuses it: the old site stays whole.
    for (const Step& step : steps_)
      if (step.kind != Step::kAdd && !tsl::MayReplace(OutputPath(step.relative).c_str())) NotPlaced(step.relative);
    if (!placedAll_ || !KeepOldForms() || !Place()) {
      if (!RemoveAside()) NotRemoved(aside_);
      return false;
    }
    if (sweep_) Sweep("");
    if (!RemoveAside()) NotRemoved(aside_);
    // The record of the pages the new site's build wrote replaces the old
    // site's only now: a build stopped before this leaves the old record,
    // which still names the old pages a later build may have to remove.
    for (const FolderEntry& entry : top) {
      if (entry.name[0] != '.' || EqualNoCase(entry.name, tsl::kBuildOutputMarkName) ||
          EqualNoCase(entry.name, tsl::kStagingFolderName))
        continue;
      PlaceBookkeeping(entry.name, IsDirectory(entry.attributes));
    }
    return placedAll_;
  }

 private:
  std::string FreshPath(const std::string& relative) const { return fresh_ + "\\" + relative; }
  std::string OutputPath(const std::string& relative) const {
    return relative.empty() ? folder_ : folder_ + "\\" + relative;
  }
  std::string AsidePath(const std::string& relative) const { return aside_ + "\\" + relative; }

  void NotPlaced(const std::string& relative) {
    const std::string path = OutputPath(relative);
    Report(REPORT_ERROR, IDS_BUILD_CANT_PLACE_NEW_FILE, path,
           tsl::SystemErrorText(GetLastError()));
    placedAll_ = false;
  }

  // A folder of the new site not listed to its end: what it holds beyond
  // would be left behind, and the output's old forms of it swept away.
  void NotListed(const std::string& relative, DWORD reason) {
    const std::string path = relative.empty() ? fresh_ : FreshPath(relative);
    Report(REPORT_ERROR, IDS_BUILD_NEW_OUTPUT_NOT_LISTED, path,
           tsl::SystemErrorText(reason));
    placedAll_ = false;
  }

  void NotRemoved(const std::string& path) {
    Report(REPORT_WARNING, IDS_BUILD_CANT_DELETE_OLD_OUTPUT, path,
           tsl::SystemErrorText(GetLastError()));
  }

  // What could not be put back where it was: the build names it and where
  // it lies now, so that nothing is lost unseen.
  void NotRestored(const std::string& lies, const std::string& place) {
    Report(REPORT_ERROR, IDS_BUILD_CANT_RESTORE_OLD_FILE, place,
           lies,
           tsl::SystemErrorText(GetLastError()));
  }

  // One move of the merge: a new entry into a free place, a new file over
  // its namesake, or a new entry where the old site has the other kind
  // (a folder for a file, or a link), which goes aside first.
  struct Step {
    enum Kind { kAdd,
                kReplace,
                kClash } kind;
    std::string relative;
  };

  // Notes how one entry of the new site comes to its place in the output;
  // a folder both sites have, entry by entry.
  void Plan(const std::string& relative, bool directory) {
    const std::string key = FoldedNoCase(relative);
    brought_.insert(key);
    const DWORD there = tsl::FileAttributesOf(OutputPath(relative).c_str());
    if (there == INVALID_FILE_ATTRIBUTES) {
      steps_.push_back({Step::kAdd, relative});
      if (directory) whole_.insert(key);
      return;
    }
    if (directory && IsDirectory(there) && !IsLink(there)) {
      DWORD listing = ERROR_SUCCESS;
      const std::vector<FolderEntry> entries = FolderEntries(FreshPath(relative), &listing);
      if (listing != ERROR_SUCCESS) NotListed(relative, listing);
      for (const FolderEntry& entry : entries) {
        // What a page write that never ended left.
        if (EqualNoCase(entry.name, tsl::kStagingFolderName)) continue;
        Plan(Below(relative, entry.name), IsDirectory(entry.attributes));
      }
      return;
    }
    if (!directory && !IsDirectory(there)) {
      steps_.push_back({Step::kReplace, relative});
      return;
    }
    // What the old site keeps is not replaced by the other kind.
    if (relative.find('\\') == std::string::npos && kept_ && kept_(relative, IsDirectory(there))) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return NotPlaced(relative);
    }
    if (directory) whole_.insert(key);
    steps_.push_back({Step::kClash, relative});
  }

  // Keeps an old form of each file the new site replaces in the folder
  // beside the output: a second name of the same file where the volume
  // gives one, else a copy. False (reported) when one cannot be kept: a
  // file the system will not let the build link or copy (held, locked
  // against change) is not replaced, and nothing has changed yet.
  bool KeepOldForms() {
    bool made = false;
    for (const Step& step : steps_) {
      if (step.kind != Step::kReplace) continue;
      if (!made) {
        if (!CreatePath(aside_.c_str()) || !tsl::MarkBuildOutput(aside_.c_str())) {
          NotPlaced(step.relative);
          return false;
        }
        // Hidden: it only stands beside the output while the new site moves in.
        (void)tsl::SetFileAttributesOf(aside_.c_str(), FILE_ATTRIBUTE_HIDDEN);
        made = true;
      }
      const std::string from = OutputPath(step.relative);
      const std::string to = AsidePath(step.relative);
      const size_t slash = to.rfind('\\');
      const std::wstring wideFrom = tsl::WidePath(from.c_str()), wideTo = tsl::WidePath(to.c_str());
      if ((slash > aside_.size() && !IsDirectory(tsl::FileAttributesOf(to.substr(0, slash).c_str())) &&
           !CreatePath(to.substr(0, slash).c_str())) ||
          (!CreateHardLinkW(wideTo.c_str(), wideFrom.c_str(), nullptr) &&
           !CopyFileW(wideFrom.c_str(), wideTo.c_str(), TRUE))) {
        NotPlaced(step.relative);
        return false;
      }
    }
    return true;
  }

  // Names in the output's record of the files a build is writing every
  // file a step brings, a folder's with what it holds, before it is moved
  // in; false (the system's error kept) when one cannot be named.
  bool NoteBrought(const std::string& relative, bool directory) {
    if (!directory) return tsl::NoteFileToBeMade(OutputPath(relative).c_str());
    DWORD listing = ERROR_SUCCESS;
    for (const FolderEntry& entry : FolderEntries(FreshPath(relative), &listing))
      if (entry.name[0] != '.' && !NoteBrought(Below(relative, entry.name), IsDirectory(entry.attributes) && !IsLink(entry.attributes)))
        return false;
    if (listing == ERROR_SUCCESS) return true;
    SetLastError(listing);
    return false;
  }

  // Takes each step; false (reported, every step taken undone) when one
  // fails.
  bool Place() {
    constexpr DWORD kOver = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    for (size_t done = 0; done < steps_.size(); ++done) {
      const Step& step = steps_[done];
      const std::string from = FreshPath(step.relative);
      const std::string to = OutputPath(step.relative);
      bool placed = false;
      if (!NoteBrought(step.relative, whole_.count(FoldedNoCase(step.relative)) != 0)) {
        NotPlaced(step.relative);
        Undo(done);
        return false;
      }
      switch (step.kind) {
        case Step::kAdd:
          placed = tsl::MoveFileTo(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);
          break;
        case Step::kReplace:
          placed = tsl::MoveFileTo(from.c_str(), to.c_str(), kOver);
          break;
        case Step::kClash: {
          const std::string aside = AsidePath(step.relative);
          const size_t slash = aside.rfind('\\');
          placed = (IsDirectory(tsl::FileAttributesOf(aside_.c_str())) || CreatePath(aside_.c_str())) &&
                   (slash <= aside_.size() || IsDirectory(tsl::FileAttributesOf(aside.substr(0, slash).c_str())) ||
                    CreatePath(aside.substr(0, slash).c_str())) &&
                   tsl::MoveFileTo(to.c_str(), aside.c_str());
          if (placed && !tsl::MoveFileTo(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
            const DWORD reason = GetLastError();
            if (!tsl::MoveFileTo(aside.c_str(), to.c_str())) NotRestored(aside, to);
            SetLastError(reason);
            placed = false;
          }
          break;
        }
      }
      if (placed) continue;
      NotPlaced(step.relative);
      Undo(done);
      return false;
    }
    return true;
  }

  // Undoes the first `count` steps, last first.
  void Undo(size_t count) {
    while (count-- > 0) {
      const Step& step = steps_[count];
      const std::string fresh = FreshPath(step.relative);
      const std::string there = OutputPath(step.relative);
      const std::string aside = AsidePath(step.relative);
      if (step.kind == Step::kReplace) {
        if (!tsl::MoveFileTo(aside.c_str(), there.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
          NotRestored(aside, there);
        continue;
      }
      if (!tsl::MoveFileTo(there.c_str(), fresh.c_str())) NotRestored(there, fresh);
      if (step.kind == Step::kClash && !tsl::MoveFileTo(aside.c_str(), there.c_str())) NotRestored(aside, there);
    }
  }

  // Puts a file or folder of the new site's bookkeeping in place.
  void PlaceBookkeeping(const std::string& name, bool directory) {
    const std::string from = FreshPath(name);
    const std::string to = OutputPath(name);
    constexpr DWORD kOver = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (!directory) {
      if (!tsl::MoveFileTo(from.c_str(), to.c_str(), kOver)) NotPlaced(name);
      return;
    }
    if (!IsDirectory(tsl::FileAttributesOf(to.c_str())) && !tsl::CreateFolder(to.c_str(), nullptr)) {
      NotPlaced(name);
      return;
    }
    for (const FolderEntry& file : FolderEntries(from))
      if (!IsDirectory(file.attributes) &&
          !tsl::MoveFileTo((from + "\\" + file.name).c_str(), (to + "\\" + file.name).c_str(), kOver))
        NotPlaced(Below(name, file.name));
  }

  // Takes away the folder of the old forms (only what the merge put there
  // is in it, and the mark); true when it is gone.
  bool RemoveAside() {
    if (tsl::FileAttributesOf(aside_.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
    return RemoveBuildFolder(aside_, {}).empty();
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

  const std::string& fresh_;
  const std::string& folder_;
  const std::string aside_;
  const KeptEntries& kept_;
  const bool sweep_;
  std::set<std::string> brought_;  // every path of the new site, folded
  std::set<std::string> whole_;    // its folders moved in in one step
  std::vector<Step> steps_;        // the moves of the new site into the output, in order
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

const char kAsideSuffix[] = ".tessaline-bak";

bool MergeNewSite(const std::string& fresh, const std::string& folder, const KeptEntries& kept, bool sweep) {
  return SiteMerge(fresh, folder, kept, sweep).Run();
}

}  // namespace modbase

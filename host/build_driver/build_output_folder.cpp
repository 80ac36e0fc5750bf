// Where a build writes: the output folder, made before the first message,
// or, for a build that clears it first, a new folder beside it whose site
// moves into the output file by file once it is whole.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/files/folder_clearing.h"
#include "common/files/folder_entries.h"
#include "common/files/temporary_file.h"
#include "common/paths/path_parts.h"
#include "common/paths/url_path.h"
#include "common/settings/settings.h"
#include "host/build_driver/build_driver.h"
#include "host/build_driver/build_page_sweep.h"
#include "host/build_driver/build_resource.h"
#include "host/build_driver/build_site_merge.h"
#include "host/modbase_internal.h"
#include "interfaces/record_flags.h"
#include "common/files/utf8_files.h"
#include "common/files/writing_record.h"
#include "common/text/string_resource.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "convert/topics/topic_split.h"

namespace modbase {

std::string OutputFolderFor(const char* src, const char* projectPath) {
  std::string folder(src ? src : "", src ? strnlen(src, MAX_PATH + 1) : 0);
  if (folder.empty()) {
    char name[64] = "";
    LoadStringUtf8(g_instance, IDS_BUILD_OUTPUT_FILES, name, sizeof(name));
    folder = tsl::DocumentFolder(projectPath);
    if (!folder.empty()) folder += '\\';
    folder += name;
  } else if (projectPath && *projectPath) {
    // A relative folder lies beside the project, wherever the program was
    // started from; a full one keeps its spelling, only tidied.
    folder = tsl::AbsolutePathFrom(projectPath, folder);
  }
  while (folder.size() > 1 && tsl::IsPathSeparator(folder.back())) folder.pop_back();
  return folder;
}

namespace {

// A folder the build made or clears that it could not mark as its own: a
// later build that clears its output first will refuse it.
void MarkOrWarn(const std::string& folder) {
  if (tsl::MarkBuildOutput(folder.c_str())) return;
  Report(REPORT_WARNING, IDS_BUILD_CANT_MARK_OUTPUT, folder,
         tsl::SystemErrorText(GetLastError()));
}

}  // namespace

void MakeParentFolders(const std::string& folder) {
  std::vector<std::string> missing;
  for (std::string parent = tsl::DocumentFolder(folder.c_str());
       !parent.empty() && !tsl::IsRootOrEmpty(parent) &&
       tsl::FileAttributesOf(parent.c_str()) == INVALID_FILE_ATTRIBUTES;) {
    missing.push_back(parent);
    std::string above = tsl::DocumentFolder(parent.c_str());
    if (above.size() >= parent.size()) break;
    parent = std::move(above);
  }
  // A folder that cannot be made stops the walk: the output folder then
  // cannot be made either, which is reported with the reason.
  for (auto at = missing.rbegin(); at != missing.rend() && tsl::CreateFolder(at->c_str(), nullptr); ++at)
    MarkOrWarn(*at);
}

bool ClearingRefused(const std::string& folder, const std::vector<std::string>& kept) {
  const tsl::ClearingVerdict verdict = tsl::MayClearFolder(folder.c_str(), kept);
  switch (verdict.refusal) {
    case tsl::ClearingRefusal::kNone:
      return false;
    case tsl::ClearingRefusal::kRoot:
      Report(REPORT_ERROR, IDS_BUILD_WONT_CLEAR, folder);
      break;
    case tsl::ClearingRefusal::kHoldsKept:
      // The project's own folder spelled as the output folder is no root:
      // the author is told what clearing would have destroyed.
      Report(REPORT_ERROR, IDS_BUILD_WONT_CLEAR_HOLDS, folder,
             verdict.kept);
      break;
    case tsl::ClearingRefusal::kNotOutput:
      Report(REPORT_ERROR, IDS_BUILD_WONT_CLEAR_FOREIGN, folder);
      break;
  }
  return true;
}

namespace {

// The new site of a cleared build, and the old one while the two change
// places: hidden folders beside the output, named for it.
constexpr char kNewSiteSuffix[] = ".tessaline-new";
constexpr char kOldSiteSuffix[] = ".tessaline-old";

void ReportFolderFault(const std::string& folder) {
  Report(REPORT_ERROR, IDS_BUILD_CANT_REPLACE_OUTPUT, folder,
         tsl::SystemErrorText(GetLastError()));
}

// A folder of the build's bookkeeping (its names begin with a dot, which
// DeleteDirectory passes over): it holds files only. One not listed to its
// end keeps every file, with the reason kept: what was not seen would keep
// it anyway, and the record of the pages must not go half way.
bool DeleteBookkeeping(const std::string& folder) {
  std::vector<std::string> files;
  const DWORD listing = tsl::ListFolder((folder + "\\*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(folder + "\\" + found.cFileName);
    return true;
  });
  if (listing != ERROR_SUCCESS) {
    SetLastError(listing);
    return false;
  }
  for (const std::string& file : files)
    if (!tsl::DeleteFileAt(file.c_str())) return false;
  return tsl::RemoveFolder(folder.c_str()) != 0;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = tsl::FileAttributesOf(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// An author's folder named like the mark cannot stand beside it: the
// mark the build put into the new site gives way (the site then counts as
// unmarked, which the build said when it could not mark the old one), so
// that the folder is carried over. Whether its place is free now.
bool TakeMarkPlace(const std::string& site, const std::string& name) {
  const std::string mark = site + "\\" + tsl::kBuildOutputMarkName;
  return EqualNoCase(name.c_str(), tsl::kBuildOutputMarkName) && !IsFolder(mark) &&
         tsl::DeleteFileAt(mark.c_str());
}

}  // namespace

// Takes away a folder of the build's own (a replaced old site, or a new
// one that is not to stand) with everything the build put in it: its files
// and folders, and the staging folders its page writes left. A folder whose
// name begins with a dot is no build's output (an author's ".svn", say):
// with a `carryTo` it is moved to its place there (the new site), made as
// needed; without one, or where that place is taken, it stays, and so does
// the folder around it. DeleteDirectory passes over every such folder, so
// the build's own staging folders would keep the folder forever. The mark
// goes last: a removal stopped half way (the build ended by a crash) leaves
// what is left still marked as the build's, so the next build takes it
// away instead of refusing a folder that looks like someone else's. The
// path that stays, with the system's error kept, or empty when the folder
// is gone.
std::string RemoveBuildFolder(const std::string& folder, const std::string& carryTo) {
  // A folder not listed to its end may hold an author's folder that was
  // not carried: none of it goes, and the mark stays with it.
  DWORD listing = ERROR_SUCCESS;
  const std::vector<FolderEntry> entries = FolderEntries(folder, &listing);
  if (listing != ERROR_SUCCESS) {
    SetLastError(listing);
    return folder;
  }
  std::string mark;
  for (const auto& [name, attributes] : entries) {
    const std::string path = folder + "\\" + name;
    const std::string place = carryTo.empty() ? std::string() : carryTo + "\\" + name;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      if (EqualNoCase(name.c_str(), tsl::kBuildOutputMarkName))
        mark = path;
      else if (!tsl::DeleteFileAt(path.c_str()))
        return path;
    } else if (name[0] != '.') {
      // A linked folder goes as a link, never what it points to.
      if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        if (!tsl::RemoveFolder(path.c_str())) return path;
      } else if (std::string left = RemoveBuildFolder(path, place); !left.empty()) {
        return left;
      }
    } else if (EqualNoCase(name.c_str(), tsl::kStagingFolderName)) {
      if (!tsl::RemoveStagingFolder(folder)) return path;
    } else if (EqualNoCase(name.c_str(), tsl::kBuildRecordFolderName)) {
      if (!DeleteBookkeeping(path)) return path;
    } else if (place.empty() || (tsl::PathExists(place) && !TakeMarkPlace(carryTo, name))) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return path;
    } else if ((!IsFolder(carryTo) && !CreatePath(carryTo.c_str())) || !tsl::MoveFileTo(path.c_str(), place.c_str())) {
      return path;
    }
  }
  if (!mark.empty() && !tsl::DeleteFileAt(mark.c_str())) return mark;
  return tsl::RemoveFolder(folder.c_str()) ? std::string() : folder;
}

namespace {

// Takes away a new site that is not to stand. What the carrying took from
// the old site, the author's folders whose names begin with a dot, goes
// back there; the path that stays, or empty.
std::string RemoveUnfinished(const std::string& fresh, const std::string& site) {
  return RemoveBuildFolder(fresh, IsFolder(site) ? site : std::string());
}

void RemoveUnfinishedOrSay(const std::string& fresh, const std::string& site) {
  const std::string left = RemoveUnfinished(fresh, site);
  if (!left.empty()) ReportFolderFault(left);
}

// A cleared build stopped between moving the old site aside and moving
// the new one in: the old site goes back, whole. Stopped after both moves,
// the old site is what is left to delete. False when the output could not
// be mended (reported).
bool MendInterruptedSwap(const std::string& folder) {
  const std::string old = folder + kOldSiteSuffix;
  if (!IsFolder(old)) return true;
  // The build marks the old site before it moves it aside: one without
  // the mark is the author's folder, whatever its name, and stays.
  if (!tsl::CarriesBuildMark(old.c_str())) {
    Report(REPORT_ERROR, IDS_BUILD_WONT_REMOVE_LEFTOVER, old);
    return false;
  }
  if (!IsFolder(folder)) {
    if (tsl::MoveFileTo(old.c_str(), folder.c_str())) return true;
    ReportFolderFault(folder);
    return false;
  }
  const std::string left = RemoveBuildFolder(old, folder);
  if (left.empty()) return true;
  ReportFolderFault(left);
  return false;
}

// What an earlier version's cleared build, stopped while it carried the
// old site's kept entries (the Execute folder, a slave's help) into its
// new one, left there goes back to its place in the output: the output
// lacks each such entry, and only entries the new site lacked were ever
// carried, so what both hold is the new site's own. The build's
// bookkeeping stays behind. The path that could not go back, with the
// system's error kept, or empty.
std::string GiveBackCarried(const std::string& fresh, const std::string& folder) {
  // What was not listed may be carried too: the folder is named, and
  // nothing of it is taken for the build's.
  DWORD listing = ERROR_SUCCESS;
  const std::vector<FolderEntry> entries = FolderEntries(fresh, &listing);
  if (listing != ERROR_SUCCESS) {
    SetLastError(listing);
    return fresh;
  }
  for (const auto& [name, attributes] : entries) {
    if (EqualNoCase(name.c_str(), tsl::kStagingFolderName) || EqualNoCase(name.c_str(), tsl::kBuildRecordFolderName) ||
        EqualNoCase(name.c_str(), tsl::kBuildOutputMarkName))
      continue;
    const std::string from = fresh + "\\" + name;
    const std::string to = folder + "\\" + name;
    const DWORD there = tsl::FileAttributesOf(to.c_str());
    if (there == INVALID_FILE_ATTRIBUTES) {
      if (!tsl::MoveFileTo(from.c_str(), to.c_str())) return from;
    } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
               (there & FILE_ATTRIBUTE_DIRECTORY) && !(there & FILE_ATTRIBUTE_REPARSE_POINT)) {
      if (std::string left = GiveBackCarried(from, to); !left.empty()) return left;
    }
  }
  return {};
}

// A merge of a cleared build stopped before its new site stood (the build
// was ended) leaves beside the output the old forms it kept: every file of
// the output is in its old or its new form, but an old entry moved aside
// for one of the other kind may be missing, and goes back; the rest goes.
// False when the output could not be mended (reported).
bool MendStoppedMerge(const std::string& folder) {
  const std::string aside = folder + kAsideSuffix;
  if (!IsFolder(aside)) return true;
  if (!tsl::CarriesBuildMark(aside.c_str())) {
    Report(REPORT_ERROR, IDS_BUILD_WONT_REMOVE_LEFTOVER, aside);
    return false;
  }
  std::string left = IsFolder(folder) ? GiveBackCarried(aside, folder) : std::string();
  if (left.empty()) left = RemoveBuildFolder(aside, {});
  if (left.empty()) return true;
  ReportFolderFault(left);
  return false;
}

}  // namespace

bool OutputFolderExpanded(const GlobalPropertiesData* settings) {
  const std::string macro = tsl::HeldPathMacro(settings->src);
  if (macro.empty()) return true;
  Report(REPORT_ERROR, IDS_BUILD_OUTPUT_MACRO_HELD, settings->src,
         macro);
  return false;
}

PreparedOutput PrepareOutputFolder(GlobalPropertiesData* settings, const char* projectPath,
                                   const std::vector<std::string>& kept) {
  if (!OutputFolderExpanded(settings)) return {};
  const std::string folder = OutputFolderFor(settings->src, projectPath);
  const bool clearing = (settings->attr & GLOBAL_CLEAR_OUTPUT) != 0;
  const std::string extension(settings->ext, strnlen(settings->ext, sizeof settings->ext));
  // A build that writes over its output never replaces a file no build
  // made: where the output holds any, the build writes beside it, and its
  // site goes in only where it replaces none of them.
  std::set<std::string> foreign = clearing ? std::set<std::string>() : FilesNoBuildMade(folder + '\\', extension);
  const bool beside = clearing || HoldsFilesNoBuildMade(foreign);
  const std::string writeTo = beside ? folder + kNewSiteSuffix : folder;
  if (writeTo.size() + 1 >= sizeof(settings->src) || folder.size() + sizeof kOldSiteSuffix >= sizeof(settings->src)) {
    Report(REPORT_ERROR, IDS_BUILD_CANT_CREATE_OUTPUT, writeTo,
           tsl::SystemErrorText(ERROR_FILENAME_EXCED_RANGE));
    return {};
  }
  // Every page must be named whole there: in a deeper folder the pages'
  // paths would be cut, and the site would link to pages that are not
  // there or write one page over another.
  // (The builds have checked the name and extension before.)
  const std::string home = std::string(settings->name, strnlen(settings->name, sizeof settings->name)) +
                           std::string(settings->ext, strnlen(settings->ext, sizeof settings->ext));
  if (!FolderHoldsPageNames(writeTo + '\\', home, settings->ext)) {
    const std::string shortest = std::to_string(ShortestPageNameChars());
    Report(REPORT_ERROR, IDS_BUILD_OUTPUT_TOO_DEEP, folder,
           home, shortest);
    return {};
  }
  if (!MendInterruptedSwap(folder) || !MendStoppedMerge(folder)) return {};
  // The folder is marked as the build's own only when this build made it
  // or is to clear it; a folder it merely writes into stays the author's.
  bool own = false;
  if (clearing) {
    // Refused outright: a build that went on would replace whatever the
    // folder holds.
    if (ClearingRefused(folder, kept)) return {};
  }
  if (beside) {
    // A new site an earlier build left unfinished is that build's own,
    // known by the mark the build wrote into it first. A folder of that
    // name without it is the author's (hidden or not, whatever it holds):
    // nothing of it is moved, carried or deleted.
    if (IsFolder(writeTo)) {
      if (!tsl::CarriesBuildMark(writeTo.c_str())) {
        // A build stopped between making its folder and marking it leaves
        // it empty. An empty folder holds nothing of anyone's, and removing
        // a folder fails unless it is empty at that moment: one the author
        // filled in between stays, refused.
        const DWORD attributes = tsl::FileAttributesOf(writeTo.c_str());
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !tsl::RemoveFolder(writeTo.c_str())) {
          Report(REPORT_ERROR, IDS_BUILD_WONT_REMOVE_LEFTOVER, writeTo);
          return {};
        }
      } else if (const std::string left = RemoveUnfinished(writeTo, folder); !left.empty()) {
        ReportFolderFault(left);
        return {};
      }
    }
  }
  // The old site is the build's to clear once the new one stands.
  if (clearing && IsFolder(folder)) MarkOrWarn(folder);
  if (tsl::CreateFolder(writeTo.c_str(), nullptr)) {
    own = true;
    // Hidden only while it is built: one left in sight loses nothing.
    if (beside) (void)tsl::SetFileAttributesOf(writeTo.c_str(), FILE_ATTRIBUTE_HIDDEN);
  } else if (const DWORD error = GetLastError(); error != ERROR_ALREADY_EXISTS || !IsFolder(writeTo)) {
    Report(REPORT_ERROR, IDS_BUILD_CANT_CREATE_OUTPUT, writeTo,
           tsl::SystemErrorText(error));
    return {};
  }
  if (own) MarkOrWarn(writeTo);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  PreparedOutput prepared{writeTo + '\\', folder + '\\', clearing, std::move(foreign),
                          (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime};
  // A build writing into its output names each file in the record there
  // before it makes it; one writing into a folder of its own has nothing
  // to name until its site moves in.
  if (!beside)
    NoteBuildWriting(prepared.site, prepared.start);
  else
    tsl::CoverWithoutRecord(prepared.writeTo);
  memcpy(settings->src, prepared.writeTo.c_str(), prepared.writeTo.size() + 1);
  return prepared;
}

namespace {

// Whether the new site would take the place of a file no build made: each
// such file is reported, named with the output folder.
bool ReplacesForeignFiles(const std::string& fresh, const std::string& folder,
                          const std::set<std::string>& foreign, const std::string& relative = {}) {
  bool found = false;
  for (const FolderEntry& entry : FolderEntries(relative.empty() ? fresh : fresh + "\\" + relative)) {
    if (relative.empty() && entry.name[0] == '.') continue;  // the new site's bookkeeping
    if (EqualNoCase(entry.name.c_str(), tsl::kStagingFolderName)) continue;
    const std::string below = relative.empty() ? entry.name : relative + "\\" + entry.name;
    const std::string key = FoldedNoCase(below);
    // The file itself, or what no build made below a folder of its name,
    // or a folder the listing did not reach around it.
    bool inTheWay = foreign.count(key) != 0;
    const auto after = foreign.lower_bound(key + "\\");
    if (after != foreign.end() && after->rfind(key + "\\", 0) == 0) inTheWay = true;
    for (const std::string& unlisted : foreign)
      if (unlisted.empty() || key.rfind(unlisted + "\\", 0) == 0) inTheWay = true;
    if (inTheWay) {
      const std::string path = folder + "\\" + below;
      Report(REPORT_ERROR, IDS_BUILD_FILE_IN_THE_WAY, folder,
             below);
      found = true;
    } else if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) {
      found = ReplacesForeignFiles(fresh, folder, foreign, below) || found;
    }
  }
  return found;
}

}  // namespace

void FinishOutputFolder(GlobalPropertiesData* settings, const PreparedOutput& output, bool completed,
                        const std::function<bool(const std::string& name, bool directory)>& carried) {
  if (output.writeTo.empty()) return;
  memcpy(settings->src, output.site.c_str(), output.site.size() + 1);
  // The build writes no more where it wrote.
  tsl::CloseWritingRecord(output.writeTo);
  if (output.writeTo == output.site) return;
  const std::string fresh = output.writeTo.substr(0, output.writeTo.size() - 1);
  const std::string folder = output.site.substr(0, output.site.size() - 1);
  if (!completed) {
    // The old site stays as it was; the unfinished new one is this
    // build's own.
    RemoveUnfinishedOrSay(fresh, folder);
    return;
  }
  if (!output.clearing) {
    // Written beside an output that holds files no build made: the new
    // site goes in only where it replaces none of them, and takes nothing
    // away (the page sweep that follows removes the earlier build's pages).
    if (!ReplacesForeignFiles(fresh, folder, output.foreign)) {
      NoteBuildWriting(output.site, output.start);
      (void)MergeNewSite(fresh, folder, carried, false);
      tsl::CloseWritingRecord(output.site);
    }
    RemoveUnfinishedOrSay(fresh, folder);
    return;
  }
  if (!IsFolder(folder)) {
    // No site to replace: the new one takes the output's name in one step.
    if (!tsl::MoveFileTo(fresh.c_str(), folder.c_str())) {
      ReportFolderFault(folder);
      RemoveUnfinishedOrSay(fresh, folder);
      return;
    }
    if (!tsl::SetFileAttributesOf(folder.c_str(), FILE_ATTRIBUTE_NORMAL))
      Report(REPORT_WARNING, IDS_BUILD_OUTPUT_STAYS_HIDDEN, folder,
             tsl::SystemErrorText(GetLastError()));
    return;
  }
  // The old site stays where it is and takes the new one in file by file:
  // no moment finds the output folder missing, as one between two folder
  // moves would. What could not be put in place (reported) goes with the
  // rest of the new site's folder.
  NoteBuildWriting(output.site, output.start);
  if (MergeNewSite(fresh, folder, carried, true)) RecordOutputFiles(output.site);
  tsl::CloseWritingRecord(output.site);
  RemoveUnfinishedOrSay(fresh, folder);
}

}  // namespace modbase

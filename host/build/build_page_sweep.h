// A rebuild into an output folder that holds an earlier build: pages are
// replaced where they stand, and only once the new build has put its own
// in place are the pages it no longer writes removed.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace modbase {

// The hidden folder at the top of an output in which a build records the
// pages it wrote (its own bookkeeping: files only).
extern const char kPageRecordFolderName[];

// The pages of an output folder as a build found them before it wrote.
struct PageSweep {
  std::string folder;         // with its trailing backslash
  std::string pageExtension;  // the project's, besides .htm and .html
  // Folded relative path -> the page's last write time at the start.
  std::map<std::string, ULONGLONG> before;
  // When the build started, as a file time.
  ULONGLONG start = 0;
  // Whether the folder was listed to its end: a sweep of a folder that was
  // not takes nothing away and keeps the record as it was.
  bool whole = true;
};

// Notes the pages the folder holds before the build writes. A folder the
// system stops listing midway is reported as an error naming it and the
// reason.
PageSweep BeginPageSweep(const std::string& folder, const std::string& pageExtension);

// After a build: removes the staging folders its pages were written
// through (with what an interrupted build left in them) and, when the
// build completed, the pages the previous build recorded that this one did
// not write again; then records the pages this one wrote. A page counts as
// written when it is new or its time changed since BeginPageSweep; only a
// page whose time is the build's is recorded (a copy keeps its source's
// time, and a copy of the same file later looks unwritten). Never
// touches a name that begins with a dot or a page the record does not
// name. `listed` are the files the build listed as its output (copies keep
// their source's time): written too. Where the folder was not listed to its
// end, now or at BeginPageSweep, nothing is taken away and the record stays
// as it was; a listing that stops short now is reported as an error naming
// the folder and the reason.
void FinishPageSweep(const PageSweep& sweep, bool completed, const std::vector<std::string>& listed);

// The pages (relative paths) an output folder's record names; empty when
// there is none. Names that would leave the folder are not taken.
std::vector<std::string> RecordedOutputPages(const std::string& folder);

}  // namespace modbase

// A rebuild into an output folder that holds an earlier build: pages are
// replaced where they stand, and only once the new build has put its own
// in place are the pages it no longer writes removed.
#pragma once

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace modbase {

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
  // Folded relative paths of the files no build made there
  // (FilesNoBuildMade): never recorded as the build's.
  std::set<std::string> foreign;
};

// The files of an output folder (with its trailing backslash) that no
// build made, as folded relative paths: those its record does not name (of
// an earlier version's record, which named pages only, the pages it does
// not name); without a record, none in a folder a build made (marked) and
// every file in any other. A build that never recorded what it wrote left
// its record of the files it was writing (NoteBuildWriting): the files it
// names are that build's, and every other file no record names is no
// build's, also in a folder a build made. (An earlier version's stopped
// build left only its start: a file written since may be that build's or
// the author's, and is only taken on trust, below.)
// Names beginning with a dot and folders holding their own mark (another
// build's output) are passed over. Where the system stops the
// listing, the folder not listed stands for what it holds.
// A file only taken for a build's (a page without a record in a folder a
// build made, a file written since a stopped build began) is in the answer
// too, behind this prefix, which no path begins with: it is not in the way of a build, but recorded as a build's (and so
// swept once no build writes it) only once a build wrote it.
std::set<std::string> FilesNoBuildMade(const std::string& folder, const std::string& pageExtension);
extern const char kTakenOnTrust[];
// Whether FilesNoBuildMade's answer names a file no build made.
bool HoldsFilesNoBuildMade(const std::set<std::string>& files);

// Opens the record of the files a build begun at `start` (a file time)
// writes into the output folder (with its trailing backslash), kept until
// it records what it wrote: every file made there from now on is named in
// it first (tsl::NoteFileToBeMade), and a build ended before its record
// leaves exactly its own files named (FilesNoBuildMade). What an earlier
// stopped build named stays. One that cannot be kept is reported as a
// warning with the reason.
void NoteBuildWriting(const std::string& folder, ULONGLONG start);

// Records every file of the output folder (with its trailing backslash) as
// a build's: a cleared output holds only builds' files.
void RecordOutputFiles(const std::string& folder);

// Notes the pages the folder holds before the build writes. A folder the
// system stops listing midway is reported as an error naming it and the
// reason.
PageSweep BeginPageSweep(const std::string& folder, const std::string& pageExtension,
                         std::set<std::string> foreign = {});

// After a build: removes the staging folders its pages were written
// through (with what an interrupted build left in them) and, when the
// build completed, the pages the previous build recorded, or a stopped
// build named as it wrote them, that this one did not write again; then records every file the folder holds but the
// foreign ones (PageSweep::foreign), which is how a later build tells the
// builds' files from the author's. A page counts as written when it is new
// or its time changed since BeginPageSweep; `listed` are the files the
// build listed as its output (copies keep their source's time): written
// too. Never touches a name that begins with a dot or a page the record
// does not name. Where the folder was not listed to its end, now or at
// BeginPageSweep, nothing is taken away and the record stays as it was; a
// listing that stops short now is reported as an error naming the folder
// and the reason.
void FinishPageSweep(const PageSweep& sweep, bool completed, const std::vector<std::string>& listed);

// The pages (relative paths) an output folder's record names; empty when
// there is none. Names that would leave the folder are not taken.
// *everyFile (when given) says whether the record names every file its
// build wrote, not only its pages.
std::vector<std::string> RecordedOutputPages(const std::string& folder, bool* everyFile = nullptr);

}  // namespace modbase

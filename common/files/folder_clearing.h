// Whether a build may empty a folder before it writes there: the one home
// of that decision. A build clears only a folder it made itself (marked
// with a file when it made or cleared it), never a root, never the program
// folder, and never a folder that is or holds one that must be kept (the
// project's, a document's, a picture's), however any of them is spelled.
#pragma once

#include <string>
#include <vector>

namespace tsl {

// The file a build leaves at the top of an output folder it made or
// cleared: the sign that what the folder holds is a build's output.
extern const char kBuildOutputMarkName[];

enum class ClearingRefusal {
  kNone,       // the folder may be cleared (or does not exist yet)
  kRoot,       // the root of a drive or of a network share
  kHoldsKept,  // it is, or holds, one of the folders to keep
  kNotOutput,  // it holds what no build made
};

struct ClearingVerdict {
  ClearingRefusal refusal = ClearingRefusal::kNone;
  // kHoldsKept: the folder to keep that clearing would reach, as given.
  std::string kept;
};

// Whether DeleteDirectory may be aimed at `folder`. `kept` are folders that
// must survive; a folder among them that does not exist counts for
// nothing. A folder holds a build's output when it is empty, holds the
// mark, or holds nothing but folders (names beginning with "." aside,
// which clearing leaves) that hold a build's output in turn.
ClearingVerdict MayClearFolder(const char* folder, const std::vector<std::string>& kept);

// Leaves the mark in an existing folder; false, with the system's error
// kept, when it cannot be written. A folder left without it is one a later
// build that clears its output first refuses to clear.
[[nodiscard]] bool MarkBuildOutput(const char* folder);

// Whether the existing folder holds a build's output in the sense above.
bool HoldsOnlyBuildOutput(const char* folder);

// Whether the folder itself holds the mark: the one sign that a folder a
// build keeps beside its output (its new site, the old one it replaces)
// was made by a build. Name and attributes say nothing; an author may
// hide a folder of any name, and Wine shows every dot name hidden.
bool CarriesBuildMark(const char* folder);

}  // namespace tsl

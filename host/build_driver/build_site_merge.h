// The end of a build that clears its output first: its new site, made in a
// folder of its own, takes the place of the old one file by file, each
// file moved over its namesake in one step, so that at every moment each
// page of the old site is there in its old or its new form. Only once the
// whole new site stands does what the old site held and the new one does
// not go.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace modbase {

// An entry of a folder as its listing gave it.
struct FolderEntry {
  std::string name;
  DWORD attributes;
};

// The entries of a folder but "." and "..", read whole before any of them
// moves or goes; none when it cannot be listed. *listing (when given)
// becomes ERROR_SUCCESS when the folder was listed to its end, else the
// reason why not: the entries are then only those listed before.
std::vector<FolderEntry> FolderEntries(const std::string& folder, DWORD* listing = nullptr);

// Which top-level entries of the old site stay as they are (with what they
// hold that the new site lacks): named by the caller, beside every name
// that begins with a dot (the output's mark, an author's ".svn").
using KeptEntries = std::function<bool(const std::string& name, bool directory)>;

// The folder beside the output (its name and this) that holds the old
// forms of the files a new site replaces while it moves in.
extern const char kAsideSuffix[];

// Moves the new site `fresh` into the output `folder` (both without a
// trailing separator), whole or not at all: first every old file or
// folder it replaces goes aside (kAsideSuffix), then each entry of the new
// site moves into its free place, each folder the output lacks in one
// step. A file that cannot be replaced (one marked read-only is not) or
// that cannot go aside or in, or a folder of the new site that cannot be
// listed to its end, is reported as an error naming it and the reason;
// what had moved is put back, so that the output holds its old site whole.
// The new site's own bookkeeping (its names with a dot at the top) comes
// last, the new site's mark never. When everything is in place and
// `sweep` is set, removes what of the output the new site did not bring,
// but never what `kept` names nor a name that begins with a dot; a file
// that cannot go is reported as a warning and stays. What is left of
// `fresh` is for the caller to take away. True when every file of the new
// site stands.
[[nodiscard]] bool MergeNewSite(const std::string& fresh, const std::string& folder, const KeptEntries& kept,
                                bool sweep);

// Takes away a folder of the build's own with everything the build put in
// it (see build_output_folder.cpp); the path that stays, or empty.
std::string RemoveBuildFolder(const std::string& folder, const std::string& carryTo);

}  // namespace modbase

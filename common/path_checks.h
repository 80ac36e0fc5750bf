// Checks on names and folders that come from outside (projects, pages,
// settings) before they become part of a path the suite writes or
// deletes: whether a name stays one plain name, whether an extension is
// only an extension, and how two folders lie to each other on the disk,
// whatever their spelling (drive letters, UNC paths, links, 8.3 names).
#pragma once

#include <string>
#include <string_view>

namespace tsl {

// A file or folder name that names exactly one entry of the folder it is
// put in: not empty, no separators, drive colon, wildcard, quote, angle
// bracket, pipe or control byte, not "." or "..", no trailing dot or
// blank (Windows drops them), and not a device name (CON, NUL, COM1 ...
// with or without an extension).
bool IsSafeFileName(std::string_view name);

// A page or file extension: a dot followed by 1 to 16 ASCII letters or
// digits.
bool IsSafeExtension(std::string_view extension);

// How folder `folder` lies to folder `other`, compared by identity (the
// volume and file index of the folders themselves), so that two spellings
// of one folder are one folder.
enum class FolderRelation {
  kUnrelated,  // neither holds the other, or one of them does not exist
  kSame,       // one folder
  kAbove,      // folder holds other, at any depth
  kBelow,      // other holds folder, at any depth
};
FolderRelation RelateFolders(const char* folder, const char* other);

// Whether the existing folder is the root of a drive or of a network
// share, however it is spelled.
bool IsRootFolder(const char* folder);

// The path by which the system reaches the folder after every link and
// substituted drive is followed (no "\\?\" prefix; "\\server\share\..."
// for network paths); empty when it cannot be opened.
std::string FinalFolderPath(const char* folder);

}  // namespace tsl

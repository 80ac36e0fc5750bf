// How two folders lie to each other on the disk, whatever their spelling
// (drive letters mapped onto folders, UNC paths, links, "\\?\", 8.3
// names): what a program must know before it clears a folder that a
// setting names. The checks on names alone are in path_parts.h.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsl {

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

// Whether two existing folders are one folder (RelateFolders' kSame,
// without looking at their parents).
bool IsSameFolder(const char* folder, const char* other);

// The first of `folders` that deleting `top` with DeleteDirectory would
// reach: `top` itself or a folder anywhere inside it, entered as
// DeleteDirectory enters them (links and folders whose names begin with
// "." are not). Empty when none; no answer when none was reached but a
// folder of the tree could not be listed to its end, so that what it holds
// was not all seen. Unlike RelateFolders this sees through every spelling
// of the folders inside, however the system names their parents.
[[nodiscard]] std::optional<std::string> FolderReachedByDeleting(const char* top,
                                                                 const std::vector<std::string>& folders);

// Whether the file or folder at `path` lies inside `folder` as the disk
// reaches it, every link and substituted drive followed: a name below the
// folder that passes a link (or is one) to somewhere else does not. A path
// that does not stand yet is judged by the nearest folder above it that
// does. False when the folder does not exist or what stands at the path
// cannot be opened to tell.
bool LiesInsideOnDisk(const char* path, const char* folder);

// Folders known by their identity, asked many times whether a file lies in
// one of them (as LiesInsideOnDisk asks of one): each folder is opened
// when the set is made; one that does not exist then is left out.
class FolderSet {
 public:
  explicit FolderSet(const std::vector<std::string>& folders);
  // Whether what stands at `path` lies inside (at any depth) one of the
  // folders, or is one, as the disk reaches it. False when nothing stands
  // at the path.
  bool Holds(const char* path) const;
  bool empty() const { return members_.empty(); }

 private:
  // Each folder's index is read when the set is made; its final path and
  // volume only when a path's folder has the same index.
  struct Member {
    std::string path;
    unsigned long long index = 0;
    mutable std::optional<std::string> final;
    mutable bool volumeAsked = false;
    mutable std::optional<unsigned long> volume;
  };
  std::vector<Member> members_;
  // A set may be asked from several threads (the system's folders are one
  // set for the process): the members' late parts are filled under it.
  mutable std::mutex lock_;
};

// Whether the existing folder is the root of a drive or of a network
// share, however it is spelled.
bool IsRootFolder(const char* folder);

// The path by which the system reaches the folder after every link and
// substituted drive is followed (no "\\?\" prefix; "\\server\share\..."
// for network paths); empty when it cannot be opened.
std::string FinalFolderPath(const char* folder);

}  // namespace tsl

// Links and paths relative to a document, and relative URLs.
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "common/paths/path_parts.h"
#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "common/files/utf8_files.h"

namespace {

// A folder that names its drive or share: what a path resolves to from it
// does not depend on the process's current folder.
bool IsRootedFolder(const std::string& folder) {
  if (folder.size() >= 2 && tsl::IsPathSeparator(folder[0]) && tsl::IsPathSeparator(folder[1]))
    return true;
  return folder.size() >= 2 && folder[1] == ':' &&
         (folder.size() == 2 || tsl::IsPathSeparator(folder[2]));
}

// A build resolves the same links of a document again and again (every
// page's script and style sheet, every picture): paths resolved from a
// rooted folder are kept, and so is that the folder was there, which the
// next new link from it needs not ask the disk again. A path naming a
// drive without a folder ("D:page.htm") goes by that drive's current
// folder and is not kept.
class ResolvedPaths {
 public:
  static ResolvedPaths& Instance() {
    static ResolvedPaths paths;
    return paths;
  }
  static bool Keeps(const std::string& folder, const std::string& path) {
    const bool driveRelative = path.size() >= 2 && path[1] == ':' &&
                               (path.size() == 2 || !tsl::IsPathSeparator(path[2]));
    return IsRootedFolder(folder) && !driveRelative;
  }
  bool Find(const std::string& key, std::string& full) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = paths_.find(key);
    if (found == paths_.end()) return false;
    full = found->second;
    return true;
  }
  bool HasFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    return folders_.count(folder) != 0;
  }
  void Keep(std::string key, const std::string& full, const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Links are outside input: the table does not grow without bound.
    if (paths_.size() >= kMostPaths) {
      paths_.clear();
      folders_.clear();
    }
    paths_.emplace(std::move(key), full);
    folders_.insert(folder);
  }

 private:
  static constexpr size_t kMostPaths = 8192;
  std::mutex mutex_;
  std::unordered_map<std::string, std::string> paths_;
  std::unordered_set<std::string> folders_;
};

bool PlatformFullPath(const std::string& path, std::string& full) {
  full = tsl::FullPath(path.c_str());
  return !full.empty();
}

std::string WithSeparator(std::string folder) {
  if (folder.empty() || !tsl::IsPathSeparator(folder.back())) folder += '\\';
  return folder;
}

// "C:" of "C:\x", "\\server\share" of "\\server\share\x": what a path
// that starts with one separator is taken from.
std::string RootOf(const std::string& full) {
  if (full.size() >= 2 && full[1] == ':') return full.substr(0, 2);
  size_t end = 2;
  for (int part = 0; part < 2 && end < full.size(); ++part) {
    while (end < full.size() && !tsl::IsPathSeparator(full[end])) ++end;
    if (part == 0 && end < full.size()) ++end;
  }
  return full.substr(0, end);
}

// The current folder of another drive than the current one, as the
// platform finds it: the process keeps it in a "=D:" variable, else the
// drive's root.
std::string DriveCurrentFolder(char drive) {
  const char name[] = {'=', drive, ':', '\0'};
  char folder[MAX_PATH * 2];
  const DWORD length = GetEnvironmentVariableA(name, folder, sizeof folder);
  if (length > 0 && length < sizeof folder) return folder;
  return std::string{drive, ':', '\\'};
}

bool ResolveWithFolderCurrent(const std::string& folder, const std::string& path,
                              const std::string& current, std::string& full) {
  if (!tsl::SetCurrentFolder(folder.c_str())) return false;
  const bool resolved = PlatformFullPath(path, full);
  // An answer made in a process left in the wrong folder is not trusted.
  return tsl::SetCurrentFolder(current.c_str()) && resolved;
}

// What the platform makes of path with folder as the process's current
// folder, worked out without making it current: that folder belongs to
// the whole process, and switching it there and back costs two trips to
// the file system. As switching would, a folder that is not there
// resolves nothing (unless the caller has seen it there).
bool ResolveByPlatform(const std::string& folder, const std::string& path, std::string& full,
                       bool folderSeen = false) {
  std::string base;
  // "C:" alone would mean the drive's current folder, not its root.
  if (!PlatformFullPath(folder.size() == 2 && folder[1] == ':' ? folder + '\\' : folder, base) ||
      base.size() < 2)
    return false;
  const DWORD attributes = folderSeen ? FILE_ATTRIBUTE_DIRECTORY : tsl::FileAttributesOf(base.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  std::string joined;
  const bool separatorFirst = tsl::IsPathSeparator(path[0]);
  if (separatorFirst && path.size() >= 2 && tsl::IsPathSeparator(path[1])) {
    joined = path;  // a share or a device
  } else if (separatorFirst) {
    // From the root of the folder's drive or share: the platform's own
    // rule for it (Wine takes a "/" path for a Unix path first) is kept by
    // asking the platform from a folder on that root, the current one or,
    // for the rare link from another drive, the folder made current for
    // the call.
    const std::string current = tsl::CurrentFolder();
    if (current.empty()) return false;
    if (!EqualNoCase(RootOf(current), RootOf(base)))
      return ResolveWithFolderCurrent(base, path, current, full);
    joined = path;
  } else if (path.size() >= 2 && path[1] == ':') {
    const std::string rest = path.substr(2);
    if (!rest.empty() && tsl::IsPathSeparator(rest[0]))
      joined = path;
    else if (base[1] == ':' && (base[0] | 0x20) == (path[0] | 0x20))
      joined = WithSeparator(base) + rest;
    else
      joined = WithSeparator(DriveCurrentFolder(path[0])) + rest;
  } else {
    joined = WithSeparator(base) + path;
  }
  return PlatformFullPath(joined, full);
}

// Resolves a path against a folder by the platform's rules (".", "..",
// root-relative paths, "/" as separator).
bool FullPathFrom(const std::string& folder, const std::string& path, std::string& full) {
  if (path.empty()) return false;
  // A path naming its drive or share needs no folder: it is only tidied,
  // also where the folder, or its own, is not there (a project moved from
  // another machine still names the author's files).
  if (tsl::IsFullPath(path)) return PlatformFullPath(path, full);
  if (folder.empty()) return false;
  if (!ResolvedPaths::Keeps(folder, path)) return ResolveByPlatform(folder, path, full);
  std::string key = folder;
  key.push_back('\0');
  key += path;
  ResolvedPaths& resolved = ResolvedPaths::Instance();
  if (resolved.Find(key, full)) return true;
  if (!ResolveByPlatform(folder, path, full, resolved.HasFolder(folder))) return false;
  resolved.Keep(std::move(key), full, folder);
  return true;
}

bool IsAbsoluteLink(std::string_view link) {
  if (link.size() >= 2 && ((link[0] == '\\' && link[1] == '\\') || (link[0] == '/' && link[1] == '/'))) return true;
  return !link.empty() && link[0] != '.' && link.find(':') != std::string_view::npos;
}

std::string WithSlashes(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

// End of the "/"-ended segment that starts at `at`.
size_t SegmentEnd(const std::string& text, size_t at) {
  size_t slash = text.find('/', at);
  return slash == std::string::npos ? text.size() : slash + 1;
}

// Segments of a "/" folder that name its volume: "E:/", "/" or the four of
// "//server/share/"; 0 for a relative folder.
int RootSegments(const std::string& folder) {
  if (folder.size() >= 2 && folder[0] == '/' && folder[1] == '/') {
    int segments = 0;
    for (size_t at = 0; at < folder.size() && segments < 4; at = SegmentEnd(folder, at)) ++segments;
    return segments;
  }
  if (!folder.empty() && folder[0] == '/') return 1;
  if (folder.size() >= 2 && folder[1] == ':') return 1;
  return 0;
}

}  // namespace

int TSL_API FileUrlToPath(char* link, size_t size) {
  if (!link || size == 0) return 0;
  const std::string_view url(link, tsl::BoundedLength(link, size));
  if (url.size() < 5 || _strnicmp(url.data(), "file:", 5) != 0) return 0;
  std::string_view rest = url.substr(5);
  size_t slashes = 0;
  while (slashes < rest.size() && (rest[slashes] == '/' || rest[slashes] == '\\')) ++slashes;
  rest.remove_prefix(slashes);
  auto isDrive = [](std::string_view text) {
    return text.size() >= 2 && ((text[0] | 0x20) >= 'a' && (text[0] | 0x20) <= 'z') &&
           (text[1] == ':' || text[1] == '|') && (text.size() == 2 || text[2] == '/' || text[2] == '\\');
  };
  std::string path;
  if (slashes == 2) {
    // An authority: a drive, "localhost" or a server.
    const size_t end = rest.find_first_of("/\\");
    const std::string_view host = rest.substr(0, end);
    const std::string_view after = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    if (isDrive(rest))
      path = rest;
    else if (host.size() == 9 && _strnicmp(host.data(), "localhost", 9) == 0)
      path = isDrive(after.substr(after.empty() ? 0 : 1)) ? std::string(after.substr(1)) : std::string(after);
    else
      path = "//" + std::string(rest);
  } else if (slashes == 0) {
    path = rest;
  } else if (isDrive(rest)) {
    path = rest;
  } else {
    path = (slashes >= 4 ? "//" : "/") + std::string(rest);
  }
  if (isDrive(path)) path[1] = ':';
  if (!tsl::StoreIfFits(path, link, size)) return 0;
  return 1;
}

int TSL_API ResolveLinkPath(const char* documentPath, char* link, size_t size) {
  std::string original(link, tsl::BoundedLength(link, size));
  if (original.empty()) return 0;
  if (original.size() >= size) return -1;  // not ended inside its buffer
  std::string decoded = original;
  DecodeUrlSpaces(decoded.data());
  decoded.resize(std::strlen(decoded.c_str()));

  std::string result;
  if (IsAbsoluteLink(decoded)) {
    result = decoded;
  } else {
    std::string folder = tsl::DocumentFolder(documentPath);
    if (!FullPathFrom(folder, decoded, result)) result = folder.empty() ? decoded : folder + "\\" + decoded;
  }
  if (result == original) return 0;
  return tsl::StoreIfFits(result, link, size) ? 1 : -1;
}

int TSL_API MakeAbsolutePath(const char* documentPath, char* path, size_t size) {
  std::string original(path, tsl::BoundedLength(path, size));
  std::string full;
  if (!FullPathFrom(tsl::DocumentFolder(documentPath), original, full)) return 0;
  return tsl::StoreIfFits(full, path, size) ? 1 : 0;
}

namespace tsl {

std::string AbsolutePathFrom(const char* documentPath, std::string_view path) {
  std::string full;
  if (!documentPath || path.empty() || !FullPathFrom(DocumentFolder(documentPath), std::string(path), full))
    return std::string(path);
  return full;
}

}  // namespace tsl

int TSL_API MakeRelativePath(const char* documentPath, char* path, size_t size) {
  if (!path || size == 0 || !path[0]) return 1;
  return MakeRelativeUrl(tsl::DocumentFolder(documentPath).c_str(), path, size);
}

int TSL_API MakeRelativeUrl(const char* folder, char* path, size_t size) {
  std::string target = WithSlashes(std::string_view(path, tsl::BoundedLength(path, size)));
  size_t nameAt = target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1;
  std::string targetFolder = target.substr(0, nameAt);
  std::string from = WithSlashes(folder ? folder : "");
  if (!from.empty() && from.back() != '/') from += '/';

  size_t t = 0, f = 0;
  int matched = 0;
  while (t < targetFolder.size() && f < from.size()) {
    size_t tEnd = SegmentEnd(targetFolder, t), fEnd = SegmentEnd(from, f);
    if (tEnd - t != fEnd - f || _strnicmp(targetFolder.data() + t, from.data() + f, tEnd - t) != 0) break;
    t = tEnd;
    f = fEnd;
    ++matched;
  }

  std::string url;
  if (!from.empty() && matched < RootSegments(targetFolder)) {
    // Another drive or share: "../" can never reach it.
    url = target;
  } else {
    for (; f < from.size(); f = SegmentEnd(from, f)) url += "../";
    if (url.empty()) url = "./";
    url += target.substr(t);
  }
  return tsl::StoreIfFits(url, path, size) ? 1 : 0;
}

int TSL_API GetPathBelowFolder(char* out, size_t outSize, const char* path, const char* folder) {
  if (!out || outSize == 0) return 0;
  std::string_view full(path ? path : ""), base(folder ? folder : "");
  std::string_view rest;
  bool below = base.empty() ||
               (full.size() >= base.size() && _strnicmp(full.data(), base.data(), base.size()) == 0 &&
                (tsl::IsPathSeparator(base.back()) || full.size() == base.size() ||
                 tsl::IsPathSeparator(full[base.size()])));
  if (below) {
    rest = full.substr(base.size());
  } else {
    size_t slash = full.find_last_of("\\/");
    rest = slash == std::string_view::npos ? full : full.substr(slash + 1);
  }
  if (tsl::StoreIfFits(rest, out, outSize)) return 1;
  out[0] = '\0';
  return 0;
}

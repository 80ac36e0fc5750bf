#include "common/files/folder_listing.h"

#include <windows.h>
#include <shlwapi.h>

#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/text/text_compare.h"

namespace tsl {

namespace {

// A build writes into a few folders at a time; older listings are dropped.
constexpr size_t kListingsKept = 8;

struct Listing {
  std::string folder;     // folded, as the path names it
  ULONGLONG changed = 0;  // the folder's time of last change the names are from
  // This module put a name in the folder since: the next new time is its own.
  bool madeSince = false;
  std::unordered_set<std::string> names;  // folded
  // Names other threads of this module are putting in the folder now.
  std::unordered_set<std::string> coming;  // folded
  // The system stopped listing the folder midway: a name not among those
  // listed may stand there all the same.
  bool cut = false;
  ULONGLONG used = 0;
};

std::mutex g_mutex;
std::vector<Listing> g_listings;
ULONGLONG g_uses = 0;

struct Split {
  std::string folder;
  std::string name;
};

Split SplitPath(const char* path) {
  const char* name = PathFindFileNameA(path);
  std::string folder(path, static_cast<size_t>(name - path));
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return {folder, name};
}

bool FolderChanged(const std::string& folder, ULONGLONG* time) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (folder.empty() || !FileAttributeDataOf(folder.c_str(), &data) ||
      !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  *time = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  return true;
}

// Whether the folder was listed to its end; the names are those listed.
bool ListNames(const std::string& folder, std::unordered_set<std::string>* names) {
  names->clear();
  return ListFolder((folder + "\\*").c_str(), [&](const WIN32_FIND_DATAA& found) {
           names->insert(FoldedNoCase(found.cFileName));
           return true;
         }) == ERROR_SUCCESS;
}

Listing* Find(const std::string& folded) {
  for (Listing& listing : g_listings)
    if (listing.folder == folded) return &listing;
  return nullptr;
}

Listing* NewListing(const std::string& folded) {
  if (g_listings.size() < kListingsKept) {
    g_listings.emplace_back();
  } else {
    Listing* oldest = &g_listings.front();
    for (Listing& listing : g_listings)
      if (listing.used < oldest->used) oldest = &listing;
    std::swap(*oldest, g_listings.back());
  }
  Listing& listing = g_listings.back();
  listing = Listing();
  listing.folder = folded;
  return &listing;
}

}  // namespace

bool ListedInFolder(const char* path) { return ListingOfName(path) == FolderHolds::kTheName; }

FolderHolds ListingOfName(const char* path) {
  if (!path) return FolderHolds::kNoFolder;
  const Split split = SplitPath(path);
  ULONGLONG time = 0;
  if (split.name.empty() || !FolderChanged(split.folder, &time)) return FolderHolds::kNoFolder;
  const std::string folded = FoldedNoCase(split.folder);
  const std::lock_guard<std::mutex> lock(g_mutex);
  Listing* listing = Find(folded);
  if (listing && listing->changed != time) {
    if (listing->madeSince || !listing->coming.empty()) {
      listing->changed = time;
      listing->madeSince = false;
    } else {
      listing = nullptr;
    }
  }
  if (!listing) {
    listing = Find(folded);
    if (!listing) listing = NewListing(folded);
    // The time is taken before the names: a change while listing is seen
    // at the next question.
    listing->changed = time;
    listing->madeSince = false;
    listing->cut = !ListNames(split.folder, &listing->names);
  }
  listing->used = ++g_uses;
  if (listing->names.count(FoldedNoCase(split.name))) return FolderHolds::kTheName;
  return listing->cut && PathExists(path) ? FolderHolds::kTheName : FolderHolds::kNotTheName;
}

void NoteMadeInFolder(const char* path) {
  if (!path) return;
  const Split split = SplitPath(path);
  const std::lock_guard<std::mutex> lock(g_mutex);
  Listing* listing = Find(FoldedNoCase(split.folder));
  if (!listing) return;
  const std::string name = FoldedNoCase(split.name);
  listing->coming.erase(name);
  listing->names.insert(name);
  listing->madeSince = true;
}

void NoteComingToFolder(const char* path) {
  if (!path) return;
  const Split split = SplitPath(path);
  const std::lock_guard<std::mutex> lock(g_mutex);
  if (Listing* listing = Find(FoldedNoCase(split.folder))) listing->coming.insert(FoldedNoCase(split.name));
}

void NoteNotMadeInFolder(const char* path) {
  if (!path) return;
  const Split split = SplitPath(path);
  const std::lock_guard<std::mutex> lock(g_mutex);
  if (Listing* listing = Find(FoldedNoCase(split.folder))) listing->coming.erase(FoldedNoCase(split.name));
}

}  // namespace tsl

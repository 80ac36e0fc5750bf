// The system failing in the middle of a folder, as when a share drops
// while it is read: while one of these lives, every listing of this
// program (through tsl::FindNextEntry) stops with the network's error where
// it would have given an entry of the name kUnlistedName (or the name
// given, for a listing whose pattern such as "*.jpg" never gives that), so
// that entry and those the listing would have given after it are not seen.
#pragma once

#include <windows.h>

#include <cwchar>
#include <string>

#include "common/files/utf8_files.h"

namespace tsltest {

constexpr wchar_t kUnlistedName[] = L"unlisted.doc";
constexpr DWORD kListingFault = ERROR_NETNAME_DELETED;

// kUnlistedName as the narrow paths of the tests spell it (it is ASCII).
inline std::string UnlistedName() {
  std::string name;
  for (const wchar_t* letter = kUnlistedName; *letter; ++letter) name += static_cast<char>(*letter);
  return name;
}

class ListingStopsShort {
 public:
  explicit ListingStopsShort(const wchar_t* at = kUnlistedName) : previous_(tsl::SetNextEntryReader(StopShort)) {
    StopAt() = at;
  }
  ~ListingStopsShort() {
    tsl::SetNextEntryReader(previous_);
    StopAt() = kUnlistedName;
  }
  ListingStopsShort(const ListingStopsShort&) = delete;
  ListingStopsShort& operator=(const ListingStopsShort&) = delete;

 private:
  static const wchar_t*& StopAt() {
    static const wchar_t* at = kUnlistedName;
    return at;
  }

  static BOOL WINAPI StopShort(HANDLE search, WIN32_FIND_DATAW* entry) {
    if (!FindNextFileW(search, entry)) return FALSE;
    if (wcscmp(entry->cFileName, StopAt()) != 0) return TRUE;
    SetLastError(kListingFault);
    return FALSE;
  }

  tsl::NextEntryReader previous_;
};

}  // namespace tsltest

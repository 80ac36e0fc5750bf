// The system failing in the middle of a folder, as when a share drops
// while it is read: while one of these lives, every listing of this
// program (through tsl::FindNextEntry) stops with the network's error where
// it would have given an entry of the name kUnlistedName, so that entry and
// those the listing would have given after it are not seen.
#pragma once

#include <windows.h>

#include <cwchar>

#include "common/files/utf8_files.h"

namespace tsltest {

constexpr wchar_t kUnlistedName[] = L"unlisted.doc";
constexpr DWORD kListingFault = ERROR_NETNAME_DELETED;

class ListingStopsShort {
 public:
  ListingStopsShort() : previous_(tsl::SetNextEntryReader(StopShort)) {}
  ~ListingStopsShort() { tsl::SetNextEntryReader(previous_); }
  ListingStopsShort(const ListingStopsShort&) = delete;
  ListingStopsShort& operator=(const ListingStopsShort&) = delete;

 private:
  static BOOL WINAPI StopShort(HANDLE search, WIN32_FIND_DATAW* entry) {
    if (!FindNextFileW(search, entry)) return FALSE;
    if (wcscmp(entry->cFileName, kUnlistedName) != 0) return TRUE;
    SetLastError(kListingFault);
    return FALSE;
  }

  tsl::NextEntryReader previous_;
};

}  // namespace tsltest

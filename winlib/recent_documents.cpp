// The documents Trovix worked on last, kept under the Trovix key as "1"
// (most recent) to "9"; the Trovix tool keeps the same list.
#include <windows.h>

#include <string>
#include <vector>

#include "winlib/recent_documents.h"
#include "common/files/file_checks.h"
#include "common/settings/registry_text.h"
#include "common/win/handles.h"
#include "common/text/text_compare.h"

namespace winlib {

namespace {

// Keeps a most-recent-first list as numbered registry values. Adding reads the whole list into
// memory, rebuilds it with the new document in front, then rewrites all nine slots, so entries
// whose files are gone drop out and the rest close up.
constexpr char kRecentKey[] = "Software\\Hollenbrake\\Tessaline\\Trovix";
constexpr int kMostRecent = 9;

}  // namespace

std::vector<std::string> ReadRecentDocuments() {
  std::vector<std::string> documents;
  for (int i = 1; i <= kMostRecent; ++i) {
    std::string value;
    if (!tsl::ReadRegistryText(HKEY_CURRENT_USER, kRecentKey, std::to_string(i).c_str(), &value)) break;
    if (tsl::IsExistingFile(value)) documents.push_back(value);
  }
  return documents;
}

bool AddToRecentDocuments(const std::string& document) {
  std::vector<std::string> documents = {document};
  // With nine other documents stored, the new one plus the first eight fill the list and the ninth
  // falls off.
  for (const std::string& old : ReadRecentDocuments())
    if (!EqualNoCase(old.c_str(), document.c_str()) && documents.size() < kMostRecent) documents.push_back(old);
  tsl::RegKey key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kRecentKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.out(), nullptr) !=
      ERROR_SUCCESS)
    return false;
  bool stored = true;
  for (int i = 1; i <= kMostRecent; ++i) {
    const std::string name = std::to_string(i);
    if (static_cast<size_t>(i) <= documents.size()) {
      const std::string& path = documents[static_cast<size_t>(i) - 1];
      // The write stands before && so that an earlier failure does not skip the remaining slots.
      stored = tsl::WriteRegistryText(key.get(), name.c_str(), path) == ERROR_SUCCESS && stored;
    } else {
      // Clears slots past the new end, or a shortened list would still show old entries; a value
      // already absent counts as success.
      const LONG removed = RegDeleteValueA(key.get(), name.c_str());
      stored = (removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND) && stored;
    }
  }
  return stored;
}

}  // namespace winlib

#include "common/files/utf8_files.h"

#include <cstring>

#include "common/text/text_encoding.h"

namespace tsl {

namespace {

// The wide entry into the ANSI structure, its names as UTF-8; false when
// neither the long nor the short name fits.
bool StoreEntry(const WIN32_FIND_DATAW& wide, WIN32_FIND_DATAA* entry) {
  entry->dwFileAttributes = wide.dwFileAttributes;
  entry->ftCreationTime = wide.ftCreationTime;
  entry->ftLastAccessTime = wide.ftLastAccessTime;
  entry->ftLastWriteTime = wide.ftLastWriteTime;
  entry->nFileSizeHigh = wide.nFileSizeHigh;
  entry->nFileSizeLow = wide.nFileSizeLow;
  entry->dwReserved0 = wide.dwReserved0;
  entry->dwReserved1 = wide.dwReserved1;
  const std::string name = WideToUtf8(wide.cFileName);
  const std::string shortName = WideToUtf8(wide.cAlternateFileName);
  const std::string& chosen = name.size() < sizeof(entry->cFileName) ? name : shortName;
  if (chosen.empty() || chosen.size() >= sizeof(entry->cFileName)) return false;
  memcpy(entry->cFileName, chosen.c_str(), chosen.size() + 1);
  entry->cAlternateFileName[0] = 0;
  if (shortName.size() < sizeof(entry->cAlternateFileName))
    memcpy(entry->cAlternateFileName, shortName.c_str(), shortName.size() + 1);
  return true;
}

NextEntryReader g_nextEntry = FindNextFileW;

}  // namespace

NextEntryReader SetNextEntryReader(NextEntryReader reader) {
  const NextEntryReader previous = g_nextEntry;
  g_nextEntry = reader ? reader : FindNextFileW;
  return previous;
}

DWORD FileAttributesOf(const char* path) {
  if (!path || !*path) return INVALID_FILE_ATTRIBUTES;
  return GetFileAttributesW(WidePath(path).c_str());
}

BOOL SetFileAttributesOf(const char* path, DWORD attributes) {
  return path && *path && SetFileAttributesW(WidePath(path).c_str(), attributes);
}

HANDLE OpenFileHandle(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                      DWORD disposition, DWORD flags, HANDLE templateFile) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileW(WidePath(path).c_str(), access, share, security, disposition, flags, templateFile);
}

BOOL DeleteFileAt(const char* path) { return path && *path && DeleteFileW(WidePath(path).c_str()); }

bool RemoveFileIfPresent(const char* path) {
  if (DeleteFileAt(path)) return true;
  const DWORD error = GetLastError();
  return path && *path && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND);
}

BOOL MoveFileTo(const char* from, const char* to, DWORD flags) {
  return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), flags);
}

BOOL CreateFolder(const char* path, LPSECURITY_ATTRIBUTES security) {
  return path && *path && CreateDirectoryW(WidePath(path).c_str(), security);
}

BOOL RemoveFolder(const char* path) { return path && *path && RemoveDirectoryW(WidePath(path).c_str()); }

HANDLE FindFirstEntry(const char* pattern, WIN32_FIND_DATAA* entry) {
  WIN32_FIND_DATAW wide;
  HANDLE search = FindFirstFileW(WidePath(pattern).c_str(), &wide);
  if (search == INVALID_HANDLE_VALUE) return search;
  while (!StoreEntry(wide, entry)) {
    if (!g_nextEntry(search, &wide)) {
      const DWORD error = GetLastError();
      FindClose(search);
      SetLastError(error == ERROR_NO_MORE_FILES ? ERROR_FILE_NOT_FOUND : error);
      return INVALID_HANDLE_VALUE;
    }
  }
  return search;
}

BOOL FindNextEntry(HANDLE search, WIN32_FIND_DATAA* entry) {
  WIN32_FIND_DATAW wide;
  while (g_nextEntry(search, &wide)) {
    if (StoreEntry(wide, entry)) return TRUE;
  }
  return FALSE;
}

BOOL FileAttributeDataOf(const char* path, WIN32_FILE_ATTRIBUTE_DATA* data) {
  return path && *path && GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, data);
}

FILE* OpenStdioFile(const char* path, const char* mode) {
  if (!path || !*path || !mode) return nullptr;
  return _wfopen(WidePath(path).c_str(), Utf8ToWide(mode).c_str());
}

std::string FullPath(const char* path) {
  if (!path || !*path) return {};
  wchar_t full[MAX_PATH * 2];
  const DWORD length = GetFullPathNameW(WidePath(path).c_str(), MAX_PATH * 2, full, nullptr);
  if (length == 0 || length >= MAX_PATH * 2) return {};
  return WideToUtf8(std::wstring_view(full, length));
}

std::string CurrentFolder() {
  wchar_t folder[MAX_PATH * 2];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH * 2, folder);
  if (length == 0 || length >= MAX_PATH * 2) return {};
  return WideToUtf8(std::wstring_view(folder, length));
}

BOOL SetCurrentFolder(const char* path) {
  return path && *path && SetCurrentDirectoryW(WidePath(path).c_str());
}

std::string FullLongPath(const char* path) {
  if (!path || !*path) return {};
  const std::wstring wide = WidePath(path);
  wchar_t full[MAX_PATH];
  const DWORD length = GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) return {};
  wchar_t longer[MAX_PATH];
  const DWORD longLength = GetLongPathNameW(full, longer, MAX_PATH);
  return WideToUtf8(longLength > 0 && longLength < MAX_PATH ? longer : full);
}

}  // namespace tsl

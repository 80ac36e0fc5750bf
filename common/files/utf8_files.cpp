/*
 * Lets callers work with narrow paths while the system sees wide ones: a path goes through
 * WidePath into the wide Windows call, and names that come back are turned into UTF-8. Most
 * wrappers refuse a null or empty path before any system call, and only some of them set an error
 * then. A listing starts with FindFirstEntry and goes on with FindNextEntry; both fill the entry
 * through StoreEntry and step through the one shared reader g_nextEntry.
 */
#include "common/files/utf8_files.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/text/text_encoding.h"
#include "common/win/handles.h"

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
  // The narrow field holds 259 bytes and a zero. A name of 100 characters at three bytes each
  // needs 300, so the entry then goes by its short name, which opens the same file.
  const std::string& chosen = name.size() < sizeof(entry->cFileName) ? name : shortName;
  // A volume may keep no short names, so the fallback can be empty.
  if (chosen.empty() || chosen.size() >= sizeof(entry->cFileName)) return false;
  memcpy(entry->cFileName, chosen.c_str(), chosen.size() + 1);
  entry->cAlternateFileName[0] = 0;
  if (shortName.size() < sizeof(entry->cAlternateFileName))
    memcpy(entry->cAlternateFileName, shortName.c_str(), shortName.size() + 1);
  return true;
}

// Every listing steps through this pointer and nothing locks it, so swap it only while no listing
// runs.
NextEntryReader g_nextEntry = FindNextFileW;

}  // namespace

// Null puts FindNextFileW back. The reader returned is the one to hand in again to undo the
// change.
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
  // Callers read the system's error after a failed open, so one is set here, where no system call
  // would set it.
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
  // The path is tested again because DeleteFileAt refuses an empty one without setting an error: a
  // "not found" left by an earlier call would otherwise pass for success.
  return path && *path && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND);
}

BOOL MoveFileTo(const char* from, const char* to, DWORD flags) {
  return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), flags);
}

namespace {

// The NT form of a path (a drive path behind "\??\", a share's behind
// "\??\UNC"), which a rename through a handle takes; empty when it cannot
// be made whole.
std::wstring NtPathOf(const char* path) {
  const std::wstring wide = WidePath(path);
  wchar_t full[MAX_PATH + 8];
  const DWORD length = GetFullPathNameW(wide.c_str(), MAX_PATH + 8, full, nullptr);
  // When the buffer is too small the call returns the size it needs, so a length at or past the
  // buffer's means that nothing usable was written.
  if (length == 0 || length >= MAX_PATH + 8) return {};
  const std::wstring given(full, length);
  if (given.rfind(L"\\\\?\\", 0) == 0) return L"\\??\\" + given.substr(4);
  if (given.rfind(L"\\\\", 0) == 0) return L"\\??\\UNC\\" + given.substr(2);
  return L"\\??\\" + given;
}

}  // namespace

// Renames the file while it stays open. The handle must have been opened with DELETE access, or
// the system refuses the rename.
bool NameOpenFile(HANDLE file, const char* path) {
  const std::wstring target = path && *path ? NtPathOf(path) : std::wstring();
  if (target.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  const size_t bytes = target.size() * sizeof(wchar_t);
  // The structure already has room for one character, which takes the ending zero: a target of 10
  // characters adds 20 bytes here, and 22 are copied below.
  std::vector<unsigned char> block(sizeof(FILE_RENAME_INFO) + bytes);
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(block.data());
  rename->ReplaceIfExists = FALSE;  // a file that took the name since is not overwritten
  rename->RootDirectory = nullptr;
  // Counted in bytes and without the ending zero.
  rename->FileNameLength = static_cast<DWORD>(bytes);
  memcpy(rename->FileName, target.c_str(), bytes + sizeof(wchar_t));
  return SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(block.size())) != 0;
}

BOOL CreateFolder(const char* path, LPSECURITY_ATTRIBUTES security) {
  return path && *path && CreateDirectoryW(WidePath(path).c_str(), security);
}

BOOL RemoveFolder(const char* path) { return path && *path && RemoveDirectoryW(WidePath(path).c_str()); }

HANDLE FindFirstEntry(const char* pattern, WIN32_FIND_DATAA* entry) {
  WIN32_FIND_DATAW wide;
  tsl::FindHandle search(FindFirstFileW(WidePath(pattern).c_str(), &wide));
  if (!search) return INVALID_HANDLE_VALUE;
  // An entry whose names do not fit is passed over, so the first one returned may not be the first
  // the system found.
  while (!StoreEntry(wide, entry)) {
    if (!g_nextEntry(search.get(), &wide)) {
      // Taken before the search is closed, since closing may change the error.
      const DWORD error = GetLastError();
      search.reset();
      // Entries were found but none could be stored: the caller gets the same answer as for a
      // pattern that matches nothing.
      SetLastError(error == ERROR_NO_MORE_FILES ? ERROR_FILE_NOT_FOUND : error);
      return INVALID_HANDLE_VALUE;
    }
  }
  // The caller goes on with the search and closes it.
  return search.release();
}

BOOL FindNextEntry(HANDLE search, WIN32_FIND_DATAA* entry) {
  WIN32_FIND_DATAW wide;
  while (g_nextEntry(search, &wide)) {
    if (StoreEntry(wide, entry)) return TRUE;
  }
  // The reader's error stays for the caller, who tells the end of the listing
  // (ERROR_NO_MORE_FILES) from a listing that broke off.
  return FALSE;
}

BOOL FileAttributeDataOf(const char* path, WIN32_FILE_ATTRIBUTE_DATA* data) {
  return path && *path && GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, data);
}

FILE* OpenStdioFile(const char* path, const char* mode) {
  if (!path || !*path || !mode) return nullptr;
  return _wfopen(WidePath(path).c_str(), Utf8ToWide(mode).c_str());
}

// Works on the text and the current folder, so the file need not exist. Empty when the result does
// not fit the buffer.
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
  // The long form can be had only for a path that exists; for others the full path is returned
  // with any short names still in it.
  return WideToUtf8(longLength > 0 && longLength < MAX_PATH ? longer : full);
}

namespace {

// The wide text in the ANSI code page; false when a character has no byte
// there (or no best fit stands in for one).
bool InAnsiCodePage(const std::wstring& wide, std::string* ansi) {
  ansi->clear();
  if (wide.empty()) return false;
  BOOL lossy = FALSE;
  // This call only measures; the second one fills the text. WC_NO_BEST_FIT_CHARS keeps the system
  // from putting in a similar character, which would make the path name another file.
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, &lossy);
  if (length <= 0 || lossy) return false;
  ansi->assign(static_cast<size_t>(length), '\0');
  return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), static_cast<int>(wide.size()),
                             ansi->data(), length, nullptr, &lossy) == length &&
         !lossy;
}

}  // namespace

std::string AnsiPathOf(const char* path) {
  if (!path || !*path) return {};
  const std::wstring wide = WidePath(path);
  std::string ansi;
  if (InAnsiCodePage(wide, &ansi)) return ansi;
  // The short form often holds only characters the code page has, but it exists only for a file
  // that is there. If it does not convert either, the answer is empty.
  wchar_t shortPath[MAX_PATH];
  const DWORD length = GetShortPathNameW(wide.c_str(), shortPath, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return InAnsiCodePage(std::wstring(shortPath, length), &ansi) ? ansi : std::string();
}

HMODULE LoadLibraryAt(const char* path, DWORD flags) {
  if (!path || !*path) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return LoadLibraryExW(WidePath(path).c_str(), nullptr, flags);
}

std::string TemporaryFolder() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  // The buffer holds MAX_PATH characters and the zero, so a length of exactly MAX_PATH still fits.
  if (length == 0 || length > MAX_PATH) return {};
  return WideToUtf8(std::wstring_view(folder, length));
}

std::string NewTemporaryFile(const char* folder, const char* prefix) {
  wchar_t path[MAX_PATH];
  // With 0 as the number the system picks a free name and creates an empty file there, which is
  // the caller's to remove.
  if (!GetTempFileNameW(WidePath(folder).c_str(), WidePath(prefix).c_str(), 0, path)) return {};
  return WideToUtf8(path);
}

DWORD ReadProfileText(const char* section, const char* key, const char* fallback, char* out, DWORD size,
                      const char* file) {
  if (!out || size == 0) return 0;
  // As many wide units as `out` has bytes are enough, since no unit turns into less than one byte
  // of UTF-8.
  std::wstring wide(size, L'\0');
  const DWORD length = GetPrivateProfileStringW(section ? Utf8ToWide(section).c_str() : nullptr,
                                                key ? Utf8ToWide(key).c_str() : nullptr,
                                                Utf8ToWide(fallback ? fallback : "").c_str(), wide.data(), size,
                                                WidePath(file).c_str());
  // Each key of a list converted on its own, so that a list cut by the
  // buffer keeps whole keys and the zero after each.
  std::string text;
  for (size_t at = 0; at < length;) {
    // The keys "ab" and "cde" come as "ab", zero, "cde", zero with length 7: the first pass takes
    // 0 to 2, the second 3 to 6, and then `at` is 7 and the loop ends. The limit to `length` holds
    // where no further zero is found.
    const size_t end = std::min<size_t>(wide.find(L'\0', at), length);
    text += WideToUtf8(std::wstring_view(wide.data() + at, end - at));
    if (!key) text += '\0';
    at = end + 1;
  }
  // One byte is held back for the ending zero. A list that was not cut so ends in two zeros, its
  // last key's and this one.
  const size_t kept = std::min<size_t>(Utf8PrefixLength(text, size - 1), text.size());
  memcpy(out, text.data(), kept);
  out[kept] = 0;
  return static_cast<DWORD>(kept);
}

namespace {

// A text for a wide call: null stays null, so that the call's own default
// (no command line, the caller's folder) holds.
struct WideArgument {
  explicit WideArgument(const char* text) : given(text != nullptr), wide(WidePath(text)) {}
  // Points into this object's own string, so the object must live until the call it is passed to
  // returns.
  wchar_t* get() { return given ? wide.data() : nullptr; }
  // Keeps an empty text apart from null, which `wide` alone could not.
  bool given;
  std::wstring wide;
};

}  // namespace

// The child inherits no handles and gets the caller's environment. After a success the caller has
// to close both handles in `process`.
BOOL StartProcessAt(const char* program, const char* commandLine, DWORD creationFlags, const char* folder,
                    const STARTUPINFOA& startup, const char* title, PROCESS_INFORMATION* process) {
  WideArgument wideProgram(program), wideLine(commandLine), wideFolder(folder), wideTitle(title);
  STARTUPINFOW wide{};
  wide.cb = sizeof(wide);
  // The title comes from the `title` argument; startup.lpTitle is not read.
  wide.lpTitle = wideTitle.get();
  wide.dwX = startup.dwX;
  wide.dwY = startup.dwY;
  wide.dwXSize = startup.dwXSize;
  wide.dwYSize = startup.dwYSize;
  wide.dwXCountChars = startup.dwXCountChars;
  wide.dwYCountChars = startup.dwYCountChars;
  wide.dwFillAttribute = startup.dwFillAttribute;
  wide.dwFlags = startup.dwFlags;
  wide.wShowWindow = startup.wShowWindow;
  // CreateProcessW may write into the command line, which the wide copy
  // allows.
  return CreateProcessW(wideProgram.get(), wideLine.get(), nullptr, nullptr, FALSE, creationFlags, nullptr,
                        wideFolder.get(), &wide, process);
}

// As with ShellExecuteW, a value above 32 means success, and a null verb asks for the file type's
// default action.
HINSTANCE ShellExecuteAt(HWND owner, const char* verb, const char* file, const char* parameters,
                         const char* folder, int show) {
  WideArgument wideVerb(verb), wideFile(file), wideParameters(parameters), wideFolder(folder);
  return ShellExecuteW(owner, wideVerb.get(), wideFile.get(), wideParameters.get(), wideFolder.get(), show);
}

}  // namespace tsl

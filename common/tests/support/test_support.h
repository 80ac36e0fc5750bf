// Helpers for the suite's tests; they run under Wine, so paths are Windows
// paths.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include <string_view>

namespace tsltest {

// A fresh folder under %TEMP%, removed with everything in it at the end of
// the scope. path() has no trailing backslash.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // path() + "\\" + name
  std::string file(std::string_view name) const;

 private:
  std::string path_;
};

// Removes the folder with everything in it, whatever script its names
// are in (links are removed, not followed).
void RemoveTree(const std::string& dir);
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, std::string_view data);
// Writes data over the file at path and gives it back the time of its last
// write, as a copy keeps the time of its source: another file that only
// its bytes tell from the one there before.
bool WriteFileBytesKeepingTime(const std::string& path, std::string_view data);
bool FileExists(const std::string& path);
// The names of the files and folders in a folder, sorted.
std::vector<std::string> ListFolder(const std::string& folder);

// The user's "Personal" shell folder as the registry names it, or "c:"
// without one: where output goes for a project that names no folder.
std::string PersonalFolderOrDriveC();

// Folder for files a person looks at after the run (screenshots): the
// build folder's artifacts/, or the current folder when unknown.
std::string ArtifactPath(std::string_view name);

// What the screen shows over the window's rectangle (any process's
// window, and whatever covers it), as 0xRRGGBB values row by row from the
// top; empty when the window has no area.
struct ScreenPixels {
  int width = 0, height = 0;
  std::vector<DWORD> rgb;
};
ScreenPixels ReadScreenOver(HWND window);
// What the window shows of itself, frame and caption included, read from
// its own surface: a window that lies over it counts for nothing.
ScreenPixels ReadOwnPixels(HWND window);

// Saves the window's current pixels as a 24-bit BMP in the artifacts
// folder; returns the full path, empty on failure.
std::string SaveWindowScreenshot(HWND window, std::string_view name);

// Redirects HKEY_CURRENT_USER of this process to a fresh, empty key for the
// scope and removes that key at the end, so a test can write Options values
// without touching those of other tests sharing the Wine prefix (they may
// run at the same time). active() is false when the redirection failed.
class PrivateUserRegistry {
 public:
  PrivateUserRegistry();
  ~PrivateUserRegistry();
  PrivateUserRegistry(const PrivateUserRegistry&) = delete;
  PrivateUserRegistry& operator=(const PrivateUserRegistry&) = delete;
  bool active() const { return active_; }

 private:
  std::string path_;
  bool active_ = false;
};

// Handles every waiting message of this thread.
void PumpPendingMessages();

// Types Ctrl + the key (a letter or digit) into whatever window has the
// keyboard focus, as the keyboard does.
void TypeControlKey(char key);

// Polls `done` every 100 ms until it holds or the timeout passes; whether
// it held.
template <typename Done>
bool WaitUntil(Done done, DWORD timeoutMs = 20000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(100);
  }
  return true;
}

}  // namespace tsltest

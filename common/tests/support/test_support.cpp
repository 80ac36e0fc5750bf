/*
 * Gives tests their scratch folders, file access, screen pictures and keyboard input. File helpers
 * take UTF-8 names and turn them into wide paths before calling the system. Both pixel readers end
 * in one copy into a 32-bit top-down bitmap, whose values go back as 0xRRGGBB. The screenshot
 * takes the screen's pixels, writes them as a bottom-up 24-bit BMP into the artifacts folder and
 * then reviews the window's controls, so saving a picture can fail the running test.
 */
#include "common/tests/support/test_support.h"

#include <gtest/gtest.h>

#include "common/tests/support/screen_review.h"

#include "common/text/text_encoding.h"
#include "common/win/handles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tsltest {
namespace {

// Wide names throughout: a build names pages in any script, and a folder
// the ANSI calls cannot empty would outlive the test.
void RemoveWideTree(const std::wstring& dir) {
  WIN32_FIND_DATAW fd;
  // Closed before the folder itself goes.
  if (const tsl::FindHandle find(FindFirstFileW((dir + L"\\*").c_str(), &fd)); find) {
    do {
      const std::wstring name = fd.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring full = dir + L"\\" + name;
      // Windows refuses to delete a read-only file or folder, so the mark goes first. fd still
      // holds the attributes from before, which the choice below needs.
      SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
      // A folder that is a link goes by RemoveDirectoryW, which drops the link and leaves the
      // contents of its target alone.
      if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        RemoveWideTree(full);
      else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveDirectoryW(full.c_str());
      else
        DeleteFileW(full.c_str());
    } while (FindNextFileW(find.get(), &fd));
  }
  RemoveDirectoryW(dir.c_str());
}

}  // namespace

void RemoveTree(const std::string& dir) {
  if (!dir.empty()) RemoveWideTree(tsl::WidePath(dir.c_str()));
}

// Names as UTF-8, as the suite names files.
std::vector<std::string> ListFolder(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW fd;
  const tsl::FindHandle find(FindFirstFileW((tsl::WidePath(folder.c_str()) + L"\\*").c_str(), &fd));
  // A folder that cannot be searched gives the same empty list as one with nothing in it.
  if (!find) return names;
  do {
    const std::string name = tsl::WideToUtf8(fd.cFileName);
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(find.get(), &fd));
  // The order of a search depends on the file system. Sorting by bytes makes it fixed: "B.txt"
  // comes before "a.txt".
  std::sort(names.begin(), names.end());
  return names;
}

TempDir::TempDir() {
  char base[MAX_PATH];
  DWORD n = GetTempPathA(sizeof base, base);
  std::string root(base, n);
  // The system's answer ends in a backslash and the name below brings its own: "C:\Temp\" becomes
  // "C:\Temp".
  if (!root.empty() && root.back() == '\\') root.pop_back();
  static unsigned counter = 0;
  for (;;) {
    char name[64];
    // The process id keeps programs that run at the same time apart, the counter keeps the folders
    // of one process apart.
    std::snprintf(name, sizeof name, "\\tsl%lu_%u_%lu", GetCurrentProcessId(), ++counter,
                  GetTickCount() & 0xFFFF);
    path_ = root + name;
    // Fails when the name exists already, so the folder is new and empty; the next round tries a
    // higher counter.
    if (CreateDirectoryA(path_.c_str(), nullptr)) break;
  }
}

TempDir::~TempDir() { RemoveTree(path_); }

std::string TempDir::file(std::string_view name) const { return path_ + "\\" + std::string(name); }

std::string ReadFileBytes(const std::string& path) {
  std::string out;
  // Binary mode, so that line ends and a Ctrl+Z byte arrive as they are. A file that cannot be
  // opened reads as empty.
  FILE* f = _wfopen(tsl::WidePath(path.c_str()).c_str(), L"rb");
  if (!f) return out;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return out;
}

bool WriteFileBytes(const std::string& path, std::string_view data) {
  FILE* f = _wfopen(tsl::WidePath(path.c_str()).c_str(), L"wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // Closing writes out what is still buffered and can fail by itself, so its result counts. It
  // stands first so that the file is closed after a short write too.
  return std::fclose(f) == 0 && ok;
}

bool WriteFileBytesKeepingTime(const std::string& path, std::string_view data) {
  const std::wstring wide = tsl::WidePath(path.c_str());
  WIN32_FILE_ATTRIBUTE_DATA before = {};
  // The time is read before the write, which changes it.
  if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &before) || !WriteFileBytes(path, data)) return false;
  // The right to write attributes is enough for SetFileTime.
  tsl::FileHandle file(CreateFileW(wide.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return false;
  // The null arguments leave the times of creation and last access as they are.
  const bool set = SetFileTime(file.get(), nullptr, nullptr, &before.ftLastWriteTime) != 0;
  return file.close() && set;
}

// Test paths are UTF-8, as the suite's file names are.
bool FileExists(const std::string& path) {
  return GetFileAttributesW(tsl::WidePath(path.c_str()).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string PersonalFolderOrDriveC() {
  char folder[MAX_PATH] = "";
  DWORD size = sizeof folder;
  tsl::RegKey key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER,
                    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 0,
                    KEY_READ, key.out()) == ERROR_SUCCESS) {
    // A failed query, as for a value longer than the buffer, may leave bytes there; emptying it
    // brings the fallback "c:".
    if (RegQueryValueExA(key.get(), "Personal", nullptr, nullptr, reinterpret_cast<BYTE*>(folder),
                         &size) != ERROR_SUCCESS)
      folder[0] = 0;
  }
  return folder[0] ? folder : "c:";
}

std::string ArtifactPath(std::string_view name) {
  std::string dir;
  if (const char* env = std::getenv("TSL_ARTIFACTS")) {
    dir = env;
    // A Unix path from the build scripts reaches Wine through drive Z:.
    if (!dir.empty() && dir[0] == '/') dir = "Z:" + dir;
    // With the step above, "/tmp/out" becomes "Z:/tmp/out" and then "Z:\tmp\out".
    for (char& c : dir)
      if (c == '/') c = '\\';
    // The result is ignored because the folder usually exists from an earlier call. One level is
    // made, so the parent must exist.
    CreateDirectoryA(dir.c_str(), nullptr);
  } else {
    dir = ".";
  }
  return dir + "\\" + std::string(name);
}

namespace {

// The pixels of a w x h rectangle of `source` from (left, top).
ScreenPixels CopyPixels(HDC source, int left, int top, int w, int h) {
  ScreenPixels out;
  if (!source || w <= 0 || h <= 0) return out;
  const tsl::MemoryDc memory(CreateCompatibleDC(source));
  const HDC mem = memory.get();
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  // A negative height puts the top row first in memory, the order ScreenPixels promises; a
  // positive one would turn the picture upside down.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  // At four bytes a pixel the rows need no padding, so the bits can be read below as one run of w
  // * h values.
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const tsl::BitmapHandle dib(CreateDIBSection(source, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (dib && bits) {
    {
      const tsl::SelectedObject selected(mem, dib.get());
      BitBlt(mem, 0, 0, w, h, source, left, top, SRCCOPY);
      // GDI may hold drawing calls back in a batch; the copy must be done before the memory is
      // read directly.
      GdiFlush();
    }
    const auto* pixels = static_cast<const DWORD*>(bits);
    out.width = w;
    out.height = h;
    out.rgb.reserve(static_cast<size_t>(w) * h);
    // The bytes lie as blue, green, red and one unused, which a DWORD reads as 0x00RRGGBB; the
    // mask clears the unused byte.
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) out.rgb.push_back(pixels[i] & 0xFFFFFF);
  }
  return out;
}

}  // namespace

ScreenPixels ReadScreenOver(HWND window) {
  RECT r;
  if (!GetWindowRect(window, &r)) return {};
  // Copy from the screen: Wine's PrintWindow does not draw every control.
  const tsl::WindowDc screen(nullptr);
  return CopyPixels(screen.get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
}

ScreenPixels ReadOwnPixels(HWND window) {
  RECT r;
  if (!GetWindowRect(window, &r)) return {};
  const tsl::WindowDc whole(window, tsl::WindowDc::Area::Whole);
  // This surface starts at the window's own corner, hence 0, 0 where the screen copy needs r.left
  // and r.top.
  return CopyPixels(whole.get(), 0, 0, r.right - r.left, r.bottom - r.top);
}

std::string SaveWindowScreenshot(HWND window, std::string_view name) {
  const ScreenPixels shot = ReadScreenOver(window);
  if (shot.rgb.empty()) return {};
  const int w = shot.width, h = shot.height;
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = w;
  header.biHeight = h;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  // BMP rows fill whole groups of four bytes: a width of 5 gives 15 bytes, and (15 + 3) & ~3 = 16.
  const DWORD stride = ((w * 3 + 3) & ~3u);
  const DWORD size = stride * h;
  BITMAPFILEHEADER fh = {};
  fh.bfType = 0x4D42;
  // The pixels follow both headers directly: 14 + 40 = 54 bytes.
  fh.bfOffBits = sizeof fh + sizeof header;
  fh.bfSize = fh.bfOffBits + size;
  std::string data(reinterpret_cast<const char*>(&fh), sizeof fh);
  data.append(reinterpret_cast<const char*>(&header), sizeof header);
  // Rows bottom up, blue green red.
  std::string rows(size, '\0');
  for (int y = 0; y < h; ++y) {
    // With h = 3 and a stride of 16 the top row, y = 0, goes to offset 32. The padding at a row's
    // end stays zero from the fill above.
    char* row = rows.data() + static_cast<size_t>(h - 1 - y) * stride;
    for (int x = 0; x < w; ++x) {
      const DWORD pixel = shot.rgb[static_cast<size_t>(y) * w + x];
      row[x * 3] = static_cast<char>(pixel & 0xFF);
      row[x * 3 + 1] = static_cast<char>((pixel >> 8) & 0xFF);
      row[x * 3 + 2] = static_cast<char>((pixel >> 16) & 0xFF);
    }
  }
  data += rows;
  const std::string path = ArtifactPath(name);
  if (!WriteFileBytes(path, data)) return {};
  // What the screenshot shows is read as a user reads it: text cut at a
  // control's edge, or a control shown that its page's template hides,
  // fails the test that saved it.
  for (const std::string& fault : ReviewShownControls(window))
    ADD_FAILURE() << "screenshot " << name << ": " << fault;
  // ADD_FAILURE does not end the test, so the path comes back even when faults were reported.
  return path;
}

void PumpPendingMessages() {
  MSG msg;
  // Does not wait for messages, but handles those that the handlers post meanwhile.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void TypeControlKey(char key) {
  INPUT inputs[4]{};
  for (INPUT& input : inputs) input.type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = VK_CONTROL;
  // The virtual key codes of letters and digits are their ASCII codes, capitals for letters. Pass
  // 'A', not 'a': 0x61 is the code of a number pad key.
  inputs[1].ki.wVk = static_cast<WORD>(key);
  inputs[2].ki.wVk = static_cast<WORD>(key);
  inputs[2].ki.dwFlags = KEYEVENTF_KEYUP;
  inputs[3].ki.wVk = VK_CONTROL;
  inputs[3].ki.dwFlags = KEYEVENTF_KEYUP;
  for (INPUT& input : inputs) input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(input.ki.wVk, MAPVK_VK_TO_VSC));
  // One call for the four events, pressed and released in nested order, so that no other input
  // falls between them.
  SendInput(4, inputs, sizeof(INPUT));
}

}  // namespace tsltest

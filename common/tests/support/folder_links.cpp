#include "common/tests/support/folder_links.h"

#include <windows.h>

#include <cstdlib>

namespace tsltest {
namespace {

using UnixNameProc = char*(CDECL*)(const WCHAR*);
using DosNameProc = WCHAR*(CDECL*)(const char*);

bool UnderWine() {
  return GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name") != nullptr;
}

std::string UnixName(const std::string& path) {
  auto proc = reinterpret_cast<UnixNameProc>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name"));
  if (!proc) return {};
  wchar_t wide[MAX_PATH];
  if (!MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH)) return {};
  char* name = proc(wide);
  if (!name) return {};
  std::string result(name);
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

// Runs a host program (/bin/ln, /bin/rm) and waits until `done` holds,
// for at most five seconds: Wine does not tell when the host side ended.
template <typename Done>
bool RunHostProgram(const char* program, const std::string& arguments, Done done) {
  auto proc = reinterpret_cast<DosNameProc>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name"));
  if (!proc) return false;
  WCHAR* dos = proc(program);
  if (!dos) return false;
  std::wstring command = L"\"" + std::wstring(dos) + L"\" ";
  HeapFree(GetProcessHeap(), 0, dos);
  wchar_t wideArguments[2 * MAX_PATH + 16];
  if (!MultiByteToWideChar(CP_UTF8, 0, arguments.c_str(), -1, wideArguments, 2 * MAX_PATH + 16))
    return false;
  command += wideArguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return false;
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  for (int i = 0; i < 100 && !done(); ++i) Sleep(50);
  return done();
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

MappedDrive::MappedDrive(const std::string& folder) {
  const DWORD used = GetLogicalDrives();
  char letter = 0;
  for (char c = 'Q'; c <= 'Y' && !letter; ++c)
    if (!(used & (1u << (c - 'A')))) letter = c;
  if (!letter) return;
  const std::string drive = std::string(1, letter) + ":";
  if (!UnderWine()) {
    if (DefineDosDeviceA(0, drive.c_str(), folder.c_str())) drive_ = drive;
    return;
  }
  const char* prefix = std::getenv("WINEPREFIX");
  const std::string target = UnixName(folder);
  if (!prefix || target.empty()) return;
  std::string link = std::string(prefix) + "/dosdevices/" + static_cast<char>(letter + 32) + ":";
  if (RunHostProgram("/bin/ln", "-s " + Quoted(target) + " " + Quoted(link),
                     [&] { return IsFolder(drive + "\\"); })) {
    drive_ = drive;
    hostLink_ = link;
  } else {
    RunHostProgram("/bin/rm", "-f " + Quoted(link), [] { return true; });
  }
}

MappedDrive::~MappedDrive() {
  if (drive_.empty()) return;
  if (hostLink_.empty()) {
    DefineDosDeviceA(DDD_REMOVE_DEFINITION, drive_.c_str(), nullptr);
    return;
  }
  const std::string root = drive_ + "\\";
  RunHostProgram("/bin/rm", "-f " + Quoted(hostLink_), [&] { return !IsFolder(root); });
}

FolderLink::FolderLink(const std::string& link, const std::string& target) : link_(link) {
  if (!UnderWine()) {
    ok_ = CreateSymbolicLinkA(link.c_str(), target.c_str(),
                              SYMBOLIC_LINK_FLAG_DIRECTORY |
                                  SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
          IsFolder(link);
    return;
  }
  const std::string unixTarget = UnixName(target);
  const std::string folder = link.substr(0, link.find_last_of('\\'));
  std::string unixLink = UnixName(folder) + link.substr(link.find_last_of('\\'));
  for (char& c : unixLink)
    if (c == '\\') c = '/';
  if (unixTarget.empty() || folder.empty()) return;
  hostLink_ = unixLink;
  ok_ = RunHostProgram("/bin/ln", "-s " + Quoted(unixTarget) + " " + Quoted(unixLink),
                       [&] { return IsFolder(link); });
}

FolderLink::~FolderLink() {
  if (hostLink_.empty()) {
    if (ok_) RemoveDirectoryA(link_.c_str());
    return;
  }
  RunHostProgram("/bin/rm", "-f " + Quoted(hostLink_), [&] {
    return GetFileAttributesA(link_.c_str()) == INVALID_FILE_ATTRIBUTES;
  });
}

}  // namespace tsltest

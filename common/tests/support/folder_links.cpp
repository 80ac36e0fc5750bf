#include "common/tests/support/folder_links.h"

#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "common/files/native_process.h"
#include "common/tests/support/test_support.h"
#include "common/text/text_encoding.h"

namespace tsltest {
namespace {

using UnixNameProc = char*(CDECL*)(const WCHAR*);
using DosNameProc = WCHAR*(CDECL*)(const char*);

bool UnderWine() {
  return GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name") != nullptr;
}

std::string UnixName(const std::string& path) {
  auto proc = reinterpret_cast<UnixNameProc>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!proc) return {};
  wchar_t wide[MAX_PATH];
  if (!MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH)) return {};
  char* name = proc(wide);
  if (!name) return {};
  std::string result(name);
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

// How Wine names the host path on the Windows side (through the deepest
// drive that holds it); empty where it cannot.
std::wstring DosName(const std::string& unixPath) {
  auto proc = reinterpret_cast<DosNameProc>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
  if (!proc) return {};
  WCHAR* dos = proc(unixPath.c_str());
  if (!dos) return {};
  std::wstring result(dos);
  HeapFree(GetProcessHeap(), 0, dos);
  return result;
}

// Runs a host program (/bin/ln, /bin/rm) and waits until `done` holds,
// for at most thirty seconds: Wine does not tell when the host side ended,
// and on a busy machine a host program may take seconds to start.
template <typename Done>
bool RunHostProgram(const char* program, const std::string& arguments, Done done) {
  const std::wstring dos = DosName(program);
  if (dos.empty()) return false;
  std::wstring command = L"\"" + dos + L"\" ";
  // The arguments name host paths several times over (a shell script that
  // names its folder thrice): as long as the prefix and scratch folders
  // are deep, with no fixed limit that a deeper machine would pass.
  const int length = MultiByteToWideChar(CP_UTF8, 0, arguments.c_str(), -1, nullptr, 0);
  if (length <= 0) return false;
  std::wstring wideArguments(static_cast<size_t>(length), L'\0');
  if (!MultiByteToWideChar(CP_UTF8, 0, arguments.c_str(), -1, wideArguments.data(), length))
    return false;
  wideArguments.resize(static_cast<size_t>(length) - 1);
  command += wideArguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return false;
  // Wine answers no handles of the host program's own (whatever its stack
  // held, a handle of this program's among them): `done` tells when it ended.
  if (HoldsStartedProcess(process)) WaitForSingleObject(process.hProcess, 5000);
  CloseStartedProcessHandles(process);
  for (int i = 0; i < 600 && !done(); ++i) Sleep(50);
  return done();
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

MappedDrive::MappedDrive(const std::string& folder) {
  if (!UnderWine()) {
    for (char letter = 'Q'; letter <= 'Y' && drive_.empty(); ++letter) {
      const std::string drive = std::string(1, letter) + ":";
      if (!(GetLogicalDrives() & (1u << (letter - 'A'))) &&
          DefineDosDeviceA(0, drive.c_str(), folder.c_str()))
        drive_ = drive;
    }
    return;
  }
  // The prefix's folder may have letters of any script: read whole, as
  // UTF-8, the host's spelling of its name.
  const wchar_t* widePrefix = _wgetenv(L"WINEPREFIX");
  const std::string target = UnixName(folder);
  if (!widePrefix || target.empty()) return;
  const std::string prefix = tsl::WideToUtf8(widePrefix);
  // Other test programs of the same run map drives in the same prefix at
  // the same time, and the system's list of drives may not show a drive
  // made a moment ago: a letter that looks free may be taken when the link
  // is made. Only the link call itself decides, and the shell leaves its
  // outcome as a file in the folder, so that a letter another program won
  // is never taken for this folder's (nor removed at the end).
  const std::string outcome = "tsl-drive-" + std::to_string(GetCurrentProcessId());
  const std::string made = folder + "\\" + outcome + ".made";
  const std::string taken = folder + "\\" + outcome + ".taken";
  for (char letter = 'Q'; letter <= 'Y' && drive_.empty(); ++letter) {
    if (GetLogicalDrives() & (1u << (letter - 'A'))) continue;
    const std::string link =
        prefix + "/dosdevices/" + static_cast<char>(letter + 32) + ":";
    // -T: a letter already taken is a link to a folder, into which a plain
    // "ln -s" would quietly put the new link and report success, handing
    // out the letter a second time.
    const std::string script = "ln -sT '" + target + "' '" + link + "' && : > '" + target + "/" +
                               outcome + ".made' || : > '" + target + "/" + outcome + ".taken'";
    RunHostProgram("/bin/sh", "-c " + Quoted(script), [&] {
      return GetFileAttributesA(made.c_str()) != INVALID_FILE_ATTRIBUTES ||
             GetFileAttributesA(taken.c_str()) != INVALID_FILE_ATTRIBUTES;
    });
    const bool won = GetFileAttributesA(made.c_str()) != INVALID_FILE_ATTRIBUTES;
    DeleteFileA(made.c_str());
    DeleteFileA(taken.c_str());
    if (won) {
      hostLink_ = link;
      hostTarget_ = target;
      const std::string root = std::string(1, letter) + ":\\";
      for (int i = 0; i < 100 && !IsFolder(root); ++i) Sleep(50);
      drive_ = std::string(1, letter) + ":";
      // Wine renews its list of drives, by which it names a folder found
      // on the disk, at most once a second: once it names the folder
      // through the new drive, every path inside the folder is named so, as
      // it would be for good, and the tests see that spelling every time.
      const std::wstring wideRoot(root.begin(), root.end());
      WaitUntil([&] { return _wcsnicmp(DosName(target).c_str(), wideRoot.c_str(), wideRoot.size()) == 0; }, 10000);
    }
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
  // Until Wine renews its list of drives (at most once a second), it
  // still names the folder, and any new folder that the disk gives the
  // same identity once this one is deleted, through the gone drive: a
  // project folder made next would be the root of a drive. The folder
  // stays until no list of this moment holds the drive any more.
  const std::wstring wideRoot(root.begin(), root.end());
  WaitUntil([&] { return _wcsnicmp(DosName(hostTarget_).c_str(), wideRoot.c_str(), wideRoot.size()) != 0; },
            10000);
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

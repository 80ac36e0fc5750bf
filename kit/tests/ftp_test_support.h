// What the publishing tests share: a local FTP server of Debian's
// python3-pyftpdlib started on a free port, the report lines of a run, and
// trees of files written and read back by their paths.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "common/files/native_process.h"
#include "common/files/utf8_files.h"
#include "common/settings/settings.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_support.h"
#include "kit/kit_internal.h"

namespace ftptest {

// The report lines of the last run, each "<level> <text>".
inline std::vector<std::string> g_lines;

inline int __cdecl CaptureReport(int level, HINSTANCE, LPCSTR format, ...) {
  char text[2048];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  g_lines.push_back(std::to_string(level) + " " + text);
  return 0;
}

// The publisher in the test's process: the kit's strings from the library,
// the report lines captured, the kit's state clear. False when the library
// cannot be loaded.
inline bool StartPublisher() {
  kit::g_instance = LoadLibraryExA("TslZep.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  kit::g_table = CallbackTable{};
  kit::g_table.ReportMessage = CaptureReport;
  kit::Kit() = kit::KitContext{};
  return kit::g_instance != nullptr;
}

inline void StopPublisher() {
  if (kit::g_instance) FreeLibrary(kit::g_instance);
  kit::g_instance = nullptr;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

inline bool HasLine(const std::string& part) {
  for (const std::string& line : g_lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

// A server script of the tests' folder started as "script root port-file
// stop-file [arguments]": it writes its port (or why it failed) into the
// port file and ends when the stop file appears. ftp_test_server.py serves
// root to "author" / "secret" and to the narrower accounts it names.
class FtpTestServer {
 public:
  FtpTestServer(const std::string& scratch, const std::string& root, const std::string& scriptName = "ftp_test_server.py",
                const std::string& arguments = "")
      : stop_(scratch + "\\stop"), modeFile_(scratch + "\\port.mode"), switchable_(SwitchableMode(arguments)) {
    const std::string script = std::string(TSL_KIT_TESTS_DIR) + "/" + scriptName;
    if (!tsltest::FileExists(script)) {
      error_ = "the server script is missing: " + script;
      return;
    }
    const std::string portFile = scratch + "\\port";
    const std::string command = "/usr/bin/python3 \"" + UnixPathOf(script) + "\" \"" + UnixPathOf(root) + "\" \"" +
                                UnixPathOf(portFile) + "\" \"" + UnixPathOf(stop_) + "\" " + arguments;
    if (!tsltest::FileExists("Z:/usr/bin/python3") || !StartNativeProgram("/usr/bin/python3", command)) {
      error_ = "python3 could not be started";
      return;
    }
    // The server writes its port once it listens; no port within the bound
    // is reported below.
    (void)tsltest::PumpUntil([&] { return tsltest::FileExists(portFile); }, 30000);
    const std::string answer = tsltest::ReadFileBytes(portFile);
    port_ = static_cast<unsigned>(atoi(answer.c_str()));
    if (!port_) error_ = answer.empty() ? "the FTP server did not start within 30 seconds" : answer;
  }
  ~FtpTestServer() { tsltest::WriteFileBytes(stop_, "stop"); }
  unsigned port() const { return port_; }
  const std::string& error() const { return error_; }

  // Whether ftp_test_server.py takes the mode (its fourth argument) for
  // the connections to come without starting again: every mode but those
  // that change how it greets or what it puts in root when it starts.
  static bool SwitchableMode(const std::string& mode) {
    for (const char* startOnly : {"endless-greeting", "dribbling-greeting", "silent", "crowded"})
      if (mode.find(startOnly) != std::string::npos) return false;
    return true;
  }
  // Has the server answer the connections to come as mode says; false
  // when this server cannot (it began in a mode that holds for good, or
  // the mode is one a server takes only when it starts).
  [[nodiscard]] bool SwitchTo(const std::string& mode) {
    return switchable_ && SwitchableMode(mode) && tsltest::WriteFileBytes(modeFile_, mode);
  }

 private:
  std::string stop_;
  std::string modeFile_;  // the script's port file with ".mode" added
  bool switchable_;
  unsigned port_ = 0;
  std::string error_;
};

inline bool WriteTree(const std::string& root, const std::map<std::string, std::string>& files) {
  if (!CreatePath(root.c_str())) return false;
  for (const auto& [path, bytes] : files) {
    std::string folder = root;
    for (size_t at = 0, slash; (slash = path.find('\\', at)) != std::string::npos; at = slash + 1) {
      folder = root + "\\" + path.substr(0, slash);
      if (!CreatePath(folder.c_str())) return false;
    }
    if (!tsltest::WriteFileBytes(root + "\\" + path, bytes)) return false;
  }
  return true;
}

// Whether the folder is gone afterwards: what could not go keeps it.
[[nodiscard]] inline bool RemoveTree(const std::string& folder) {
  for (const std::string& name : tsltest::ListFolder(folder)) {
    const std::string path = folder + "\\" + name;
    if (tsl::FileAttributesOf(path) & FILE_ATTRIBUTE_DIRECTORY) (void)RemoveTree(path);
    else (void)tsl::DeleteFileAt(path.c_str());
  }
  return tsl::RemoveFolder(folder.c_str()) || !tsl::PathExists(folder);
}

// Every file below folder by its path, with its bytes.
inline std::map<std::string, std::string> Snapshot(const std::string& folder, const std::string& prefix = "") {
  std::map<std::string, std::string> files;
  for (const std::string& name : tsltest::ListFolder(folder)) {
    const std::string path = folder + "\\" + name;
    if (tsl::FileAttributesOf(path) & FILE_ATTRIBUTE_DIRECTORY) {
      for (auto& entry : Snapshot(path, prefix + name + "\\")) files.insert(entry);
    } else {
      files[prefix + name] = tsltest::ReadFileBytes(path);
    }
  }
  return files;
}

inline std::map<std::string, std::string> WithoutLists(std::map<std::string, std::string> files) {
  files.erase("_file_checksums.txt");
  files.erase("_directory.txt");
  return files;
}

}  // namespace ftptest

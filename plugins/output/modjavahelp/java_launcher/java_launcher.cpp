// java.exe: the Java runtime as the JavaHelp engine starts it, for Wine.
// The system's own Java runs the program; arguments that are Windows paths
// ("C:\...", "Z:/...") are handed over as the system's paths, and the
// current folder becomes the system's folder, so relative names stay
// valid. The exit code is Java's.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/files/native_process.h"
#include "common/files/utf8_files.h"
#include "common/text/text_encoding.h"

namespace {

// A path on a drive of Wine's other than Z: runs through the drive's link
// ("…/dosdevices/c:/users/…"), and Java takes a jar on a path with a colon
// for no jar (its Class-Path is never read): each path is given by its
// real folders.
constexpr char kScript[] =
    "# The current folder, then Java's arguments.\n"
    "cd \"$1\" || exit 126\n"
    "shift\n"
    "left=$#\n"
    "while [ \"$left\" -gt 0 ]; do\n"
    "  word=$1\n"
    "  shift\n"
    "  case $word in /*) word=$(realpath -m -- \"$word\") || exit 126 ;; esac\n"
    "  set -- \"$@\" \"$word\"\n"
    "  left=$((left - 1))\n"
    "done\n"
    "exec java \"$@\"\n";

// The longest a run may take (the search indexer over a large help):
// a Java that hangs must not keep the build waiting for ever.
constexpr int kJavaMinutes = 30;

bool IsWindowsPath(const std::string& text) {
  return text.size() >= 3 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')) &&
         text[1] == ':' && (text[2] == '\\' || text[2] == '/');
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!words) return 1;
  // Read wide: the ANSI call hands a folder "Zoë Обзор" over as
  // "Zo\xeb ?????", which names no folder, and Java would not start there.
  std::vector<std::string> arguments = {UnixPathOf(tsl::CurrentFolder())};
  for (int i = 1; i < count; ++i) {
    std::string word = tsl::WideToUtf8(words[i]);
    if (IsWindowsPath(word)) {
      const std::string mapped = UnixPathOf(word);
      if (!mapped.empty()) word = mapped;
    }
    arguments.push_back(word);
  }
  LocalFree(words);
  if (arguments[0].empty()) {
    fprintf(stderr, "java.exe: the system's Java runs only under Wine\n");
    return 1;
  }
  const int code = RunNativeScript(kScript, arguments, kJavaMinutes * 60 * 1000);
  if (code == kNativeScriptTimedOut) {
    fprintf(stderr, "java.exe: the system's Java did not end within %d minutes and was stopped\n", kJavaMinutes);
    return 1;
  }
  if (code < 0) {
    fprintf(stderr, "java.exe: the system's Java could not be started\n");
    return 1;
  }
  return code;
}

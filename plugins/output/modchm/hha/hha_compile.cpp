// The compile entry of our HTML Help compiler library. It compiles the
// project file with chmcmd, the free CHM compiler of the host system, which
// Wine starts as a native program: a small shell script runs it in the
// project's folder, sends its output to a log file and leaves its exit code
// in a second file when it ends. The log is read while chmcmd runs and
// each line goes to the callbacks; a "stop" from the progress callback
// ends chmcmd. Once chmcmd has written the file, a second native step
// (chm_fulltext.py, run by the system's Python with chmlib) writes its
// full-text index again with whole words: chmcmd cuts every word at a
// letter beyond ASCII.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chm_fulltext_script.h"
#include "common/files/native_process.h"
#include "plugins/output/modchm/hha/chmcmd_messages.h"
#include "common/files/utf8_files.h"
#include "common/files/writing_record.h"
#include "common/text/system_error_text.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace {

typedef int(WINAPI* TextProc)(const char* text);

constexpr DWORD kPollMs = 50;
constexpr DWORD kCompileLimitMs = 30 * 60 * 1000;
constexpr int kBytesReadOffset = 44;

// The environment variable that names a shell script to run in chmcmd's
// place, with the same argument; the tests put one in the compiler's way.
constexpr char kCompilerScriptVariable[] = "TSL_CHMCMD";

constexpr char kScript[] =
    "# Runs chmcmd for a Windows program: folder, project, log, exit-code and\n"
    "# process-id files come as arguments, then a script to run instead of\n"
    "# chmcmd (optional) and the full-text step run after chmcmd.\n"
    "cd \"$1\" || { echo \"Error: cannot enter the project's folder\" >\"$3\"; echo 1 >\"$4.part\"; "
    "mv \"$4.part\" \"$4\"; exit 1; }\n"
    "# chmcmd writes its messages and its errors through two buffers, which\n"
    "# would cut each other's lines in one file: the errors follow at the end.\n"
    "if [ -n \"$6\" ]; then sh \"$6\" \"$2\"; else chmcmd \"$2\"; fi >\"$3\" 2>\"$3.err\" </dev/null &\n"
    "echo $! >\"$5\"\n"
    "wait $!\n"
    "code=$?\n"
    "cat \"$3.err\" >>\"$3\"\n"
    "if [ $code -eq 0 ] && [ -z \"$6\" ]; then /usr/bin/python3 \"$7\" \"$2\" >>\"$3\" 2>&1 </dev/null; code=$?; fi\n"
    "echo $code >\"$4.part\"\n"
    "mv \"$4.part\" \"$4\"\n";

// The project's files, read from its folder.
class FolderFiles : public hha::ProjectFiles {
 public:
  explicit FolderFiles(const std::string& folder) : folder_(tsl::DecodeToUtf8(folder, CP_ACP)) {}
  bool Read(const std::string& path, std::string* bytes) override {
    std::string full = folder_ + path;
    for (char& c : full)
      if (c == '/') c = '\\';
    return ReadTextFile(full, bytes);
  }

 private:
  std::string folder_;  // UTF-8, ending in a backslash
};

struct Callbacks {
  TextProc log;
  TextProc progress;
  hha::ChmcmdTranslator* translator;
  bool stopped = false;

  void Deliver(const std::vector<hha::CompilerCall>& calls) {
    for (const hha::CompilerCall& call : calls) {
      if (call.kind == hha::CompilerCall::kLog) {
        if (log) log(call.text.c_str());
      } else if (progress && !progress(call.text.c_str())) {
        stopped = true;
      }
    }
  }
  void Line(std::string_view line) { Deliver(translator->Translate(line)); }
  void Error(int number, const std::string& text) {
    Deliver(hha::ChmcmdTranslator::Message(number, "Error", text));
  }
};

bool Exists(const std::string& path) {
  return tsl::FileAttributesOf(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The bytes of the files the project's text lists, as the compiler reads them.
uint32_t ProjectBytes(const std::string& folder, const std::string& text) {
  uint32_t total = 0;
  bool inFiles = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inFiles = line == "[FILES]";
      continue;
    }
    if (!inFiles || line.empty()) continue;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (tsl::FileAttributeDataOf((folder + line).c_str(), &data)) total += data.nFileSizeLow;
  }
  return total;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  const size_t length = strlen(prefix);
  return text.size() >= length && _strnicmp(text.c_str(), prefix, length) == 0;
}

// The project as chmcmd needs it. chmcmd stores a file under the name its
// [FILES] line gives, "./Images/a.png" as "/./Images/a.png" where a
// viewer asks for "/Images/a.png", and it stores the contents and index
// files the options name itself, so that a [FILES] line of theirs stores
// them twice: the lines lose a leading "./" and those two files are left
// to the options.
std::string ProjectForChmcmd(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  std::vector<std::string> named;
  for (const std::string& line : lines) {
    for (const char* key : {"Contents file=", "Index file="})
      if (StartsWithNoCase(line, key)) named.push_back(line.substr(strlen(key)));
  }
  std::string out;
  bool inFiles = false;
  for (std::string line : lines) {
    if (!line.empty() && line[0] == '[') {
      inFiles = StartsWithNoCase(line, "[FILES]");
    } else if (inFiles && !line.empty()) {
      while (line.size() > 2 && line[0] == '.' && (line[1] == '/' || line[1] == '\\')) line.erase(0, 2);
      bool optionFile = false;
      for (const std::string& name : named) optionFile = optionFile || _stricmp(name.c_str(), line.c_str()) == 0;
      if (optionFile) continue;
    }
    out += line + "\r\n";
  }
  return out;
}

// The names tried for chmcmd's copy of the project before the compile
// gives up: "~chmcmd_<project>", then "~chmcmd1_<project>" and on.
constexpr int kCopyNames = 100;

// chmcmd's copy of the project, made as a new file in the project's folder
// (so that the files it lists are found the same way); a file that stands
// under the name (an author's, or one a compile stopped by force left) is
// never written over nor removed: the next name is tried. Answers the name
// made, empty with the system's error when none could be made or written.
std::string WriteProjectCopy(const std::string& folder, const char* project, const std::string& text) {
  for (int n = 0; n < kCopyNames; ++n) {
    const std::string name = "~chmcmd" + (n > 0 ? std::to_string(n) : std::string()) + "_" + project;
    const std::string path = folder + name;
    if (!tsl::NoteFileToBeMade(path.c_str())) return {};
    tsl::FileHandle file(tsl::OpenFileHandle(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED) continue;
      return {};
    }
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(text.size());
    const bool wrote = WriteFile(file.get(), text.data(), size, &written, nullptr) && written == size;
    if (file.close() && wrote) return name;
    const DWORD error = GetLastError();
    (void)tsl::DeleteFileAt(path.c_str());  // made just now by this compile
    SetLastError(error);
    return {};
  }
  SetLastError(ERROR_FILE_EXISTS);
  return {};
}

BOOL Compile(const char* projectFile, TextProc log, TextProc progress, void* statistics) {
  char full[MAX_PATH];
  char* namePart = nullptr;
  // A path longer than the buffer is answered with the size it needs and
  // leaves the buffer unfilled.
  const DWORD fullLength = projectFile ? GetFullPathNameA(projectFile, sizeof full, full, &namePart) : 0;
  if (fullLength == 0 || fullLength >= sizeof full || !namePart) {
    hha::ChmcmdTranslator none;
    Callbacks callbacks{log, progress, &none};
    callbacks.Error(hha::kNotStartedNumber, fullLength >= sizeof full
                                                ? std::string("The project file's path is too long: ") + projectFile
                                                : std::string("The project file is missing."));
    return FALSE;
  }
  const std::string folder(full, static_cast<size_t>(namePart - full));
  const std::string unixFolder = UnixPathOf(folder, CP_ACP);
  FolderFiles files(folder);
  hha::ChmcmdTranslator translator(unixFolder, &files);
  Callbacks callbacks{log, progress, &translator};

  NativeWorkFolder work("tslhha");
  const std::string script = work.File("run.sh");
  const std::string logFile = work.File("chmcmd.log");
  const std::string exitFile = work.File("exit");
  const std::string pidFile = work.File("pid");
  const std::string fullTextFile = work.File("chm_fulltext.py");
  const std::string unixScript = UnixPathOf(script, CP_ACP);
  if (unixFolder.empty() || unixScript.empty()) {
    callbacks.Error(hha::kNotStartedNumber,
                    "This compiler runs chmcmd, which needs Wine on a system where chmcmd is "
                    "installed.");
    return FALSE;
  }
  // chmcmd reads its own copy of the project; the copy goes at the end.
  std::string projectText;
  if (!ReadTextFile(full, &projectText) || projectText.empty()) {
    callbacks.Error(hha::kNotStartedNumber, std::string("The project file could not be read: ") + full);
    return FALSE;
  }
  const std::string name = WriteProjectCopy(folder, namePart, ProjectForChmcmd(projectText));
  if (name.empty()) {
    callbacks.Error(hha::kNotStartedNumber, "The project's copy for chmcmd could not be written in " + folder +
                                                ": " + tsl::SystemErrorText(GetLastError()));
    return FALSE;
  }
  struct CopyRemover {
    std::string path;
    ~CopyRemover() { (void)tsl::DeleteFileAt(path.c_str()); }  // made new above; one left is litter beside the project
  } remover{folder + name};
  char replacement[MAX_PATH] = "";
  const DWORD replaced = GetEnvironmentVariableA(kCompilerScriptVariable, replacement, MAX_PATH);
  const std::string compiler =
      replaced > 0 && replaced < MAX_PATH ? UnixPathOf(replacement, CP_ACP) : "";
  const std::string args[] = {unixFolder,
                              name,
                              UnixPathOf(logFile, CP_ACP),
                              UnixPathOf(exitFile, CP_ACP),
                              UnixPathOf(pidFile, CP_ACP),
                              compiler,
                              UnixPathOf(fullTextFile, CP_ACP)};
  std::string commandLine = "/bin/sh " + Quoted(unixScript);
  for (const std::string& arg : args) {
    if (arg.find('"') != std::string::npos) {
      callbacks.Error(hha::kNotStartedNumber, "A path holds a quote: " + arg);
      return FALSE;
    }
    commandLine += " " + Quoted(arg);
  }
  if (!work.ok() || !WriteTextFile(script, kScript) || !WriteTextFile(fullTextFile, kFullTextScript) ||
      !StartNativeProgram("/bin/sh", commandLine)) {
    callbacks.Error(hha::kNotStartedNumber, "chmcmd could not be started.");
    return FALSE;
  }

  // Lines are handed on as chmcmd writes them.
  size_t done = 0;
  bool killed = false;
  const DWORD start = GetTickCount();
  bool finished = false;
  bool logRead = true;
  while (!finished) {
    finished = Exists(exitFile);
    std::string text;
    // Until chmcmd ends its log may not be there yet; a log that cannot be
    // read once it ended would hide the lines that say what went wrong.
    if (!ReadTextFile(logFile, &text) && finished) {
      logRead = false;
      callbacks.Error(hha::kFailedNumber, "chmcmd's log could not be read: " + tsl::SystemErrorText(GetLastError()));
    }
    size_t end;
    while ((end = text.find('\n', done)) != std::string::npos) {
      callbacks.Line(std::string_view(text).substr(done, end - done));
      done = end + 1;
    }
    if (finished && done < text.size()) {
      callbacks.Line(std::string_view(text).substr(done));
      done = text.size();
    }
    if (!finished && !killed && (callbacks.stopped || GetTickCount() - start > kCompileLimitMs)) {
      std::string pid;
      // A kill that did not start is tried again at the next look.
      killed = !ReadTextFile(pidFile, &pid) || pid.empty() ||
               StartNativeProgram("/bin/kill", "/bin/kill " + std::to_string(atoi(pid.c_str())));
    }
    if (!finished) Sleep(kPollMs);
  }

  std::string exitText;
  const bool exitRead = ReadTextFile(exitFile, &exitText);
  const int code = exitRead ? atoi(exitText.c_str()) : -1;
  if (!exitRead) {
    callbacks.Error(hha::kFailedNumber,
                    "chmcmd's exit code could not be read: " + tsl::SystemErrorText(GetLastError()));
  } else if (code != 0 && !translator.errorSeen()) {
    callbacks.Error(hha::kFailedNumber,
                    killed        ? "The compile was stopped."
                    : code == 127 ? "chmcmd is not installed."
                                  : "chmcmd ended with exit code " + std::to_string(code) + ".");
  }
  if (statistics) {
    const uint32_t bytes = ProjectBytes(folder, projectText);
    memcpy(static_cast<char*>(statistics) + kBytesReadOffset, &bytes, sizeof bytes);
  }
  return code == 0 && logRead && !translator.errorSeen();
}

}  // namespace

extern "C" BOOL WINAPI HhaCompileProject(const char* projectFile, TextProc log, TextProc progress,
                                         void* statistics) {
  return Compile(projectFile, log, progress, statistics);
}

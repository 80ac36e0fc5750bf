// hxcomp.exe, the Help 2 compiler as this machine has it: a stand-in that
// checks what the real compiler would read and answers in its log format.
//   hxcomp -p <collection.HxC> -l <log>
// The collection and every file it names (include, attribute, contents
// and index files) are checked by the system's xmllint against the
// structure DTDs beside this program; every file the include file lists
// must exist. Each problem is a line "Error HXC<number>: <text>" of the
// log; with none, the title (.HxS, and .HxI for a separate index) is
// written as a placeholder naming what it holds. The file the environment
// variable TSL_HXCOMP_LINES names adds its lines to the log (the tests'
// warnings and errors); TSL_HELP2_CALLS records the call.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/files/native_process.h"
#include "common/settings/program_folder.h"
#include "common/text/text_encoding.h"
#include "plugins/output/modhelp2/standins/standin_calls.h"
#include "common/files/utf8_files.h"

using namespace help2standin;

namespace {

// The longest the checks of one collection may take: an xmllint that
// hangs must not keep the build waiting for ever.
constexpr int kValidateMinutes = 10;

constexpr char kValidateScript[] =
    "# The DTD folder and the error file, then pairs of a DTD name and a file.\n"
    "dtds=$1\n"
    "errors=$2\n"
    "shift 2\n"
    ": >\"$errors\"\n"
    "status=0\n"
    // xmllint reads the DTD's name as an address, in which a folder's blank
    // or letter beyond ASCII (a home folder "José") names no file: the DTDs
    // are named from their own folder.
    "cd \"$dtds\" || exit 1\n"
    "while [ $# -ge 2 ]; do\n"
    "  xmllint --noout --nonet --nowarning --dtdvalid \"$1\" \"$2\" 2>>\"$errors\" || status=1\n"
    "  shift 2\n"
    "done\n"
    "exit $status\n";

struct Check {
  const char* dtd;
  std::string file;
};

std::string Backslashed(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// path: UTF-8, as the collection's files name their files.
bool Exists(const std::string& path) {
  const DWORD attributes = tsl::FileAttributesOf(Backslashed(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Read wide: the stand-in lies wherever the build does, a folder
// "Zoë Обзор" too.
std::string ProgramFolder() {
  const std::string path = tsl::RunningProgramPath();
  return path.substr(0, path.find_last_of('\\'));
}

class CompilerLog {
 public:
  void Line(const std::string& text) { text_ += text + "\r\n"; }
  void Error(int number, const std::string& text) {
    Line("Error HXC" + std::to_string(number) + ": " + text);
    ++errors_;
  }
  void Warning(int number, const std::string& text) {
    Line("Warning HXC" + std::to_string(number) + ": " + text);
    ++warnings_;
  }
  void AddScriptedLines() {
    char path[MAX_PATH] = "";
    if (!GetEnvironmentVariableA("TSL_HXCOMP_LINES", path, sizeof path) || !path[0]) return;
    std::string lines;
    if (!ReadTextFile(path, &lines)) {
      Error(1005, "Cannot read the scripted lines \"" + std::string(path) + "\".");
      return;
    }
    size_t start = 0;
    while (start < lines.size()) {
      size_t end = lines.find('\n', start);
      if (end == std::string::npos) end = lines.size();
      std::string line = lines.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      start = end + 1;
      if (line.empty()) continue;
      if (line.rfind("Error HXC", 0) == 0) ++errors_;
      if (line.rfind("Warning HXC", 0) == 0) ++warnings_;
      Line(line);
    }
  }
  int errors() const { return errors_; }
  int warnings() const { return warnings_; }
  bool Write(const std::string& path) { return WriteTextFile(path, text_.c_str()); }

 private:
  std::string text_;
  int errors_ = 0;
  int warnings_ = 0;
};

// xmllint's messages as the compiler's errors: the lines that name a file
// (the source line and the caret under it are left out).
void ValidateWithXmllint(const std::vector<Check>& checks, CompilerLog* log) {
  NativeWorkFolder work("hxcomp");
  const std::string current = tsl::CurrentFolder();
  std::vector<std::string> arguments = {UnixPathOf(ProgramFolder() + "\\dtd"),
                                        UnixPathOf(work.File("errors.txt"))};
  for (const Check& check : checks) {
    const std::string path = UnixPathOf(current + "\\" + Backslashed(check.file));
    if (path.empty()) continue;
    arguments.push_back(check.dtd);
    arguments.push_back(path);
  }
  const int code = RunNativeScript(kValidateScript, arguments, kValidateMinutes * 60 * 1000);
  if (code == kNativeScriptTimedOut) {
    log->Error(1004, "The files could not be checked: xmllint did not end within " + std::to_string(kValidateMinutes) +
                         " minutes and was stopped.");
    return;
  }
  if (code < 0) {
    log->Error(1003, "The files could not be checked: xmllint did not start.");
    return;
  }
  std::string errors;
  if (!ReadTextFile(work.File("errors.txt"), &errors)) {
    log->Error(1003, "The files could not be checked: xmllint's report could not be read.");
    return;
  }
  const std::string folder = UnixPathOf(current) + "/";
  size_t start = 0;
  while (start < errors.size()) {
    size_t end = errors.find('\n', start);
    if (end == std::string::npos) end = errors.size();
    std::string line = errors.substr(start, end - start);
    start = end + 1;
    // xmllint names a file whose path has a blank or a letter beyond ASCII
    // as an address, with those letters escaped.
    const size_t named = line.find(':');
    if (named != std::string::npos && line.rfind(folder, 0) != 0)
      line = tsl::PercentDecode(line.substr(0, named)) + line.substr(named);
    if (line.rfind(folder, 0) == 0) line.erase(0, folder.size());
    if (line.find("error") == std::string::npos && line.find("does not validate") == std::string::npos)
      continue;
    log->Error(2001, line);
  }
  if (code != 0 && log->errors() == 0) log->Error(2001, "The collection's files are not valid.");
}

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

// The pictures a page shows (img src), as paths from the title's root.
std::vector<std::string> PicturesOf(const std::string& page, const std::string& pagePath) {
  const std::string folder = pagePath.substr(0, pagePath.find_last_of('/') + 1);
  std::vector<std::string> pictures;
  for (const std::string& source : AttributeValues(page, "img", "src")) {
    if (source.empty() || source.find(':') != std::string::npos || source[0] == '/') continue;
    std::string path = folder + tsl::PercentDecode(source);
    for (size_t at; (at = path.find("./")) != std::string::npos && (at == 0 || path[at - 1] == '/');)
      path.erase(at, 2);
    pictures.push_back(path);
  }
  return pictures;
}

bool WritePlaceholder(const std::string& path, const std::string& collection, size_t files) {
  const std::string text = "Help 2 title (stand-in compiler) of \"" + collection + "\": " +
                           std::to_string(files) + " files.\r\n";
  return WriteTextFile(path, text.c_str());
}

}  // namespace

int main() {
  const std::vector<std::string> arguments = ProgramArguments();
  RecordCall("hxcomp", arguments);
  const std::string collection = OptionValue(arguments, "-p");
  const std::string logPath = OptionValue(arguments, "-l");
  if (collection.empty() || logPath.empty()) {
    fprintf(stderr, "usage: hxcomp -p <collection.HxC> -l <log file>\n");
    return 2;
  }
  CompilerLog log;
  log.Line("Microsoft Help 2 compiler (stand-in): " + collection);
  std::string text;
  if (!ReadTextFile(collection, &text) || text.empty()) {
    log.Error(1001, "Cannot open the project file \"" + collection + "\".");
    log.Write(logPath);
    return 1;
  }

  std::vector<Check> checks = {{"collection.dtd", collection}};
  const struct {
    const char* element;
    const char* dtd;
  } kReferences[] = {{"IncludeFile", "filelist.dtd"},
                     {"AttributeDef", "attributes.dtd"},
                     {"TOCDef", "toc.dtd"},
                     {"KeywordIndexDef", "index.dtd"}};
  std::vector<std::string> includes;
  for (const auto& reference : kReferences) {
    for (const std::string& file : AttributeValues(text, reference.element, "File")) {
      if (!Exists(file)) {
        log.Error(3002, "File \"" + file + "\" named by the collection was not found.");
        continue;
      }
      checks.push_back({reference.dtd, file});
      if (reference.dtd == kReferences[0].dtd) includes.push_back(file);
    }
  }
  ValidateWithXmllint(checks, &log);

  size_t listed = 0;
  std::vector<std::string> files;
  for (const std::string& include : includes) {
    std::string list;
    if (!ReadTextFile(include, &list)) {
      log.Error(3003, "Cannot read the include file \"" + include + "\".");
      continue;
    }
    for (const std::string& file : AttributeValues(list, "File", "Url")) {
      ++listed;
      if (!Exists(file)) log.Error(3002, "File \"" + file + "\" listed in \"" + include + "\" was not found.");
      files.push_back(file);
    }
  }
  // A picture a page shows must be in the title, or the reader sees none.
  std::vector<std::string> inTitle;
  for (const std::string& file : files) inTitle.push_back(Lowered(file));
  for (const std::string& file : files) {
    const std::string lowered = Lowered(file);
    if (lowered.size() < 4 || (lowered.compare(lowered.size() - 4, 4, ".htm") != 0 &&
                               (lowered.size() < 5 || lowered.compare(lowered.size() - 5, 5, ".html") != 0)))
      continue;
    std::string page;
    if (!ReadTextFile(Backslashed(file), &page)) {
      log.Error(3004, "Cannot read the page \"" + file + "\".");
      continue;
    }
    for (const std::string& picture : PicturesOf(page, file)) {
      bool found = false;
      for (const std::string& name : inTitle) found = found || name == Lowered(picture);
      if (!found)
        log.Warning(4005, "Picture \"" + picture + "\" of \"" + file + "\" is not in the title.");
    }
  }
  const std::vector<std::string> fullText = AttributeValues(text, "CompilerOptions", "CreateFullTextIndex");
  if (!fullText.empty() && fullText[0] == "Yes") {
    const std::vector<std::string> stop = AttributeValues(text, "CompilerOptions", "StopWordFile");
    if (stop.empty() || !Exists(stop[0]))
      log.Warning(4004, "No stop-word file: every word goes into the full-text index.");
  }
  log.AddScriptedLines();

  if (log.errors() == 0) {
    const std::vector<std::string> output = AttributeValues(text, "CompilerOptions", "OutputFile");
    const std::vector<std::string> result = AttributeValues(text, "CompilerOptions", "CompileResult");
    const std::string title = output.empty() ? "" : output[0];
    if (title.empty() || !WritePlaceholder(title, collection, listed)) {
      log.Error(5001, "The title \"" + title + "\" could not be written.");
    } else if (!result.empty() && result[0] == "HxiHxs") {
      const size_t dot = title.find_last_of('.');
      WritePlaceholder(title.substr(0, dot) + ".HxI", collection, listed);
    }
  }
  log.Line("Compile finished: " + std::to_string(log.errors()) + " errors, " +
           std::to_string(log.warnings()) + " warnings.");
  log.Write(logPath);
  return log.errors() ? 1 : 0;
}

/*
 * Drives the external compiler and judges its work by what it leaves on disk. CompileHelp2 clears
 * away the earlier title and log, notes both as files to be made, enters the output folder and
 * starts the program found through the registry. The log is then turned into reports, and only a
 * log without error lines together with an existing title leads on to registration and the removal
 * of intermediate files. That order matters: the checks after the run mean something only because
 * the old files were gone before it.
 */
#include "plugins/output/modhelp2/help2_compiler.h"

#include <shlwapi.h>

#include <vector>

#include "common/files/native_process.h"
#include "common/settings/registry_text.h"
#include "common/text/text_compare.h"
#include "convert/xsl/xsl_program.h"
#include "interfaces/record_flags.h"
#include "plugins/output/modhelp2/collection_files.h"
#include "plugins/output/modhelp2/help2_namespace.h"
#include "plugins/output/modhelp2/modhelp2_string_ids.h"
#include "plugins/shared/plugin_output_clean.h"
#include "common/files/utf8_files.h"
#include "common/files/writing_record.h"
#include "plugins/shared/plugin_output_folder.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"

namespace modhelp2 {

namespace {

// A COM class keeps its server's path in the key's default value, hence no value name. A failed
// read gives an empty string, which CompilerBeside answers with an empty path.
std::string RegisteredProgram(HKEY root, const std::string& key) {
  // Read wide: the compiler may be installed below "C:\Программы".
  std::string value;
  return tsl::ReadRegistryText(root, key.c_str(), nullptr, &value) ? value : std::string();
}

// The folder of a registered program with "hxcomp.exe" in its place.
std::string CompilerBeside(std::string program) {
  if (!program.empty() && program[0] == '"') program.erase(0, 1);
  // Everything after the last backslash goes, a closing quote and plain switches included:
  // "C:\Help\server.exe" /x in quotes becomes C:\Help\hxcomp.exe.
  const size_t slash = program.find_last_of('\\');
  if (slash == std::string::npos) return {};
  program.erase(slash + 1);
  program += "hxcomp.exe";
  return tsl::PathExists(program.c_str()) ? program : std::string();
}

// Keeps the trailing separator so that a file name can be appended directly; a path without a
// folder gives an empty string.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Runs a command line in a new console and waits for it; false when it
// could not be started.
bool RunAndWait(const std::string& program, const std::string& arguments, bool hidden) {
  // The arguments are joined without a separator, so callers must begin them with a blank.
  std::string line = QuoteCommandArgument(program) + arguments;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  if (hidden) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
  }
  PROCESS_INFORMATION process = {};
  if (!tsl::StartProcessAt(program.c_str(), line.c_str(), CREATE_NEW_CONSOLE | CREATE_DEFAULT_ERROR_MODE, nullptr,
                           startup, nullptr, &process))
    return false;
  const tsl::KernelHandle thread(process.hThread);
  const tsl::KernelHandle started(process.hProcess);
  // There is no time limit: the build stands still until the program ends. Its exit code is not
  // read; CompileHelp2 goes by the log and the title file instead.
  WaitForSingleObject(started.get(), INFINITE);
  return true;
}

// Runs after the title exists, so a missing or unstartable tool is only a warning.
// ComputeHelp2Namespace is called with its default store, which also writes the computed name back
// to the h2name record. Without settings there is no name and nothing is registered.
void RegisterHelp2Namespace(BuildContext* context, const std::string& compiler,
                            const std::string& titlePath) {
  Help2Namespace space;
  if (!ComputeHelp2Namespace(context->kitProject, EngineSettingsOf(context), context->projectPath,
                             &space))
    return;
  Report(REPORT_PLAIN, IDS_REGISTERING, space.name.c_str());
  const std::string tool = FolderOf(compiler) + "hxreg.exe";
  if (!tsl::PathExists(tool.c_str())) {
    Report(REPORT_WARNING, IDS_NO_REGISTRATION);
    return;
  }
  if (!RunAndWait(tool, RegistrationArguments(space.name, space.description, titlePath), true))
    Report(REPORT_WARNING, IDS_CANT_RUN_REGISTRATION);
}

// The files the collection step wrote beside the output-file list, and
// the compiler's log.
std::vector<std::string> IntermediateFiles(const std::string& project) {
  std::vector<std::string> files;
  // Each suffix is added straight to the project name: Manual gives Manual.HxC and Manual_K.HxK. A
  // new file of the collection step must be listed here to be removed with the others.
  for (const char* suffix : {".HxC", ".HxA", ".HxT", ".HxF", "_K.HxK", "_A.HxK", "_F.HxK", ".log"})
    files.push_back(project + suffix);
  return files;
}

}  // namespace

std::string FindHelp2Compiler() {
  const std::string key = kCompilerClassKey;
  const std::pair<HKEY, std::string> places[] = {
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\" + key},
      {HKEY_CURRENT_USER, "SOFTWARE\\Classes\\" + key},
      {HKEY_CLASSES_ROOT, key},
  };
  for (const auto& [root, path] : places) {
    // A registration counts only when hxcomp.exe really lies beside its program, so a stale entry
    // in one place does not hide a good one in the next.
    const std::string compiler = CompilerBeside(RegisteredProgram(root, path));
    if (!compiler.empty()) return compiler;
  }
  return {};
}

std::string RegistrationArguments(const std::string& name, const std::string& description,
                                  const std::string& titlePath) {
  // The same name goes out under both switches, and ResolveExternalTopic relies on that when it
  // puts the name twice in a link. An empty description leaves out its switch altogether.
  std::string arguments = " -n " + QuoteCommandArgument(name) + " -i " + QuoteCommandArgument(name);
  if (!description.empty()) arguments += " -d " + QuoteCommandArgument(description);
  arguments += " -s " + QuoteCommandArgument(titlePath);
  return arguments;
}

bool ReportCompilerLog(const std::string& logPath) {
  // CompileHelp2 has deleted any earlier log, so a missing one means that this run wrote none.
  if (!tsl::PathExists(logPath.c_str())) {
    Report(REPORT_ERROR, IDS_NO_LOG);
    return true;
  }
  std::string log;
  // A log cut short could leave out the very line that says the title
  // is not whole.
  if (!ReadTextFile(logPath, &log)) {
    Report(REPORT_ERROR, IDS_CANT_READ_LOG, logPath.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    return true;
  }
  bool error = false;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    // A last line without a line feed ends at the end of the text; start then passes the size and
    // the loop stops.
    if (end == std::string::npos) end = log.size();
    std::string line = log.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (StartsWithNoCase(line, "Error HXC")) {
      // Skips the 6 characters of "Error " so that the report begins with HXC; the warning branch
      // skips the 8 of "Warning ". Lines of other kinds are dropped, and warnings leave the answer
      // false.
      ReportText(REPORT_ERROR, line.c_str() + 6);
      error = true;
    } else if (StartsWithNoCase(line, "Warning HXC")) {
      ReportText(REPORT_WARNING, line.c_str() + 8);
    }
  }
  return error;
}

void CompileHelp2(BuildContext* context) {
  const std::string folder = OutputFolderOf(context);
  if (folder.empty()) return;
  // From here on each way out has to put the old cursor back.
  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  Report(REPORT_PLAIN, IDS_INVOKING_COMPILER);
  const std::string project = ProjectNameOf(context->projectPath);
  const std::string title = project + ".HxS";
  const std::string log = project + ".log";
  // A title or log of an earlier build that stays would pass for this
  // one's: the compile does not start.
  for (const std::string& earlier : {folder + title, folder + log}) {
    if (tsl::RemoveFileIfPresent(earlier)) continue;
    Report(REPORT_ERROR, IDS_CANT_DELETE, earlier.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    SetCursor(cursor);
    return;
  }
  // The compiler makes them anew: the build's record of the files it is
  // writing names them first.
  for (const std::string& made : {folder + title, folder + log}) {
    if (tsl::NoteFileToBeMade(made.c_str())) continue;
    Report(REPORT_ERROR, IDS_CANT_CREATE, made.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    SetCursor(cursor);
    return;
  }
  // The compiler is given the collection and log by relative names.
  const tslplugin::WorkInFolder work(folder);
  if (!work.entered()) {
    SetCursor(cursor);
    return;
  }

  const std::string compiler = FindHelp2Compiler();
  if (compiler.empty()) {
    Report(REPORT_ERROR, IDS_NO_COMPILER);
  } else {
    if (Table() && Table()->ShowProgress)
      Table()->ShowProgress(title.c_str(), 100, 0, Instance(), IDS_COMPILING);
    const std::string arguments = " -p " + QuoteCommandArgument(project + ".HxC") + " -l " +
                                  QuoteCommandArgument(log);
    if (!RunAndWait(compiler, arguments, false)) {
      Report(REPORT_ERROR, IDS_CANT_RUN_COMPILER);
    } else if (!ReportCompilerLog(folder + log)) {
      // A log without error lines does not prove that a title was written. As the old title was
      // deleted above, a file found here comes from this run.
      if (!tsl::PathExists(folder + title)) {
        Report(REPORT_ERROR, IDS_NO_TITLE, title.c_str());
      } else {
        RegisterHelp2Namespace(context, compiler, folder + title);
        const auto* settings = RecordData<GlobalPropertiesData>(context->globalProperties);
        // The intermediate files go last and only after a run without errors; after a failed one
        // they stay, as they do when the project asks to keep them.
        if (!(settings->attr & GLOBAL_KEEP_TEMPORARY_FILES))
          tslplugin::CleanBuildOutput(context, IntermediateFiles(project), {".HxS", ".HxI"});
      }
    }
    // Ends the progress display on success and failure alike, once a compiler was found.
    if (Table() && Table()->ShowProgress) Table()->ShowProgress(nullptr, 0, 0, nullptr, 0);
  }
  SetCursor(cursor);
}

}  // namespace modhelp2

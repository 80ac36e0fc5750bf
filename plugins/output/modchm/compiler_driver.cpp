// CompileHtmlHelp: loads the compiler library, runs the compile entry with
// the log and progress callbacks, reports the result and cleans up.
#include "plugins/output/modchm/compiler_driver.h"

#include <objbase.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include "interfaces/record_flags.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/kit_system.h"
#include "plugins/shared/plugin_output_clean.h"
#include "plugins/output/modchm/modchm_string_ids.h"
#include "common/files/utf8_files.h"
#include "common/files/writing_record.h"
#include "plugins/shared/plugin_output_folder.h"
#include "common/text/system_error_text.h"
#include "common/settings/program_folder.h"
#include "common/win/handles.h"

namespace modchm {

namespace {

// The compiler installed with the plug-ins comes first; otherwise the
// platform's in the system folder. The current folder (the output folder
// during a compile) is never searched.
tsl::LibraryHandle LoadCompilerLibrary() {
  const std::string own = tsl::ModuleFilePath(Instance());
  if (const size_t slash = own.find_last_of('\\'); slash != std::string::npos) {
    if (HMODULE module = tsl::LoadLibraryAt((own.substr(0, slash + 1) + "hha.dll").c_str()))
      return tsl::LibraryHandle(module);
  }
  return tsl::LibraryHandle(LoadLibraryExA("hha.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

int CountList(const RecordNode* first) {
  int count = 0;
  for (; first; first = first->next) ++count;
  return count;
}

}  // namespace

DWORD GetFileSizeByName(const char* path) {
  const tsl::FileHandle file(
      tsl::OpenFileHandle(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return 0;
  const DWORD size = GetFileSize(file.get(), nullptr);
  return size == INVALID_FILE_SIZE ? 0 : size;
}

void CleanHtmlHelpOutput(const BuildContext* context) {
  const std::string project = ProjectNameOf(context->projectPath);
  std::vector<std::string> files;
  for (const char* extension : {".hhc", ".hhk", ".hhp", ".css"}) files.push_back(project + extension);
  for (const char* name : {"textpopups.txt", "textpopups.h"}) files.push_back(name);
  tslplugin::CleanBuildOutput(context, files, {".chm"});
}

int CompileHtmlHelp(BuildContext* context) {
  const std::string folder = OutputFolderOf(context);
  if (folder.empty()) return 0;
  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const std::string project = ProjectNameOf(context->projectPath);
  const std::string compiled = project + ".chm";
  // A help file of an earlier build that stays would pass for this one's
  // (a viewer may hold it open): the compile does not start.
  if (!tsl::RemoveFileIfPresent(folder + compiled)) {
    Report(REPORT_ERROR, IDS_CANT_DELETE, (folder + compiled).c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    SetCursor(cursor);
    return 0;
  }
  // The compiler makes the help file: the build's record of the files it
  // is writing names it first.
  if (!tsl::NoteFileToBeMade((folder + compiled).c_str())) {
    Report(REPORT_ERROR, IDS_CANT_CREATE, (folder + compiled).c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    SetCursor(cursor);
    return 0;
  }
  // The compiler finds the project's files by names relative to it.
  const tslplugin::WorkInFolder work(folder);
  if (!work.entered()) {
    SetCursor(cursor);
    return 0;
  }

  Report(REPORT_PLAIN, IDS_INVOKING_COMPILER);
  const std::string hhpName = project + ".hhp";
  // The compiler's entry takes its path in the ANSI code page: a path that
  // code page cannot spell goes by its short name.
  const std::string projectFile = tsl::AnsiPathOf((folder + hhpName).c_str());
  if (const tsl::LibraryHandle library = LoadCompilerLibrary()) {
    auto compile = reinterpret_cast<HhaCompileProc>(
        reinterpret_cast<void*>(GetProcAddress(library.get(), MAKEINTRESOURCEA(kHhaCompileOrdinal))));
    const HRESULT com = compile ? CoInitialize(nullptr) : E_FAIL;
    if (!compile) {
      Report(REPORT_ERROR, IDS_NO_ENTRY_POINT);
    } else if (com != S_OK && com != S_FALSE) {
      Report(REPORT_ERROR, IDS_COINITIALIZE_FAILED);
    } else if (projectFile.empty()) {
      Report(REPORT_ERROR, IDS_NO_ANSI_PATH, (folder + hhpName).c_str());
    } else {
      BeginCompilerLog(context->copiedFiles);
      if (Table() && Table()->ShowProgress)
        Table()->ShowProgress(hhpName.c_str(), CountList(context->outputFiles), 0, Instance(),
                              IDS_COMPILING);
      unsigned char statistics[kStatisticsBytes] = {};
      const BOOL ok = compile(projectFile.c_str(), CompilerLogProc, CompilerProgressProc, statistics);
      if (Table() && Table()->ShowProgress) Table()->ShowProgress(nullptr, 0, 0, nullptr, 0);
      EndCompilerLog();
      if (!ErrorReported() && ok) {
        const DWORD size = GetFileSizeByName((folder + compiled).c_str());
        if (size) {
          uint32_t read = 0;
          memcpy(&read, statistics + kStatisticsBytesRead, sizeof read);
          const std::string before = std::to_string(read);
          const std::string after = std::to_string(size);
          Report(REPORT_PLAIN, IDS_COMPILE_SUCCESSFUL, before.c_str(), after.c_str());
          // A slave's file that cannot go beside its master's has been
          // reported as an error, which fails the build; its compiler's
          // input stays for the author to look at.
          const bool moved = MoveSlaveOutput(context, folder + compiled);
          const auto* settings = RecordData<GlobalPropertiesData>(context->globalProperties);
          if (moved && !(settings->attr & GLOBAL_KEEP_TEMPORARY_FILES)) CleanHtmlHelpOutput(context);
        } else {
          Report(REPORT_ERROR, IDS_COMPILE_FAILED, compiled.c_str());
        }
      }
      // A compiler that failed may have written part of the compiled file
      // (it was deleted before the compile): nobody must take that for the
      // help.
      if (!ok && !tsl::RemoveFileIfPresent(folder + compiled))
        Report(REPORT_ERROR, IDS_CANT_DELETE, (folder + compiled).c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    }
  } else {
    Report(REPORT_ERROR, IDS_NO_COMPILER);
  }
  SetCursor(cursor);
  return 0;
}

}  // namespace modchm

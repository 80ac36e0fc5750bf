// The search database: a configuration naming the build's pages, then the
// JavaHelp indexer in a Java runtime, started in the output folder. Its
// outcome is judged by the search folder it leaves, not by its log.
#include <string>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "plugins/output/modjavahelp/help_set_files.h"
#include "plugins/output/modjavahelp/modjavahelp_string_ids.h"
#include "plugins/output/modjavahelp/search_pieces.h"
#include "plugins/shared/page_body.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/paths/path_parts.h"
#include "plugins/shared/plugin_output_folder.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"

namespace modjavahelp {

namespace {

constexpr char kSearchName[] = "JavaHelpSearch";
// The search copies of pages, inside the database's folder (which each run
// makes anew), named as the pages: the indexer's IndexRemove takes this
// folder off their names, so the search leads to the pages themselves.
constexpr char kSearchCopies[] = "JavaHelpSearch/pages/";
constexpr uint32_t kKeepIntermediateFiles = 4;

bool Exists(const std::string& path) {
  return tsl::FileAttributesOf(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = tsl::FileAttributesOf(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ExtensionOf(std::string_view path) {
  const std::string name = FileNameOf(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

// The project's own stop words, else the program's for the system's
// language, else the program's; empty when there are none.
std::string StopWordsFile(const BuildContext* context) {
  const std::string project = tsl::WithoutExtension(context->projectPath ? context->projectPath : "");
  char language[6] = "";
  GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_SABBREVLANGNAME, language, sizeof language);
  const std::string program = tslplugin::ProgramFolder("tessaline.stp");
  const std::string candidates[] = {
      project.empty() ? std::string() : project + ".stp",
      program.empty() ? std::string() : program + "\\tessaline_" + language + ".stp",
      program.empty() ? std::string() : program + "\\tessaline.stp",
  };
  for (const std::string& candidate : candidates) {
    if (!candidate.empty() && Exists(candidate)) return candidate;
  }
  return {};
}

// Writes the search copy of a page (named with "/") in the copies'
// folder, its folders made; false (reported) when it could not be.
bool WriteSearchCopy(const std::string& output, const std::string& page, const std::string& copy) {
  std::string path = output;
  const std::string relative = std::string(kSearchCopies) + page;
  for (size_t at = 0; at < relative.size();) {
    const size_t slash = relative.find('/', at);
    if (slash == std::string::npos) {
      path += relative.substr(at);
      break;
    }
    path += relative.substr(at, slash - at);
    if (!IsFolder(path) && !tsl::CreateFolder(path.c_str())) {
      Report(REPORT_ERROR, IDS_CANT_CREATE, path.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
      return false;
    }
    path += '\\';
    at = slash + 1;
  }
  if (tsl::SaveWholeFile(path, copy)) return true;
  Report(REPORT_ERROR, IDS_CANT_CREATE, path.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
  return false;
}

// A page the indexer reads through its search copy: the page's name with
// "/" between folders, and the copy.
struct SearchCopy {
  std::string page;
  std::string copy;
};

// The indexer's configuration, saved whole or not at all; false (reported)
// when it could not be. A page whose text holds Chinese or Japanese is
// indexed through its search copy (search_pieces.h), which *copies gets
// for the caller to write once the earlier database is gone.
bool WriteConfiguration(const BuildContext* context, const std::string& path, std::vector<SearchCopy>* copies) {
  std::string text;
  const auto line = [&text](const std::string& words) { text += words + "\r\n"; };
  // The folder as the indexer sees it: without the drive, with "/".
  const std::string output = path.substr(0, path.find_last_of('\\') + 1);
  std::string folder = output;
  if (folder.size() >= 2 && folder[1] == ':') folder.erase(0, 2);
  for (char& c : folder) {
    if (c == '\\') c = '/';
  }
  std::string files;
  const std::string pageExtension = PageExtensionOf(context);
  for (const RecordNode* r = context->outputFiles; r; r = r->next) {
    std::string page = RecordData<OutputFileEntry>(r)->path;
    if (!EqualNoCase(ExtensionOf(page), pageExtension)) continue;
    std::string bytes;
    std::string copy = tslplugin::ReadPage(output + page, &bytes) ? SearchCopyOfPage(bytes) : std::string();
    // "/" separates folders for the indexer wherever it runs.
    for (char& c : page) {
      if (c == '\\') c = '/';
    }
    files += "File " + std::string(copy.empty() ? "" : kSearchCopies) + page + "\r\n";
    if (!copy.empty()) copies->push_back({page, std::move(copy)});
  }
  line("IndexRemove " + folder);
  if (!copies->empty()) line(std::string("IndexRemove ") + kSearchCopies);
  text += files;
  const std::string stopWords = StopWordsFile(context);
  if (!stopWords.empty()) line("StopWordsFile " + stopWords);
  // Made in the output's staging folder: a build stopped while it writes
  // leaves no unfinished file among the output's.
  if (tsl::SaveWholeFile(path.c_str(), text.data(), text.size(), FILE_ATTRIBUTE_NORMAL, tsl::TemporaryPlace::kStaging)) return true;
  Report(REPORT_ERROR, IDS_CANT_CREATE, path.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
  return false;
}

bool StartIndexer(const std::string& indexer) {
  std::string commandLine = "java -jar \"" + indexer + "\" -c " + kSearchName + ".cfg -logfile " +
                            kSearchName + ".log";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!tsl::StartProcessAt(nullptr, commandLine.c_str(), CREATE_NEW_CONSOLE, nullptr, startup, nullptr, &process))
    return false;
  const tsl::KernelHandle thread(process.hThread);
  const tsl::KernelHandle started(process.hProcess);
  WaitForSingleObject(started.get(), INFINITE);
  return true;
}

void ShowProgress(const char* text, int total, UINT stringId) {
  if (Table() && Table()->ShowProgress)
    Table()->ShowProgress(text, total, 0, text ? Instance() : nullptr, stringId);
}

}  // namespace

void RunJavaHelpIndexer(BuildContext* context) {
  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  Report(REPORT_PLAIN, IDS_CREATING_SEARCH, kSearchName);
  const std::string output = OutputFolderOf(context);
  const std::string configuration = output + kSearchName + ".cfg";
  const std::string log = output + kSearchName + ".log";
  // A log of an earlier run that stays would pass for this one's. The
  // configuration is replaced whole, or the indexer does not run.
  if (!tsl::RemoveFileIfPresent(log)) {
    Report(REPORT_ERROR, IDS_CANT_DELETE, log.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    SetCursor(cursor);
    return;
  }
  std::vector<SearchCopy> copies;
  if (!WriteConfiguration(context, configuration, &copies)) {
    SetCursor(cursor);
    return;
  }
  // The indexer reads its configuration and writes the search by names
  // relative to the output.
  const tslplugin::WorkInFolder work(output);
  if (!work.entered()) {
    SetCursor(cursor);
    return;
  }
  const std::string database = output + kSearchName;
  // The search of an earlier build that stays would pass for this one's.
  if (!DeleteDirectory(database.c_str())) {
    Report(REPORT_ERROR, IDS_CANT_DELETE, database.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    SetCursor(cursor);
    return;
  }

  const std::string indexer = tslplugin::ProgramFile("JavaHelp\\bin\\jhindexer.jar");
  if (!Exists(indexer)) {
    Report(REPORT_WARNING, IDS_NO_INDEXER);
  } else {
    for (const SearchCopy& copy : copies) {
      // (Reported; the indexer does not run on a part of the pages.)
      if (!WriteSearchCopy(output, copy.page, copy.copy)) {
        SetCursor(cursor);
        return;
      }
    }
    ShowProgress(kSearchName, 100, IDS_COMPILING);
    if (!StartIndexer(indexer)) {
      Report(REPORT_WARNING, IDS_NO_JAVA);
    } else if (!Exists(database + "\\SCHEMA")) {
      Report(REPORT_WARNING, IDS_NO_SEARCH_FOLDER, kSearchName);
    } else if (!(RecordData<GlobalPropertiesData>(context->globalProperties)->attr &
                 kKeepIntermediateFiles)) {
      // Intermediate files of the run: one that stays is litter in the
      // output, which the help does not use.
      (void)tsl::DeleteFileAt(configuration.c_str());
      (void)tsl::DeleteFileAt(log.c_str());
      // The copies served the indexer only; the help does not use them.
      const std::string copies = database + "\\pages";
      if (IsFolder(copies) && !DeleteDirectory(copies.c_str()))
        Report(REPORT_WARNING, IDS_CANT_DELETE, copies.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    }
    ShowProgress(nullptr, 0, 0);
  }
  SetCursor(cursor);
}

}  // namespace modjavahelp

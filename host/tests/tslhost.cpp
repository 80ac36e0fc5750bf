// tslhost: binds modbase as a host program does and reads a publishing
// project, writing it back when a second path is given, or builds it; a
// kit project (.zep) is read through the kit's library and built as the
// kit builds it inside Word, or makes a kit project of a predecessor
// project (.kyt) without Word. Report messages go to the console with
// their level prefixes.
//   tslhost project.tsl [copy.tsl]
//   tslhost --build project.tsl
//   tslhost --build project.zep
//   tslhost --publish project.zep
//   tslhost --import-kyt old.kyt new.zep [code page]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/files/utf8_files.h"
#include "common/settings/program_command_line.h"
#include "common/settings/program_folder.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"
#include "host_binding.h"
#include "interfaces/tslzep.h"

namespace {

// Why a path names no project file the host could read: "no such file",
// "a folder"; empty when it names a file (whose reader then says what is
// wrong with it).
std::string WhyNotAProject(const char* path) {
  const DWORD attributes = tsl::FileAttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME)
      return "there is no such file";
    return "it cannot be opened (system error " + std::to_string(error) + ")";
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "it is a folder, not a project file";
  return {};
}

// Reports that the project cannot be read, with the reason when there is
// one to tell; false.
bool CantRead(const char* path) {
  const std::string why = WhyNotAProject(path);
  if (why.empty())
    fprintf(stderr, "ERROR: can't read %s\n", path);
  else
    fprintf(stderr, "ERROR: can't read %s: %s\n", path, why.c_str());
  return false;
}

// The full path of a path given on the command line into a buffer of the
// size the modules' exports take paths in; false when there is none or it
// would not fit whole (a cut path names another file).
bool WholeFullPath(const char* path, char (&full)[MAX_PATH]) {
  const std::string found = tsl::FullPath(path);
  if (found.empty() || found.size() >= MAX_PATH) return false;
  memcpy(full, found.c_str(), found.size() + 1);
  return true;
}

// The console host is a tool of the tests and of the build's scripts, not
// a program the suite ships: it lies in the build's test material
// (test_material\host), and the program folder it works with is the
// build's bin beside that. Without a trailing backslash; empty when its
// own path cannot be read.
std::string ProgramFolder() {
  const std::string own = tsl::RunningProgramPath();
  const size_t slash = own.find_last_of('\\');
  if (slash == std::string::npos) return {};
  return tsl::FullPath((own.substr(0, slash) + "\\..\\..\\bin").c_str());
}

// Lets this host find what a program of the program folder finds beside
// itself: the libraries the modules load by name (the dll folder) and the
// programs a build starts by name, such as java.exe (the front of PATH).
void ActAsIfInProgramFolder(const std::string& folder) {
  const std::wstring wideFolder = tsl::Utf8ToWide(folder);
  SetDllDirectoryW(wideFolder.c_str());
  std::wstring path(32767, L'\0');
  const DWORD length = GetEnvironmentVariableW(L"PATH", path.data(), static_cast<DWORD>(path.size()));
  const std::wstring rest = length > 0 && length < path.size() ? L";" + path.substr(0, length) : std::wstring();
  SetEnvironmentVariableW(L"PATH", (wideFolder + rest).c_str());
}

// TslZep from the program folder; none (said on the console) when it
// cannot be loaded.
tsl::LibraryHandle LoadKitLibrary() {
  tsl::LibraryHandle kit(LoadLibraryW(tsl::Utf8ToWide(ProgramFolder() + "\\" + kTslZepFileName).c_str()));
  if (!kit) fprintf(stderr, "ERROR: can't load %s\n", kTslZepFileName);
  return kit;
}

// TslZep with its record types registered with the host's table; none
// (said on the console) when it cannot be loaded.
tsl::LibraryHandle LoadKit(hosttest::HostBinding& host) {
  tsl::LibraryHandle kit = LoadKitLibrary();
  const auto registerTypes = reinterpret_cast<ZepRegisterAllRecordHandlersProc>(
      kit ? reinterpret_cast<void*>(GetProcAddress(kit.get(), "ZepRegisterAllRecordHandlers")) : nullptr);
  if (!registerTypes) {
    if (kit) fprintf(stderr, "ERROR: %s lacks ZepRegisterAllRecordHandlers\n", kTslZepFileName);
    return {};
  }
  registerTypes(&host.table);
  return kit;
}

template <typename Proc>
Proc KitExport(const tsl::LibraryHandle& kit, const char* name) {
  Proc proc = kit ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(kit.get(), name))) : nullptr;
  if (kit && !proc) fprintf(stderr, "ERROR: %s lacks %s\n", kTslZepFileName, name);
  return proc;
}

// Builds the project and ends as a build log does: the counts and the
// time taken. Errors make the exit code 1.
int BuildProject(hosttest::HostBinding& host, const char* path) {
  char full[MAX_PATH];
  if (!WholeFullPath(path, full)) {
    CantRead(path);
    return 1;
  }
  if (!WhyNotAProject(full).empty()) {
    CantRead(full);
    return 1;
  }
  // A kit project is read into records of the kit's types, which the kit
  // registers with this host's table first.
  const size_t pathLength = strlen(full);
  const bool kit = pathLength > 4 && lstrcmpiA(full + pathLength - 4, ".zep") == 0;
  tsl::LibraryHandle kitLibrary;
  RecordNode* project = nullptr;
  if (kit) {
    kitLibrary = LoadKit(host);
    const auto read = KitExport<ZepReadProjectProc>(kitLibrary, "ZepReadProject");
    if (!read) return 1;
    if (!read(&host.table, &project, full) || !project) {
      CantRead(full);
      return 1;
    }
  } else if (!host.ReadProject(full)) {
    CantRead(full);
    return 1;
  }
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  // What reading the project reported belongs to the count as much as
  // what the build reported; only the sticky error flag starts afresh.
  host.ClearErrors();
  host.Internal(EXTM_BUILD, reinterpret_cast<WPARAM>(project), reinterpret_cast<LPARAM>(full));
  QueryPerformanceCounter(&end);
  // The kit's records go while the kit that handles them is loaded.
  if (project) host.table.DeleteAllFromLinkedList(&project);
  kitLibrary.reset();
  const size_t errors = host.Lines("ERROR: ").size();
  const size_t warnings = host.Lines("WARNING: ").size();
  const size_t notes = host.Lines("INFO: ").size();
  const double seconds =
      static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
  printf("%u error(s), %u warning(s), %u information message(s); %.2f seconds\n",
         static_cast<unsigned>(errors), static_cast<unsigned>(warnings),
         static_cast<unsigned>(notes), seconds);
  return errors ? 1 : 0;
}

// Publishes what was built of a kit project with the publishing settings
// the kit's login dialog stored. A failed run makes the exit code 1.
int PublishProject(hosttest::HostBinding& host, const char* path) {
  char full[MAX_PATH];
  if (!WholeFullPath(path, full) || !WhyNotAProject(full).empty()) return CantRead(path), 1;
  const tsl::LibraryHandle kitLibrary = LoadKit(host);
  const auto publish = KitExport<ZepPublishProjectProc>(kitLibrary, "ZepPublishProject");
  if (!publish) return 1;
  return publish(&host.table, full) ? 0 : 1;
}

// Makes a new kit project of a predecessor project: the .kyt is read, its
// files are copied into the new project's folders, its pictures drawn
// there, and the project written. An existing project is never replaced,
// so nothing an author made is lost to a mistyped name.
int ImportKyt(hosttest::HostBinding& host, const char* kytPath, const char* zepPath, unsigned codePage) {
  char kyt[MAX_PATH], zep[MAX_PATH];
  const bool kytWhole = WholeFullPath(kytPath, kyt);
  if (!kytWhole || !WhyNotAProject(kyt).empty()) {
    CantRead(kytWhole ? kyt : kytPath);
    return 1;
  }
  const size_t zepLength = WholeFullPath(zepPath, zep) ? strlen(zep) : 0;
  if (zepLength <= 4 || lstrcmpiA(zep + zepLength - 4, ".zep") != 0) {
    fprintf(stderr, "ERROR: %s does not name a kit project (.zep)\n", zepPath);
    return 2;
  }
  std::string folder(zep, strrchr(zep, '\\') - zep);
  const DWORD folderAttributes = tsl::FileAttributesOf(folder);
  if (folderAttributes == INVALID_FILE_ATTRIBUTES || !(folderAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    fprintf(stderr, "ERROR: the folder %s does not exist\n", folder.c_str());
    return 1;
  }
  if (tsl::PathExists(zep)) {
    fprintf(stderr, "ERROR: %s exists; the import makes a new project and replaces none\n", zep);
    return 1;
  }
  const tsl::LibraryHandle kit = LoadKit(host);
  const auto import = KitExport<ZepImportKytProjectProc>(kit, "ZepImportKytProject");
  if (!import) return 1;
  RecordNode* project = nullptr;
  char why[4096] = "";
  int exitCode = 0;
  if (!import(&host.table, &project, kyt, zep, codePage, why, sizeof(why)) || !project) {
    fprintf(stderr, "ERROR: can't import %s: %s\n", kyt, why[0] ? why : "it is not a project the import reads");
    exitCode = 1;
  } else {
    printf("imported %s into %s\n", kyt, zep);
  }
  if (project) host.table.DeleteAllFromLinkedList(&project);
  return exitCode;
}

// Builds copy the runtime files of the program folder into every site;
// without an installation naming that folder, the build's own is named.
// False (said) when it cannot be named: a build without it would copy no
// runtime files, and not be the build the caller asked for.
bool NameProgramFolder(const std::string& programFolder) {
  char folder[MAX_PATH] = {};
  if (ReadOptionPath(folder, sizeof(folder), "ProgramDir") &&
      tsl::FileAttributesOf((std::string(folder) + "\\modbase.dll").c_str()) != INVALID_FILE_ATTRIBUTES)
    return true;
  if (WriteOption(programFolder.c_str(), "ProgramDir")) return true;
  fprintf(stderr, "ERROR: can't store the program folder %s: %s\n", programFolder.c_str(),
          tsl::SystemErrorText(GetLastError()).c_str());
  return false;
}

}  // namespace

constexpr const char kUsage[] =
    "usage: tslhost project.tsl [copy.tsl]   reads a project (and writes it to copy.tsl)\n"
    "       tslhost --build project.tsl      builds the project's help\n"
    "       tslhost --build project.zep      builds a kit project's help\n"
    "       tslhost --publish project.zep    publishes what was built of it (FTP or folder,\n"
    "                                        as the kit's publishing settings say)\n"
    "       tslhost --import-kyt old.kyt new.zep [code page]\n"
    "                                        makes a kit project of a predecessor project, its\n"
    "                                        texts read in the code page given (1251, windows-1251,\n"
    "                                        shift_jis...) or else in this system's\n"
    "       tslhost --help                   shows this\n";

namespace {

int RunHost(int argc, const char* const* argv) {
  if (argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0 ||
                    strcmp(argv[1], "/?") == 0)) {
    fputs(kUsage, stdout);
    return 0;
  }
  const bool build = argc == 3 && strcmp(argv[1], "--build") == 0;
  const bool publish = argc == 3 && strcmp(argv[1], "--publish") == 0;
  const bool importKyt = (argc == 4 || argc == 5) && strcmp(argv[1], "--import-kyt") == 0;
  if (argc < 2 || (argc > 3 && !importKyt)) {
    if (argc > 1 && strcmp(argv[1], "--import-kyt") == 0)
      fputs("ERROR: --import-kyt needs the predecessor project and the new project.\n", stderr);
    fputs(kUsage, stderr);
    return 2;
  }
  // An option is no project: "--build" alone lacks its project, and an
  // option this host does not know is a mistake, not a file name.
  if (!build && !publish && !importKyt && argv[1][0] == '-' && argv[1][1] == '-') {
    if (strcmp(argv[1], "--build") == 0)
      fputs("ERROR: --build needs the project to build.\n", stderr);
    else if (strcmp(argv[1], "--publish") == 0)
      fputs("ERROR: --publish needs the project to publish.\n", stderr);
    else if (strcmp(argv[1], "--import-kyt") == 0)
      fputs("ERROR: --import-kyt needs the predecessor project and the new project.\n", stderr);
    else
      fprintf(stderr, "ERROR: unknown option %s\n", argv[1]);
    fputs(kUsage, stderr);
    return 2;
  }
  // The predecessor's file does not say the code page of its texts: it is
  // told, by number or by name.
  unsigned codePage = 0;
  if (importKyt && argc == 5) {
    const std::string named = argv[4];
    codePage = !named.empty() && named.find_first_not_of("0123456789") == std::string::npos && named.size() <= 5
                   ? static_cast<unsigned>(std::stoul(named))
                   : tsl::CodePageFromCharset(named);
    if (!codePage || !IsValidCodePage(codePage)) {
      fprintf(stderr, "ERROR: %s names no code page this system has\n", argv[4]);
      return 2;
    }
  }
  // Builds copy runtime files, and the import draws pictures with the
  // program folder's placeholder and symbol banks.
  const std::string programFolder = ProgramFolder();
  ActAsIfInProgramFolder(programFolder);
  if ((build || publish || importKyt) && !NameProgramFolder(programFolder)) return 1;
  const std::string modbase = programFolder + "\\modbase.dll";
  if (tsl::FileAttributesOf(modbase.c_str()) == INVALID_FILE_ATTRIBUTES) {
    fprintf(stderr, "ERROR: there is no %s; the build's program folder is made first\n", modbase.c_str());
    return 1;
  }
  hosttest::HostBinding host;
  host.echo = true;
  if (!host.Bind(modbase)) {
    fprintf(stderr, "ERROR: modbase.dll is not the correct version for this application.\n");
    return 1;
  }
  host.LoadModules();
  if (build) return BuildProject(host, argv[2]);
  if (publish) return PublishProject(host, argv[2]);
  if (importKyt) return ImportKyt(host, argv[2], argv[3], codePage);
  if (!WhyNotAProject(argv[1]).empty() || !host.ReadProject(argv[1])) {
    CantRead(argv[1]);
    return 1;
  }
  if (argc == 3 && !host.WriteProject(argv[2])) {
    fprintf(stderr, "ERROR: can't write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

}  // namespace

// The arguments come wide from the system and are held as UTF-8, as every
// module takes paths: the ANSI argv would hold a project in "Обзор" as
// "?????".
int main() {
  const std::vector<std::string> arguments = tsl::ProgramArguments();
  std::vector<const char*> argv{"tslhost"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  return RunHost(static_cast<int>(arguments.size() + 1), argv.data());
}

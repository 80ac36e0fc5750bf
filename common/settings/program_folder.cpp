#include "common/settings/program_folder.h"

#include "common/paths/path_parts.h"
#include "common/settings/runtime_files.h"
#include "common/settings/settings.h"
#include "common/settings/whole_option.h"
#include "common/text/text_encoding.h"

namespace tsl {
namespace {

// An address inside the module this code is linked into.
const char kInThisModule = 0;

// A test's stand-in for the system's answer below; null: the system's.
ModulePathFunction g_modulePath = nullptr;

// The module's whole file path as the test's stand-in or the system
// gives it.
std::string ModulePath(HINSTANCE module) { return g_modulePath ? g_modulePath(module) : ModuleFilePath(module); }

// The module this code is linked into; null when the system cannot tell.
HMODULE ThisModule() {
  HMODULE self = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          &kInThisModule, &self))
    return nullptr;
  return self;
}

}  // namespace

void SetModulePathFunction(ModulePathFunction modulePath) { g_modulePath = modulePath; }

std::string ModuleFilePath(HMODULE module) {
  // Read wide and held as UTF-8: a program folder "C:\Программы" in the
  // ANSI call would be a row of '?' on a system of another code page.
  wchar_t path[MAX_PATH] = L"";
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return "";
  const std::string utf8 = WideToUtf8(std::wstring_view(path, length));
  return utf8.size() < MAX_PATH ? utf8 : std::string();
}

std::string RunningProgramPath() { return ModulePath(nullptr); }

std::string ProgramFolderAnswer::File(const char* name) const {
  return found() ? folder + "\\" + name : std::string();
}

std::string ProgramFolderAnswer::Problem(const char* name) const {
  if (!tooLong.empty())
    return std::string("Can't look for \"") + name + "\" in the program folder \"" + tooLong +
           "\": its path is longer than the " + std::to_string(MAX_PATH - 1) + " characters a path can hold";
  return std::string("Can't look for \"") + name +
         "\": the program folder is not known (ProgramDir is not set, and the program's own path cannot be read "
         "whole)";
}

std::vector<std::string> ProgramFolderProblemFormats() {
  ProgramFolderAnswer tooLong;
  tooLong.tooLong = "%s";
  return {tooLong.Problem("%s"), ProgramFolderAnswer().Problem("%s")};
}

ProgramFolderAnswer ProgramFolder(HINSTANCE module) {
  ProgramFolderAnswer answer;
  std::string stored;
  if (ReadWholeOptionFolder(runtime::kProgramDir, &stored) && !stored.empty()) {
    if (stored.size() < MAX_PATH)
      answer.folder = stored;
    else
      answer.tooLong = stored;
    return answer;
  }
  const std::string path = ModulePath(module);
  const size_t slash = path.find_last_of('\\');
  if (slash != std::string::npos) answer.folder = path.substr(0, slash);
  return answer;
}

ProgramFolderAnswer ProgramFolder() { return ProgramFolder(ThisModule()); }

std::string ProgramFileOrTrace(const char* name) {
  const ProgramFolderAnswer program = ProgramFolder();
  if (!program.found()) DebugTraceLine("Tessaline: ", program.Problem(name).c_str(), nullptr);
  return program.File(name);
}

std::string HelpFileOf(const ProgramFolderAnswer& program, const char* name, size_t size, std::string* why) {
  why->clear();
  if (!program.found()) {
    *why = program.Problem(name);
    return {};
  }
  std::string help = program.File(name);
  if (help.size() < size) return help;
  *why = "The help file's path is too long to use: " + help;
  return {};
}

std::string StoreHelpFileOrTrace(const char* name, char* out, size_t size) {
  std::string why;
  const std::string help = HelpFileOf(ProgramFolder(), name, size, &why);
  if (!help.empty() && StoreIfFits(help, out, size)) return {};
  out[0] = '\0';
  DebugTraceLine("Tessaline: ", why.c_str(), nullptr);
  return why;
}

std::string ThisModulePath() {
  const HMODULE self = ThisModule();
  return self ? ModulePath(self) : std::string();
}

}  // namespace tsl

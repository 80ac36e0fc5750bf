#include "common/settings/program_folder.h"

#include "common/settings/runtime_files.h"
#include "common/settings/settings.h"

namespace tsl {
namespace {

// An address inside the module this code is linked into.
const char kInThisModule = 0;

// The module's whole file path, empty when it is not known whole.
std::string ModulePath(HINSTANCE module) {
  char path[MAX_PATH] = "";
  const DWORD length = GetModuleFileNameA(module, path, sizeof(path));
  if (length == 0 || length >= sizeof(path)) return "";
  return std::string(path, length);
}

// The module this code is linked into; null when the system cannot tell.
HMODULE ThisModule() {
  HMODULE self = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          &kInThisModule, &self))
    return nullptr;
  return self;
}

}  // namespace

std::string RunningProgramPath() { return ModulePath(nullptr); }

std::string ProgramFolder(HINSTANCE module) {
  char folder[MAX_PATH] = "";
  if (ReadOptionPath(folder, sizeof(folder), runtime::kProgramDir)) return folder;
  const std::string path = ModulePath(module);
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string ProgramFolder() { return ProgramFolder(ThisModule()); }

std::string ThisModulePath() {
  const HMODULE self = ThisModule();
  return self ? ModulePath(self) : std::string();
}

}  // namespace tsl

#include "common/settings/modbase_binding.h"

#include "common/settings/runtime_files.h"
#include "common/settings/settings.h"

namespace tsl {

std::string ModbaseFolder(HINSTANCE host) {
  char folder[MAX_PATH] = "";
  if (ReadOptionPath(folder, sizeof(folder), runtime::kProgramDir)) return folder;
  const DWORD length = GetModuleFileNameA(host, folder, sizeof(folder));
  if (length == 0 || length >= sizeof(folder)) return "";
  std::string path(folder, length);
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

ModbaseBinding BindModbase(HINSTANCE host, CallbackTable* table, HMODULE* library) {
  *library = nullptr;
  const std::string path = ModbaseFolder(host) + "\\" + runtime::kModbase;
  HMODULE modbase = LoadLibraryA(path.c_str());
  if (!modbase) return ModbaseBinding::kNotFound;
  using BindProc = int(TSL_API*)(CallbackTable*, HINSTANCE);
  auto bind = reinterpret_cast<BindProc>(reinterpret_cast<void*>(GetProcAddress(modbase, "ExtCallBacks")));
  if (!bind) {
    FreeLibrary(modbase);
    return ModbaseBinding::kNoBinding;
  }
  if (!bind(table, host)) {
    FreeLibrary(modbase);
    return ModbaseBinding::kWrongVersion;
  }
  *library = modbase;
  return ModbaseBinding::kBound;
}

}  // namespace tsl

#include "common/settings/modbase_binding.h"

#include "common/settings/program_folder.h"
#include "common/settings/runtime_files.h"

namespace tsl {

std::string ModbaseFolder(HINSTANCE host) { return ProgramFolder(host); }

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

// TslTrovix's start-up and shut-down inside Word and its one export.
#include <windows.h>

#include "addins/tsltrovix/trovix_command.h"
#include "addins/tsltrovix/trovix_state.h"
#include "common/settings/settings.h"

// A plain C name and WINAPI's calling convention let macros declare and call this export.
extern "C" __declspec(dllexport) int WINAPI TrovixCommand(UINT command, const char* argument, char* output) {
  return trovix::RunTrovixCommand(command, argument, output);
}

// Runs under the loader lock, so little more than keeping the instance handle happens here;
// binding modbase and registering classes wait for a command.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    trovix::SetTrovixInstance(instance);
    trovix::State().instance = instance;
    DebugTraceLine("DLL_PROCESS_ATTACH - Trovix", nullptr, nullptr);
  } else if (reason == DLL_PROCESS_DETACH) {
    DebugTraceLine("DLL_PROCESS_DETACH - Trovix", nullptr, nullptr);
  }
  return TRUE;
}

// A host program that loads TslZep.dll as Word's loader does and reports
// what the library's start-up left behind; the tests' tool for the start-up
// paths that end in a failed load or in a program the kit does not serve:
//
//   kit_loader <settings key> <library path> <answers file>
//
// The settings key (under HKEY_CURRENT_USER) becomes this process's
// HKEY_CURRENT_USER, so the kit reads the test's ProgramDir and no other.
// Answers, one "name=value" per line: loaded (the load succeeded), modbase
// (modbase.dll is in the process after the load), classes (the kit's
// window classes are registered; only for a loaded library), freed (the
// library was unloaded again).
#include <windows.h>

#include <string>

#include "kit/tests/program_answers.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc != 4) return 64;
  HKEY user = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, __argv[1], 0, KEY_ALL_ACCESS, &user) != ERROR_SUCCESS) return 65;
  if (RegOverridePredefKey(HKEY_CURRENT_USER, user) != ERROR_SUCCESS) return 66;
  RegCloseKey(user);

  std::string answers;
  auto answer = [&](const char* what, bool value) { answers += std::string(what) + "=" + (value ? "1" : "0") + "\n"; };
  HMODULE kit = LoadLibraryExA(__argv[2], nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  answer("loaded", kit != nullptr);
  answer("modbase", GetModuleHandleA("modbase.dll") != nullptr);
  if (kit) {
    WNDCLASSA info{};
    answer("classes", GetClassInfoA(kit, "DD_PROPERTY", &info) != FALSE);
    answer("freed", FreeLibrary(kit) != FALSE);
  }
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  if (!kittest::WriteAnswers(__argv[3], answers)) return 69;
  return 0;
}

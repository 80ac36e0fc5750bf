// The build menu's engine items.
#include "kit/panel/engine_menu.h"

#include <cstdio>

#include "common/dialogs/menu_text.h"
#include "kit/kit_internal.h"

namespace kit {

// Lists the engines in a menu and finds an engine again from the chosen command's offset; both
// walk ForEachEngine and add the step before each engine, so they agree only while the engine
// order stays the same.
void FillEngineModuleMenu(HMENU menu, UINT base, int nameRequest, int position, int keep, const char* prefix) {
  while (GetMenuItemCount(menu) > keep && DeleteMenu(menu, position, MF_BYPOSITION)) {
  }
  UINT command = base;
  ForEachEngine([&](ModuleEntry* engine) {
    command += kEngineCommandStep;
    char name[256] = "";
    if (nameRequest == kEngineNameRequest) {
      engine->proc(0, EXTM_GETNAME, 255, reinterpret_cast<LPARAM>(name));
    } else {
      engine->proc(0, EXTM_GETPAGEINFO, static_cast<WPARAM>(nameRequest), reinterpret_cast<LPARAM>(name));
    }
    name[sizeof(name) - 1] = 0;
    char text[300];
    snprintf(text, sizeof(text), "%s%s", prefix ? prefix : "", name);
    tsl::InsertMenuText(menu, static_cast<UINT>(position++), MF_BYPOSITION, command, text);
  });
}

ModuleEntry* FindEngineModuleByCommand(UINT offset) {
  ModuleEntry* found = nullptr;
  UINT passed = 0;
  ForEachEngine([&](ModuleEntry* engine) {
    passed += kEngineCommandStep;
    // Each engine owns a whole step of offsets. If the step were 10, offsets 10 to 19 would mean
    // the first engine and 0 to 9 none.
    if (!found && offset >= passed && offset < passed + kEngineCommandStep) found = engine;
  });
  return found;
}

}  // namespace kit

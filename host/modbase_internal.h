// What modbase's own source files share: the binding state, the version
// numbers of the modules and safe calls of the host's slots.
#pragma once

#include "host/modbase.h"

#include <commctrl.h>

namespace modbase {

// modbase's module instance, kept at attach.
extern HINSTANCE g_instance;
// The table last given to ExtCallBacks; null before the first binding.
extern CallbackTable* g_table;

struct FileVersion {
  uint32_t fileHigh;
  uint32_t fileLow;
  uint32_t productHigh;
  uint32_t productLow;
};

// The fixed version of a loaded module; all zero without a version resource.
FileVersion ReadModuleVersion(HMODULE module);
// The same of a program or library file that need not be loaded.
FileVersion ReadFileVersion(const char* path);
// "<product name> <file version>" from the module's version resource, or
// an empty text.
void ReadGeneratorText(HMODULE module, char* out, size_t size);

// The common library's window classes, registered at attach and
// unregistered at detach.
void RegisterWindowClasses(HINSTANCE instance);
void UnregisterWindowClasses(HINSTANCE instance);

// Shared by the built-in pages while the internal proc is initialised
// (null before): the "Courier New" and "MS Sans Serif" fonts and the check
// box pictures of the parameter and event grids.
HFONT PageFixedFont();
HFONT PageSansFont();
HIMAGELIST PageStateImages();

// Host slots, called only when the host filled them.
int Report(int level, UINT stringId, LPARAM a = 0, LPARAM b = 0, LPARAM c = 0);
void Progress(LPCSTR text, int total, int position, UINT stringId);
void PopProgress();
void SetDirty();

}  // namespace modbase

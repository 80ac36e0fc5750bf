// TslZep's start-up and shut-down inside Word: the personality chosen by
// the library's own file name, the binding of modbase from the program
// folder, the kit's host services, its record types, window classes and
// settings.
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "common/text/text_encoding.h"
#include "common/controls/control_class.h"
#include "common/imaging/image_files.h"
#include "common/settings/modbase_binding.h"
#include "common/settings/module_version.h"
#include "common/settings/program_folder.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "common/text/text_format.h"
#include "common/win/handles.h"
#include "common/dialogs/record_pages.h"
#include "kit/kit_internal.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"
#include "kit/panel/panel.h"
#include "kit/word/word_bridge.h"
#include "kit/word/panel_dock.h"
#include "kit/project/kit_help.h"
#include "kit/project/kit_options.h"

#include <commctrl.h>

namespace kit {

HINSTANCE g_instance;
CallbackTable g_table;
HMODULE g_modbase;

namespace {

// Made at attach, before anything may ask for it, and freed at detach,
// after the last thing that uses it.
std::unique_ptr<KitContext> g_context;

// Set when attach registered only the window classes.
bool g_classesOnly = false;

// The name part of a module's file, without folder and extension.
void ModuleStem(HMODULE module, char* out, size_t size, bool withExtension) {
  // Read wide: the ANSI call cuts or garbles a path in another script.
  const std::string path = tsl::ModuleFilePath(module);
  const size_t slash = path.find_last_of('\\');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  lstrcpynA(out, name.c_str(), static_cast<int>(size));
  if (!withExtension) {
    if (char* dot = strrchr(out, '.')) *dot = 0;
  }
}

void Trace(const char* text) { OutputDebugStringA(text); }

// At attach there is no window to show a box in: the debug output has it
// now, and a page that needs the class names it when it cannot be made.
void TraceUnregisteredClass() {
  const char* name = UnregisteredControlClass(nullptr);
  Trace((std::string("Tessaline: the control class ") + (name ? name : "") + " could not be registered").c_str());
}

void ShowStartupText(const KitContext& context, const std::string& text) {
  MessageBoxW(GetDesktopWindow(), tsl::WideText(text.c_str()).c_str(), tsl::WideText(context.productName).c_str(),
              MB_OK | MB_ICONERROR);
}

void ShowStartupError(const KitContext& context, UINT id) {
  char format[256];
  LoadKitString(id, format, sizeof(format));
  ShowStartupText(context, WholeResourceText(nullptr, format, context.productName));
}

BOOL Attach(HINSTANCE instance) {
  g_instance = instance;
  g_context.reset(new (std::nothrow) KitContext{});
  if (!g_context) return FALSE;
  KitContext& context = *g_context;
  BindRecordPages(instance, [] { return &g_table; });
  char stem[MAX_PATH];
  ModuleStem(instance, stem, sizeof(stem), false);
  context.personality = EqualNoCase(stem, "TslAuthor2") ? PERSONALITY_AUTHOR : PERSONALITY_KIT;
  context.fieldMacro = context.personality == PERSONALITY_AUTHOR ? "TslField" : "ZepField";
  Trace(context.personality == PERSONALITY_AUTHOR ? "DLL_PROCESS_ATTACH - AUTHOR2"
                                                  : "DLL_PROCESS_ATTACH - ZEP");
  ReadVersionString(instance, "ProductName", context.productName, sizeof(context.productName));
  context.untitled = 1;

  char host[MAX_PATH];
  ModuleStem(nullptr, host, sizeof(host), true);
  if (EqualNoCase(host, "builder.exe")) return TRUE;
  // A program that has bound modbase itself (an engine's host reading a
  // kit project) loads the kit only for its exports: binding modbase again
  // would hand modbase the kit's table in place of the program's. The
  // kit's pages, which such a program may show for the kit's records,
  // still need the kit's window classes.
  if (GetModuleHandleA("modbase.dll") && !EqualNoCase(host, "winword.exe")) {
    if (!RegisterKitWindowClasses(instance)) TraceUnregisteredClass();
    g_classesOnly = true;
    return TRUE;
  }

  const tsl::ModbaseBinding bound = tsl::BindModbase(instance, &g_table, &g_modbase);
  if (bound != tsl::ModbaseBinding::kBound) {
    if (bound == tsl::ModbaseBinding::kNotFound) {
      // A program folder too long to be held is named with the reason: a
      // reinstallation into the same folder would not help.
      const std::string problem = tsl::ModbaseFolderProblem(instance);
      if (problem.empty())
        ShowStartupError(context, IDS_NO_MODBASE);
      else
        ShowStartupText(context, problem);
    }
    if (bound == tsl::ModbaseBinding::kWrongVersion) ShowStartupError(context, IDS_WRONG_MODBASE);
    return FALSE;
  }
  FillKitHostSlots();
  INITCOMMONCONTROLSEX controls{sizeof(controls),
                                ICC_BAR_CLASSES | ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  g_table.LoadExternalModules();
  ZepRegisterAllRecordHandlers(&g_table);
  UseKitRecordTrees();
  context.panelDock.panelWidth = 313;
  context.untitled = 1;
  context.modified = 0;
  context.panelDock.docked = 0;
  StartImageKit();
  if (!RegisterKitWindowClasses(instance)) TraceUnregisteredClass();
  // The picture page opens the image-map editor through its seam.
  SetImageMapEditor(context, OpenImageMapEditor);
  // Word is starting the kit: no window to show a box in yet. What could
  // not be done goes to the debug output, and the settings read are used.
  for (const std::string& problem : LoadKitOptions(context)) Trace(("Tessaline settings: " + problem).c_str());
  // The help file's path is kept only whole and only inside the program
  // folder found, so Help never opens another file.
  FindKitHelpFile(context);
  InstallKitPanel(context);
  if (!RegisterTestFieldClass(instance)) TraceUnregisteredClass();
  InstallWordBridge(context);
  OpenHookSharedBlock(context);
  // Word loaded the kit while a Trovix wizard held modbase: the wizard goes
  // on with its own table and modules, and the kit has modbase once the
  // wizard's session ends.
  tsl::LetEarlierHostKeepModbase(g_modbase, &g_table);
  return TRUE;
}

// processEnding: Word is ending, not unloading the kit; no other host will
// use modbase again, and their libraries may be gone already.
void Detach(bool processEnding) {
  if (g_classesOnly) UnregisterKitWindowClasses(g_instance);
  if (!g_modbase) {
    g_context.reset();
    return;
  }
  KitContext& context = *g_context;
  Trace(context.personality == PERSONALITY_AUTHOR ? "DLL_PROCESS_DETACH - AUTHOR2"
                                                  : "DLL_PROCESS_DETACH - ZEP");
  // A Trovix wizard may hold modbase: the kit's project, handlers and
  // modules are found through the kit's own table.
  tsl::TakeModbaseBack(g_modbase, &g_table, g_instance);
  UndockPanel(context, 1);
  CloseHookSharedBlock(context);
  UnregisterKitWindowClasses(g_instance);
  UnregisterTestFieldClass(g_instance);
  SetImageMapEditor(context, nullptr);
  StopImageKit();
  FreeProject(context, &context.project);
  FreeProject(context, &context.deletedTopics);
  g_table.UnregisterAllRecordHandlers();
  // Word is closing the kit: the recent list and options not stored are
  // the older ones at the next start, and no project is touched.
  (void)SaveKitOptions(context);
  // Word is closing the kit: no window to show a box in any more.
  if (std::string why; !ClearKitActiveFlag(context, &why)) Trace(("Tessaline settings: can't clear " + why).c_str());
  g_table.UnloadExternalModules();
  // The kit's table goes with its library: no add-in hands modbase back to
  // it, and a wizard still running has modbase and its modules again.
  if (!processEnding) tsl::LeaveModbase(g_modbase, &g_table);
  // The kit's own load of modbase goes last.
  tsl::LibraryHandle modbase(std::exchange(g_modbase, nullptr));
  modbase.reset();
  g_context.reset();
}

}  // namespace

KitContext& Kit() { return *g_context; }

}  // namespace kit

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      DisableThreadLibraryCalls(instance);
      return kit::Attach(instance);
    case DLL_PROCESS_DETACH:
      // A reserved pointer at detach: the process is ending.
      kit::Detach(reserved != nullptr);
      return TRUE;
    default:
      return TRUE;
  }
}

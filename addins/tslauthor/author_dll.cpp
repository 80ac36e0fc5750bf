// TslAuthor's start-up and shut-down inside Word and its one export.
#include <windows.h>

#include "addins/tslauthor/author_classes.h"
#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/project/content_collection.h"
#include "common/controls/control_class.h"
#include "common/imaging/image_files.h"
#include "common/settings/settings.h"

extern "C" __declspec(dllexport) int WINAPI TessalineCommand(UINT command, const char* input, char* output) {
  return author::RunTessalineCommand(author::State(), command, input, output);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  using namespace author;
  if (reason == DLL_PROCESS_ATTACH) {
    SetAuthorInstance(instance);
    // No box at attach: the trace has it, and a page that needs the class
    // names it when it cannot be made.
    if (!RegisterAuthorClasses(instance))
      DebugTraceLine("TslAuthor: control class not registered: ", UnregisteredControlClass(nullptr), nullptr);
    StartImageKit();
    LoadAuthorSettings(instance);
    DebugTraceLine("DLL_PROCESS_ATTACH - TslAuthor", nullptr, nullptr);
  } else if (reason == DLL_PROCESS_DETACH) {
    DebugTraceLine("DLL_PROCESS_DETACH - TslAuthor", nullptr, nullptr);
    AuthorState& state = State();
    UnhookWordDialog(state);
    state.accelerators.reset();
    DeleteAllFromLinkedList(&state.openDocuments);
    UnregisterAuthorClasses(instance);
    StopImageKit();
  }
  return TRUE;
}

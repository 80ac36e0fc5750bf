// The binding of a host: ExtCallBacks fills the service slots of the host's
// table and tells by the version numbers whether host and modbase belong to
// the same release.
#include "common/imaging/image_files.h"
#include "common/dialogs/record_pages.h"
#include "common/settings/settings.h"
#include "common/controls/window_classes.h"
#include "host/pages/link_selector.h"
#include "host/build_driver/link_target.h"
#include "host/modbase_internal.h"

namespace modbase {

HINSTANCE g_instance = nullptr;
CallbackTable* g_table = nullptr;

int ReportInserts(int level, UINT stringId, LPARAM a, LPARAM b, LPARAM c) {
  if (!g_table || !g_table->ReportMessage) return 0;
  return g_table->ReportMessage(level, g_instance, MAKEINTRESOURCEA(stringId), a, b, c);
}

void Progress(LPCSTR text, int total, int position, UINT stringId) {
  if (g_table && g_table->ShowProgress)
    g_table->ShowProgress(text, total, position, stringId ? g_instance : nullptr, stringId);
}

void PopProgress() {
  if (g_table && g_table->ShowProgress) g_table->ShowProgress(nullptr, 0, 0, nullptr, 0);
}

void SetDirty() {
  if (g_table && g_table->SetDirtyFlag) g_table->SetDirtyFlag();
}

}  // namespace modbase

using namespace modbase;

namespace {

// The trace of attach and detach; no messages are pumped inside DllMain.
void TraceAttach(const char* text) {
  if (ReadOptionDword(nullptr, "DebugMessages", 0)) DebugTrace(text, "\r\n", nullptr);
}

}  // namespace

extern "C" {

int TSL_API ExtCallBacks(CallbackTable* table, HINSTANCE host) {
  table->AllocateHeapMemory = AllocateHeapMemory;
  table->FreeHeapMemory = FreeHeapMemory;
  table->ReallocateHeapMemory = ReallocateHeapMemory;
  table->AllocateMemory = AllocateMemory;
  table->FreeMemory = FreeMemory;
  table->GetMemoryItemSize = GetMemoryItemSize;
  table->GetMemoryStats = GetMemoryStats;
  table->AppendToLinkedList = AppendToLinkedList;
  table->DeleteAllFromLinkedList = DeleteAllFromLinkedList;
  table->DeleteFromLinkedList = DeleteFromLinkedList;
  table->UnlinkFromLinkedList = UnlinkFromLinkedList;
  table->MoveInLinkedList = MoveInLinkedList;
  table->CopyLinkedList = CopyLinkedList;
  table->EnumLinkedList = EnumLinkedList;
  table->WalkLinkedList = WalkLinkedList;
  table->FindInLinkedList = FindInLinkedList;
  table->AppendProperty = AppendProperty;
  table->FindProperty = FindProperty;
  table->RegisterRecordHandler = RegisterRecordHandler;
  table->GetRecordHandlerPntr = GetRecordHandlerPntr;
  table->UnregisterAllRecordHandlers = UnregisterAllRecordHandlers;
  table->LoadExternalModules = LoadExternalModules;
  table->UnloadExternalModules = UnloadExternalModules;
  table->GetModulePntr = GetModulePntr;
  table->InitLinkControls = InitLinkControls;
  table->ReadLinkControls = ReadLinkControls;
  table->ShowLinkControls = ShowLinkControls;
  table->HandleLinkCommand = HandleLinkCommand;
  table->ResolveLinkTarget = ResolveLinkTarget;

  // The pool is the process's, not the binding's: a host bound before
  // (the kit, for a whole Word session) still holds records in it, and
  // frees, copies and counts them after another host's binding and again
  // once it has modbase back.
  g_table = table;

  return ReadModuleVersion(g_instance).fileLow == ReadModuleVersion(host).fileLow ? 1 : 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      g_instance = instance;
      DisableThreadLibraryCalls(instance);
      BindRecordPages(instance, [] { return g_table; });
      TraceAttach("DLL_PROCESS_ATTACH - modbase");
      StartImageKit();
      // No box at attach: a class that could not be registered is named
      // when a page that needs it cannot be made.
      (void)RegisterCommonWindowClasses(instance);
      break;
    case DLL_PROCESS_DETACH:
      TraceAttach("DLL_PROCESS_DETACH - modbase");
      UnregisterCommonWindowClasses(instance);
      StopImageKit();
      break;
    default:
      break;
  }
  return TRUE;
}

}  // extern "C"

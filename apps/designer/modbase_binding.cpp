// The one binding of modbase that the previews and the organizer share.
#include "apps/designer/modbase_binding.h"

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "apps/designer/host_services.h"
#include "common/settings/modbase_binding.h"
#include "common/text/string_resource.h"
#include "common/text/text_format.h"
#include "common/win/handles.h"

namespace designer {

namespace {

// While users is above zero the library is loaded and the table is filled; at zero the binding is
// empty. slotOwner does not own its lists: a user must call ReturnProjectLists before freeing
// them, or the pointer would dangle.
struct Binding {
  tsl::LibraryHandle modbase;
  CallbackTable table{};
  int users = 0;
  ProjectLists* slotOwner = nullptr;  // whose project the table's slots hold
};
Binding g_binding;

}  // namespace

std::string ModbaseFailureText(UINT failure) {
  if (failure != IDS_MODBASE_NOT_FOUND) return LoadStringResource(State().instance, failure);
  const std::string problem = tsl::ModbaseFolderProblem(State().instance);
  if (!problem.empty()) return problem;
  const std::string folder = tsl::ModbaseFolder(State().instance) + "\\";
  return WholeResourceText(State().instance, MAKEINTRESOURCEA(IDS_MODBASE_NOT_FOUND), folder.c_str());
}

// The first user loads modbase and its plug-ins; later ones only raise the count and get the same
// table. Each success needs one ReleaseModbase, and a failure needs none.
CallbackTable* AcquireModbase(UINT* failure) {
  if (failure) *failure = 0;
  if (g_binding.users > 0) {
    ++g_binding.users;
    return &g_binding.table;
  }
  HMODULE modbase = nullptr;
  g_binding.table = CallbackTable{};
  const tsl::ModbaseBinding bound = tsl::BindModbase(State().instance, &g_binding.table, &modbase);
  if (bound != tsl::ModbaseBinding::kBound) {
    g_binding.table = CallbackTable{};
    if (failure) {
      *failure = bound == tsl::ModbaseBinding::kNotFound       ? IDS_MODBASE_NOT_FOUND
                 : bound == tsl::ModbaseBinding::kWrongVersion ? IDS_WRONG_MODBASE
                                                               : IDS_NO_MODBASE;
    }
    return nullptr;
  }
  g_binding.modbase.reset(modbase);
  g_binding.users = 1;
  g_binding.slotOwner = nullptr;
  // The host's slots are filled and the project slots emptied before the plug-ins load, so that
  // they find a complete table.
  FillDesignerHostSlots(g_binding.table);
  g_binding.table.TocLayoutList = nullptr;
  g_binding.table.GlobalSettingsList = nullptr;
  g_binding.table.LoadExternalModules();
  return &g_binding.table;
}

void ReleaseModbase() {
  if (g_binding.users <= 0) return;
  if (--g_binding.users > 0) return;
  CallbackTable& table = g_binding.table;
  // The project still in the slots goes back to its user first, or the deletes below would free
  // records that user still holds. Records go before their handlers, and handlers before the
  // plug-ins, while the table's functions can still be called.
  if (g_binding.slotOwner) ReturnProjectLists(g_binding.slotOwner);
  table.DeleteAllFromLinkedList(&table.TocLayoutList);
  table.DeleteAllFromLinkedList(&table.GlobalSettingsList);
  table.UnregisterAllRecordHandlers();
  table.UnloadExternalModules();
  // The library is freed with the binding.
  g_binding = Binding{};
}

CallbackTable* ModbaseTable() { return g_binding.users > 0 ? &g_binding.table : nullptr; }

// Moves the lists rather than sharing them: the user's own pointers become null while the slots
// hold its project, so each list has one holder. If A holds the slots and B calls, A gets its
// lists back before B's go in.
void UseProjectLists(ProjectLists* lists) {
  if (g_binding.users <= 0 || g_binding.slotOwner == lists) return;
  if (g_binding.slotOwner) ReturnProjectLists(g_binding.slotOwner);
  g_binding.table.TocLayoutList = lists->toc;
  g_binding.table.GlobalSettingsList = lists->global;
  lists->toc = lists->global = nullptr;
  g_binding.slotOwner = lists;
}

void ReturnProjectLists(ProjectLists* lists) {
  if (g_binding.slotOwner != lists) return;
  // The heads are read back from the table, since they may have changed while the project was
  // there. A user that does not hold the slots changes nothing.
  lists->toc = g_binding.table.TocLayoutList;
  lists->global = g_binding.table.GlobalSettingsList;
  g_binding.table.TocLayoutList = nullptr;
  g_binding.table.GlobalSettingsList = nullptr;
  g_binding.slotOwner = nullptr;
}

void SetRunServices(ProgressService progress, ReportService report) {
  if (g_binding.users <= 0) return;
  g_binding.table.ShowProgress = progress;
  g_binding.table.ReportMessage = report;
}

void ClearRunServices() {
  // Fills the host slots again the way AcquireModbase did, which ends the use of the run's
  // services.
  if (g_binding.users > 0) FillDesignerHostSlots(g_binding.table);
}

}  // namespace designer

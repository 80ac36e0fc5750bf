// The host slots the designer fills into the callback table after binding.
// Tessapress fills the same slots (apps/tessapress/host_services.cpp) with
// other answers: the designer holds no project, so it names no output
// folder, shows no progress and keeps no log; it answers for its layout
// preview and opens a layout's properties in its own dialog.
#include "apps/designer/host_services.h"

#include <commctrl.h>

#include "apps/designer/designer.h"
#include "apps/designer/modbase_binding.h"
#include "common/dialogs/message_box.h"
#include "common/settings/module_version.h"
#include "interfaces/record_types.h"
#include "interfaces/layout_messages.h"

namespace designer {

namespace {

void ErrorBox(const char* text) { DisplayMessageBox(nullptr, text, nullptr, MB_OK | MB_ICONERROR); }

// The record goes to the dialog in a holder from modbase's pool, with the
// record of the help page that ends the dialog's tabs.
INT_PTR TSL_API ShowGenericProperties(RecordNode* record, LPCSTR title) {
  CallbackTable* table = ModbaseTable();
  if (!table || !record || IS_INTRESOURCE(title)) return 1;
  auto* holder = static_cast<RecordNode*>(table->AllocateMemory(sizeof(RecordNode) + sizeof(TocItemData)));
  auto* help = static_cast<RecordNode*>(table->AllocateMemory(sizeof(RecordNode) + sizeof(void*)));
  if (holder && help) {
    holder->type = REC_TOC_ITEM;
    auto* data = RecordData<TocItemData>(holder);
    data->fileLayout = record;
    lstrcpynA(data->title, title ? title : "", sizeof data->title);
    help->type = REC_HELP_PAGE;
    help->order = record->order;
    ShowDesignerProperties(table, holder, help);
    data->fileLayout = nullptr;
  }
  if (holder) table->FreeMemory(holder);
  if (help) table->FreeMemory(help);
  return 1;
}

void TSL_API SwitchProperties(HWND page, RecordNode* record, ModuleEntry* engine) {
  SwitchDesignerProperties(ModbaseTable(), page, record, engine);
}

void TSL_API GetDefaultOutputDirectory(char* path) {
  if (path) path[0] = 0;
  ErrorBox("GetDefaultOutputDirectory called in builder");
}

LRESULT TSL_API UpdateFrameWindow(HWND page) {
  NMHDR apply{page, 0, static_cast<UINT>(PSN_APPLY)};
  if (page) SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&apply));
  HWND layout = ActiveLayoutPreview();
  return layout ? SendMessageA(layout, LAYOUTWM_REDRAW, 0, 0) : 0;
}

void TSL_API UpdateTocWindow() {}
void TSL_API SetDirtyFlag() { MarkLayoutPreviewModified(ActiveLayoutPreview()); }
void TSL_API SetHelpId(int) {}
void TSL_API ShowProgress(LPCSTR, int, int, HINSTANCE, UINT) {}
int TSL_API IsTocEditorHost() { return 0; }
int __cdecl ReportMessage(int, HINSTANCE, LPCSTR, ...) { return 0; }
int TSL_API GetVersionText(char* text) {
  ReadGeneratorText(State().instance, text, 128);
  return lstrlenA(text);
}

}  // namespace

void FillDesignerHostSlots(CallbackTable& table) {
  table.ShowGenericProperties = ShowGenericProperties;
  table.SwitchProperties = SwitchProperties;
  table.GetDefaultOutputDirectory = GetDefaultOutputDirectory;
  table.UpdateFrameWindow = UpdateFrameWindow;
  table.UpdateTocWindow = UpdateTocWindow;
  table.SetDirtyFlag = SetDirtyFlag;
  table.SetHelpId = SetHelpId;
  table.ShowProgress = ShowProgress;
  table.IsTocEditorHost = IsTocEditorHost;
  table.ReportMessage = ReportMessage;
  table.GetVersionText = GetVersionText;
}

}  // namespace designer

// The page of an add-on: the installed add-on objects (photo gallery, date
// selector, ...) by name. Choosing another one gives the record that
// add-on's identity and help topic and replaces the settings pages of the
// old add-on with the new one's.
#include <windows.h>
#include <prsht.h>

#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"

namespace kit {

namespace {

constexpr int kTutorialTopic = 812;

ZepAddonData* Addon(RecordNode* record) { return RecordData<ZepAddonData>(record); }
bool IsNew(RecordNode* addon) { return Addon(addon)->id == 0; }

ModuleEntry* ChosenEntry(HWND page) {
  const LRESULT chosen = SendDlgItemMessageA(page, IDC_ADDON_LIST, LB_GETCURSEL, 0, 0);
  if (chosen == LB_ERR) return nullptr;
  return reinterpret_cast<ModuleEntry*>(SendDlgItemMessageA(page, IDC_ADDON_LIST, LB_GETITEMDATA, chosen, 0));
}

bool IsEntryOf(const ModuleEntry* entry, RecordNode* addon) {
  return entry->moduleNumber == Addon(addon)->module && entry->procId == Addon(addon)->sub;
}

void Load(KitContext& kit, HWND page, RecordNode* addon, bool first) {
  if (!first) return;
  {
    PageUpdate updating(page);
    FillProcList(page, IDC_ADDON_LIST, PROC_KIND_ADDON, Addon(addon)->module, Addon(addon)->sub, true);
  }
  SetUpFieldSheet(kit, page, IsNew(addon), kTutorialTopic);
}

// The sheet's settings pages are the chosen add-on's from now on.
void SwitchAddon(HWND page, RecordNode* addon, ModuleEntry* entry) {
  Addon(addon)->module = entry->moduleNumber;
  Addon(addon)->sub = entry->procId;
  addon->order = static_cast<int32_t>(entry->proc(0, EXTM_GETORDER, 0, 0));
  if (g_table.SwitchProperties) g_table.SwitchProperties(page, addon, entry);
  if (g_table.UpdateFrameWindow) g_table.UpdateFrameWindow(page);
  SetPagesDirty();
}

bool Store(KitContext&, HWND page, RecordNode* addon) {
  ModuleEntry* entry = ChosenEntry(page);
  if (!entry || IsEntryOf(entry, addon)) return false;
  Addon(addon)->module = entry->moduleNumber;
  Addon(addon)->sub = entry->procId;
  return true;
}

void OnCommand(KitContext&, HWND page, int id, int code) {
  if (id != IDC_ADDON_LIST || code != LBN_SELCHANGE) return;
  RecordNode* addon = PageRecord(page);
  if (ModuleEntry* entry = ChosenEntry(page); entry && entry->proc && !IsEntryOf(entry, addon))
    SwitchAddon(page, addon, entry);
}

}  // namespace

INT_PTR AddonPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static const FieldSheetPage kPage = {nullptr, 0, Load, OnCommand, Store, nullptr, IsNew};
  return RunFieldSheetPage(kit, kPage, page, message, wParam, lParam);
}

}  // namespace kit

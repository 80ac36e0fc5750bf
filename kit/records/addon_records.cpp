// Add-ons: the record that names an add-on plug-in's proc by its module
// number and proc id and carries the plug-in's own settings as properties.
#include <cstdio>
#include <cstring>

#include "kit/records/field_records.h"
#include "kit/records/kit_handlers.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/records/command_records.h"

namespace kit {

namespace {

// Puts a plug-in's own proc behind each add-on record: AddonEntry resolves the module numbers
// stored in the record, and the display text and the verification are then asked of that proc. The
// message handler uses both for the tree label and the check. The insert and edit commands run a
// sheet over the record, remember it as the current object and leave its display text as the field
// text.
constexpr UINT kAddonTextMessage = 13;
constexpr UINT kAddonVerifyMessage = 34;

// Null covers a host table without the lookup, a module number of 0, a module that is not found,
// an entry of another kind and an entry without a proc. A caller that gets an entry can therefore
// call its proc without further tests.
ModuleEntry* AddonEntry(const ZepAddonData* data) {
  if (!g_table.GetModulePntr || data->module == 0) return nullptr;
  ModuleEntry* entry = g_table.GetModulePntr(data->module, data->sub);
  return entry && entry->kind == PROC_KIND_ADDON && entry->proc ? entry : nullptr;
}

}  // namespace

void AddonDisplayText(RecordNode* addon, char* out, int size) {
  const auto* data = RecordData<ZepAddonData>(addon);
  // The entry is looked up each time: the page may have chosen another
  // add-on since the sheet opened, and only that one knows the record.
  if (ModuleEntry* entry = AddonEntry(data)) {
    char text[kFieldTextBytes] = "";
    // A proc that answers 0 is treated like a missing plug-in, so the fallback text below is used
    // for it too.
    if (entry->proc(reinterpret_cast<LPARAM>(addon), kAddonTextMessage, 6, reinterpret_cast<LPARAM>(text))) {
      lstrcpynA(out, text, size);
      return;
    }
  }
  char format[96];
  LoadKitString(IDS_UNKNOWN_ADDON, format, sizeof(format));
  // The resource string itself is the format, so its placeholders must fit module and then sub, in
  // that order and of those types.
  snprintf(out, size, format, data->module, data->sub);
}

INT_PTR CALLBACK DoZepAddonMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  // Page messages are split off first because context is a window for them, while RECM_VERIFY
  // below casts the same parameter to a record.
  if (IsPageMessage(message)) return AddonPage(kit, context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_ADDON);
  switch (message) {
    case RECM_CREATE:
      return reinterpret_cast<INT_PTR>(NewFieldRecord(kit, REC_ZEP_ADDON, reinterpret_cast<RecordNode*>(lParam)));
    case RECM_GETLABEL: {
      RecordNode* addon = LabelRecord(lParam);
      if (!addon) return 0;
      // The prefix, eight hex digits and " - " take 3 + 8 + 3 = 14 characters, so the 20 extra
      // bytes hold them beside the longest text and its terminator.
      char text[kFieldTextBytes], label[kFieldTextBytes + 20];
      AddonDisplayText(addon, text, sizeof(text));
      FieldRecordLabel(label, sizeof(label), "ADD", RecordData<ZepAddonData>(addon)->id, text);
      SetLabel(lParam, label);
      return 1;
    }
    case RECM_VERIFY: {
      auto* addon = reinterpret_cast<RecordNode*>(context);
      if (ModuleEntry* entry = AddonEntry(RecordData<ZepAddonData>(addon))) {
        entry->proc(reinterpret_cast<LPARAM>(addon), kAddonVerifyMessage, reinterpret_cast<WPARAM>(addon), 0);
      }
      // The plug-in's answer is not passed on: the record verifies with 1 whatever the proc
      // returns, and also when no plug-in is found.
      return 1;
    }
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

int InsertNewAddon(KitContext& kit) {
  NormalizeSmartQuotes(CommandInputCopy(kit));
  ZepProjectData* project = OpenProjectData(kit);
  if (!project || !project->addons) return 0;
  RecordNode* addon = CreateRecord(REC_ZEP_ADDON, 0, reinterpret_cast<LPARAM>(project->addons));
  // Any result but IDOK means RunInsertSheet has already deleted the record, so currentObject may
  // be set only after this test.
  if (!addon || RunInsertSheet(kit, addon, IDS_INSERT_ADDON) != IDOK) return 0;
  kit.commandRecords.currentObject = addon;
  char text[kFieldTextBytes];
  AddonDisplayText(addon, text, sizeof(text));
  SetFieldText(kit, text);
  return 26;
}

int EditAddonField(KitContext& kit, HWND, RecordNode* addon) {
  if (!addon || addon->type != REC_ZEP_ADDON) return 0;
  kit.commandRecords.currentObject = addon;
  char before[kFieldTextBytes], after[kFieldTextBytes];
  AddonDisplayText(addon, before, sizeof(before));
  const INT_PTR result = RunModifySheet(addon, IDS_MODIFY_ADDON);
  if (result == 7) {
    SetFieldText(kit, "");
    return 28;
  }
  AddonDisplayText(addon, after, sizeof(after));
  // Only the display text decides whether the field changes. A setting that the plug-in does not
  // show in its text can be edited and the command still returns 0, with the field text left as it
  // was.
  if (strcmp(before, after) == 0) return 0;
  SetFieldText(kit, after);
  return 27;
}

}  // namespace kit

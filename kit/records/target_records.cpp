// Target windows: the folder of the names links, pictures and buttons may
// open their destination in, with the standard targets always present, and
// per target one settings record of each engine that keeps its own.
#include <cstring>

#include "kit/records/kit_handlers.h"
#include "kit/kit_internal.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "winlib/record_tree.h"
#include "interfaces/record_flags.h"

namespace kit {

namespace {

// Builds the folder of target windows, restores its standard entries on verify and keeps the
// engines' settings records under each target. The folder handler creates its entries through
// CreateRecord, so they pass through the target handler, which names, numbers and sorts them and
// asks each engine for its settings type. Verify repeats the same steps only for what is absent,
// so a second run adds nothing new. Engine records that no engine claims are hidden instead of
// deleted.
const char* const kStandardTargets[] = {"_blank", "_parent", "_self", "_top"};

RecordNode* RecordOf(HWND context) { return reinterpret_cast<RecordNode*>(context); }

// The comparison is case-sensitive, so "_Blank" does not count as "_blank" and the standard target
// would still be added.
RecordNode* TargetNamed(RecordNode* folder, const char* name) {
  for (RecordNode* child = folder->child; child; child = child->next) {
    if (child->type == REC_ZEP_TARGET && strcmp(RecordData<ZepTargetData>(child)->name, name) == 0)
      return child;
  }
  return nullptr;
}

// Created without a name, the record first gets the untitled text from the target handler and is
// renamed here afterwards.
void CreateNoneTarget(RecordNode* folder) {
  RecordNode* none = CreateRecord(REC_ZEP_TARGET, 0, reinterpret_cast<LPARAM>(folder));
  if (!none) return;
  LoadKitString(IDS_TARGET_NONE, RecordData<ZepTargetData>(none)->name, sizeof(ZepTargetData::name));
  none->flags = (none->flags | TARGET_NONE | RECORD_FIXED) & ~RECORD_CONTAINER;
  // The ordinary create path has already added the engines' settings records, so they are freed
  // again here.
  if (none->child) g_table.DeleteAllFromLinkedList(&none->child);
}

void CreateStandardTarget(RecordNode* folder, const char* name) {
  // The name travels in wParam, where the target handler expects a string or null.
  RecordNode* target = CreateRecord(REC_ZEP_TARGET, reinterpret_cast<WPARAM>(name),
                                    reinterpret_cast<LPARAM>(folder));
  if (target) target->flags |= RECORD_FIXED;
}

// The engine's settings record under the target, by (module, proc id),
// which such records keep first in their data.
RecordNode* EngineChild(RecordNode* target, int type, const ModuleEntry* entry) {
  for (RecordNode* child = target->child; child; child = child->next) {
    if (child->type != type) continue;
    const auto* ids = RecordData<int32_t>(child);
    // Both numbers must match, so two entries of one module with different proc ids keep separate
    // records.
    if (ids[0] == entry->moduleNumber && ids[1] == entry->procId) return child;
  }
  return nullptr;
}

}  // namespace

INT_PTR CALLBACK DoZepTargetsMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  switch (message) {
    case RECM_CREATE: {
      RecordNode* folder = NewKitRecord(kit, REC_ZEP_TARGETS);
      AppendChild(reinterpret_cast<RecordNode*>(lParam), folder);
      if (!folder) return 0;
      CreateNoneTarget(folder);
      for (const char* name : kStandardTargets) CreateStandardTarget(folder, name);
      SortChildrenByLabel(folder);
      return reinterpret_cast<INT_PTR>(folder);
    }
    case RECM_VERIFY: {
      RecordNode* folder = RecordOf(context);
      char none[33];
      LoadKitString(IDS_TARGET_NONE, none, sizeof(none));
      if (!TargetNamed(folder, none)) CreateNoneTarget(folder);
      for (const char* name : kStandardTargets) {
        if (!TargetNamed(folder, name)) CreateStandardTarget(folder, name);
      }
      // The none target is renamed after the target handler has sorted the folder, so its place is
      // settled only by this last sort.
      SortChildrenByLabel(folder);
      return 1;
    }
    default:
      return HandleKitRecord(kit, *FindKitType(REC_ZEP_TARGETS), context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepTargetMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return TargetPage(context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_TARGET);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* folder = reinterpret_cast<RecordNode*>(lParam);
      // When a target is given as the parent, the new one becomes its sibling, so targets do not
      // nest.
      if (folder && folder->type == REC_ZEP_TARGET) folder = folder->parent;
      RecordNode* target = NewKitRecord(kit, REC_ZEP_TARGET);
      if (!target) return 0;
      auto* data = RecordData<ZepTargetData>(target);
      data->dId = NextId(folder, &ZepProjectData::tgt);
      const char* name = reinterpret_cast<const char*>(wParam);
      if (name) {
        SetField(data->name, sizeof(data->name), name);
      } else {
        LoadKitString(IDS_UNTITLED_TARGET, data->name, sizeof(data->name));
      }
      AppendChild(folder, target);
      // Sorting goes by label, so it has to wait until the name is set and the record is in the
      // folder.
      SortChildrenByLabel(folder);
      ForEachEngine([&](ModuleEntry* entry) {
        const int settingsType = static_cast<int>(entry->proc(0, EXTM_GETTARGETTYPE, 0, 0));
        // An engine that answers zero or less keeps no settings per target and gets no record.
        if (settingsType > 0) {
          CreateRecord(settingsType, reinterpret_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(target));
        }
      });
      return reinterpret_cast<INT_PTR>(target);
    }
    case RECM_READ: {
      auto* target = reinterpret_cast<RecordNode*>(HandleKitRecord(kit, type, context, message, wParam, lParam));
      // The expanded state is dropped on reading, so targets start out collapsed.
      if (target) target->flags &= ~RECORD_EXPANDED;
      return reinterpret_cast<INT_PTR>(target);
    }
    case RECM_VERIFY: {
      RecordNode* target = RecordOf(context);
      // Children of engines no longer installed stay, hidden, and are
      // written back unchanged.
      for (RecordNode* child = target->child; child; child = child->next) child->user = 0;
      ForEachEngine([&](ModuleEntry* entry) {
        const int settingsType = static_cast<int>(entry->proc(0, EXTM_GETTARGETTYPE, 0, 0));
        if (settingsType <= 0) return;
        RecordNode* child = EngineChild(target, settingsType, entry);
        if (!child) {
          child = CreateRecord(settingsType, reinterpret_cast<WPARAM>(entry),
                               reinterpret_cast<LPARAM>(target));
        }
        if (child) {
          // A record hidden by an earlier verify becomes visible again once its engine answers,
          // with its stored settings intact.
          child->flags &= ~RECORD_HIDDEN;
          child->user = 1;
        }
      });
      for (RecordNode* child = target->child; child; child = child->next) {
        if (!child->user) child->flags |= RECORD_HIDDEN;
        // The mark is cleared so that nothing of this pass remains in the user field.
        child->user = 0;
      }
      return 1;
    }
    case RECM_GETLABEL: {
      auto* info = reinterpret_cast<NMTVDISPINFOA*>(lParam);  // ansi: record text request
      if (info) SetLabel(lParam, RecordData<ZepTargetData>(reinterpret_cast<RecordNode*>(info->item.lParam))->name);
      return 1;
    }
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

}  // namespace kit

/*
 * Record handling here goes through the host's callback table, and each function that needs an
 * entry checks both the table and that entry first, so a call made before the table is set does
 * nothing or answers null or false. A module describes its types in one array, which serves both
 * to register their handlers and to shape new records. Creating or verifying a property then runs
 * through the handler registered for its type, so registration has to come first.
 */
#include "plugins/shared/plugin_records.h"

#include "plugins/shared/plugin_module.h"
#include "plugins/shared/plugin_string_ids.h"
#include "common/files/buffered_file.h"
#include "common/settings/settings.h"

namespace tslplugin {

bool ExpandReadPath(const TagReader* reader, char* path, size_t size) {
  // Without a reader or an open file the macros are expanded against a null document path.
  const char* document = reader && reader->file ? reader->file->path : nullptr;
  if (ExpandPathMacros(document, path, size)) return true;
  Report(REPORT_WARNING, IDS_PLUGIN_PATH_KEPT, reader ? reader->tagName : "");
  return false;
}

void ReportIfCut(const TagReader* reader, int whole) {
  if (!whole) Report(REPORT_WARNING, IDS_PLUGIN_VALUE_CUT, reader ? reader->tagName : "");
}

RecordNode* NewRecord(const RecordShape& shape) {
  if (!Table() || !Table()->AllocateMemory) return nullptr;
  auto* record = static_cast<RecordNode*>(Table()->AllocateMemory(shape.size));
  if (!record) return nullptr;
  record->type = shape.type;
  record->image = shape.image;
  record->order = shape.order;
  record->flags = shape.flags;
  return record;
}

void RegisterRecordType(int16_t type, int dialogId, RecordPageProc proc,
                        const RecordDescriptor* descriptor) {
  if (!Table() || !Table()->RegisterRecordHandler) return;
  Table()->RegisterRecordHandler(type, Instance(), dialogId, proc, descriptor);
}

// The answer points into the caller's array, so it is valid only as long as that array; of two
// entries with one type the first wins.
const RecordTypeInfo* FindRecordTypeInfo(std::span<const RecordTypeInfo> types, int16_t type) {
  for (const RecordTypeInfo& info : types) {
    if (info.shape.type == type) return &info;
  }
  return nullptr;
}

void RegisterRecordTypes(std::span<const RecordTypeInfo> types) {
  for (const RecordTypeInfo& info : types)
    RegisterRecordType(info.shape.type, info.dialogId, info.proc, info.descriptor);
}

RecordNode* NewRecordOf(std::span<const RecordTypeInfo> types, int16_t type) {
  const RecordTypeInfo* info = FindRecordTypeInfo(types, type);
  return info ? NewRecord(info->shape) : nullptr;
}

RecordNode* FindPropertyOf(RecordNode* owner, int16_t type) {
  if (!owner) return nullptr;
  // Properties chain through their own `properties` field: with owner->properties = A and
  // A->properties = B, the walk tests A, then B, never the owner.
  for (RecordNode* property = owner->properties; property; property = property->properties) {
    if (property->type == type) return property;
  }
  return nullptr;
}

RecordNode* CreateRecordUnder(RecordNode* owner, int16_t type, WPARAM wParam) {
  if (!Table() || !Table()->GetRecordHandlerPntr) return nullptr;
  RecordHandler* handler = Table()->GetRecordHandlerPntr(type);
  if (!handler) return nullptr;
  return reinterpret_cast<RecordNode*>(
      SendRecordMessage(handler, nullptr, RECM_CREATE, wParam, reinterpret_cast<LPARAM>(owner)));
}

void EnsureRecordUnder(RecordNode* owner, int16_t type) {
  if (!owner || !Table() || !Table()->GetRecordHandlerPntr) return;
  RecordNode* existing = FindPropertyOf(owner, type);
  if (!existing) {
    CreateRecordUnder(owner, type);
    return;
  }
  if (RecordHandler* handler = Table()->GetRecordHandlerPntr(type)) {
    // The owner travels in wParam here, but in lParam for RECM_CREATE.
    SendRecordMessage(handler, existing, RECM_VERIFY, reinterpret_cast<WPARAM>(owner), 0);
  }
}

bool AppendPropertyTo(RecordNode* owner, RecordNode* record) {
  if (!owner || !record || !Table() || !Table()->AppendProperty) return false;
  // The head's address is passed so that an owner without properties can get its first one.
  Table()->AppendProperty(&owner->properties, owner, record, nullptr);
  return true;
}

}  // namespace tslplugin

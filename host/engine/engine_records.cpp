// Reading and writing the attribute tables of the engine's record types.
#include <windows.h>
#include <commctrl.h>

#include "host/engine/engine_records.h"
#include "host/modbase_internal.h"

namespace modbase {

// Allocates the engine's records and moves their attributes between memory and tagged text, with
// one field table serving both directions. ReadAttributes hands a null record straight back, so a
// failed allocation can be passed to it unchecked. The label functions answer a tree view's text
// request, whose item lParam holds the record.
RecordNode* NewEngineRecord(int16_t type, size_t dataSize, int32_t image, uint32_t flags,
                            int32_t order) {
  if (!g_table) return nullptr;
  // Header and data share one block, so dataSize counts only the bytes beyond the RecordNode.
  auto* record = static_cast<RecordNode*>(
      g_table->AllocateMemory(static_cast<unsigned>(sizeof(RecordNode) + dataSize)));
  if (!record) return nullptr;
  record->type = type;
  record->image = image;
  record->flags = flags;
  record->order = order;
  return record;
}

RecordNode* ReadAttributes(const AttributeTable& table, RecordNode* record, WPARAM reader) {
  if (record && reader)
    ReadRecordFields(record, reinterpret_cast<TagReader*>(reader), table.descriptor->format,
                     table.fields, table.count);
  return record;
}

void WriteAttributes(const AttributeTable& table, WPARAM writer, LPARAM record) {
  if (writer && record)
    WriteRecordFields(reinterpret_cast<RecordNode*>(record), reinterpret_cast<TagWriter*>(writer),
                      table.descriptor->format, table.fields, table.count);
}

void SetRecordLabel(LPARAM request, const char* text) {
  auto* info = reinterpret_cast<NMTVDISPINFOA*>(request);  // ansi: record text request
  // lstrcpynA counts the terminating null in its limit: with cchTextMax 10, at most 9 characters
  // are copied.
  if (info && info->item.pszText && info->item.cchTextMax > 0)
    lstrcpynA(info->item.pszText, text, info->item.cchTextMax);
}

RecordNode* LabelledRecord(LPARAM request) {
  auto* info = reinterpret_cast<NMTVDISPINFOA*>(request);  // ansi: record text request
  return info ? reinterpret_cast<RecordNode*>(info->item.lParam) : nullptr;
}

}  // namespace modbase

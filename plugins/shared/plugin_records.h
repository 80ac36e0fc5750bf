// The record services a plug-in calls through the callback table: new
// records from modbase's pool, property records found, created and
// verified through their registered handlers.
#pragma once

#include <cstdint>
#include <span>

#include "interfaces/modbase.h"

namespace tslplugin {

// How a new record of a type starts out.
struct RecordShape {
  int16_t type;
  unsigned size;  // bytes of the whole record (RecordSize<Data>())
  int32_t image;
  int32_t order;
  uint32_t flags;
};

// Expands the macros of a path the reader read against the file being
// read. One that would not fit its field is kept as written (the next save
// writes it back so) and reported as a warning naming the element; false
// then. The module carries plugin_strings.rc.
[[nodiscard]] bool ExpandReadPath(const TagReader* reader, char* path, size_t size);
// Warns, naming the element, when `whole` (the attribute parse's answer)
// says a value read did not fit its field: the record keeps it cut, and
// the author learns why it is shorter after the next save.
void ReportIfCut(const TagReader* reader, int whole);

// A new zeroed record from modbase's pool with its header set, unlinked;
// null without a table or memory.
RecordNode* NewRecord(const RecordShape& shape);

// Registers a record type's handler with the table of EXTM_INIT.
void RegisterRecordType(int16_t type, int dialogId, RecordPageProc proc,
                        const RecordDescriptor* descriptor);

// One record type of a module: how a new record starts out and how the
// host edits it.
struct RecordTypeInfo {
  RecordShape shape;
  int dialogId;
  RecordPageProc proc;
  const RecordDescriptor* descriptor;
};
// The type's entry of a module's table, or null.
const RecordTypeInfo* FindRecordTypeInfo(std::span<const RecordTypeInfo> types, int16_t type);
// Registers the handlers of every type of the table, in its order.
void RegisterRecordTypes(std::span<const RecordTypeInfo> types);
// A new record of the table's type (header set, unlinked), or null.
RecordNode* NewRecordOf(std::span<const RecordTypeInfo> types, int16_t type);

// The owner's property of the type, or null.
RecordNode* FindPropertyOf(RecordNode* owner, int16_t type);
// The type data of that property, or null.
template <typename Data>
Data* FindPropertyData(RecordNode* owner, int16_t type) {
  RecordNode* property = FindPropertyOf(owner, type);
  return property ? RecordData<Data>(property) : nullptr;
}
// The type's RECM_CREATE under the owner through its registered handler.
RecordNode* CreateRecordUnder(RecordNode* owner, int16_t type, WPARAM wParam = 0);
// Creates the property when missing, else lets its handler verify it.
void EnsureRecordUnder(RecordNode* owner, int16_t type);
// Appends record as the last property of owner; false without a table.
bool AppendPropertyTo(RecordNode* owner, RecordNode* record);

}  // namespace tslplugin

// The record types of the engine, frames, frame contents and footers keep
// their attributes in one table each; these read and write them.
#pragma once

#include <iterator>

#include "interfaces/modbase.h"
#include "host/records/record_fields.h"

namespace modbase {

struct AttributeTable {
  const RecordDescriptor* descriptor;
  const FieldSpec* fields;
  int count;
};

template <size_t N>
constexpr AttributeTable MakeAttributeTable(const RecordDescriptor& descriptor,
                                            const FieldSpec (&fields)[N]) {
  return {&descriptor, fields, static_cast<int>(N)};
}

// A zeroed pool record with its header values; null without memory.
RecordNode* NewEngineRecord(int16_t type, size_t dataSize, int32_t image, uint32_t flags,
                            int32_t order);

// RECM_READ: the reader's attributes into the new record (passed through).
RecordNode* ReadAttributes(const AttributeTable& table, RecordNode* record, WPARAM reader);
// RECM_WRITE (wParam the writer, lParam the record).
void WriteAttributes(const AttributeTable& table, WPARAM writer, LPARAM record);

// RECM_GETLABEL: the text into the tree item's buffer.
void SetRecordLabel(LPARAM request, const char* text);
// The record a RECM_GETLABEL asks about.
RecordNode* LabelledRecord(LPARAM request);

}  // namespace modbase

// Attribute lists of records: which field of a record each placeholder of
// its descriptor's format reads and writes. One table per record type drives
// both RECM_READ and RECM_WRITE, so the two never disagree.
#pragma once

#include "host/modbase.h"

enum : uint8_t {
  FIELD_PATH = 1,  // a path: stored expanded, written with path macros folded in
};

struct FieldSpec {
  char conversion;  // 's', 'd' or 'X', as in the format
  uint16_t offset;  // from the start of the record (header included)
  uint16_t size;    // texts: the buffer size
  uint8_t flags;
};

#define HEADER_FIELD(conv, field) \
  FieldSpec { conv, static_cast<uint16_t>(offsetof(RecordNode, field)), 0, 0 }
#define DATA_FIELD(conv, type, field, flags)                                          \
  FieldSpec {                                                                         \
    conv, static_cast<uint16_t>(sizeof(RecordNode) + offsetof(type, field)),          \
        static_cast<uint16_t>(sizeof(static_cast<type*>(nullptr)->field)), flags      \
  }

namespace modbase {

// The project file being read or written (path macros are relative to it).
const char* CurrentProjectPath();
void SetCurrentProjectPath(const char* path);

// Parses the reader's attribute pairs into the record; an over-long text is
// cut to its field and reported. Paths are expanded.
void ReadRecordFields(RecordNode* record, const TagReader* reader, const char* format,
                      const FieldSpec* fields, int count);
// Formats the record's fields into the writer's attribute buffer; paths go
// out with their macros folded in.
void WriteRecordFields(const RecordNode* record, TagWriter* writer, const char* format,
                       const FieldSpec* fields, int count);

}  // namespace modbase

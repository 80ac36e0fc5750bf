// Attribute lists of records: which field of a record each placeholder of
// its descriptor's format reads and writes. One table per record type drives
// both RECM_READ and RECM_WRITE, so the two never disagree.
#pragma once

#include "common/records/record_fields.h"
#include "interfaces/modbase.h"

namespace modbase {

// The project file being read or written (path macros are relative to it).
const char* CurrentProjectPath();
void SetCurrentProjectPath(const char* path);
// Expands the macros of a path read from the project against it. One that
// would not fit its field is kept as written (the next save writes it back
// so) and reported as a warning naming the element; false then.
[[nodiscard]] bool ExpandReadPath(const TagReader* reader, char* path, size_t size);

// Parses the reader's attribute pairs into the record; an over-long text is
// cut to its field and reported. Paths are expanded.
void ReadRecordFields(RecordNode* record, const TagReader* reader, const char* format,
                      const FieldSpec* fields, int count);
// Formats the record's fields into the writer's attribute buffer; paths go
// out with their macros folded in.
void WriteRecordFields(const RecordNode* record, TagWriter* writer, const char* format,
                       const FieldSpec* fields, int count);

}  // namespace modbase

// Attribute lists of records: which field of a record each placeholder of
// its descriptor's format reads and writes. One table per record type drives
// both reading and writing, so the two never disagree.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/records/xml_attributes_parse.h"
#include "interfaces/records.h"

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
#define DATA_FIELD(conv, type, field, flags)                                     \
  FieldSpec {                                                                    \
    conv, static_cast<uint16_t>(sizeof(RecordNode) + offsetof(type, field)),     \
        static_cast<uint16_t>(sizeof(static_cast<type*>(nullptr)->field)), flags \
  }

// The most fields one format may name.
constexpr int kMaxRecordFields = 12;

// Parses attribute pairs (name, 0, value, 0, ..., empty name) into the
// record's fields; texts are cut to their fields, paths expanded against
// the project file. Returns 1 when every text fitted, 0 when one was cut.
// pathKept (when given) is set when a path did not fit its field once
// expanded: that path is kept as written, its macro in it.
// misread (when given) tells of the first number that was not one as
// written (ParseXmlAttributesChecked).
[[nodiscard]] int ParseRecordFields(RecordNode* record, const char* values, const char* format,
                                    const FieldSpec* fields, int count, const char* projectPath,
                                    NumberMisread* misread = nullptr, bool* pathKept = nullptr);
// Formats the record's fields into out; paths go out with their macros
// folded in against the project file. Returns 1; 0 when the attributes did
// not fit size bytes (out holds those that did).
[[nodiscard]] int FormatRecordFields(const RecordNode* record, char* out, size_t size, const char* format,
                                     const FieldSpec* fields, int count, const char* projectPath);

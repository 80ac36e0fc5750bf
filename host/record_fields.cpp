/*
 * Turns a tag's attribute text into record fields and back through the shared parser and
 * formatter, both working against one stored project path, which must be set first.
 */
#include "host/record_fields.h"

#include <cstring>

#include "common/settings.h"
#include "common/text_format.h"
#include "common/xml_attributes_parse.h"
#include "host/modbase_internal.h"
#include "host/modbase_resource.h"

namespace modbase {

namespace {

char g_projectPath[MAX_PATH + 1];

}  // namespace

const char* CurrentProjectPath() { return g_projectPath; }

void SetCurrentProjectPath(const char* path) {
  // Null empties the path; the 261-byte buffer keeps at most 260 characters plus the terminator.
  lstrcpynA(g_projectPath, path ? path : "", sizeof(g_projectPath));
}

void ReadRecordFields(RecordNode* record, const TagReader* reader, const char* format,
                      const FieldSpec* fields, int count) {
  if (!ParseRecordFields(record, reader->token, format, fields, count, CurrentProjectPath())) {
    // A failed parse only warns, naming the tag; the caller gets no result.
    Report(REPORT_WARNING, IDS_VALUE_CUT, reinterpret_cast<LPARAM>(reader->tagName));
  }
}

void WriteRecordFields(const RecordNode* record, TagWriter* writer, const char* format,
                       const FieldSpec* fields, int count) {
  FormatRecordFields(record, writer->attributes, kTagAttributeBytes, format, fields, count,
                     CurrentProjectPath());
}

}  // namespace modbase

#include "host/records/record_fields.h"

#include <cstddef>
#include <cstring>

#include "common/settings/settings.h"
#include "common/text/text_format.h"
#include "common/records/xml_attributes_parse.h"
#include "common/records/record_tree_write.h"
#include "host/modbase_internal.h"
#include "host/modbase_resource.h"

namespace modbase {

namespace {

char g_projectPath[MAX_PATH + 1];

}  // namespace

const char* CurrentProjectPath() { return g_projectPath; }

void SetCurrentProjectPath(const char* path) {
  lstrcpynA(g_projectPath, path ? path : "", sizeof(g_projectPath));
}

bool ExpandReadPath(const TagReader* reader, char* path, size_t size) {
  if (ExpandPathMacros(CurrentProjectPath(), path, size)) return true;
  Report(REPORT_WARNING, IDS_PATH_KEPT, reader ? reader->tagName : "");
  return false;
}

void ReadRecordFields(RecordNode* record, const TagReader* reader, const char* format,
                      const FieldSpec* fields, int count) {
  NumberMisread misread;
  bool pathKept = false;
  if (!ParseRecordFields(record, reader->token, format, fields, count, CurrentProjectPath(),
                         &misread, &pathKept)) {
    Report(REPORT_WARNING, IDS_VALUE_CUT, reader->tagName);
  }
  if (pathKept) Report(REPORT_WARNING, IDS_PATH_KEPT, reader->tagName);
  // A number read as another one changes the project (a level changes
  // where topics start) without the author knowing why.
  if (misread.found) {
    Report(REPORT_WARNING, IDS_VALUE_NOT_A_NUMBER, reader->tagName,
           misread.attribute, misread.readAs);
  }
  // Leaving a record or its properties out is an instruction to the next
  // write, never state a project file carries: a record written with it
  // would not have been written. Read from a file it would drop the record
  // or its properties at the next save without a word.
  for (int i = 0; i < count; ++i)
    if (fields[i].offset == offsetof(RecordNode, flags))
      record->flags &= ~(RECORD_SKIPONCE | RECORD_NOPROPERTIES);
}

void WriteRecordFields(const RecordNode* record, TagWriter* writer, const char* format,
                       const FieldSpec* fields, int count) {
  if (!FormatRecordFields(record, writer->attributes, kTagAttributeBytes, format, fields, count,
                          CurrentProjectPath()))
    FailCutAttributes(writer);
}

}  // namespace modbase

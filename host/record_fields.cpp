#include "host/record_fields.h"

#include <cstring>

#include "common/settings.h"
#include "common/text_format.h"
#include "common/xml_attributes_parse.h"
#include "host/modbase_internal.h"
#include "host/modbase_resource.h"

namespace modbase {

namespace {

constexpr int kMaxFields = 8;
char g_projectPath[MAX_PATH + 1];

// Path fields are at most a few hundred bytes; macros never lengthen a
// folded path beyond this.
constexpr int kPathScratch = 600;

}  // namespace

const char* CurrentProjectPath() { return g_projectPath; }

void SetCurrentProjectPath(const char* path) {
  lstrcpynA(g_projectPath, path ? path : "", sizeof(g_projectPath));
}

void ReadRecordFields(RecordNode* record, const TagReader* reader, const char* format,
                      const FieldSpec* fields, int count) {
  if (!format || count <= 0 || count > kMaxFields) return;
  auto* base = reinterpret_cast<unsigned char*>(record);
  LPARAM args[2 * kMaxFields] = {};
  int n = 0;
  for (int i = 0; i < count; ++i) {
    args[n++] = reinterpret_cast<LPARAM>(base + fields[i].offset);
    if (fields[i].conversion == 's') args[n++] = static_cast<LPARAM>(fields[i].size);
  }
  const int whole = ParseXmlAttributesBounded(
      reader->token, format, args[0], args[1], args[2], args[3], args[4], args[5], args[6],
      args[7], args[8], args[9], args[10], args[11], args[12], args[13], args[14], args[15]);
  if (!whole) {
    Report(REPORT_WARNING, IDS_VALUE_CUT, reinterpret_cast<LPARAM>(reader->tagName));
  }
  for (int i = 0; i < count; ++i) {
    if (fields[i].conversion == 's' && (fields[i].flags & FIELD_PATH)) {
      ExpandPathMacros(CurrentProjectPath(), reinterpret_cast<char*>(base + fields[i].offset),
                       fields[i].size);
    }
  }
}

void WriteRecordFields(const RecordNode* record, TagWriter* writer, const char* format,
                       const FieldSpec* fields, int count) {
  if (!format || count <= 0 || count > kMaxFields) return;
  const auto* base = reinterpret_cast<const unsigned char*>(record);
  char paths[kMaxFields][kPathScratch];
  LPARAM args[kMaxFields] = {};
  for (int i = 0; i < count; ++i) {
    const unsigned char* field = base + fields[i].offset;
    if (fields[i].conversion == 's') {
      const char* text = reinterpret_cast<const char*>(field);
      if (fields[i].flags & FIELD_PATH) {
        lstrcpynA(paths[i], text, sizeof(paths[i]));
        ShortenPathMacros(CurrentProjectPath(), paths[i], sizeof(paths[i]));
        text = paths[i];
      }
      args[i] = reinterpret_cast<LPARAM>(text);
    } else {
      uint32_t value;
      memcpy(&value, field, sizeof(value));
      args[i] = static_cast<LPARAM>(value);
    }
  }
  FormatXmlAttributes(writer->attributes, kTagAttributeBytes, format, args[0], args[1], args[2],
                      args[3], args[4], args[5], args[6], args[7]);
}

}  // namespace modbase

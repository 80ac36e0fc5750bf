/*
 * Turns a table of field specs into the argument list for an attribute parser or formatter, so one
 * pair of functions serves records of different layouts. Both find a field by adding its offset to
 * the record's start and place the arguments in table order, with zeros in the slots left over.
 * Reading parses first and then expands paths inside the record; writing folds macros into copies,
 * so the record stays unchanged.
 */
#include "common/records/record_fields.h"

#include <cstring>

#include "common/settings/settings.h"
#include "common/text/text_format.h"
#include "common/records/xml_attributes_parse.h"

namespace {

// Path fields are at most a few hundred bytes; macros never lengthen a
// folded path beyond this.
constexpr int kPathScratch = 600;

}  // namespace

int ParseRecordFields(RecordNode* record, const char* values, const char* format,
                      const FieldSpec* fields, int count, const char* projectPath,
                      NumberMisread* misread, bool* pathKept) {
  if (!format || count <= 0 || count > kMaxRecordFields) return 1;
  auto* base = reinterpret_cast<unsigned char*>(record);
  // A text takes two slots, its address and its buffer size, and a number takes one, so twelve
  // texts fill all 24. A text of size 260 followed by a number gives address, 260, address.
  LPARAM args[2 * kMaxRecordFields] = {};
  int n = 0;
  for (int i = 0; i < count; ++i) {
    args[n++] = reinterpret_cast<LPARAM>(base + fields[i].offset);
    if (fields[i].conversion == 's') args[n++] = static_cast<LPARAM>(fields[i].size);
  }
  const int whole = ParseXmlAttributesChecked(
      misread, values, format, args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7],
      args[8], args[9], args[10], args[11], args[12], args[13], args[14], args[15], args[16],
      args[17], args[18], args[19], args[20], args[21], args[22], args[23]);
  // A path whose folder does not fit once filled in keeps its macro, as
  // written (the next save writes it back so); the steps that use it
  // refuse it.
  for (int i = 0; i < count; ++i) {
    // pathKept is tested last so that paths are expanded even when the caller passes none. It is
    // set here but not cleared, and a kept path does not change the return value.
    if (fields[i].conversion == 's' && (fields[i].flags & FIELD_PATH) &&
        !ExpandPathMacros(projectPath, reinterpret_cast<char*>(base + fields[i].offset), fields[i].size) &&
        pathKept)
      *pathKept = true;
  }
  return whole;
}

int FormatRecordFields(const RecordNode* record, char* out, size_t size, const char* format,
                       const FieldSpec* fields, int count, const char* projectPath) {
  if (size) out[0] = 0;
  if (!format || count <= 0) return 1;
  if (count > kMaxRecordFields) return 0;
  const auto* base = reinterpret_cast<const unsigned char*>(record);
  // The copies sit outside the loop because args points into them until the final call.
  char paths[kMaxRecordFields][kPathScratch];
  LPARAM args[kMaxRecordFields] = {};
  for (int i = 0; i < count; ++i) {
    const unsigned char* field = base + fields[i].offset;
    if (fields[i].conversion == 's') {
      const char* text = reinterpret_cast<const char*>(field);
      if (fields[i].flags & FIELD_PATH) {
        lstrcpynA(paths[i], text, sizeof(paths[i]));
        ShortenPathMacros(projectPath, paths[i], sizeof(paths[i]));
        text = paths[i];
      }
      args[i] = reinterpret_cast<LPARAM>(text);
    } else {
      // Four bytes are read for every number and widened unsigned, so a stored -1 goes out as
      // 4294967295 where LPARAM has 64 bits.
      uint32_t value;
      memcpy(&value, field, sizeof(value));
      args[i] = static_cast<LPARAM>(value);
    }
  }
  return FormatXmlAttributes(out, size, format, args[0], args[1], args[2], args[3], args[4], args[5],
                             args[6], args[7], args[8], args[9], args[10], args[11]);
}

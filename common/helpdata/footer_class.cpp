/*
 * Builds a CSS class name from a style record, read according to its type, and a base name.
 */
#include "common/helpdata/footer_class.h"

#include "interfaces/record_types.h"
#include "common/text/text_compare.h"

std::string FooterClassName(const RecordNode* pageStyle, const char* base) {
  std::string name;
  auto add = [&name](std::string_view part) {
    if (!part.empty()) name.append(part).append("_");
  };
  if (pageStyle && pageStyle->type == REC_CLASS) {
    const ClassData* style = RecordData<ClassData>(pageStyle);
    add(FieldText(style->tag));
    add(FieldText(style->className));
  } else if (pageStyle && pageStyle->type == REC_PATTERN) {
    const PatternData* style = RecordData<PatternData>(pageStyle);
    add(FieldText(style->tag));
    add(FieldText(style->className));
  }
  // A null style, or one of another type, leaves base alone; "p" and "Note" before "Pathway" give
  // "p_Note_Pathway".
  return name + base;
}

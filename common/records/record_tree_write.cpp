// One record tree writer for every project file that keeps records.
#include "common/records/record_tree_write.h"

#include "common/files/buffered_file.h"

namespace {

// Whether a property of the record has an element: one kept in memory
// only (a whole title) makes no properties block of its own.
bool HasWrittenProperty(const RecordTreeWriter& how, const RecordNode* record) {
  for (const RecordNode* property = record->properties; property; property = property->properties) {
    const RecordHandler* handler = how.handlerOf(property->type);
    if (handler && handler->descriptor) return true;
  }
  return false;
}

void WriteRecord(const RecordTreeWriter& how, RecordNode* record, TagWriter* writer, bool asEmpty,
                 bool isProperty) {
  RecordHandler* handler = how.handlerOf(record->type);
  // Records without a descriptor (the help page) never reach a file.
  if (handler && handler->descriptor) {
    writer->descriptor = handler->descriptor;
    writer->type = handler->type;
    writer->elementName = handler->descriptor->element;
    writer->attributes[0] = 0;
    writer->parent = record->parent;
    // The handler may itself mark the record to be skipped (an empty value).
    // Formatting writes nothing into the file, so a file that fails during
    // it was failed by the handler: its attributes did not fit.
    const bool failedBefore = writer->file->done != 0;
    SendRecordMessage(handler, nullptr, RECM_WRITE, reinterpret_cast<WPARAM>(writer),
                      reinterpret_cast<LPARAM>(record));
    if (!failedBefore && writer->file->done && !writer->file->countOnly && how.attributesCut)
      how.attributesCut(*writer);
    if (record->flags & RECORD_SKIPONCE) {
      if (!writer->file->countOnly) record->flags &= ~RECORD_SKIPONCE;
    } else {
      const char* attributes = writer->attributes[0] ? writer->attributes : nullptr;
      if ((record->flags & RECORD_CONTAINER) && !asEmpty) {
        OpenXmlElement(writer->file, writer->elementName, attributes);
        // A property's own children are written, theirs are not.
        WriteRecordTree(how, record->child, writer, isProperty || asEmpty);
        CloseXmlElement(writer->file);
      } else {
        WriteXmlTag(writer->file, writer->elementName, attributes, 1);
      }
      // In a property the link is to the owner's next property.
      if (!isProperty && HasWrittenProperty(how, record) && !(record->flags & RECORD_NOPROPERTIES)) {
        OpenXmlElement(writer->file, "properties", nullptr);
        for (RecordNode* property = record->properties; property; property = property->properties)
          WriteRecord(how, property, writer, false, true);
        CloseXmlElement(writer->file);
      }
    }
  }
  if (how.afterRecord) how.afterRecord(how, record, writer);
}

}  // namespace

void WriteRecordTree(const RecordTreeWriter& how, RecordNode* first, TagWriter* writer, bool asEmpty) {
  for (RecordNode* record = first; record; record = record->next)
    WriteRecord(how, record, writer, asEmpty, false);
}

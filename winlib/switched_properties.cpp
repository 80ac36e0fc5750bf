/*
 * Walks a record's property chain by the address of the link that leads to the current property,
 * so the first and later ones are cut out alike.
 */
#include "winlib/switched_properties.h"

#include "interfaces/records.h"

namespace tsl {

RecordNode* FreeSwitchedProperties(const CallbackTable& table, RecordNode* record) {
  RecordNode* lastKept = nullptr;
  RecordNode** link = &record->properties;
  while (RecordNode* property = *link) {
    if (property->flags & RECORD_KEEPPAGE) {
      lastKept = property;
      link = &property->properties;
      continue;
    }
    *link = property->properties;
    // Ends the chain here, so the free takes one property.
    property->properties = nullptr;
    RecordNode* single = property;
    table.DeleteAllFromLinkedList(&single);
  }
  return lastKept;
}

}  // namespace tsl

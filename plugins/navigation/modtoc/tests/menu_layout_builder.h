// Building menu-layout lists in tests: entries of the flat list (menu
// tables, items, separators) appended under the owner's root record, from
// the test program's own pool.
#pragma once

#include "common/tests/support/record_builders.h"
#include "plugins/navigation/modtoc/menu_bar.h"

namespace menutest {

// linkKind 1 links to the URL link, 2 to the file link; 0 leaves the
// entry unlinked.
inline RecordNode* AppendMenuEntry(RecordNode* layout, int kind, const char* text, int linkKind = 0,
                                   const char* link = "", const char* target = "") {
  MenuLayoutData* d = nullptr;
  RecordNode* entry = tsltest::NewRecord(REC_MENU_LAYOUT, &d);
  d->attr = kind;
  tsltest::SetText(d->text, text);
  d->link.kind = linkKind;
  if (linkKind == 2) {
    tsltest::SetText(d->link.file, link);
  } else {
    tsltest::SetText(d->link.url, link);
  }
  tsltest::SetText(d->link.target, target);
  AppendToLinkedList(&layout->child, layout, entry, nullptr);
  return entry;
}

}  // namespace menutest

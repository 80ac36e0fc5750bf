// A contents entry's title kept whole beside its pinned field.
#include <cstring>

#include "common/records/entry_title.h"
#include "common/text/text_encoding.h"
#include "host/records/builtin_records.h"
#include "host/modbase_internal.h"

namespace modbase {

void StoreEntryTitle(RecordNode* item, std::string_view title) {
  if (!item || item->type != REC_TOC_ITEM) return;
  auto& field = RecordData<TocItemData>(item)->title;
  const size_t start = tsl::Utf8PrefixLength(title, sizeof(field) - 1);
  memcpy(field, title.data(), start);
  field[start] = 0;
  RecordNode* property = FindProperty(item, kWholeTitleType);
  if (start == title.size()) {
    // The field holds it all: a whole title kept before is no longer one.
    if (property) RecordData<WholeTitleData>(property)->text[0] = 0;
    return;
  }
  if (!property) {
    property = NewRecord(kWholeTitleType);
    if (!property) return;
    SetBuiltinHeader(property, item, true);
    AppendProperty(&item->properties, item, property, nullptr);
  }
  auto& whole = RecordData<WholeTitleData>(property)->text;
  StoreTitleStart(title, whole, sizeof(whole));
}

}  // namespace modbase

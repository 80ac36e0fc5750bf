/*
 * Recovers a contents entry's full title from its chain of properties, and cuts a title to fit a
 * fixed field; both sides use the same cut, so they must change together.
 */
#include "common/records/entry_title.h"

#include <cstring>

#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "interfaces/record_types.h"

std::string_view EntryTitle(const RecordNode* item) {
  if (!item || item->type != REC_TOC_ITEM) return {};
  const auto& field = RecordData<TocItemData>(item)->title;
  const std::string_view start = FieldText(field);
  for (const RecordNode* property = item->properties; property; property = property->properties) {
    if (property->type != kWholeTitleType) continue;
    const std::string_view whole = FieldText(RecordData<WholeTitleData>(property)->text);
    // A field edited down to "Intro" may still begin the whole title, so its length must also
    // equal the cut that the field's size gives.
    if (whole.size() > start.size() && whole.substr(0, start.size()) == start &&
        tsl::Utf8PrefixLength(whole, sizeof(field) - 1) == start.size())
      return whole;
  }
  return start;
}

void StoreTitleStart(std::string_view title, char* field, size_t size) {
  if (!field || size == 0) return;
  const size_t length = tsl::Utf8PrefixLength(title, size - 1);
  memcpy(field, title.data(), length);
  field[length] = 0;
}

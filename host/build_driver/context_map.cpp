// The help-context map: a program's header file that numbers its context
// ids. Bookmarks named like an id carry its number into the help output.
#include "common/files/context_header_file.h"
#include "common/text/text_compare.h"
#include "convert/reader/field_codes.h"
#include "host/build_driver/locale_tables.h"

namespace {

void NumberBookmark(RecordNode* bookmarks, const char* name, uint32_t number) {
  for (RecordNode* record = bookmarks; record; record = record->next) {
    if (record->type != REC_BOOKMARK) continue;
    auto* bookmark = RecordData<BookmarkRecord>(record);
    if (EqualNoCase(FieldText(bookmark->name), name)) {
      bookmark->contextNumber = static_cast<int32_t>(number);
      return;
    }
  }
}

}  // namespace

void ApplyHelpContextMap(const char* path, RecordNode* bookmarks) {
  // The same reader as the kit's: a header gives the build the ids the
  // kit lists for it.
  (void)tsl::ForEachContextHeaderNumber(path, nullptr, [&](const char* name, uint32_t number) {
    NumberBookmark(bookmarks, name, number);
    return true;
  });
}

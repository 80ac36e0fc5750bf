// The help-context map: a program's header file that numbers its context
// ids. Bookmarks named like an id carry its number into the help output.
#include <cstring>
#include <string_view>

#include "common/files/buffered_file.h"
#include "common/text/text_compare.h"
#include "convert/field_codes.h"
#include "host/build/locale_tables.h"

namespace {

// Reads the header line by line and takes a name and a number from each, in one of three forms:
// `#define NAME 12`, `DEFINE NAME FOR 12`, or a Basic-style `NAME = 12`. The number goes straight
// onto the bookmark whose name matches without regard to case, so no table of ids is kept. A
// missing path or a file that cannot be opened leaves the bookmarks as they were.
constexpr int kMapLineChars = 1024;
constexpr size_t kNameBytes = 261;
constexpr size_t kValueBytes = 17;

// Hexadecimal digits in either case: "0x1f" is the id 31, as the
// compiler that reads the same header sees it.
uint32_t HexValue(const char* digits) {
  char upper[kValueBytes];
  lstrcpynA(upper, digits, sizeof(upper));
  for (char* c = upper; *c; ++c) {
    if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  }
  return TextToNumber(upper, 16);
}

uint32_t CValue(const char* value) {
  if (StartsWithNoCase(value, "0x")) return HexValue(value + 2);
  return TextToNumber(value, 10);
}

// `&H1F` and `$1F` both give 31; anything else is read as decimal.
uint32_t BasicValue(const char* value) {
  if (StartsWithNoCase(value, "&H")) return HexValue(value + 2);
  if (value[0] == '$') return HexValue(value + 1);
  return TextToNumber(value, 10);
}

// Zero never overwrites a number already set. Only the first bookmark of that name is numbered,
// and a later line with the same name replaces its number.
void NumberBookmark(RecordNode* bookmarks, const char* name, uint32_t number) {
  if (!number || !*name) return;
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
  BufferedFile file;
  if (!path || !*path || !OpenBufferedFile(&file, path, GENERIC_READ)) return;
  char line[kMapLineChars + 1];
  // Once a C or DEFINE line has been seen, the rest of the file is no longer tried as Basic.
  bool cForms = false;
  while (ReadBufferedLine(&file, line, kMapLineChars)) {
    const char* cursor = line;
    char token[kNameBytes] = "";
    char name[kNameBytes] = "";
    char value[kValueBytes] = "";
    char end = ReadFieldArgument(&cursor, token, sizeof(token), " =;/'");
    if (EqualNoCase(token, "#define")) {
      ReadFieldArgument(&cursor, name, sizeof(name), " /");
      ReadFieldArgument(&cursor, value, sizeof(value), " /");
      cForms = true;
      NumberBookmark(bookmarks, name, CValue(value));
    } else if (strcmp(token, "DEFINE") == 0) {
      ReadFieldArgument(&cursor, name, sizeof(name), " /");
      char keyword[kValueBytes] = "";
      ReadFieldArgument(&cursor, keyword, sizeof(keyword), " /");
      if (strcmp(keyword, "FOR") == 0) ReadFieldArgument(&cursor, value, sizeof(value), " /");
      cForms = true;
      NumberBookmark(bookmarks, name, CValue(value));
    } else if (!cForms) {
      // Steps over leading qualifiers, so `Public Const ID = 5` arrives at `ID`; a zero `end`
      // stops the loop.
      while (end && (EqualNoCase(token, "const") || EqualNoCase(token, "global") ||
                     EqualNoCase(token, "public"))) {
        end = ReadFieldArgument(&cursor, token, sizeof(token), " =;/'");
      }
      // In `ID = 5` the name ends at the space, leaving the equals sign next; the value's stop
      // characters lack it, so it must be passed here.
      if (end == ' ' && *cursor == '=') ++cursor;
      ReadFieldArgument(&cursor, value, sizeof(value), " /;'");
      NumberBookmark(bookmarks, token, BasicValue(value));
    }
  }
  CloseReadBufferedFile(&file);
}

// modbase's built-in record types: registration, and what each type does
// with the record messages that are not about its property page.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string_view>

#include "host/records/builtin_types.h"

namespace modbase {

// Registers the 42 built-in types in their fixed order (internal proc,
// EXTM_INIT).
void RegisterBuiltinRecordTypes();

// The record-message half of every built-in page procedure.
INT_PTR HandleBuiltinRecordMessage(int16_t type, HWND context, UINT message, WPARAM wParam,
                                   LPARAM lParam);

// A zeroed record of the type's size from modbase's pool (slot 7).
RecordNode* NewRecord(int16_t type);
// Sets a contents entry's title: its field takes the longest start of
// whole characters that fits, a whole-title property the whole title when
// the field cannot hold it (EntryTitle reads it back).
void StoreEntryTitle(RecordNode* item, std::string_view title);
// Sends RECM_CREATE to the type's handler.
RecordNode* CreateRecord(int type, WPARAM wParam, RecordNode* parent);
// The style folder type (5, 6, 7) a record lies in, 0 outside the folders.
int StyleFolderTypeOf(const RecordNode* record);

// The help-context numbers of the records in the three style folders: a
// class or pattern is numbered for its folder (page, paragraph, character
// styles, in that order), so the number says where a dropped one belongs.
enum : int32_t {
  STYLE_NUMBER_PAGE_CLASS = 8,
  STYLE_NUMBER_PARA_CLASS = 9,
  STYLE_NUMBER_CHAR_CLASS = 10,
  STYLE_NUMBER_PAGE_PATTERN = 11,
  STYLE_NUMBER_PARA_PATTERN = 12,
  STYLE_NUMBER_CHAR_PATTERN = 13,
  STYLE_NUMBER_ACTION = 14,
  STYLE_NUMBER_PAGE_ACTION = 15,
};

// Per-type parts, one file each.
RecordNode* CreateBuiltinRecord(int16_t type, WPARAM wParam, RecordNode* parent);
void VerifyBuiltinRecord(int16_t type, RecordNode* record, RecordNode* parent);
int LabelBuiltinRecord(int16_t type, RecordNode* record, char* text, int size);
// "<prefix><file name and extension>" or "<prefix><<no file>>".
void FileLabel(UINT prefix, const char* path, char* text, int size);
int CanAcceptBuiltinRecord(int16_t type, RecordNode* record, int droppedType);
int AcceptBuiltinRecord(int16_t type, RecordNode** head, RecordNode* dropped, RecordNode* record);
void AddBuiltinRecordCss(int16_t type, RecordNode* record, RecordNode* css,
                         BuildContext* context);
// Header values (image, flags, number) of a new record; parentContext is
// the record it is created or read under.
void SetBuiltinHeader(RecordNode* record, RecordNode* parentContext, bool created);

}  // namespace modbase
